// The opened book as the list of books, the book records and the library use it. The native
// book here holds the record, the library, its availability, its research-desk status and its
// shared tree supplier; everything else of a book is the book's own work.
#include "LxdBookSeam.h"

#include <memory>
#include <string>
#include <vector>

#include "LibraryOpen.h"
#include "LxdBookAttribs.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace {

constexpr eDSType kTreeSupplier = static_cast<eDSType>(5);
constexpr eBookStatus kOffDesk = static_cast<eBookStatus>(1);

class NativeBook : public LxdBook {
public:
    ~NativeBook() override { delete m_tree; }

    LxdDS* GetDS(eDSType, const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(const LxdDO&, const LxdBookDO*) override { return nullptr; }
    LxdDS* GetDS(eDSType kind, const LxdBookDO*) override {
        if (kind != kTreeSupplier) return nullptr;
        if (!m_tree && !MakeTree()) return nullptr;
        m_tree->IncRefCount();
        return m_tree;
    }
    bool ReleaseDS(LxdDS* supplier) override {
        if (!supplier || supplier != m_tree) return false;
        m_tree->DecRefCount();
        if (m_tree->IsRefCountEqualZero()) {
            delete m_tree;
            m_tree = nullptr;
        }
        return true;
    }
    bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) override {
        path.clear();
        return m_library && m_record && m_library->GetPath(path, type, m_record->GetDirName(), drive, noCheck);
    }
    bool GetIsAvailable() override { return m_available; }
    eBookStatus GetHyperQueryStatus() override { return m_deskStatus; }

    LxdLibrary* m_library = nullptr;
    std::unique_ptr<LxdBookDO> m_record;
    bool m_available = true;
    eBookStatus m_deskStatus = kOffDesk;

private:
    // An unavailable book makes no tree supplier; one still cached is served.
    bool MakeTree() {
        std::wstring path;
        if (!m_available || !GetPath(path, LXD_FT_BOOK_TREE, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return false;
        auto tree = std::make_unique<LxdHierarchicalDS>(kTreeSupplier);
        tree->SetInitPointer(this);
        tree->SetBookID(m_record->GetBookID());
        if (!lxd::OpenOrFail([&] { return tree->SetTable(path, GetDBType(), false, LXD_DO_NONE, true); }))
            return false;
        m_tree = tree.release();
        return true;
    }

    LxdHierarchicalDS* m_tree = nullptr;
};

NativeBook* Native(LxdBook& book) { return dynamic_cast<NativeBook*>(&book); }

// Whether `folder` lies strictly below `root` (both as the file system names them).
bool StrictlyBelow(const std::wstring& folder, const std::wstring& root) {
    if (root.empty() || folder.empty()) return false;
    const auto relative = lxu::ToOsPath(folder).lexically_normal().lexically_relative(
        lxu::ToOsPath(root).lexically_normal());
    if (relative.empty() || relative == ".") return false;
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

// The folders books may lie in: the library's books folder, the removable disks' books folders
// in place, and the custom book folders of the book's own token.
std::vector<std::wstring> BookRoots(LxdLibrary& library, eBookStorageLocation location) {
    std::vector<std::wstring> roots(1);
    library.GetPath(roots[0], LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    if (location == LXD_BOOK_ON_IOMEGA || location == LXD_BOOK_ON_CDRW) {
        std::wstring disk = location == LXD_BOOK_ON_IOMEGA ? L"<IOM>" : L"<CDW>";
        eBookStorageLocation found{};
        if (library.CompleteBookDirName(found, disk) && found == location) roots.push_back(disk);
    }
    if (location == LXD_BOOK_IN_CUSTOM_DIR) {
        for (int n = 0; n <= 999; ++n) {
            std::wstring custom = L"<" + std::to_wstring(n) + L">";
            eBookStorageLocation found{};
            if (library.CompleteBookDirName(found, custom) && !custom.empty()) roots.push_back(custom);
        }
    }
    return roots;
}

} // namespace

namespace lxd::book {

LxdBook* Make(std::int32_t kind) { return kind == 1 ? new NativeBook() : nullptr; }

bool Init(LxdBook& book, LxdBookDO* record, LxdLibrary* library) {
    NativeBook* native = Native(book);
    if (!native || !record) return false;
    native->m_library = library;
    native->m_record.reset(record->clone());
    return true;
}

LxdBookDO* Record(const LxdBook& book) {
    auto* native = dynamic_cast<const NativeBook*>(&book);
    return native ? native->m_record.get() : nullptr;
}

void SetAvailable(LxdBook& book, bool available) {
    if (NativeBook* native = Native(book)) native->m_available = available;
}

void SetDeskStatus(LxdBook& book, eBookStatus status) {
    if (NativeBook* native = Native(book)) native->m_deskStatus = status;
}

LxdDO* CreateDObyID(LxdBook& book, DWORD id) {
    LxdDS* tree = book.GetDS(static_cast<eDSType>(5), Record(book));
    if (!tree) return nullptr;
    LxdLocalMOID moid(id);
    LxdDO* object = tree->GetDO(moid);
    book.ReleaseDS(tree);
    return object;
}

bool WithAttributes(LxdBook& book, const std::function<bool(LxdBookAttribs&)>& work) {
    NativeBook* native = Native(book);
    if (!native || !native->m_record || !native->m_library) return false;
    std::wstring folder = native->m_record->GetDirName();
    LxdBookAttribs attributes;
    if (!lxd::OpenOrFail([&] { return attributes.Init(native->m_library, folder, LXD_DRIVE_HARD_DISK_OR_DVD); }))
        return false;
    return work(attributes);
}

// Only a folder strictly below a books folder is deleted: an empty or damaged folder name would
// otherwise name the books folder itself or any folder of the disk.
bool Purge(LxdBook& book) {
    NativeBook* native = Native(book);
    if (!native || !native->m_record || !native->m_library) return false;
    LxdLibrary& library = *native->m_library;
    std::wstring name = native->m_record->GetDirName();
    for (eFileType type : {LXD_FT_BOOK_ATTRIBUTES, LXD_FT_BOOK_TREE, LXD_FT_BOOK_VIEWDATA, LXD_FT_BOOK_QUERY,
                           LXD_FT_BOOK_UPDATE_DIR, LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_FT_LIBENTRY, LXD_FT_BOOK_DIR})
        library.UpdateLocationsArray(type, name, false);
    std::wstring folder;
    if (!library.GetPath(folder, LXD_FT_BOOK_DIR, name, LXD_DRIVE_HARD_DISK, true)) return false;
    bool below = false;
    for (const std::wstring& root : BookRoots(library, native->m_record->GetStorageLocationType()))
        below = below || StrictlyBelow(folder, root);
    if (!below) return false;
    if (!DirectoryExists(folder)) return true;
    return DeleteDirectory(folder);
}

} // namespace lxd::book
