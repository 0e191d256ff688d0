// The query tree value: a template tree node's id, the factory it was loaded through and its
// query text.
#include "LxdQryHierarchicalDO.h"

#include <cstdio>

#include "LxdQryIdValue.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdQryHierarchicalDO::LxdQryHierarchicalDO() { m_doType = LXD_DO_QRY_HIERARCHICAL; }

LxdQryHierarchicalDO::LxdQryHierarchicalDO(DWORD id) : LxdQryHierarchicalDO() { m_id = std::make_unique<LxdDOID>(id); }

// The id is cloned so that each object owns and frees its own, while the factory pointer is copied
// as it stands and shared.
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
const char* LxdQryHierarchicalDO::GetBitmap() { return nullptr; }

// Equal ids are not enough here, since the base comparison must agree too; IsSameDOID stops at the
// id. An object without an id matches nothing, not even itself.
bool LxdQryHierarchicalDO::IsSameDO(LxdDO& other) {
    return lxd::qry::SameIdValue<LxdQryHierarchicalDO>(m_id.get(), other) && LxdDO::IsSameDO(other);
}

bool LxdQryHierarchicalDO::IsSameDOID(LxdDO& other) {
    return lxd::qry::SameIdValue<LxdQryHierarchicalDO>(m_id.get(), other);
}

void LxdQryHierarchicalDO::Init(LxdDSFactory* factory) { m_factory = factory; }

// The id starts at 0 and stays 0 without a table, and the result is true either way. Any id held
// before is replaced.
bool LxdQryHierarchicalDO::LoadData(LxdTable* table) {
    DWORD id = 0;
    if (table) table->GetField(lxd::fld::ID, id);
    m_id = std::make_unique<LxdDOID>(id);
    LxdHierarchicalDO::LoadData(table);
    return true;
}

bool LxdQryHierarchicalDO::SaveData(LxdTable*) { return true; }

// The result stays owned by this object. With create set, a missing id is filled with 0xFFFFFFFF
// and kept, so later comparisons and the query text see that value.
LxdDOID* LxdQryHierarchicalDO::GetID(std::wstring*, bool create) {
    if (!m_id && create) m_id = std::make_unique<LxdDOID>(0xFFFFFFFFu);
    return m_id.get();
}

// Only the number is taken over, so the caller keeps its own id object.
bool LxdQryHierarchicalDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_id = std::make_unique<LxdDOID>(id->GetID());
    return true;
}

LxdBookID* LxdQryHierarchicalDO::GetBookID() const { return nullptr; }

std::wstring LxdQryHierarchicalDO::GetQueryData() {
    wchar_t text[16];
    // Pads to nine digits, so id 42 gives 000000042. The largest DWORD needs ten digits, which
    // still fits the 16 characters with the terminator. Without an id the text is all zeros, which
    // LxdQryHierarchicalTable::NodeOf turns down as id 0.
    std::swprintf(text, 16, L"%09lu", static_cast<unsigned long>(m_id ? m_id->GetID() : 0));
    return text;
}
