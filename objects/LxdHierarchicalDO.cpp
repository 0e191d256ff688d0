// Tree records: the parent id, child number and number of children of a record.
#include "LxdDO.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

// The parent id's class follows the object's own kind, not the parent's.
std::unique_ptr<LxdDOID> ParentIDFor(eDOType kind, DWORD value) {
    switch (kind) {
    case LXD_DO_BOOK: return std::make_unique<LxdBookID>(value);
    case LXD_DO_BINDER: return std::make_unique<LxdBinderID>(value);
    case LXD_DO_BOOKSHELF: return std::make_unique<LxdBookShelfID>(value);
    case LXD_DO_LQMEDIA:
    case LXD_DO_LQMEDIA_UPDATE: return std::make_unique<LxdLocalMOID>(value);
    default: return std::make_unique<LxdDOID>(value);
    }
}

} // namespace

LxdHierarchicalDO::LxdHierarchicalDO() = default;

LxdHierarchicalDO::LxdHierarchicalDO(const LxdHierarchicalDO& other)
    : LxdDO(other), m_numChildren(other.m_numChildren), m_collapseStatus(other.m_collapseStatus),
      m_parentID(other.m_parentID ? ParentIDFor(m_doType, other.m_parentID->GetID()) : nullptr),
      m_childNum(other.m_childNum), m_level(other.m_level) {}

LxdHierarchicalDO& LxdHierarchicalDO::operator=(const LxdHierarchicalDO& other) {
    if (this == &other) return *this;
    LxdDO::operator=(other);
    m_numChildren = other.m_numChildren;
    m_collapseStatus = other.m_collapseStatus;
    m_parentID = other.m_parentID ? ParentIDFor(m_doType, other.m_parentID->GetID()) : nullptr;
    m_childNum = other.m_childNum;
    m_level = other.m_level;
    return *this;
}

LxdHierarchicalDO::~LxdHierarchicalDO() = default;

bool LxdHierarchicalDO::LoadData(LxdTable* table) {
    if (!LxdDO::LoadData(table)) return false;
    DWORD parent = 0;
    // As with NAME, a field that cannot be read leaves its value as the table left it.
    table->GetField(lxd::fld::NUMCHILD, m_numChildren);
    table->GetField(lxd::fld::CHILDNUM, m_childNum);
    table->GetField(lxd::fld::PARENTID, parent);
    m_parentID = ParentIDFor(m_doType, parent);
    m_collapseStatus = m_numChildren ? LXD_COLLAPSE_HAS_CHILDREN : LXD_COLLAPSE_NO_CHILDREN;
    return true;
}

bool LxdHierarchicalDO::HaveSameContent(LxdDO* other, LxdContentDifference* difference) {
    return LxdDO::HaveSameContent(other, difference);
}

bool LxdHierarchicalDO::SaveData(LxdTable* table) {
    if (!table) return false;
    table->SetField(lxd::fld::NUMCHILD, m_numChildren);
    table->SetField(lxd::fld::CHILDNUM, m_childNum);
    if (m_parentID) table->SetField(lxd::fld::PARENTID, m_parentID->GetID());
    LxdDO::SaveData(table);
    return true;
}

DWORD LxdHierarchicalDO::GetNumberOfChildren() const { return m_numChildren; }
void LxdHierarchicalDO::SetNumberOfChildren(DWORD count) { m_numChildren = count; }
DWORD LxdHierarchicalDO::GetChildNum() const { return m_childNum; }
void LxdHierarchicalDO::SetChildNum(DWORD number) { m_childNum = number; }
WORD LxdHierarchicalDO::GetLevel() const { return m_level; }
void LxdHierarchicalDO::SetLevel(WORD level) { m_level = level; }
eCollapseStatus LxdHierarchicalDO::GetCollapseStatus() const { return m_collapseStatus; }
void LxdHierarchicalDO::SetCollapseStatus(eCollapseStatus status) { m_collapseStatus = status; }
LxdDOID* LxdHierarchicalDO::GetParentID() const { return m_parentID.get(); }
void LxdHierarchicalDO::SetParentID(LxdDOID& id) { m_parentID.reset(id.clone()); }

bool LxdHierarchicalDO::IsRoot() {
    const LxdDOID* id = GetID(nullptr, false);
    if (!id || !m_parentID) return false;
    return id->GetID() == 1 && m_parentID->GetID() == 0;
}
