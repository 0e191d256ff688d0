// The merge itself: the order of the nodes, handing out the smallest (largest) object, duplicate
// skipping and changes of direction.
#include "LxdDO.h"
#include "LxdSuppliersList.h"

void LxdSuppliersList::FindPlaceForNode(LxdSupplierNode* node) {
    if (!node) return;
    // The node goes before `before` (at the end for none).
    LxdSupplierNode* before = nullptr;
    for (LxdSupplierNode* other = m_firstNode; other; other = other->m_next) {
        if (other == node) continue;
        const eCompareResult r = node->CompareWith(*other);
        if (r == LXD_CMP_LESS) {
            before = other;
            break;
        }
        if (r == LXD_CMP_EQUAL) {
            before = other->m_next == node ? node->m_next : other->m_next;
            break;
        }
        if (!other->m_current) {
            before = other;
            break;
        }
    }
    if (before == node || (before && before->m_previous == node) || (!before && !node->m_next)) return;
    // Unlink, then link in front of `before` or at the end.
    if (m_firstNode == node) m_firstNode = node->m_next;
    if (node->m_previous) node->m_previous->m_next = node->m_next;
    if (node->m_next) node->m_next->m_previous = node->m_previous;
    node->m_previous = node->m_next = nullptr;
    if (before) {
        node->m_next = before;
        node->m_previous = before->m_previous;
        if (before->m_previous)
            before->m_previous->m_next = node;
        else
            m_firstNode = node;
        before->m_previous = node;
        return;
    }
    LxdSupplierNode* last = m_firstNode;
    while (last && last->m_next) last = last->m_next;
    if (last) {
        last->m_next = node;
        node->m_previous = last;
    } else {
        m_firstNode = node;
    }
}

void LxdSuppliersList::SortList() {
    if (!m_firstNode) return;
    for (LxdSupplierNode* n = m_firstNode->m_next; n; n = n->m_next)
        for (LxdSupplierNode* m = m_firstNode; m != n; m = m->m_next)
            if (n->CompareWith(*m) == LXD_CMP_LESS) n->SwapContents(*m);
}

bool LxdSuppliersList::SkipDuplicates(LxdDO* object) {
    if (!object || !m_skipDuplicates) return false;
    if (m_lastReturned && m_lastReturned->IsSameDO(*object)) return true;
    m_lastReturned.reset(object->clone());
    return false;
}

void LxdSuppliersList::GoToUniqueDO() {
    if (!m_skipDuplicates) return;
    while (m_firstNode && m_firstNode->m_current && SkipDuplicates(m_firstNode->m_current)) {
        LxdSupplierNode* node = m_firstNode;
        node->Fetch(m_parent.get());
        FindPlaceForNode(node);
    }
}

LxdDO* LxdSuppliersList::GetNextDO(std::int32_t position) {
    GoToUniqueDO();
    LxdSupplierNode* node = m_firstNode;
    if (!node || !node->m_current) return nullptr;
    LxdDO* result = node->m_current->clone();
    node->Fetch(m_parent.get());
    FindPlaceForNode(node);
    m_position = position;
    return result;
}

LxdDO* LxdSuppliersList::LookAtNextDO() { return m_firstNode ? m_firstNode->m_current : nullptr; }

bool LxdSuppliersList::DOsAreFinished() { return !m_firstNode || !m_firstNode->m_current; }

void LxdSuppliersList::Reset(bool forward) {
    m_lastReturned.reset();
    m_goingForward = forward;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) {
        node->m_goingForward = forward;
        node->Restart();
    }
    m_searchingNode = nullptr;
    m_position = forward ? 0 : m_numberOfResults - 1;
}

void LxdSuppliersList::InverseList() {
    m_lastReturned.reset();
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) {
        node->m_goingForward = !node->m_goingForward;
        if (node->m_current)
            node->Fetch(nullptr);
        else
            node->Restart();
    }
}

void LxdSuppliersList::SwitchDirection() {
    m_goingForward = !m_goingForward;
    InverseList();
    SortList();
    // The object the caller saw last comes first the other way round: it is not delivered again.
    delete GetNextDO(m_position);
}
