// The tree supplier's insertions: one child, or one of a batch of new siblings. Siblings are
// renumbered from the highest number down, so that no two share a number at any moment; when a
// write or the append of the new record fails, the records moved get their numbers back, so that
// a failed insertion never leaves a gap or a wrong NUMCHILD.
#include <vector>

#include "LxdDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kAllOnes = 0xFFFFFFFF;

} // namespace

DWORD LxdHierarchicalDS::ChildID(LxdDO& child, bool createId) {
    std::wstring which = m_treeTableName;
    LxdDOID* own = child.GetID(&which, false);
    // 0 names no record and all ones is the "no record yet" of a fresh article: neither is kept.
    if (own && own->GetID() != 0 && own->GetID() != kAllOnes && !FindDO(own)) return own->GetID();
    const DWORD id = GetNewID();
    if (id == 0) return 0;
    if (!own && createId) own = child.GetID(&which, true);
    if (own) own->SetID(id);
    return id;
}

bool LxdHierarchicalDS::ShiftChildren(DWORD parent, std::int64_t from, std::int64_t downTo, std::int64_t shift,
                                      std::vector<Moved>& moved) {
    for (std::int64_t k = from; k >= downTo && k >= 1; --k) {
        if (!SeekChild(parent, DWORD(k))) continue;
        const std::int32_t record = m_table->CurrentRecNum();
        if (!Write(lxd::fld::CHILDNUM, DWORD(k + shift))) return false;
        moved.push_back({record, DWORD(k)});
    }
    return true;
}

void LxdHierarchicalDS::UndoMoves(const std::vector<Moved>& moved) {
    // The lowest first: each record goes back into the place it left, which is free by then.
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        if (m_table->GotoRec(it->record) == 0) Write(lxd::fld::CHILDNUM, it->childNumber);
}

bool LxdHierarchicalDS::AppendChild(LxdDO& child, DWORD id, DWORD parent, DWORD childNumber) {
    if (m_table->StartAppend() != 0) return false;
    m_table->Blank();
    m_table->SetField(lxd::fld::ID, id);
    m_table->SetField(lxd::fld::NUMCHILD, DWORD(0));
    m_table->SetField(lxd::fld::CHILDNUM, childNumber);
    m_table->SetField(lxd::fld::PARENTID, parent);
    // A tree object writes its own place over these values.
    child.SaveData(m_table.get());
    return m_table->Append() == 0;
}

bool LxdHierarchicalDS::AddChild(LxdDO& parent, LxdDO& child, DWORD position) {
    DWORD parentId = 0;
    if (!m_table || !IdOf(parent, parentId) || !SeekID(parentId)) return false;
    const DWORD children = Read(lxd::fld::NUMCHILD);
    // All ones: a record outside the outline, which takes no children.
    if (children == kAllOnes || position == 0 || position > children + 1) return false;
    const DWORD id = ChildID(child, true);
    if (id == 0 || !SeekID(parentId)) return false;
    const std::int32_t parentRecord = m_table->CurrentRecNum();
    if (!Write(lxd::fld::NUMCHILD, children + 1)) return false;
    std::vector<Moved> moved;
    if (ShiftChildren(parentId, children, position, 1, moved) && AppendChild(child, id, parentId, position))
        return true;
    UndoMoves(moved);
    if (m_table->GotoRec(parentRecord) == 0) Write(lxd::fld::NUMCHILD, children);
    return false;
}

bool LxdHierarchicalDS::AddChildAndChangeChildNumbers(LxdDO& parent, LxdDO& child, DWORD position,
                                                      std::int32_t shift, std::int32_t& last) {
    if (shift < 0 || last < 0 || position == 0 || !m_table) return false;
    const DWORD id = ChildID(child, false);
    DWORD parentId = 0;
    if (id == 0 || !IdOf(parent, parentId) || !SeekID(parentId)) return false;
    std::int64_t top = std::int64_t(last) - shift - 1;
    if (last == 0) {
        auto* tree = dynamic_cast<LxdHierarchicalDO*>(&parent);
        if (!tree) return false;
        top = tree->GetNumberOfChildren();
    }
    const DWORD number = DWORD(std::int64_t(position) + shift - 1);
    std::vector<Moved> moved;
    if ((shift == 0 || ShiftChildren(parentId, top, position, shift, moved)) &&
        AppendChild(child, id, parentId, number)) {
        last = std::int32_t(number);
        return true;
    }
    UndoMoves(moved);
    return false;
}
