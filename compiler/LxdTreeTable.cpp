// PENDING: replaced whole by the tree table's owner.
#include "LxdTreeTable.h"

#include "LxdTable.h"

// Gives the tree table's operations bodies that do no work, except InitUpdate, which stores the
// update mode and suffix. Creating, building and adding to the tree return false, so a caller
// learns that nothing was made. The input steps report an end at once, and the dump steps return
// true without writing.
LxdTreeTable::LxdTreeTable() = default;
LxdTreeTable::~LxdTreeTable() = default;
void LxdTreeTable::InitUpdate(bool updateMode, std::wstring suffix) {
    m_updateMode = updateMode;
    // The suffix came by value, so the move empties only the parameter, not a string the caller
    // passed as an lvalue.
    m_updateSuffix = std::move(suffix);
}
void LxdTreeTable::CreateIndex() {}
bool LxdTreeTable::CreateTable() { return false; }
bool LxdTreeTable::BuildTables(std::wstring, std::wstring) { return false; }
bool LxdTreeTable::CountMedia() { return false; }
bool LxdTreeTable::AddInternetMediaReferences(std::wstring) { return false; }
bool LxdTreeTable::AddDOtoUpdateTree(LxdDO*, DWORD) { return false; }
void LxdTreeTable::CleanFields(std::wstring&) {}
bool LxdTreeTable::DumpFieldTitles(std::ofstream&) { return true; }
bool LxdTreeTable::DumpRecord(std::ofstream&) { return true; }
bool LxdTreeTable::InitForBuildTables() { return false; }
void LxdTreeTable::FinishBuildTables() {}
void LxdTreeTable::StartAppend() {}
void LxdTreeTable::FinishAppend() {}
// True means that no item is left, so a loop that tests this first never reads a record.
bool LxdTreeTable::EndOfInput() { return true; }
// Ends a reading loop without counting as a failure, which LXD_LOOP_FAIL would.
eLoopAction LxdTreeTable::GetFieldsForCurrentRecord() { return LXD_LOOP_STOP; }
void LxdTreeTable::ReadUpdateFields() {}
void LxdTreeTable::ReadLevel() {}
void LxdTreeTable::ReadHtmlLevel() {}
void LxdTreeTable::ReadID() {}
void LxdTreeTable::ReadMOType() {}
void LxdTreeTable::ReadMediaType() {}
void LxdTreeTable::ReadName() {}
void LxdTreeTable::ReadCaption() {}
void LxdTreeTable::ReadHotSpot() {}
void LxdTreeTable::ReadFormat() {}
void LxdTreeTable::ReadViewData() {}
void LxdTreeTable::ReadLocation() {}
void LxdTreeTable::ReadIsViewdataFileName() {}
void LxdTreeTable::ReadMediaFileName() {}
void LxdTreeTable::DoComputationsForHierarchicalTree() {}
bool LxdTreeTable::AddRecordsToTables() { return false; }
bool LxdTreeTable::AddRecordToTreeTable() { return false; }
void LxdTreeTable::SaveHierarchicalTreeFields() {}
// True here says nothing about whether a record with that ID exists.
bool LxdTreeTable::SetFieldByID(DWORD, const char*, DWORD) { return true; }
// A null table stands for having no viewdata, which is why AddRecordToViewdataTable can still
// return true.
LxdTable* LxdTreeTable::GetViewdataTable() { return nullptr; }
bool LxdTreeTable::AddRecordToViewdataTable() { return true; }
bool LxdTreeTable::ProcessViewableDataTable(bool) { return false; }
bool LxdTreeTable::CreateDataDir() { return true; }
std::wstring LxdTreeTable::CopyMediaFile(const std::wstring&, BYTE) { return {}; }
std::wstring LxdTreeTable::CreateMediaFile(const std::wstring&, BYTE) { return {}; }
