// PENDING: the media query handler (replaced by its implementation).
#include "LxdQryHandlerMedia.h"

#include "LxdSuppliersList.h"
#include "LxdTable.h"

LxdQryHandlerMedia::LxdQryHandlerMedia(LxdBook* book) : LxdQryHandler(book) {}
LxdQryHandlerMedia::~LxdQryHandlerMedia() = default;
bool LxdQryHandlerMedia::Open() { return false; }
bool LxdQryHandlerMedia::Close() { return true; }
bool LxdQryHandlerMedia::IndexAllDocuments() { return false; }
bool LxdQryHandlerMedia::BeginUpdate(DWORD, std::int32_t, bool) { return false; }
bool LxdQryHandlerMedia::AddDocument(LxdDO&) { return false; }
bool LxdQryHandlerMedia::EndUpdate(bool) { return false; }
bool LxdQryHandlerMedia::RunQuery(LxdQryPacket&) { return false; }
bool LxdQryHandlerMedia::FreeQuery() { return true; }
LxdDO* LxdQryHandlerMedia::GetFirstResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerMedia::GetNextResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerMedia::GetPreviousResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerMedia::GetLastResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerMedia::GetResult(std::int32_t, BYTE&) { return nullptr; }
DWORD LxdQryHandlerMedia::GetNumOfResults(DWORD&, DWORD&) { return 0; }
DWORD LxdQryHandlerMedia::GetPosition() { return 0; }
LxdDO* LxdQryHandlerMedia::GetByString(const std::wstring&, DWORD, DWORD, bool, BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerMedia::ResultOfLastIteration(LxdListDS::eIterationResult, LxdDO*) { return nullptr; }
bool LxdQryHandlerMedia::SupportsIterating() { return false; }
LxdDO* LxdQryHandlerMedia::DoIteration() { return nullptr; }
bool LxdQryHandlerMedia::OpenTable() { return false; }
