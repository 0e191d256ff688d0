#pragma once
// A query id value (kind 7): an id held as a media-type id. This is the part the factory relies
// on; its record, id and query text join it with the search subsystem.
#include "LxdExport.h"
#include <memory>

#include "LxdDO.h"

class LXD_API LxdQryIDDO : public LxdDO {
public:
    // Kind 7, supplier kind 10, no id, no supplier factory.
    LxdQryIDDO();
    // Its own copy of the id; the same supplier factory.
    LxdQryIDDO(const LxdQryIDDO& other);
    LxdQryIDDO& operator=(const LxdQryIDDO& other);
    ~LxdQryIDDO() override;

    LxdQryIDDO* clone() const override;
    // Keeps the supplier's factory for later use (not owned).
    void Init(LxdDSFactory* factory) override;

protected:
    std::unique_ptr<LxdMediaTypeID> m_id;
    LxdDSFactory* m_factory = nullptr;
};
