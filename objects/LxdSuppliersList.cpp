// The merged supplier list: its book list, packet, the making and giving back of nodes, the
// relevance of books and the rebuilding and counting of the nodes.
#include "LxdSuppliersList.h"

#include "LxdBookDO.h"
#include "LxdDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryPacket.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "lxu/exception.h"

namespace {

constexpr eDSType kBookList = static_cast<eDSType>(1);
constexpr eDSType kChildrenOfRecord = static_cast<eDSType>(12);
constexpr eDSType kBinderImports = static_cast<eDSType>(23);

} // namespace

LxdSuppliersList::LxdSuppliersList(LxdDSFactory* factory, eDSType kind, const LxdQryTypeDO* queryType,
                                   bool skipDuplicates)
    : m_factory(factory), m_dsType(kind), m_queryType(queryType ? queryType->clone() : nullptr),
      m_skipDuplicates(skipDuplicates) {
    if (!m_factory) return;
    LxdDS* books = m_factory->GetDS(kBookList, nullptr);
    m_bookList = dynamic_cast<LxdListDS*>(books);
    // Only a list of book records can serve as the book list.
    if (books && !m_bookList) m_factory->ReleaseDS(books);
}

LxdSuppliersList::LxdSuppliersList(const LxdSuppliersList& other)
    : LxdSuppliersList(other.m_factory, other.m_dsType, other.m_queryType.get(), other.m_skipDuplicates) {
    m_useHyperQueryBookSet = other.m_useHyperQueryBookSet;
    m_useGlobalBookSet = other.m_useGlobalBookSet;
    m_lastQueryValid = other.m_lastQueryValid;
}

LxdSuppliersList::~LxdSuppliersList() {
    DeleteList();
    if (m_bookList) ReleaseSupplier(m_bookList);
}

void LxdSuppliersList::ReleaseSupplier(LxdDS* supplier) {
    if (supplier && m_factory) m_factory->ReleaseDS(supplier);
}

void LxdSuppliersList::SetQryPacket(LxdQryPacket* packet) {
    m_lastQueryValid = true;
    m_packet = packet;
    if (!packet) {
        DeleteList();
        return;
    }
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) SetRequest(node->m_supplier);
}

LxdQryPacket* LxdSuppliersList::GetQryPacket() { return m_packet; }

bool LxdSuppliersList::IsRegularSearch() { return m_packet && !m_packet->GetMediaSearch(); }

// A supplier that cannot search at all (a media search where the book or the binder imports have
// no media table) is left out like an empty one; the packet itself stays valid.
bool LxdSuppliersList::SetRequest(LxdDS* supplier) {
    if (!supplier) return false;
    auto* query = dynamic_cast<LxdQueryDS*>(supplier);
    if (!query) return true;
    if (!m_packet) return false;
    try {
        if (query->SetQueryPacket(*m_packet)) return true;
    } catch (const LxuException&) {
        return false;
    }
    m_lastQueryValid = false;
    return false;
}

bool LxdSuppliersList::NeedToSearchBooks() {
    if (!m_packet) return true;
    const eSearchWithin scope = m_packet->GetSearchWithin();
    return scope == LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS || scope == LXD_SEARCH_BOOKS;
}

bool LxdSuppliersList::NeedToSearchBinderImports() {
    if (!m_packet) return false;
    const eSearchWithin scope = m_packet->GetSearchWithin();
    return scope == LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS || scope == LXD_SEARCH_BINDER_IMPORTS;
}

bool LxdSuppliersList::BookIsRelevant(LxdBookDO* book) {
    if (!book) return NeedToSearchBinderImports();
    if (!NeedToSearchBooks()) return false;
    if (m_useGlobalBookSet) return true;
    if (m_useHyperQueryBookSet) {
        LxdBook* opened = book->GetBook();
        return opened && opened->GetHyperQueryStatus() == LXD_BOOK_STATUS_OK;
    }
    return book->GetActiveStatus() == LXD_BOOK_STATUS_OK;
}

LxdBookDO* LxdSuppliersList::GetNextActiveBook(LxdBookDO* book) {
    if (!m_bookList) return nullptr;
    std::unique_ptr<LxdDO> record(book ? m_bookList->GetNext(*book) : m_bookList->GetStart());
    while (record) {
        auto* found = dynamic_cast<LxdBookDO*>(record.get());
        if (found && BookIsRelevant(found)) return static_cast<LxdBookDO*>(record.release());
        record.reset(m_bookList->GetNext(*record));
    }
    return nullptr;
}

bool LxdSuppliersList::BookWasNotActiveBefore(LxdBookDO* book) {
    if (!book) return false;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next)
        if (node->m_book && node->m_book->IsSameDO(*book)) return false;
    return true;
}

LxdSupplierNode* LxdSuppliersList::CreateSupplierNode(LxdDS* supplier, const LxdBookDO* book, LxdSupplierNode* after) {
    if (!supplier) return nullptr;
    auto node = std::make_unique<LxdSupplierNode>(supplier, book, m_goingForward);
    node->Fetch(m_parent.get());
    bool keep = dynamic_cast<LxdQueryDS*>(supplier) != nullptr;
    if (!keep && node->m_current) {
        keep = true;
        // A tree of query values is worth merging only when its root has children.
        auto* value = dynamic_cast<LxdQryHierarchicalDO*>(node->m_current);
        if (value && value->IsRoot()) {
            auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
            std::unique_ptr<LxdDO> child(tree ? tree->GetChild(*value, 1) : nullptr);
            keep = child != nullptr;
        }
    }
    if (!keep) {
        ReleaseSupplier(supplier);
        return nullptr;
    }
    LxdSupplierNode* made = node.release();
    if (after) {
        made->m_previous = after;
        made->m_next = after->m_next;
        if (after->m_next) after->m_next->m_previous = made;
        after->m_next = made;
    } else {
        made->m_next = m_firstNode;
        if (m_firstNode) m_firstNode->m_previous = made;
        m_firstNode = made;
    }
    return made;
}

void LxdSuppliersList::DeleteSupplierNode(LxdSupplierNode* node) {
    if (!node) return;
    ReleaseSupplier(node->m_supplier);
    if (m_firstNode == node) m_firstNode = node->m_next;
    if (m_searchingNode == node) m_searchingNode = nullptr;
    if (node->m_previous) node->m_previous->m_next = node->m_next;
    if (node->m_next) node->m_next->m_previous = node->m_previous;
    delete node;
}

void LxdSuppliersList::SetFirstSupplier(LxdSupplierNode* node) { m_firstNode = node; }

LxdSupplierNode* LxdSuppliersList::CreateOneSupplierNode(LxdSupplierNode* after, const LxdBookDO* book) {
    if (!m_factory) return nullptr;
    LxdDS* supplier = nullptr;
    if (!book) {
        if (!NeedToSearchBinderImports()) return nullptr;
        supplier = m_factory->GetDS(kBinderImports, nullptr);
    } else if (!NeedToSearchBooks()) {
        return nullptr;
    } else if (m_dsType == kChildrenOfRecord) {
        if (!m_parent) return nullptr;
        supplier = m_factory->GetDS(kChildrenOfRecord, *m_parent, book);
    } else if (m_queryType) {
        supplier = m_factory->GetDS(*m_queryType, book);
    } else {
        supplier = m_factory->GetDS(m_dsType, book);
    }
    if (!supplier) return nullptr;
    if (!SetRequest(supplier)) {
        ReleaseSupplier(supplier);
        return nullptr;
    }
    LxdSupplierNode* node = CreateSupplierNode(supplier, book, after);
    if (node && !node->CountResults(m_numberOfResults, m_itemsSearched, m_itemsToSearch)) {
        DeleteSupplierNode(node);
        return nullptr;
    }
    return node;
}

void LxdSuppliersList::AddDataSupplier(LxdDS* supplier) {
    // Without a factory the supplier could not be given back: it stays the caller's.
    if (!supplier || !m_factory) return;
    LxdSupplierNode* node = CreateSupplierNode(supplier, nullptr, m_firstNode);
    if (!node) return;
    node->CountResults(m_numberOfResults, m_itemsSearched, m_itemsToSearch);
    FindPlaceForNode(node);
}

bool LxdSuppliersList::RefreshByParentDO(LxdDO* parent) {
    m_parent.reset(parent ? parent->clone() : nullptr);
    // The nodes made for the old parent cannot deliver the new one's children.
    DeleteList();
    RecreateList();
    return !IsListEmpty();
}

void LxdSuppliersList::RecreateList() { UpdateList(true); }

void LxdSuppliersList::RecreateListByType(eDSType kind) {
    m_dsType = kind;
    RecreateList();
}

void LxdSuppliersList::UpdateList(bool suppliers) {
    if (suppliers) UpdateSuppliersList();
    UpdateNumberOfResults();
}

void LxdSuppliersList::UpdateSuppliersList() {
    DeleteNonRelevantDataSuppliers();
    AddRelevantDataSuppliers();
}

bool LxdSuppliersList::FindValidDataSupplier() {
    for (LxdBookDO* book = GetNextActiveBook(nullptr); book;) {
        std::unique_ptr<LxdBookDO> current(book);
        if (BookWasNotActiveBefore(current.get()) && CreateOneSupplierNode(m_firstNode, current.get())) return true;
        book = GetNextActiveBook(current.get());
    }
    return false;
}

bool LxdSuppliersList::MoreArticlesWereProcessed() {
    std::int32_t searched = 0;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) {
        DWORD done = 0, pending = 0;
        if (auto* list = dynamic_cast<LxdListDS*>(node->m_supplier)) list->GetNumOfResults(done, pending);
        searched += static_cast<std::int32_t>(done);
    }
    return searched != m_itemsSearched;
}

void LxdSuppliersList::DeleteNonRelevantDataSuppliers() {
    for (LxdSupplierNode* node = m_firstNode; node;) {
        LxdSupplierNode* next = node->m_next;
        if (!BookIsRelevant(node->m_book)) DeleteSupplierNode(node);
        node = next;
    }
}

void LxdSuppliersList::AddRelevantDataSuppliers() {
    Reset(true);
    if (NeedToSearchBooks()) {
        for (LxdBookDO* book = GetNextActiveBook(nullptr); book;) {
            std::unique_ptr<LxdBookDO> current(book);
            if (BookWasNotActiveBefore(current.get())) CreateOneSupplierNode(m_firstNode, current.get());
            book = GetNextActiveBook(current.get());
        }
    }
    if (!NeedToSearchBinderImports()) return;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next)
        if (!node->m_book) return;
    CreateOneSupplierNode(m_firstNode, nullptr);
}

void LxdSuppliersList::UpdateNumberOfResults() {
    m_numberOfResults = m_itemsSearched = m_itemsToSearch = 0;
    m_position = 0;
    m_resultsLimited = false;
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next)
        node->CountResults(m_numberOfResults, m_itemsSearched, m_itemsToSearch);
    const short cap = m_packet ? m_packet->GetMaximumHits() : 0;
    if (cap > 0 && m_numberOfResults > cap) {
        m_numberOfResults = cap;
        m_resultsLimited = true;
    }
    SetComparingType(LXD_NODE_BY_OBJECT);
    SortList();
    if (IsListOfHierarchicalSuppliers() && !m_parent)
        if (auto* tree = dynamic_cast<LxdHierarchicalDS*>(m_firstNode->m_supplier)) m_parent.reset(tree->GetRoot());
}

void LxdSuppliersList::SetComparingType(eSortingType type) {
    for (LxdSupplierNode* node = m_firstNode; node; node = node->m_next) node->m_comparingType = type;
}

void LxdSuppliersList::DeleteList() {
    m_numberOfResults = m_itemsSearched = m_itemsToSearch = 0;
    m_lastReturned.reset();
    if (!m_factory) return;
    while (m_firstNode) DeleteSupplierNode(m_firstNode);
}

bool LxdSuppliersList::IsListEmpty() { return m_firstNode == nullptr; }

bool LxdSuppliersList::IsListOfListSuppliers() {
    return m_firstNode && dynamic_cast<LxdListDS*>(m_firstNode->m_supplier) != nullptr;
}

bool LxdSuppliersList::IsListOfHierarchicalSuppliers() { return !IsListEmpty() && !IsListOfListSuppliers(); }

DWORD LxdSuppliersList::GetPosition() { return static_cast<DWORD>(m_position + 1); }
bool& LxdSuppliersList::LastQueryIsValid() { return m_lastQueryValid; }
bool& LxdSuppliersList::UseHyperQueryBookSet() { return m_useHyperQueryBookSet; }
bool& LxdSuppliersList::UseGlobalBookSet() { return m_useGlobalBookSet; }
bool LxdSuppliersList::IsGoingForward() { return m_goingForward; }
bool LxdSuppliersList::ShouldSkipDuplicates() { return m_skipDuplicates; }
bool LxdSuppliersList::NumberOfResultsWasLimited() { return m_resultsLimited; }
std::int32_t LxdSuppliersList::NumberOfLastRetrieved() { return m_position; }
void LxdSuppliersList::SetNumberOfLastRetrieved(std::int32_t position) { m_position = position; }
