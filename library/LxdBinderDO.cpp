// Binders of the briefcase: their record fields and their sameness.
#include "LxdBinderDO.h"

#include "LxdRecordID.h"

namespace {

constexpr eDSType kBriefcaseSupplier = static_cast<eDSType>(7);

} // namespace

// Both type fields are set here, so a binder made by hand carries them before any record is
// loaded.
LxdBinderDO::LxdBinderDO() {
    m_doType = LXD_DO_BINDER;
    m_dsType = kBriefcaseSupplier;
}

// The id is cloned because each binder owns its own through m_id; a binder without an id copies as
// one without.
LxdBinderDO::LxdBinderDO(const LxdBinderDO& other)
    : LxdHierarchicalDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_description(other.m_description) {}

LxdBinderDO& LxdBinderDO::operator=(const LxdBinderDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_description = other.m_description;
    return *this;
}

LxdBinderDO::~LxdBinderDO() = default;

LxdBinderDO* LxdBinderDO::clone() const { return new LxdBinderDO(*this); }

// Two binders without ids are never the same, not even one compared with itself; equal id numbers
// still need the base class to agree.
bool LxdBinderDO::IsSameDO(LxdDO& other) {
    auto* binder = dynamic_cast<LxdBinderDO*>(&other);
    if (!binder || !m_id || !binder->m_id) return false;
    return m_id->GetID() == binder->m_id->GetID() && LxdDO::IsSameDO(other);
}

void LxdBinderDO::Init(LxdDSFactory*) {}

bool LxdBinderDO::LoadData(LxdTable* table) {
    if (!table) return false;
    m_id = lxd::ReadRecordID<LxdBinderID>(*table);
    table->GetField(lxd::fld::DESCRIPT, m_description);
    LxdHierarchicalDO::LoadData(table);
    return true;
}

// An id already held is kept; only a binder without one takes it from the table's current record,
// so a newly added record gives the binder its identity here.
bool LxdBinderDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (!m_id) m_id = lxd::ReadRecordID<LxdBinderID>(*table);
    table->SetField(lxd::fld::DESCRIPT, m_description);
    LxdDO::SaveData(table);
    return true;
}

LxdDOID* LxdBinderDO::GetID(std::wstring*, bool create) { return lxd::OwnedID(m_id, create); }
// The id is taken through TakeIDOfClass, which works on the owning m_id.
bool LxdBinderDO::SetID(LxdDOID* id) { return lxd::TakeIDOfClass(m_id, id); }

std::wstring LxdBinderDO::GetDescription() { return m_description; }
void LxdBinderDO::SetDescription(const std::wstring& description) { m_description = description; }
