// The library's media database: opening, closing and reopening its media table.
#include "LxdMediaDB.h"

#include "library/LibraryOpen.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/process.h"

namespace {

// Opens the table object on the path; a table the layer cannot open at all is a failed open.
bool OpenOn(LxdTable& table, const std::wstring& path) {
    return lxd::OpenOrFail([&] { return table.InitFile(path, false, true, false, true) == 0; });
}

} // namespace

LxdMediaDB::LxdMediaDB() = default;

LxdMediaDB::~LxdMediaDB() = default;

bool LxdMediaDB::Init(LxdLibrary* library) {
    if (!library) return false;
    m_library = library;
    m_table.reset(GetTable(LXD_FT_MEDIA));
    return true;
}

LxdTable* LxdMediaDB::GetMediaDBTable() {
    if (!m_table) m_table.reset(GetTable(LXD_FT_MEDIA));
    return m_table.get();
}

bool LxdMediaDB::TablePath(std::wstring& path, eFileType type) {
    return m_library && m_library->GetPath(path, type, std::wstring(), LXD_DRIVE_HARD_DISK_OR_DVD, false);
}

LxdTable* LxdMediaDB::GetTable(eFileType type) {
    std::wstring path;
    if (!TablePath(path, type)) return nullptr;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || !OpenOn(*table, path)) return nullptr;
    return table.release();
}

std::wstring LxdMediaDB::DiskTablePath() {
    std::wstring path;
    if (m_library) m_library->GetPath(path, LXD_FT_MEDIA, LXD_DRIVE_DVD, false); // missing is no matter
    return path;
}

void LxdMediaDB::CloseMediaDBTable() {
    if (!m_table) return;
    m_table.reset();
    const std::wstring disk = DiskTablePath();
    if (!disk.empty()) CloseAllTablesFromPath(disk);
}

// The table goes back to the path the library names now: the hard disk's table when there is
// one, else the disk's.
bool LxdMediaDB::ReOpenTables() {
    if (!m_table) return true;
    m_table->CloseFile();
    const std::wstring disk = DiskTablePath();
    if (!disk.empty()) CloseAllTablesFromPath(disk);
    std::wstring path;
    if (!TablePath(path, LXD_FT_MEDIA) || !OpenOn(*m_table, path)) m_table.reset();
    return true;
}

LxdLibrary* LxdMediaDB::GetLibrary() const {
    return m_library;
}
