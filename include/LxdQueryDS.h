#pragma once
// A book's query result supplier. This is the part the merged supplier list relies on (taking a
// packet, counting results with the search's progress); the query handlers and navigation join
// it with the search subsystem.
#include "LxdExport.h"
#include "LxdListDS.h"
#include "LxdQryPacket.h"

class LxdBook;

class LXD_API LxdQueryDS : public LxdListDS {
public:
    // The supplier kind and the book (not owned); no packet.
    LxdQueryDS(eDSType kind, LxdBook* book);
    ~LxdQueryDS() override;

    // Hands the query to the supplier (the packet is not owned); true when it is ready to
    // deliver results. The base keeps the packet and is ready.
    virtual bool SetQueryPacket(LxdQryPacket& packet);

protected:
    LxdBook* m_book = nullptr;
    LxdQryPacket* m_packet = nullptr;
};
