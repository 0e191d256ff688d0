// The opened book's paths (through the library's path service), the names of its picture files,
// and the lookups of articles and of the disk that holds it.
#include "LxdBook.h"

#include "LibraryOpen.h"
#include "LxdBookDO.h"
#include "LxdBookSeams.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

// Relies on the template types forming one unbroken run of enumerator values; a type placed
// between these two ends is looked up by template name.
bool IsTemplateType(eFileType type) {
    return type >= LXD_FT_TEMPLATE_LANGUAGE_DIR && type <= LXD_FT_TEMPLATE_QUERY;
}

} // namespace

// Template files are found by the name of the book's template, all others by the book's folder
// name. The remaining path methods for the book's own files go through here, so this choice is
// made in one place.
bool LxdBook::GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) const {
    if (!m_library) return false;
    return m_library->GetPath(path, type, IsTemplateType(type) ? RecordTemplateName() : RecordDirName(), drive,
                              noCheck);
}

std::wstring LxdBook::GetQryPath(eDriveType drive, bool noCheck) const {
    std::wstring path;
    GetPath(path, LXD_FT_BOOK_QUERY, drive, noCheck);
    return path;
}

std::wstring LxdBook::GetBookPath(eDriveType drive) {
    std::wstring path;
    GetPath(path, LXD_FT_BOOK_TREE, drive, false);
    return path;
}

std::wstring LxdBook::GetExePath() const {
    std::wstring path;
    if (m_library) m_library->GetPath(path, LXD_FT_DATA_ROOT, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    return path;
}

std::wstring LxdBook::GetTemplateQryTablePath() const {
    std::wstring path;
    if (!GetPath(path, LXD_FT_TEMPLATE_DIR, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return {};
    return path;
}

std::wstring LxdBook::GetDirName() const { return RecordDirName(); }
// Without a record the location is the enumerator value 0.
eBookStorageLocation LxdBook::GetStorageLocationType() const {
    return m_record ? m_record->GetStorageLocationType() : static_cast<eBookStorageLocation>(0);
}
std::wstring LxdBook::GetMediaFilesDir() const { return m_mediaFilesDir; }
void LxdBook::SetMediaFilesDir(std::wstring folder) { m_mediaFilesDir = std::move(folder); }
std::wstring LxdBook::GetArticleFilesDir() const { return m_articleFilesDir; }
void LxdBook::SetArticleFilesDir(std::wstring folder) { m_articleFilesDir = std::move(folder); }

// Gives the common stem of the book's picture files: the backgrounds folder plus the ISBN, without
// an extension. It is empty without an ISBN or a library, and callers must test for that before
// adding a suffix.
std::wstring LxdBook::GetBackgroundFilename() const {
    const std::wstring isbn = RecordISBN();
    if (isbn.empty() || !m_library) return {};
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BACKGROUNDS, LXD_DRIVE_HARD_DISK, true);
    AddDirSeparator(folder);
    return folder + isbn;
}

// The suffix is added only to a real stem; otherwise a book without an ISBN would yield the bare
// name "-line".
std::wstring LxdBook::Get2ndGifFileName() const {
    const std::wstring base = GetBackgroundFilename();
    return base.empty() ? base : base + L"-line";
}

std::wstring LxdBook::GetOtherGifFilesName() const {
    const std::wstring base = GetBackgroundFilename();
    return base.empty() ? base : base + L"-";
}

// The table is opened at the first need and kept for later lookups until Purge drops it. A failed
// opening leaves the cache empty, so the next call tries again. The book keeps ownership of the
// returned pointer.
LxdTable* LxdBook::CachedTreeTable() {
    if (!m_treeTable) m_treeTable.reset(GetTreeTable(false));
    return m_treeTable.get();
}

// The id must exist in the tree before the article entry is asked. An unknown id, a missing table
// and an empty entry all give 0, the same value that stands for no parent.
DWORD LxdBook::GetParentID(DWORD id) {
    LxdTable* tree = CachedTreeTable();
    if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return 0;
    auto parent = lxd::GetBookSeams().parentID;
    return parent ? parent(*this, id) : 0;
}

// The folder is cleared at the start and again when the entry reports failure, since the entry may
// have written part of it by then. The caller gets either a complete folder or an empty string.
void LxdBook::GetOnlineArticleDir(DWORD id, bool up, bool ownFolder, bool sameLevel, std::wstring& out) {
    out.clear();
    LxdTable* tree = CachedTreeTable();
    if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return;
    auto folder = lxd::GetBookSeams().onlineArticleDir;
    if (!folder || !folder(*this, id, up, ownFolder, sameLevel, out)) out.clear();
}

std::wstring LxdBook::GetCDNameForSwapTable() {
    if (m_diskNameLookedUp) return m_diskName;
    // Set before the lookup is tried, so a failure is remembered as well: a book without a swap
    // table or a matching row answers with the empty name from then on and does not open the table
    // again.
    m_diskNameLookedUp = true;
    std::wstring path;
    if (!m_library || !m_library->GetPath(path, LXD_FT_SWAP, LXD_DRIVE_HARD_DISK, false)) return {};
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table) return {};
    // The outcome is not needed here: if the table can't be opened or has no row for the ISBN,
    // m_diskName is simply left unfilled.
    lxd::OpenOrFail([&] {
        if (table->InitFile(path, false, true, false, true) != 0) return false;
        std::wstring isbn = RecordISBN();
        if (table->Find(isbn, lxd::tag::ISBN, true) != 0) return false;
        return table->GetField(lxd::fld::DISKNAME, m_diskName) == 0;
    });
    return m_diskName;
}

// Books on an Iomega disk and on a CD-RW have codes of their own, so that the message can differ;
// every other location shares the default code.
eCdErrType LxdBook::GetBookUnavailableErrorType() const {
    switch (GetStorageLocationType()) {
    case LXD_BOOK_ON_IOMEGA:
        return static_cast<eCdErrType>(5);
    case LXD_BOOK_ON_CDRW:
        return static_cast<eCdErrType>(6);
    default:
        return static_cast<eCdErrType>(1);
    }
}
