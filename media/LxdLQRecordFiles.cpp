// The article's stored content read raw, and the files on disk that its viewdata record names.
#include "LxdLQMediaDO.h"

#include <utility>
#include <vector>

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

bool LxdLQMediaDO::GetExternalFiles(std::vector<std::wstring>& files) {
    files.clear();
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = m_id ? FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, m_id->GetID(), drive) : nullptr;
    if (!table || drive == LXD_DRIVE_DVD) {
        CloseAllTables();
        return false;
    }
    for (const auto& [locationField, nameField] : {std::pair{lxd::fld::LOCATION, lxd::fld::VIEWDATA},
                                                   std::pair{lxd::fld::LOCATION2, lxd::fld::VIEWDATA2}}) {
        BYTE location = 0;
        std::wstring file;
        if (table->GetField(locationField, location) == 0 && location == LXD_LOC_FILE &&
            ExternalFile(table, nameField, file))
            files.push_back(std::move(file));
    }
    CloseAllTables();
    return true;
}

bool LxdLQMediaDO::DeleteExternalFiles() {
    std::vector<std::wstring> files;
    if (!GetExternalFiles(files)) return false;
    for (const std::wstring& file : files) DeleteOneFile(file);
    return true;
}

// The names come from book packages and update packets: one that is not a plain name inside the
// book's folder counts as no file at all.
bool LxdLQMediaDO::ExternalFile(LxdTable* table, const char* field, std::wstring& file) {
    std::wstring name;
    if (!table || !m_book || table->GetField(field, name) != 0 || !lxu::IsSafeRelativeName(name)) return false;
    std::wstring folder;
    m_book->GetPath(folder, LXD_FT_BOOK_DIR, LXD_DRIVE_HARD_DISK, true);
    if (folder.empty()) return false;
    AddDirSeparator(folder);
    file = folder + name;
    return true;
}
