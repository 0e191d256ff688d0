// The query id value: its id and the factory it was loaded through.
#include "LxdQryIDDO.h"

namespace {

constexpr eDSType kQueryValueSupplier = static_cast<eDSType>(10);

} // namespace

LxdQryIDDO::LxdQryIDDO() {
    m_doType = LXD_DO_QRY_ID;
    m_dsType = kQueryValueSupplier;
}

LxdQryIDDO::LxdQryIDDO(const LxdQryIDDO& other)
    : LxdDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_factory(other.m_factory) {}

LxdQryIDDO& LxdQryIDDO::operator=(const LxdQryIDDO& other) {
    if (this == &other) return *this;
    LxdDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_factory = other.m_factory;
    return *this;
}

LxdQryIDDO::~LxdQryIDDO() = default;

LxdQryIDDO* LxdQryIDDO::clone() const { return new LxdQryIDDO(*this); }
void LxdQryIDDO::Init(LxdDSFactory* factory) { m_factory = factory; }
