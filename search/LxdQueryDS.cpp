// The query result supplier as far as the merged supplier list uses it.
#include "LxdQueryDS.h"

LxdQueryDS::LxdQueryDS(eDSType kind, LxdBook* book) : LxdListDS(kind), m_book(book) {}

LxdQueryDS::~LxdQueryDS() = default;

bool LxdQueryDS::SetQueryPacket(LxdQryPacket& packet) {
    m_packet = &packet;
    return true;
}
