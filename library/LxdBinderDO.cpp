// Binders of the briefcase: their record fields and their sameness.
#include "LxdBinderDO.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kBriefcaseSupplier = static_cast<eDSType>(7);
constexpr DWORD kNoRecordYet = 0xFFFFFFFF;

} // namespace

LxdBinderDO::LxdBinderDO() {
    m_doType = LXD_DO_BINDER;
    m_dsType = kBriefcaseSupplier;
}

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

bool LxdBinderDO::IsSameDO(LxdDO& other) {
    auto* binder = dynamic_cast<LxdBinderDO*>(&other);
    if (!binder || !m_id || !binder->m_id) return false;
    return m_id->GetID() == binder->m_id->GetID() && LxdDO::IsSameDO(other);
}

void LxdBinderDO::Init(LxdDSFactory*) {}

bool LxdBinderDO::LoadData(LxdTable* table) {
    if (!table) return false;
    DWORD id = 0;
    table->GetField(lxd::fld::ID, id);
    m_id = std::make_unique<LxdBinderID>(id);
    table->GetField(lxd::fld::DESCRIPT, m_description);
    LxdHierarchicalDO::LoadData(table);
    return true;
}

bool LxdBinderDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (!m_id) {
        DWORD id = 0;
        table->GetField(lxd::fld::ID, id);
        m_id = std::make_unique<LxdBinderID>(id);
    }
    table->SetField(lxd::fld::DESCRIPT, m_description);
    LxdDO::SaveData(table);
    return true;
}

LxdDOID* LxdBinderDO::GetID(std::wstring*, bool create) {
    if (!m_id && create) m_id = std::make_unique<LxdBinderID>(kNoRecordYet);
    return m_id.get();
}

bool LxdBinderDO::SetID(LxdDOID* id) {
    auto* binderID = dynamic_cast<LxdBinderID*>(id);
    if (!binderID) return false;
    m_id.reset(binderID->clone());
    return true;
}

std::wstring LxdBinderDO::GetDescription() { return m_description; }
void LxdBinderDO::SetDescription(const std::wstring& description) { m_description = description; }
