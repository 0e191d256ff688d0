// The third pass of a tree packet: the additions directly under the root, placed as one batch
// so that each of the root's children moves once, then the root's children numbered 1..N.
#include "LxdBookUpdater.h"

#include <memory>
#include <set>
#include <vector>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdTable.h"
#include "UpdateStepHook.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kRootID = 1;
constexpr DWORD kOutsideOutline = 0xFFFFFFFF;

} // namespace

// The additions come in descending update sequence: the one standing last in the book is placed
// first, and every later one lies before it. The copy being placed is taken out of the list, so
// the list holds exactly the additions still waiting.
bool LxdBookUpdater::ProcessFirstLevelAddedDOs() {
    OpenHierarchicalDS();
    std::unique_ptr<LxdLQMediaDO> root(LoadStored(kRootID));
    if (!m_firstLevelAdditions || !root) {
        m_firstLevelAdditions.reset();
        return true;
    }
    const DWORD count = static_cast<DWORD>(m_firstLevelAdditions->GetCount());
    if (count == 0) {
        m_firstLevelAdditions.reset();
        return true;
    }
    std::int32_t last = 0;
    if (!ReportPassStart(0, count)) {
        m_firstLevelAdditions.reset();
        return false;
    }
    for (DWORD i = 1; i <= count; ++i) {
        const auto pending = static_cast<std::int32_t>(m_firstLevelAdditions->GetCount());
        std::unique_ptr<LxdDO> taken(m_firstLevelAdditions->Release(0));
        auto* copy = dynamic_cast<LxdLQMediaUpdateDO*>(taken.get());
        if (!copy || !ReportPassStep(i, count)) {
            m_firstLevelAdditions.reset();
            return false;
        }
        AddFirstLevelDOToHierarchy(root.get(), copy, pending, last);
        if (i == 1) lxd::update::ReachedUpdateStep(lxd::update::UpdateStep::InTreePass, 3);
    }
    m_firstLevelAdditions.reset();
    root.reset();
    // The supplier's table is let go before the root's record is rewritten through another.
    m_treeSupplier.reset();
    if (!RenumberRootChildren()) return false;
    ReindexTree();
    return true;
}

bool LxdBookUpdater::AddFirstLevelDOToHierarchy(LxdLQMediaDO* root, LxdLQMediaUpdateDO* record,
                                                std::int32_t pending, std::int32_t& last) {
    if (!root || !record || !m_treeSupplier) return false;
    // An object the book already holds is not added a second time under a new id.
    if (std::unique_ptr<LxdLQMediaDO> stored(LoadStored(record->GetIdAsDWORD())); stored) return false;
    const DWORD previous = GetPreviousBrotherChildNumber(record->GetChildNum());
    if (previous == kOutsideOutline) return false;
    const DWORD position = previous + 1;
    // The record carries its left brother in CHILDNUM; the book's record takes its place.
    record->SetChildNum(position + static_cast<DWORD>(pending) - 1);
    record->SetNumberOfChildren(0);
    if (!m_treeSupplier->AddChildAndChangeChildNumbers(*root, *record, position, pending, last)) return false;
    return UpdateQueryForAddedDO(record);
}

// The left brother is in the book, or is itself an addition still waiting, whose own left
// brother then decides. A chain that comes back to an id it passed gives 0 (the first place).
DWORD LxdBookUpdater::GetPreviousBrotherChildNumber(DWORD leftBrother) {
    std::set<DWORD> visited;
    for (DWORD id = leftBrother;;) {
        if (!visited.insert(id).second) return 0;
        if (std::unique_ptr<LxdLQMediaDO> stored(LoadStored(id)); stored) return stored->GetChildNum();
        if (!m_firstLevelAdditions) return 0;
        bool found = false;
        for (std::size_t at = 0; at < m_firstLevelAdditions->GetCount(); ++at) {
            auto* waiting = dynamic_cast<LxdLQMediaDO*>(m_firstLevelAdditions->GetAt(at));
            if (!waiting || waiting->GetIdAsDWORD() == 0) return 0;
            if (waiting->GetIdAsDWORD() != id) continue;
            id = waiting->GetChildNum();
            found = true;
            break;
        }
        if (!found) return 0;
    }
}

// Whatever could not be placed, the root's children end numbered 1..N in their order (the tag
// "TREE" orders by parent, then child number) and NUMCHILD is N.
bool LxdBookUpdater::RenumberRootChildren() {
    std::unique_ptr<LxdTable> tree(m_book ? m_book->GetTreeTable(false) : nullptr);
    if (!tree) return false;
    std::vector<std::int32_t> children;
    for (short at = tree->GotoFirstRec(lxd::tag::TREE); at == 0 && !tree->IsEndOfFile();
         at = tree->SkipRecs(lxd::tag::TREE, 1)) {
        DWORD parent = 0;
        if (tree->GetField(lxd::fld::PARENTID, parent) != 0) continue;
        if (parent < kRootID) continue;
        if (parent > kRootID) break;
        children.push_back(tree->CurrentRecNum());
    }
    for (std::size_t n = 0; n < children.size(); ++n) {
        const auto number = static_cast<std::uint32_t>(n + 1);
        DWORD stored = 0;
        if (tree->GotoRec(children[n]) != 0) return false;
        tree->GetField(lxd::fld::CHILDNUM, stored);
        if (stored == number) continue;
        if (tree->SetField(lxd::fld::CHILDNUM, number) != 0 || tree->WriteRec() != 0) return false;
    }
    if (tree->Find(std::uint32_t{kRootID}, lxd::tag::ID, true) != 0) return false;
    if (tree->SetField(lxd::fld::NUMCHILD, static_cast<std::uint32_t>(children.size())) != 0 ||
        tree->WriteRec() != 0)
        return false;
    return tree->FlushFile() == 0;
}
