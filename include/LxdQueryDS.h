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

    // Until the query handlers deliver results, the supplier holds none: every walk is empty,
    // nothing is saved or deleted.
    bool SaveDO(LxdDO* object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    LxdDO* GetByNumber(std::int32_t n) override;
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;

protected:
    LxdBook* m_book = nullptr;
    LxdQryPacket* m_packet = nullptr;
};
