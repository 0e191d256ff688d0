// PENDING: the full-text handler's search run and results (replaced by their implementation).
#include "LxdQryHandlerVerity.h"

#include "LxdBook.h"
#include "LxdTable.h"

LxdQryHandlerVerity::LxdQryHandlerVerity(LxdBook* book, LxdQryControl* control)
    : LxdQryHandler(book), m_control(control ? control : (book ? book->GetQryControl() : nullptr)) {}
LxdQryHandlerVerity::~LxdQryHandlerVerity() = default;
bool LxdQryHandlerVerity::OpenContext(bool) { return false; }
bool LxdQryHandlerVerity::Open() { return true; }
bool LxdQryHandlerVerity::Close() { return true; }
bool LxdQryHandlerVerity::IsUsable() { return true; }
bool LxdQryHandlerVerity::RunQuery(LxdQryPacket&) { return false; }
bool LxdQryHandlerVerity::FreeQuery() { return true; }
LxdDO* LxdQryHandlerVerity::GetFirstResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerVerity::GetNextResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerVerity::GetPreviousResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerVerity::GetLastResult(BYTE&) { return nullptr; }
LxdDO* LxdQryHandlerVerity::GetResult(std::int32_t, BYTE&) { return nullptr; }
DWORD LxdQryHandlerVerity::GetNumOfResults(DWORD&, DWORD&) { return 0; }
bool LxdQryHandlerVerity::GetResultField(std::int32_t, std::wstring&) { return false; }
DWORD LxdQryHandlerVerity::GetPosition() { return m_currentResult; }
LxdDO* LxdQryHandlerVerity::GetByString(const std::wstring&, DWORD, DWORD, bool, BYTE&) { return nullptr; }
std::int16_t LxdQryHandlerVerity::OnSearchDone(void*, std::uint32_t) { return 0; }
