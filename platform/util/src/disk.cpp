// Disks as folders named by the disk-root settings.
#include "lxu/disk.h"

#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxw/windows.h"

#include <sys/vfs.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The folders of a colon-separated list in the environment, in their order, whether they exist
// or not.
std::vector<std::wstring> ConfiguredRoots(const char* variable) {
    std::vector<std::wstring> roots;
    const char* list = std::getenv(variable);
    if (!list) return roots;
    std::string_view rest(list);
    for (;;) {
        const std::size_t end = rest.find(':');
        const std::string item(rest.substr(0, end));
        if (!item.empty()) roots.push_back(lxu::FromOsPath(item));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return roots;
}

std::wstring Below(std::wstring root, const wchar_t* name) {
    AddDirSeparator(root);
    return root + name;
}

bool HoldsData(const std::wstring& root) {
    return DirectoryExists(Below(root, L"Data"));
}

// The handle of the n-th root of a list.
char HandleOf(std::size_t position) {
    return static_cast<char>('A' + position % 26);
}

// What belongs to a drive rather than to one object of it, by root (with its final separator).
struct DriveState {
    bool locked = false;
    bool booksInUse = false;
};

std::mutex& DriveStatesLock() {
    static std::mutex lock;
    return lock;
}

std::map<std::wstring, DriveState>& DriveStates() {
    static std::map<std::wstring, DriveState> states;
    return states;
}

template <class Change>
auto WithDriveState(const std::wstring& root, Change&& change) {
    std::lock_guard<std::mutex> guard(DriveStatesLock());
    return change(DriveStates()[root]);
}

// The path lexically normal, without a final separator (the root stays "/").
fs::path Normal(const std::wstring& text) {
    fs::path path = lxu::ToOsPath(text).lexically_normal();
    if (path.has_filename() || path == path.root_path()) return path;
    return path.parent_path();
}

// Whether `path` is `root` or lies below it, both absolute and lexically normal.
bool AtOrBelow(const fs::path& path, const fs::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p)
        if (p == path.end() || *p != *r) return false;
    return true;
}

bool UnderConfiguredRoot(const fs::path& path, const char* variable) {
    for (const std::wstring& root : ConfiguredRoots(variable)) {
        const fs::path normal = Normal(root);
        if (normal.is_absolute() && AtOrBelow(path, normal)) return true;
    }
    return false;
}

// Whether the file system holding the path (its nearest existing folder) is a network one.
bool OnNetworkFileSystem(fs::path path) {
    std::error_code error;
    while (!fs::exists(path, error) && path.has_relative_path()) path = path.parent_path();
    struct statfs info {};
    if (statfs(path.c_str(), &info) != 0) return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x5346414FUL: // AFS
    case 0x73757245UL: // Coda
        return true;
    default:
        return false;
    }
}

} // namespace

LxuDisk::LxuDisk(std::wstring root, char handle) : m_root(std::move(root)), m_handle(handle) {
    AddDirSeparator(m_root);
}

LxuDisk::~LxuDisk() = default;

std::int32_t LxuDisk::FindDrive(char& letter) {
    letter = m_handle;
    return kLxuDriveFound;
}

bool LxuDisk::IsDiskPresent() { return !GetDiskBooksPath().empty(); }

bool LxuDisk::SelectDrive(char letter) { return letter == m_handle; }

std::int32_t LxuDisk::GetDiskState() { return 0; }

bool LxuDisk::PrepareDisk() { return true; }

std::int32_t LxuDisk::GetLockState() {
    return WithDriveState(m_root, [](DriveState& state) { return state.locked ? 1 : 0; });
}

void LxuDisk::SetBooksInUse(bool inUse) {
    WithDriveState(m_root, [inUse](DriveState& state) { state.booksInUse = inUse; });
}

bool LxuDisk::Eject() { return false; }

std::int32_t LxuDisk::LockDisk(std::int32_t) {
    WithDriveState(m_root, [](DriveState& state) { state.locked = true; });
    return 0;
}

std::int32_t LxuDisk::UnlockDisk(std::int32_t) {
    WithDriveState(m_root, [](DriveState& state) { state.locked = false; });
    return 0;
}

bool LxuDisk::GetListOfBooks(std::vector<std::wstring>& names) {
    names.clear();
    const std::wstring books = GetDiskBooksPath();
    return !books.empty() && GetListOfSubdirectories(names, books);
}

std::wstring LxuDisk::GetDiskPath(char letter) { return letter == m_handle ? m_root : std::wstring(); }

std::wstring LxuDisk::GetDiskBooksPath() {
    const std::wstring books = Below(m_root, L"Books");
    return DirectoryExists(books) ? books : std::wstring();
}

bool LxuDisk::GetBooksInUse() {
    return WithDriveState(m_root, [](DriveState& state) { return state.booksInUse; });
}

bool LocateDVD_Drive(std::wstring& root, bool) {
    for (const std::wstring& candidate : ConfiguredRoots("LXD_CDROM_ROOTS")) {
        if (DirectoryExists(candidate) && HoldsData(candidate)) {
            root = candidate;
            return true;
        }
    }
    return false;
}

LxuDisk* GetUtilDisk(eDiskType type) {
    if (type == LXU_DISK_IOMEGA) {
        const auto roots = ConfiguredRoots("LXD_REMOVABLE_ROOTS");
        return roots.empty() ? nullptr : new LxuDisk(roots.front(), HandleOf(0));
    }
    if (type == LXU_DISK_CDRW) {
        // A disk with a "Data" folder is a product disk, not a writable one.
        const auto roots = ConfiguredRoots("LXD_CDROM_ROOTS");
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (!HoldsData(roots[i])) return new LxuDisk(roots[i], HandleOf(i));
    }
    return nullptr;
}

std::wstring GetDiskBooksFolder(eDiskType type) {
    const std::unique_ptr<LxuDisk> disk(GetUtilDisk(type));
    return disk ? disk->GetDiskBooksPath() : std::wstring();
}

std::uint32_t GetDriveTypeOfPath(const std::wstring& path) {
    if (path.empty()) return DRIVE_NO_ROOT_DIR;
    const fs::path normal = Normal(path);
    if (!normal.is_absolute()) return DRIVE_NO_ROOT_DIR;
    if (UnderConfiguredRoot(normal, "LXD_CDROM_ROOTS")) return DRIVE_CDROM;
    if (UnderConfiguredRoot(normal, "LXD_REMOVABLE_ROOTS")) return DRIVE_REMOVABLE;
    if (OnNetworkFileSystem(normal)) return DRIVE_REMOTE;
    return DRIVE_FIXED;
}
