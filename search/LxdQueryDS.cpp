// The query result supplier as far as the merged supplier list uses it.
#include "LxdQueryDS.h"

LxdQueryDS::LxdQueryDS(eDSType kind, LxdBook* book) : LxdListDS(kind), m_book(book) {}

LxdQueryDS::~LxdQueryDS() = default;

bool LxdQueryDS::SetQueryPacket(LxdQryPacket& packet) {
    m_packet = &packet;
    return true;
}

bool LxdQueryDS::SaveDO(LxdDO*) { return false; }
LxdDO* LxdQueryDS::GetNext(LxdDO&) { return nullptr; }
LxdDO* LxdQueryDS::GetPrevious(LxdDO&) { return nullptr; }
LxdDO* LxdQueryDS::GetByNumber(std::int32_t) { return nullptr; }

DWORD LxdQueryDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = second = 0;
    return 0;
}

LxdDO* LxdQueryDS::GetStart() { return nullptr; }
LxdDO* LxdQueryDS::GetEnd() { return nullptr; }
bool LxdQueryDS::Delete(LxdDO&) { return false; }
DWORD LxdQueryDS::GetPosition() { return 0; }
