// Positioning in a merged list: to the n-th object, to an object or to a text, without fetching
// every object before it. The list proposes trial objects node by node; the weights (how many
// objects of each node lie before the trial) add up to the trial's overall position, and each
// trial's result narrows the nodes' bounds until the weights meet the wanted number.
#include <algorithm>
#include <memory>

#include "LxdDO.h"
#include "LxdSuppliersList.h"

using IR = LxdListDS::eIterationResult;

namespace {

// Trials one search may take: far more than any bisection needs, so that a supplier whose own
// search never settles cannot hold the list for ever.
constexpr int kTrialsPerNode = 256;

} // namespace

std::int32_t LxdSuppliersList::ComputeOverallWeight() {
    std::int32_t weight = 0;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) weight += node->m_weight;
    return weight;
}

LxdSupplierNode* LxdSuppliersList::GetIteratingSupplier() {
    if (m_searchingNode && m_searchingNode->m_searching) return m_searchingNode;
    for (LxdSupplierNode* node = m_searchingNode ? m_searchingNode->m_next : m_firstNode; node; node = node->m_next) {
        if (!node->m_searching) continue;
        m_searchingNode = node;
        node->Widen();
        return node;
    }
    return nullptr;
}

LxdDO* LxdSuppliersList::IterateByName(LxdSupplierNode* node) {
    LxdDO* trial = node->NextTrial();
    if (!trial) return nullptr;
    for (LxdSupplierNode* later = node->m_next; later; later = later->m_next) later->PlaceAt(trial, LxdListDS::IR_PLACE);
    return trial;
}

void LxdSuppliersList::NotifyAboutLastTrial(LxdSupplierNode* node, bool beyond, LxdDO* object) {
    for (; node; node = node->m_next)
        if (node->m_trialPending) node->TrialResult(beyond, object);
}

void LxdSuppliersList::DeleteDOIfLessThanCurrent(LxdDO* object) {
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) node->DropIfLessThan(object);
}

void LxdSuppliersList::TryToFindExactMatch(LxdDO* object) {
    if (!object) return;
    for (LxdSupplierNode* node = m_firstNode; node && node->m_current; node = node->m_next) {
        if (node->m_current->Compare(*object, true) != LXD_CMP_EQUAL) return;
        if (node->m_current->IsSameDO(*object)) {
            if (node != m_firstNode) node->SwapContents(*m_firstNode);
            return;
        }
    }
}

LxdDO* LxdSuppliersList::LastObject() {
    Reset(false);
    // The nodes stand on their last objects; the largest of them is the last of the merge.
    SortList();
    return GetNextDO(m_numberOfResults - 1);
}

LxdDO* LxdSuppliersList::ResultOfLastIteration(IR code, LxdDO* object) {
    switch (code) {
    case LxdListDS::IR_BEFORE:
    case LxdListDS::IR_BEYOND:
        // As in the list's own search: the nodes before the searching one have settled their
        // shares, and a trial of another node must not move them.
        NotifyAboutLastTrial(m_searchingNode ? m_searchingNode : m_firstNode, code == LxdListDS::IR_BEYOND, object);
        return nullptr;
    case LxdListDS::IR_RESTART:
        Reset(true);
        break;
    case LxdListDS::IR_DROP_LESS:
        m_position = std::max(ComputeOverallWeight() - 2, 0);
        break;
    case LxdListDS::IR_PLACE:
        return FindByObject(object, code);
    case LxdListDS::IR_RESTART_AND_PLACE: {
        LxdDO* found = FindByObject(object, code);
        return found ? found : LastObject();
    }
    default:
        break;
    }
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) node->React(code, object);
    if (code != LxdListDS::IR_DONE) return nullptr;
    SortList();
    m_position = std::max(ComputeOverallWeight() - 2, 0);
    return LookAtNextDO();
}

LxdDO* LxdSuppliersList::DoIteration() {
    LxdDO* trial = nullptr;
    for (LxdSupplierNode* node = GetIteratingSupplier(); node && !trial; node = GetIteratingSupplier())
        trial = IterateByName(node);
    // Also when the search has settled: the position then tells the share found.
    m_position = ComputeOverallWeight() - 1;
    return trial ? trial->clone() : nullptr;
}

LxdDO* LxdSuppliersList::FindByNumber(std::int32_t n) {
    const std::int32_t wanted = n + 1;
    ResultOfLastIteration(LxdListDS::IR_RESTART, nullptr);
    int budget = kTrialsPerNode;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) budget += kTrialsPerNode;
    std::unique_ptr<LxdDO> kept;
    for (LxdSupplierNode* node = GetIteratingSupplier(); node && budget > 0; node = GetIteratingSupplier(), --budget) {
        LxdDO* trial = IterateByName(node);
        if (!trial) continue;
        kept.reset(trial->clone());
        const std::int32_t weight = ComputeOverallWeight();
        if (weight == wanted) break;
        NotifyAboutLastTrial(node, weight > wanted, trial);
    }
    if (kept) DeleteDOIfLessThanCurrent(kept.get());
    kept.reset();
    ResultOfLastIteration(LxdListDS::IR_DONE, nullptr);
    return GetNextDO(n);
}

LxdDO* LxdSuppliersList::FindByObject(LxdDO* object, IR code) {
    const bool restart = code == LxdListDS::IR_RESTART_AND_PLACE;
    if (restart) ResultOfLastIteration(LxdListDS::IR_RESTART, nullptr);
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) node->PlaceAt(object, code);
    if (restart) DeleteDOIfLessThanCurrent(object);
    const std::int32_t weight = ComputeOverallWeight();
    SortList();
    TryToFindExactMatch(object);
    // The weight counts the objects up to the given one. When the first node's object comes
    // after it, that object is not counted and its 0-based place is the weight itself; otherwise
    // (the same object, or nothing at or after it) it is one less. A caller that counts its own
    // share from this position, as the node of an enclosing merge does, gets the weight back.
    LxdDO* first = LookAtNextDO();
    const bool after = first && object && object->Compare(*first, true) == LXD_CMP_LESS;
    const std::int32_t position = std::max(after ? weight : weight - 1, 0);
    if (restart) return GetNextDO(position);
    m_position = position;
    return first ? first->clone() : nullptr;
}

bool LxdSuppliersList::RefreshByString(const std::wstring* text, DWORD, DWORD) {
    // "At or after a text" reads forward, also after a walk backward.
    m_goingForward = true;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) {
        node->m_goingForward = true;
        node->PlaceAtText(text);
    }
    SortList();
    return !IsListEmpty();
}

LxdDO* LxdSuppliersList::GetDOByString(const std::wstring* text, DWORD first, DWORD last, bool reset, bool toLast) {
    if (reset) ResultOfLastIteration(LxdListDS::IR_RESTART, nullptr);
    if (!RefreshByString(text, first, last)) return nullptr;
    LxdDO* found = GetNextDO(std::max(ComputeOverallWeight() - 1, 0));
    if (found || !toLast) return found;
    return LastObject();
}
