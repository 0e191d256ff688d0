// The book record's paths and its questions to the opened book and to the book's other tables.
#include <algorithm>
#include "LxdBookDO.h"

#include "LibraryOpen.h"
#include "LxdBookSeams.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdTemplatePrefs.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

std::wstring LxdBookDO::GetDirName() {
    // A CD-RW path may still carry the "<CDW>" marker after loading. The completed path is stored
    // in the record, so once the marker is gone later calls skip this step.
    if (m_storageLocation == LXD_BOOK_ON_CDRW && m_library && m_dirName.find(L"<CDW>") != std::wstring::npos)
        m_library->CompleteBookDirName(m_storageLocation, m_dirName);
    return m_dirName;
}

// ISBN "123" and number "2" give "123-U2.lqu".
std::wstring LxdBookDO::GetUpdateFileName(const std::wstring& number) { return m_isbn + L"-U" + number + L".lqu"; }

std::wstring LxdBookDO::GetUpdatePathName(const std::wstring& number) {
    if (!m_library) return std::wstring();
    std::wstring folder;
    m_library->GetPath(folder, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    // Without this check the separator would be added to an empty folder and the result would
    // point outside the book folder.
    if (folder.empty()) return std::wstring();
    AddDirSeparator(folder);
    return folder + GetUpdateFileName(number);
}

bool LxdBookDO::GetBookIconPath(std::wstring& path) {
    path.clear();
    if (!m_library || m_dirName.empty()) return false;
    m_library->GetPath(path, LXD_FT_BOOK_ICON, m_dirName, LXD_DRIVE_HARD_DISK, true);
    // The path stays filled in when the file is missing, so callers must go by the result.
    return !path.empty() && FileExists(path, true);
}

// Null when the record has no library or no book ID, and callers here test for it before use.
LxdBook* LxdBookDO::GetBook() { return m_library && m_bookID ? m_library->GetBook(m_bookID.get()) : nullptr; }

// Every bookcase node that stands for the book counts, the Recycle Bin's included.
WORD LxdBookDO::OnHowManyShelves() {
    if (!m_bookID) return 0;
    const std::wstring path = GetTablePath(LXD_FT_BOOKCASE);
    std::unique_ptr<LxdTable> table(GetTable());
    if (path.empty() || !table) return 0;
    WORD count = 0;
    const DWORD number = m_bookID->GetID();
    lxd::OpenOrFail([&] {
        if (table->InitFile(path, false, true, false, true) != 0) return false;
        // The whole table is read record by record. If a read throws midway, the nodes counted so
        // far are still returned.
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile();
             at = table->SkipRecs(nullptr, 1)) {
            DWORD book = 0;
            if (table->GetField(lxd::fld::BOOKID, book) == 0 && book == number) ++count;
        }
        return true;
    });
    return count;
}

LxdBookShelfDO* LxdBookDO::GetDefaultBookshelf() {
    // The shelf is built once and owned by the record. Later calls return the same object, even if
    // the template name has changed since.
    if (m_defaultShelf) return m_defaultShelf.get();
    std::wstring name, internal;
    if (GetDefaultBookshelfName(name) && !name.empty()) GetDefaultShelfInternalName(internal);
    // The opened book's own answer comes first; the template's preferences are consulted only when
    // it gives no name.
    if (name.empty()) {
        if (!m_library || m_templateName.empty()) return nullptr;
        LxdTemplatePrefs prefs;
        if (!lxd::OpenOrFail([&] { return prefs.Init(m_library, m_templateName, nullptr, false); })) return nullptr;
        if (!prefs.GetDefaultBookshelf(name) || name.empty()) return nullptr;
        prefs.GetDefaultBookshelfInternalName(internal);
    }
    auto shelf = std::make_unique<LxdBookShelfDO>();
    // A shelf without an internal name uses its display name for both.
    shelf->SetInternalName(internal.empty() ? name : internal);
    shelf->SetName(name);
    m_defaultShelf = std::move(shelf);
    return m_defaultShelf.get();
}

LxdLQMediaDO* LxdBookDO::GetBookOverviewDO() {
    if (m_overview) return m_overview.get();
    LxdBook* book = GetBook();
    const DWORD page = book ? book->GetOverviewPageNum() : 0;
    // Page 0 stands for no opened book or no overview. That outcome is not cached, so a later call
    // tries again.
    if (page == 0) return nullptr;
    auto overview = std::make_unique<LxdLQMediaDO>(*book, LxdLocalMOID(page));
    overview->AppendCopyright(false);
    m_overview = std::move(overview);
    return m_overview.get();
}

// An unopened book, a missing file and an unreadable table all give 0, just as an empty table
// does.
DWORD LxdBookDO::GetNumberOfTableEntries(eFileType type) {
    LxdBook* book = GetBook();
    if (!book || type == 0) return 0;
    std::wstring path;
    book->GetPath(path, type, LXD_DRIVE_HARD_DISK, true);
    std::unique_ptr<LxdTable> table(GetTable());
    if (path.empty() || !table || !FileExists(path, false)) return 0;
    DWORD count = 0;
    lxd::OpenOrFail([&] {
        if (table->InitFile(path, false, true, false, true) != 0) return false;
        // A negative record count must not reach the cast: -1 would become 4294967295 and
        // HasAnnotations would answer true.
        count = static_cast<DWORD>(std::max(0, table->NumRecs()));
        return true;
    });
    return count;
}

bool LxdBookDO::HasAnnotations() { return GetNumberOfTableEntries(LXD_FT_BOOK_ANNOTATIONS) > 0; }
// The reader's own packet is always there.
bool LxdBookDO::HasImportedPackets() { return GetNumberOfTableEntries(LXD_FT_BOOK_ANNOTATION_PACKETS) > 1; }
bool LxdBookDO::HasMyAnnotations() {
    auto ask = lxd::GetBookSeams().hasMyAnnotations;
    // With no function installed in the seam the answer is false.
    return ask && ask(*this);
}

bool LxdBookDO::GetPacketsToExport(std::vector<std::wstring>& files) {
    LxdBook* book = GetBook();
    if (!book) return false;
    // The list is cleared only once the book is found, so a false result from the check above
    // leaves the caller's list as it was.
    files.clear();
    std::wstring folder;
    book->GetPath(folder, LXD_FT_BOOK_PACKETS_DIR, LXD_DRIVE_HARD_DISK, true);
    // A missing packets folder means there is nothing to export, which is a success with an empty
    // list.
    if (folder.empty() || !DirectoryExists(folder)) return true;
    return GetFileList(files, folder, L".lqa", false);
}

bool LxdBookDO::HasPacketsToExport() {
    std::vector<std::wstring> files;
    return GetPacketsToExport(files) && !files.empty();
}
