// The search control's open collections, per search language.
#include "LxdCollectionList.h"

#include "LxdBook.h"
#include "LxdBriefCase.h"
#include "LxdDOID.h"
#include "LxdFullTextStubs.h"
#include "LxdQryControlVerity.h"
#include "LxdSearchLanguages.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::uint32_t BookId(LxdBook* book) {
    const LxdBookID* id = book->GetID();
    return id ? id->GetID() : 0;
}

// The folder every file of the book's collection must lie in.
std::wstring ContainingFolder(LxdBook* book, bool briefcase, eDriveType drive) {
    std::wstring folder;
    if (briefcase) {
        if (LxdLibrary* library = book->GetLibrary()) library->GetPath(folder, LXD_FT_DATA_ROOT, drive, true);
    } else {
        book->GetPath(folder, LXD_FT_BOOK_DIR, drive, true);
    }
    return folder;
}

// True when `folder` is an absolute path without ".." strictly inside `root`.
bool IsInside(const std::wstring& folder, const std::wstring& root) {
    if (folder.empty() || root.empty()) return false;
    const fs::path path = lxu::ToOsPath(folder);
    fs::path base = lxu::ToOsPath(root).lexically_normal();
    if (!path.is_absolute() || !base.is_absolute()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    fs::path normal = path.lexically_normal();
    if (!base.has_filename()) base = base.parent_path();
    if (!normal.has_filename()) normal = normal.parent_path();
    const fs::path rest = normal.lexically_relative(base);
    return !rest.empty() && rest != "." && *rest.begin() != "..";
}

} // namespace

LxdCollectionList::LxdCollectionList(LxdQryControlVerity* owner) : m_owner(owner) {}

LxdCollectionList::~LxdCollectionList() {
    for (auto& language : m_entries)
        for (const Entry& entry : language) lxd::search::VdkCloseCollection(entry.collection);
}

bool LxdCollectionList::Open(LxdBook* book, bool create, std::uint32_t& collection) {
    collection = 0;
    if (!book) return false;
    const eSearchLanguage language = book->GetSearchLanguage();
    if (std::uint32_t known = Find(book, language)) {
        collection = known;
        return true;
    }

    const bool briefcase = dynamic_cast<LxdBriefCase*>(book) != nullptr;
    const bool making = briefcase || create;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    std::wstring folder = making ? book->GetQryPath(drive, true) : ExistingQryFolder(book, drive);
    if (folder.empty()) return false;
    if (!IsInside(folder, ContainingFolder(book, briefcase, drive))) return false;

    const bool exists = DirectoryExists(folder);
    std::int32_t mode = VDK_OPEN_EXISTING;
    if (briefcase) {
        mode = exists ? VDK_OPEN_EXISTING : VDK_CREATE;
    } else if (create) {
        if (exists) return false;
        mode = VDK_CREATE;
    } else if (!exists) {
        return false;
    }

    const std::string narrowFolder = WstringToPChar(folder);
    std::string styleFolder;
    if (mode == VDK_CREATE) {
        std::wstring style;
        book->GetPath(style, LXD_FT_TEMPLATE_DIR, static_cast<eDriveType>(0), false);
        AddDirSeparator(style);
        styleFolder = WstringToPChar(style + L"VerityStyles");
    }
    if (mode == VDK_CREATE) {
        // The engine makes the collection folder itself, not the folders above it (the
        // briefcase's binder-imports folder may not exist yet); they lie inside the book's folder.
        const fs::path parent = lxu::ToOsPath(folder).lexically_normal().parent_path();
        std::error_code ec;
        fs::create_directories(parent.has_filename() ? parent : parent.parent_path(), ec);
    }
    VdkCollectionOptions options{};
    options.userData = book;
    options.folder = narrowFolder.c_str();
    options.styleFolder = mode == VDK_CREATE ? styleFolder.c_str() : nullptr;
    options.mode = mode;

    const std::uint32_t session = m_owner->GetSession(language);
    VdkHandle opened = 0;
    const VdkStatus status = lxd::search::VdkOpenCollection(session, &opened, &options);
    if (status < 0) {
        if (opened) lxd::search::VdkCloseCollection(opened);
        return false;
    }
    if (mode == VDK_CREATE) {
        // The library remembers whether its paths exist: the folder made now must not read as
        // missing at the next opening.
        std::wstring made = folder;
        if (LxdLibrary* library = book->GetLibrary()) library->UpdateLocationsArray(made, true);
    }
    m_owner->CountOpening(language);
    Add(book, language, opened);
    collection = opened;
    return true;
}

std::wstring LxdCollectionList::ExistingQryFolder(LxdBook* book, eDriveType& drive) {
    // The library's own check of the path probes a file, not a folder: each disk is asked here.
    for (eDriveType disk : {LXD_DRIVE_HARD_DISK, LXD_DRIVE_DVD}) {
        const std::wstring folder = book->GetQryPath(disk, true);
        if (!folder.empty() && DirectoryExists(folder)) {
            drive = disk;
            return folder;
        }
    }
    return {};
}

bool LxdCollectionList::Close(LxdBook* book, eSearchLanguage language) {
    if (!book) return true;
    auto& entries = m_entries[lxd::search::LanguageSlot(language)];
    const std::uint32_t id = BookId(book);
    auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.bookId == id; });
    if (it != entries.end()) {
        lxd::search::VdkCloseCollection(it->collection);
        entries.erase(it);
    }
    return true;
}

std::uint32_t LxdCollectionList::Find(LxdBook* book, eSearchLanguage language) const {
    const auto& entries = m_entries[lxd::search::LanguageSlot(language)];
    const std::uint32_t id = BookId(book);
    for (const Entry& entry : entries)
        if (entry.bookId == id) return entry.collection;
    return 0;
}

void LxdCollectionList::Add(LxdBook* book, eSearchLanguage language, std::uint32_t collection) {
    m_entries[lxd::search::LanguageSlot(language)].push_back({BookId(book), collection});
}
