// A node of the merged supplier list: fetching, restarting, counting and ordering.
#include <utility>

#include "LxdBookDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdMediaDO.h"
#include "LxdQueryDS.h"
#include "LxdSuppliersList.h"

namespace {

// The children of a record: the supplier's articles stand for their parents.
constexpr eDSType kChildrenOfRecord = static_cast<eDSType>(12);

} // namespace

LxdSupplierNode::LxdSupplierNode(LxdDS* supplier, const LxdBookDO* book, bool forward)
    : m_supplier(supplier), m_book(book ? book->clone() : nullptr), m_goingForward(forward) {
    if (LxdListDS* list = List()) m_selfSearching = !list->SupportsIterating();
}

LxdSupplierNode::~LxdSupplierNode() {
    delete m_current;
    delete m_book;
}

LxdListDS* LxdSupplierNode::List() const { return dynamic_cast<LxdListDS*>(m_supplier); }

void LxdSupplierNode::SetCurrent(LxdDO* object) {
    if (object == m_current) return;
    delete m_current;
    m_current = object;
}

bool LxdSupplierNode::Fetch(LxdDO* parent) {
    LxdDO* next = nullptr;
    if (LxdListDS* list = List()) {
        // The old object stands for the supplier's place while it steps.
        if (m_current)
            next = m_goingForward ? list->GetNext(*m_current) : list->GetPrevious(*m_current);
        else
            next = m_goingForward ? list->GetStart() : list->GetEnd();
        if (next && m_supplier->GetDSType() == kChildrenOfRecord) {
            if (auto* media = dynamic_cast<LxdMediaDO*>(next)) {
                next = media->GetParent();
                delete media;
            }
        }
    } else if (auto* tree = dynamic_cast<LxdHierarchicalDS*>(m_supplier)) {
        next = parent ? tree->GetChild(*parent, ++m_childCounter) : tree->GetRoot();
    }
    SetCurrent(next);
    return m_current != nullptr;
}

void LxdSupplierNode::Restart() {
    SetCurrent(nullptr);
    if (LxdListDS* list = List()) SetCurrent(m_goingForward ? list->GetStart() : list->GetEnd());
}

bool LxdSupplierNode::CountResults(std::int32_t& results, std::int32_t& searched, std::int32_t& toSearch) {
    DWORD done = 0, pending = 0;
    m_resultCount = 0;
    if (LxdListDS* list = List()) m_resultCount = static_cast<std::int32_t>(list->GetNumOfResults(done, pending));
    results += m_resultCount;
    searched += static_cast<std::int32_t>(done);
    toSearch += static_cast<std::int32_t>(pending);
    // A query with nothing found and nothing left to search has nothing to give.
    return !(m_resultCount < 1 && pending <= done && dynamic_cast<LxdQueryDS*>(m_supplier));
}

eCompareResult LxdSupplierNode::CompareWith(LxdSupplierNode& other) {
    if (&other == this) return LXD_CMP_EQUAL;
    if (m_comparingType == LXD_NODE_BY_RESULT_COUNT) {
        if (m_resultCount == other.m_resultCount) return LXD_CMP_EQUAL;
        return m_resultCount < other.m_resultCount ? LXD_CMP_GREATER : LXD_CMP_LESS;
    }
    const bool byBook = m_comparingType == LXD_NODE_BY_BOOK;
    LxdDO* mine = byBook ? m_book : m_current;
    LxdDO* theirs = byBook ? other.m_book : other.m_current;
    // A node with nothing to deliver goes after every node that has something.
    if (!mine || !theirs) return !mine && !theirs ? LXD_CMP_EQUAL : (!mine ? LXD_CMP_GREATER : LXD_CMP_LESS);
    eCompareResult r = mine->Compare(*theirs, true);
    if (!byBook && !m_goingForward) {
        if (r == LXD_CMP_LESS)
            r = LXD_CMP_GREATER;
        else if (r == LXD_CMP_GREATER)
            r = LXD_CMP_LESS;
    }
    return r;
}

void LxdSupplierNode::SwapContents(LxdSupplierNode& other) {
    std::swap(m_supplier, other.m_supplier);
    std::swap(m_current, other.m_current);
    std::swap(m_childCounter, other.m_childCounter);
    std::swap(m_book, other.m_book);
    std::swap(m_low, other.m_low);
    std::swap(m_high, other.m_high);
    std::swap(m_trial, other.m_trial);
    std::swap(m_weight, other.m_weight);
    std::swap(m_resultCount, other.m_resultCount);
    std::swap(m_searching, other.m_searching);
    std::swap(m_trialPending, other.m_trialPending);
    std::swap(m_selfSearching, other.m_selfSearching);
}
