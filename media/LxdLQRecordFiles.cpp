// The article's stored content read raw, and the files on disk that its viewdata record names.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTableCodebase.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

std::wstring LxdLQMediaDO::GetViewableData() {
    std::wstring html;
    if (!m_id || !m_book) return html;
    const unsigned long id = m_id->GetID();
    eLocation location = LXD_LOC_UNDEF;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    if (LxdTableCodebase* table = LoadMediaFormat(id, location, drive)) {
        std::wstring folder;
        m_book->GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK, true);
        AddDirSeparator(folder);
        std::wstring pageFile;
        GetHTMLContent(table, location, folder, pageFile, html, id);
    }
    CloseAllTables();
    return html;
}

// Without a record there is nothing to read either way; both close what the search opened.
std::wstring LxdLQMediaDO::GetViewdata() { return GetViewableData(); }

bool LxdLQMediaDO::DeleteExternalFiles() {
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = m_id ? FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, m_id->GetID(), drive) : nullptr;
    if (!table || drive == LXD_DRIVE_DVD) {
        CloseAllTables();
        return false;
    }
    BYTE location = 0;
    if (table->GetField(lxd::fld::LOCATION, location) == 0 && location == LXD_LOC_FILE)
        DeleteViewdata(table, lxd::fld::VIEWDATA);
    location = 0;
    if (table->GetField(lxd::fld::LOCATION2, location) == 0 && location == LXD_LOC_FILE)
        DeleteViewdata(table, lxd::fld::VIEWDATA2);
    CloseAllTables();
    return true;
}

// The names come from book packages and update packets: one that is not a plain name inside the
// book's folder counts as no file at all.
bool LxdLQMediaDO::DeleteViewdata(LxdTable* table, const char* field) {
    std::wstring name;
    if (!table || !m_book || table->GetField(field, name) != 0 || !lxu::IsSafeRelativeName(name)) return false;
    std::wstring folder;
    m_book->GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK, true);
    if (folder.empty()) return false;
    AddDirSeparator(folder);
    DeleteOneFile(folder + name);
    return true;
}
