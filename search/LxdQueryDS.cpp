// PENDING: the query result supplier (replaced by its implementation).
#include "LxdQueryDS.h"

#include "LxdQryHandler.h"

LxdQueryDS::LxdQueryDS(eDSType kind, LxdBook* book) : LxdListDS(kind), m_book(book) {}
LxdQueryDS::~LxdQueryDS() = default;
bool LxdQueryDS::SetQueryPacket(LxdQryPacket&) { return true; }
bool LxdQueryDS::InitDO(LxdDO*, BYTE) { return true; }
LxdQryHandler* LxdQueryDS::GetQryHandler() const { return m_handler.get(); }
bool LxdQueryDS::SaveDO(LxdDO*) { return false; }
LxdDO* LxdQueryDS::GetNext(LxdDO&) { return nullptr; }
LxdDO* LxdQueryDS::GetPrevious(LxdDO&) { return nullptr; }
LxdDO* LxdQueryDS::GetByString(const std::wstring&, DWORD, DWORD, bool) { return nullptr; }
LxdDO* LxdQueryDS::GetByDO(LxdDO*, DWORD, DWORD) { return nullptr; }
LxdDO* LxdQueryDS::ResultOfLastIteration(eIterationResult, LxdDO*) { return nullptr; }
bool LxdQueryDS::SupportsIterating() { return false; }
LxdDO* LxdQueryDS::DoIteration() { return nullptr; }
LxdDO* LxdQueryDS::GetByNumber(std::int32_t) { return nullptr; }
DWORD LxdQueryDS::GetNumOfResults(DWORD& done, DWORD& progress) {
    done = progress = 0;
    return 0;
}
LxdDO* LxdQueryDS::GetStart() { return nullptr; }
LxdDO* LxdQueryDS::GetEnd() { return nullptr; }
bool LxdQueryDS::Delete(LxdDO&) { return false; }
DWORD LxdQueryDS::GetPosition() { return 0; }
LxdDO* LxdQueryDS::TryToGetByDO(LxdDO*, DWORD, DWORD) { return nullptr; }
LxdDO* LxdQueryDS::Initialised(LxdDO* object, BYTE) { return object; }
