// The query tree value: its id and the factory it was loaded through.
#include "LxdQryHierarchicalDO.h"

LxdQryHierarchicalDO::LxdQryHierarchicalDO() { m_doType = LXD_DO_QRY_HIERARCHICAL; }

LxdQryHierarchicalDO::LxdQryHierarchicalDO(const LxdQryHierarchicalDO& other)
    : LxdHierarchicalDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_factory(other.m_factory) {}

LxdQryHierarchicalDO& LxdQryHierarchicalDO::operator=(const LxdQryHierarchicalDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_factory = other.m_factory;
    return *this;
}

LxdQryHierarchicalDO::~LxdQryHierarchicalDO() = default;

LxdQryHierarchicalDO* LxdQryHierarchicalDO::clone() const { return new LxdQryHierarchicalDO(*this); }
void LxdQryHierarchicalDO::Init(LxdDSFactory* factory) { m_factory = factory; }
