// The tree supplier's set-up, record access and single-record reads.
#include "LxdHierarchicalDS.h"

#include "LxdDO.h"
#include "LxdMediaDO.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdHierarchicalDS::LxdHierarchicalDS(eDSType kind) : LxdDS(kind) {}

LxdHierarchicalDS::~LxdHierarchicalDS() = default;

void LxdHierarchicalDS::InitDSAfterTableSet() {
    m_treeTableName.clear();
    if (m_table) m_table->GetFileName(m_treeTableName);
}

void LxdHierarchicalDS::SetPackOnEveryDelete(bool flag) { m_packOnEveryDelete = flag; }

bool LxdHierarchicalDS::IdOf(LxdDO& object, DWORD& id) {
    std::wstring which = m_treeTableName;
    const LxdDOID* own = object.GetID(&which, false);
    if (!own) return false;
    id = own->GetID();
    return true;
}

bool LxdHierarchicalDS::SeekID(DWORD id) { return m_table && m_table->Find(id, lxd::tag::ID, true) == 0; }

bool LxdHierarchicalDS::SeekChild(DWORD parent, DWORD number) {
    return m_table && m_table->Find(parent, number, lxd::tag::TREE, true) == 0;
}

DWORD LxdHierarchicalDS::Read(const char* field) {
    DWORD value = 0;
    if (m_table) m_table->GetField(field, value);
    return value;
}

bool LxdHierarchicalDS::Write(const char* field, DWORD value) {
    return m_table && m_table->SetField(field, value) == 0 && m_table->WriteRec() == 0;
}

DWORD LxdHierarchicalDS::StepLimit() { return GetNumRecs() + 1; }

void LxdHierarchicalDS::CarrySearchData(LxdDO& from, LxdDO& to) {
    auto* given = dynamic_cast<LxdMediaDO*>(&from);
    auto* loaded = dynamic_cast<LxdMediaDO*>(&to);
    if (!given || !loaded) return;
    loaded->SetScore(given->GetScore());
    loaded->SetQryHandler(given->GetQryHandler());
}

LxdDO* LxdHierarchicalDS::GetRoot() { return SeekChild(0, 1) ? LoadDO() : nullptr; }

LxdDO* LxdHierarchicalDS::GetDO(LxdDO* object) {
    DWORD id = 0;
    if (!object || !IdOf(*object, id) || !SeekID(id)) return nullptr;
    LxdDO* loaded = LoadDO();
    if (loaded) CarrySearchData(*object, *loaded);
    return loaded;
}

bool LxdHierarchicalDS::SaveDO(LxdDO* object) {
    DWORD id = 0;
    if (!object || !IdOf(*object, id) || !SeekID(id)) return false;
    const bool saved = object->SaveData(m_table.get());
    return m_table->WriteRec() == 0 && saved;
}

LxdDO* LxdHierarchicalDS::GetChild(LxdDO& parent, DWORD childNumber) {
    DWORD id = 0;
    if (!IdOf(parent, id) || !SeekChild(id, childNumber)) return nullptr;
    LxdDO* child = LoadDO();
    auto* mediaParent = dynamic_cast<LxdMediaDO*>(&parent);
    auto* mediaChild = dynamic_cast<LxdMediaDO*>(child);
    if (mediaParent && mediaChild) mediaChild->SetQryHandler(mediaParent->GetQryHandler());
    return child;
}
