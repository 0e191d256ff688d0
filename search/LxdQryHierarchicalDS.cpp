// The tree-valued query supplier: the template's tree, cut down to the nodes the book uses.
#include "LxdQryHierarchicalDS.h"

#include "LxdDO.h"
#include "LxdQryUsedValues.h"
#include "library/LibraryOpen.h"

namespace {

// The template tree's own supplier kind.
constexpr eDSType kTemplateTree = static_cast<eDSType>(10);

} // namespace

using lxd::qry::IsUsedByBook;

LxdQryHierarchicalDS::LxdQryHierarchicalDS(eDSType kind) : LxdHierarchicalDS(kind) {}

LxdQryHierarchicalDS::~LxdQryHierarchicalDS() = default;

bool LxdQryHierarchicalDS::CreateHierarchicalDS(const std::wstring& templatePath, eDBType engine) {
    m_template = std::make_unique<LxdHierarchicalDS>(kTemplateTree);
    lxd::OpenOrFail(
        [&] { return m_template->SetTable(templatePath, engine, true, LXD_DO_QRY_HIERARCHICAL, true); });
    return true;
}

bool LxdQryHierarchicalDS::AddChild(LxdDO&, LxdDO&, DWORD) { return false; }
bool LxdQryHierarchicalDS::DeleteChild(LxdDO&, DWORD) { return false; }
bool LxdQryHierarchicalDS::Delete(DWORD) { return false; }

LxdDO* LxdQryHierarchicalDS::GetChild(LxdDO& parent, DWORD childNumber) {
    if (childNumber == 0 || !m_template || !IsUsedByBook(m_table.get(), parent)) return nullptr;
    DWORD used = 0;
    // The template's children are numbered 1 to NUMCHILD without gaps, so the walk ends at the
    // first number that has none.
    for (DWORD number = 1;; ++number) {
        std::unique_ptr<LxdDO> child(m_template->GetChild(parent, number));
        if (!child) return nullptr;
        if (IsUsedByBook(m_table.get(), *child) && ++used == childNumber) return child.release();
    }
}

LxdDO* LxdQryHierarchicalDS::GetRoot() { return m_template ? m_template->GetRoot() : nullptr; }

LxuDOList* LxdQryHierarchicalDS::GetNextLeaf(LxdDO& object) { return UsedLeaf(object, true); }
LxuDOList* LxdQryHierarchicalDS::GetPrevLeaf(LxdDO& object) { return UsedLeaf(object, false); }

LxuDOList* LxdQryHierarchicalDS::UsedLeaf(LxdDO& from, bool forward) {
    if (!m_template || !IsUsedByBook(m_table.get(), from)) return nullptr;
    // The list whose leaf the walk stands on; it holds the current node until the next list is
    // there. Every leaf is passed at most once, so the template's record count bounds the walk.
    std::unique_ptr<LxuDOList> current;
    LxdDO* node = &from;
    for (DWORD steps = m_template->GetNumRecs() + 1; steps > 0; --steps) {
        std::unique_ptr<LxuDOList> next(forward ? m_template->GetNextLeaf(*node) : m_template->GetPrevLeaf(*node));
        if (!next || next->IsEmpty()) return nullptr;
        if (IsUsedByBook(m_table.get(), *next->GetLast())) return next.release();
        current = std::move(next);
        node = current->GetLast();
    }
    return nullptr;
}
