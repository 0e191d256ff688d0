// The media table: its layout, modes, dumps and the removal of items with their data files.
#include "LxdMediaDBTable.h"

#include "LxdMediaDBTempTable.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "mediadb/LxsMediaBuildQuery.h"
#include "mediadb/MediaDataFiles.h"
#include "storage/LxdDumpText.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdTableDeclare.h"

namespace f = lxd::fld;

namespace {

// Width-1 and width-4 character fields hold their numbers as big-endian bytes.
constexpr lxd::FieldDecl kFields[] = {
    {f::ID, 'C', 4},        {f::LOCATION, 'C', 1},  {f::FORMAT, 'C', 1},
    {f::VIEWDATA, 'M', 10}, {f::CPYRGHTID, 'C', 4}, {f::PHOTOGRID, 'C', 4},
};

std::wstring Decimal(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, false);
    return text;
}

} // namespace

LxdMediaDBTable::LxdMediaDBTable() = default;

LxdMediaDBTable::~LxdMediaDBTable() = default;

// While this is set, the fill roads start, write, append and delete no record, and they neither
// flush nor pack the table; items are only looked up and reported.
void LxdMediaDBTable::CheckMediaFiles(bool check) {
    m_checkMode = check;
}

// Items found in the table are removed, and unknown ones are skipped instead of added. With
// overwrite also set, a found item is first fetched and rewritten, then deleted; check mode
// suppresses both.
void LxdMediaDBTable::DeleteMedia(bool remove) {
    m_deleteMode = remove;
}

// Without this, a fill road does not fetch an item again when its id is already in the table.
void LxdMediaDBTable::OverwriteMedia(bool overwrite) {
    m_overwriteMode = overwrite;
}

// Must be set before the first query: GetSQLMediaQuery passes the id to Open and then keeps the
// query object, so a later change does not reach it.
void LxdMediaDBTable::SetPriorityId(DWORD id) {
    m_priorityId = id;
}

void LxdMediaDBTable::CreateIndex() {
    if (m_pTable) m_pTable->AddIndex(lxd::tag::ID, f::ID, nullptr, true, false, false);
}

// Fields and tag are declared before InitFile, which takes true as its second argument here but
// false in the roads that open an existing table.
bool LxdMediaDBTable::CreateTable() {
    if (!m_pTable || !lxd::DeclareFields(*m_pTable, kFields)) return false;
    CreateIndex();
    return m_pTable->InitFile(m_tablePath, true, false, false, true) == 0;
}

bool LxdMediaDBTable::CreateTemplateTable() {
    return false;
}

bool LxdMediaDBTable::CreateTemplateIndex() {
    return false;
}

// Reads the current record, so the caller must have positioned the table first. True does not mean
// that a file was deleted: it also comes back when the record names no file or its path is
// refused.
bool LxdMediaDBTable::DeleteOldMediaFile() {
    unsigned char location = 0;
    if (!m_pTable || m_pTable->GetField(f::LOCATION, location) != 0 || location != LXD_LOC_FILE) return true;
    std::wstring relative;
    m_pTable->GetField(f::VIEWDATA, relative);
    // Only a path of our own form is joined to the table's folder; anything else (a table
    // merged from elsewhere, a hand-edited record) may name a file outside it.
    if (lxd::mediadb::IsDataFilePath(relative))
        DeleteOneFile(lxd::mediadb::BelowTableFolder(m_outputDir, relative));
    return true;
}

// The data file goes first because its path is read from the record that DeleteRec then removes.
bool LxdMediaDBTable::DeleteRecordFromTable() {
    if (!m_pTable) return false;
    DeleteOldMediaFile();
    return m_pTable->DeleteRec(-1) == 0;
}

bool LxdMediaDBTable::DumpFieldTitles(std::ofstream& out) {
    lxd::WriteDumpText(out, L"ID      \tFormat\tLocation\tViewData\tCopyRght\tPhotogph\n");
    return true;
}

bool LxdMediaDBTable::DumpRecord(std::ofstream& out) {
    if (!m_pTable) return true;
    DWORD id = 0, copyright = 0, photographer = 0;
    unsigned char format = 0, location = 0;
    m_pTable->GetField(f::ID, id);
    m_pTable->GetField(f::FORMAT, format);
    m_pTable->GetField(f::LOCATION, location);
    m_pTable->GetField(f::CPYRGHTID, copyright);
    m_pTable->GetField(f::PHOTOGRID, photographer);
    std::wstring formatText, locationText;
    MediaFormatToString(formatText, format);
    LocationToString(locationText, static_cast<eLocation>(location));
    std::wstring line = Decimal(id) + L"\t" + formatText + L"\t" + locationText + L"\t";
    // The media bytes are not dumped; a fixed note fills their column.
    if (location == LXD_LOC_TABLE) {
        line += L"Data is in Table\t";
    } else if (location == LXD_LOC_FILE) {
        std::wstring relative;
        m_pTable->GetField(f::VIEWDATA, relative);
        line += relative + L"\t";
    }
    line += Decimal(copyright) + L"\t" + Decimal(photographer) + L"\n";
    lxd::WriteDumpText(out, line);
    return true;
}

bool LxdMediaDBTable::DumpTemplateFieldTitles(std::ofstream&) {
    return false;
}

bool LxdMediaDBTable::DumpTemplateRecord(std::ofstream&) {
    return false;
}
