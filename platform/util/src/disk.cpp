// Disks as folders named by the disk-root settings.
#include "lxu/disk.h"

#include "lxu/files.h"
#include "lxu/paths.h"

#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

// The existing folders of a colon-separated list in the environment, in their order.
std::vector<std::wstring> ExistingRoots(const char* variable) {
    std::vector<std::wstring> roots;
    const char* list = std::getenv(variable);
    if (!list) return roots;
    std::string_view rest(list);
    for (;;) {
        const std::size_t end = rest.find(':');
        const std::string item(rest.substr(0, end));
        if (!item.empty()) {
            const std::wstring root = lxu::FromOsPath(item);
            if (DirectoryExists(root)) roots.push_back(root);
        }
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

} // namespace

LxuDisk::LxuDisk(std::wstring root) : m_root(std::move(root)) {}

LxuDisk::~LxuDisk() = default;

std::wstring LxuDisk::GetDiskBooksPath() {
    const std::wstring books = Below(m_root, L"Books");
    return DirectoryExists(books) ? books : std::wstring();
}

bool LocateDVD_Drive(std::wstring& root, bool) {
    for (const std::wstring& candidate : ExistingRoots("LXD_CDROM_ROOTS")) {
        if (HoldsData(candidate)) {
            root = candidate;
            return true;
        }
    }
    return false;
}

LxuDisk* GetUtilDisk(eDiskType type) {
    if (type == LXU_DISK_IOMEGA) {
        const auto roots = ExistingRoots("LXD_REMOVABLE_ROOTS");
        return roots.empty() ? nullptr : new LxuDisk(roots.front());
    }
    if (type == LXU_DISK_CDRW) {
        // A disk with a "Data" folder is a product disk, not a writable one.
        for (const std::wstring& candidate : ExistingRoots("LXD_CDROM_ROOTS"))
            if (!HoldsData(candidate)) return new LxuDisk(candidate);
    }
    return nullptr;
}
