#pragma once
// A query tree value (kind 5): a node of a template's tree of query values, such as a subject.
// This is the part the factory relies on; its record, id and query text join it with the search
// subsystem.
#include "LxdExport.h"
#include <memory>

#include "LxdDO.h"

class LXD_API LxdQryHierarchicalDO : public LxdHierarchicalDO {
public:
    // Kind 5, no id, no supplier factory.
    LxdQryHierarchicalDO();
    // Its own copy of the id; the same supplier factory.
    LxdQryHierarchicalDO(const LxdQryHierarchicalDO& other);
    LxdQryHierarchicalDO& operator=(const LxdQryHierarchicalDO& other);
    ~LxdQryHierarchicalDO() override;

    LxdQryHierarchicalDO* clone() const override;
    // Keeps the supplier's factory for later use (not owned).
    void Init(LxdDSFactory* factory) override;

protected:
    std::unique_ptr<LxdDOID> m_id;
    LxdDSFactory* m_factory = nullptr;
};
