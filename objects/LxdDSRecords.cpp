// The supplier base's record operations: loading the current record, finding by id, new ids.
#include "LxdDS.h"

#include "LxdDO.h"
#include "LxdFactoryKinds.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kHighestID = 0xFFFFFFFF;

} // namespace

LxdDO* LxdDS::LoadDO() {
    if (!m_table) return nullptr;
    eDOType kind = static_cast<eDOType>(m_fixedDOType & 0xFF);
    if (m_fixedDOType == LXD_DO_NONE) {
        unsigned char stored = 0;
        if (m_table->GetField(lxd::fld::DOTYPE, stored) != 0) return nullptr;
        kind = static_cast<eDOType>(stored);
    }
    std::unique_ptr<LxdDO> object(lxd::CreateDOOfKind(kind));
    if (!object) return nullptr;
    object->Init(m_initPointer);
    if (!object->LoadData(m_table.get())) return nullptr;
    return object.release();
}

DWORD LxdDS::GetNumRecs() {
    if (!m_table) return 0;
    const std::int32_t count = m_table->NumRecs();
    return count > 0 ? static_cast<DWORD>(count) : 0;
}

LxdDO* LxdDS::GetDO(LxdDOID* id) { return FindDO(id) ? LoadDO() : nullptr; }

LxdDO* LxdDS::GetDO(LxdDOID& id) { return GetDO(&id); }

bool LxdDS::FindDO(LxdDOID* id) {
    if (!id || !m_table) return false;
    return m_table->Find(id->GetID(), lxd::tag::ID, true) == 0;
}

DWORD LxdDS::GetNewID() {
    if (!m_table) return 0;
    if (m_table->NumRecs() == 0) return 1;
    DWORD id = 0;
    if (m_table->GotoLastRec(lxd::tag::ID) != 0 || m_table->GetField(lxd::fld::ID, id) != 0) return 0;
    if (id != kHighestID) return id + 1;
    // The highest id is taken: the first number missing from the ids in order.
    if (m_table->GotoFirstRec(lxd::tag::ID) != 0 || m_table->IsEndOfFile()) return 0;
    for (DWORD k = 1;; ++k) {
        if (m_table->GetField(lxd::fld::ID, id) != 0) return 0;
        if (k < id) return k;
        if (m_table->SkipRecs(lxd::tag::ID, 1) != 0 || m_table->IsEndOfFile()) return 0;
    }
}
