#pragma once
// The merged supplier list: one supplier per relevant book (and one for the binder imports, or
// suppliers a caller adds), kept in a linked list of nodes ordered by the object each node
// delivers next, merged into one ordered sequence in either direction, without duplicates when
// asked. It can also jump to the n-th object of the whole merge, to a given object or to a text
// without fetching everything before it: each node finds its share of the position in its own
// supplier (a supplier that cannot search itself is bisected by numbers). And the list supplier
// that wraps such a merge.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdListDS.h"
#include "LxdObjectTypes.h"
#include "lxu/types.h"

class LxdBookDO;
class LxdDO;
class LxdDS;
class LxdDSFactory;
class LxdQryPacket;
class LxdQryTypeDO;

// How a node compares with another.
enum eSortingType : std::int32_t {
    LXD_NODE_BY_BOOK = 0,         // by book record
    LXD_NODE_BY_RESULT_COUNT = 1, // the larger result count first
    LXD_NODE_BY_OBJECT = 2        // by the object it delivers next
};

// One supplier of a merged list with the object it delivers next and its share of a
// positioning search. Owned by its list.
class LXD_API LxdSupplierNode {
public:
    // A node over `supplier` (not owned: the list gives it back to its factory) for `book` (a
    // copy is kept; null for none), going in the given direction.
    LxdSupplierNode(LxdDS* supplier, const LxdBookDO* book, bool forward);
    LxdSupplierNode(const LxdSupplierNode&) = delete;
    LxdSupplierNode& operator=(const LxdSupplierNode&) = delete;
    // Deletes the current object and the book record.
    ~LxdSupplierNode();

    // One step to the next object in the node's direction (the old one is deleted); a tree
    // supplier gives the parent's next child, or its root without a parent. Whether there is one.
    bool Fetch(LxdDO* parent);
    // Deletes the current object; a list supplier starts again from its start (end).
    void Restart();
    // Takes the supplier's result count and adds it and the two progress counts to the sums;
    // false when the node is a query supplier's with no results and nothing left to search.
    bool CountResults(std::int32_t& results, std::int32_t& searched, std::int32_t& toSearch);
    // This node against the other by the comparing type: 0 less, 1 equal, 2 greater.
    eCompareResult CompareWith(LxdSupplierNode& other);
    // Exchanges everything but the links, the comparing type and the direction.
    void SwapContents(LxdSupplierNode& other);

    // Positioning (the search state, the reactions to the iteration codes, the trial steps).
    void ResetSearch();
    LxdDO* NextTrial();
    void TrialResult(bool beyond, LxdDO* trial);
    void PlaceAt(LxdDO* object, LxdListDS::eIterationResult code);
    void DropIfLessThan(LxdDO* object);
    void Widen();
    bool PlaceAtText(const std::wstring* text);
    void React(LxdListDS::eIterationResult code, LxdDO* object);

    LxdSupplierNode* m_previous = nullptr;
    LxdSupplierNode* m_next = nullptr;
    LxdDS* m_supplier = nullptr;
    LxdDO* m_current = nullptr;
    DWORD m_childCounter = 0;
    std::int32_t m_low = 0;
    std::int32_t m_high = 0;
    std::int32_t m_trial = 0;
    std::int32_t m_weight = 0;
    std::int32_t m_resultCount = 0;
    bool m_searching = true;
    bool m_trialPending = false;
    LxdBookDO* m_book = nullptr;
    bool m_selfSearching = true;
    eSortingType m_comparingType = LXD_NODE_BY_OBJECT;
    bool m_goingForward = true;

private:
    LxdListDS* List() const;
    void SetCurrent(LxdDO* object);
    void BisectionStep();
    // The supplier's position limited to 1..result count.
    std::int32_t ClampedPosition() const;
    // Tells an iterating supplier how its last trial went; what it gives back is not owned here.
    LxdDO* Tell(LxdListDS::eIterationResult code, LxdDO* object);
};

// The ordered merge of several suppliers' results. Objects it hands out are new and owned by the
// caller unless said otherwise. Without a factory it is an empty list.
class LXD_API LxdSuppliersList {
public:
    // Asks the factory for the book list (kind 1 without a book); keeps a copy of the query type.
    LxdSuppliersList(LxdDSFactory* factory, eDSType kind, const LxdQryTypeDO* queryType, bool skipDuplicates);
    // The other's factory, kind, book-set, duplicate and last-query flags and query type; its own
    // book list; no nodes, packet or parent, counts 0.
    LxdSuppliersList(const LxdSuppliersList& other);
    LxdSuppliersList& operator=(const LxdSuppliersList&) = delete;
    // Gives every supplier and the book list back.
    ~LxdSuppliersList();

    // Keeps the packet (not owned) and hands it to every node's supplier; null empties the list.
    void SetQryPacket(LxdQryPacket* packet);
    LxdQryPacket* GetQryPacket();
    // A packet is set and it is not a media search.
    bool IsRegularSearch();
    // Adds a node for a supplier the caller made; the list takes it over and gives it back to its
    // factory (at once when it brings nothing). Without a factory it stays the caller's.
    void AddDataSupplier(LxdDS* supplier);
    // The children of `parent` (a copy is kept; null for none) from every relevant book, with
    // nodes made afresh for it; true when the list is not empty.
    bool RefreshByParentDO(LxdDO* parent);
    void RecreateListByType(eDSType kind);
    // Rebuilds the nodes (with `suppliers`) and counts the results again.
    void UpdateList(bool suppliers);
    void UpdateSuppliersList();
    // Adds the node of the first relevant book not served yet whose supplier can be made.
    bool FindValidDataSupplier();
    // The suppliers have searched more items since the last count.
    bool MoreArticlesWereProcessed();

    // The next object of the merge; the list's position becomes `position`. Null at the end.
    LxdDO* GetNextDO(std::int32_t position);
    // The object the merge delivers next, still owned by its node.
    LxdDO* LookAtNextDO();
    bool DOsAreFinished();
    // Every node restarts in the direction; the position goes to the first (last) object.
    void Reset(bool forward);
    // Reverses the direction in place; the object seen last is not delivered twice.
    void SwitchDirection();
    void InverseList();
    void SortList();
    // Gives every supplier back and deletes the nodes; the counts become 0.
    void DeleteList();
    bool IsListEmpty();
    bool IsListOfListSuppliers();
    bool IsListOfHierarchicalSuppliers();
    // The 1-based number of the object handed out last.
    DWORD GetPosition();
    bool& LastQueryIsValid();
    bool& UseHyperQueryBookSet();
    bool& UseGlobalBookSet();
    bool IsGoingForward();
    bool ShouldSkipDuplicates();
    bool NumberOfResultsWasLimited();
    std::int32_t NumberOfLastRetrieved();
    void SetNumberOfLastRetrieved(std::int32_t position);

    // Positioning.
    // Tells the merge how the last trial went (codes 0-7); 3 gives the next object still owned by
    // its node, 6 and 7 a new object; the others null.
    LxdDO* ResultOfLastIteration(LxdListDS::eIterationResult code, LxdDO* object);
    // A copy of the next trial object of a search, or null.
    LxdDO* DoIteration();
    // The object at 0-based position n of the whole merge.
    LxdDO* FindByNumber(std::int32_t n);
    // The object at or after the given one (code 6: place only, 7: start again and place).
    LxdDO* FindByObject(LxdDO* object, LxdListDS::eIterationResult code);
    // The first object at or after a text; with `toLast`, the last object for a text after all.
    LxdDO* GetDOByString(const std::wstring* text, DWORD first, DWORD last, bool reset, bool toLast);
    // Places every node at a text; true when the list is not empty.
    bool RefreshByString(const std::wstring* text, DWORD first, DWORD last);
    // The sum of the node weights: the 1-based overall position of the trial object.
    std::int32_t ComputeOverallWeight();

    // Building blocks.
    // A node over `supplier` for `book`, linked after `after` (at the head for none), with its
    // first object fetched; null (the supplier given back) when it is not worth keeping.
    LxdSupplierNode* CreateSupplierNode(LxdDS* supplier, const LxdBookDO* book, LxdSupplierNode* after);
    void DeleteSupplierNode(LxdSupplierNode* node);
    // Moves one node to its place in the order.
    void FindPlaceForNode(LxdSupplierNode* node);
    void SetFirstSupplier(LxdSupplierNode* node);
    // The next relevant book record after `book` (the first for null), new; null at the end.
    LxdBookDO* GetNextActiveBook(LxdBookDO* book);
    // Whether the object is the one returned last (and else remembers it).
    bool SkipDuplicates(LxdDO* object);
    void GoToUniqueDO();
    void DeleteNonRelevantDataSuppliers();
    void AddRelevantDataSuppliers();
    void UpdateNumberOfResults();

private:
    // Reads the counts for its list-supplier slots.
    friend class LxdDSListDS;

    bool SetRequest(LxdDS* supplier);
    LxdSupplierNode* CreateOneSupplierNode(LxdSupplierNode* after, const LxdBookDO* book);
    bool BookIsRelevant(LxdBookDO* book);
    bool BookWasNotActiveBefore(LxdBookDO* book);
    bool NeedToSearchBooks();
    bool NeedToSearchBinderImports();
    void SetComparingType(eSortingType type);
    void RecreateList();
    // Positioning steps.
    LxdSupplierNode* GetIteratingSupplier();
    LxdDO* IterateByName(LxdSupplierNode* node);
    void NotifyAboutLastTrial(LxdSupplierNode* node, bool beyond, LxdDO* object);
    void TryToFindExactMatch(LxdDO* object);
    void DeleteDOIfLessThanCurrent(LxdDO* object);
    // The last object of the merge, going backward from the end.
    LxdDO* LastObject();
    void ReleaseSupplier(LxdDS* supplier);

    LxdSupplierNode* m_firstNode = nullptr;
    LxdListDS* m_bookList = nullptr;
    LxdDSFactory* m_factory = nullptr;
    eDSType m_dsType;
    LxdQryPacket* m_packet = nullptr;
    std::unique_ptr<LxdQryTypeDO> m_queryType;
    std::int32_t m_numberOfResults = 0;
    std::int32_t m_itemsSearched = 0;
    std::int32_t m_itemsToSearch = 0;
    std::unique_ptr<LxdDO> m_lastReturned;
    std::unique_ptr<LxdDO> m_parent;
    bool m_goingForward = true;
    bool m_useHyperQueryBookSet = false;
    bool m_useGlobalBookSet = false;
    bool m_skipDuplicates;
    bool m_resultsLimited = false;
    bool m_lastQueryValid = true;
    std::int32_t m_position = 0;
    LxdSupplierNode* m_searchingNode = nullptr;
};

// A list supplier over a merged list of suppliers that the caller adds (the media query handler
// makes one per query). It merges without duplicate skipping.
class LXD_API LxdDSListDS : public LxdListDS {
public:
    // A merged list with the same factory and kind, no query type, no duplicate skipping.
    LxdDSListDS(eDSType kind, LxdDSFactory* factory);
    ~LxdDSListDS() override;

    // Hands the supplier over to the merged list.
    void AddDataSupplier(LxdDS* supplier);

    bool SaveDO(LxdDO* object) override;
    // The next (previous) object of the merge; the argument is not read.
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override;
    LxdDO* ResultOfLastIteration(eIterationResult result, LxdDO* object) override;
    bool SupportsIterating() override;
    LxdDO* DoIteration() override;
    LxdDO* GetByNumber(std::int32_t n) override;
    // The items searched and to search; the number of results.
    DWORD GetNumOfResults(DWORD& searched, DWORD& toSearch) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;

private:
    std::unique_ptr<LxdSuppliersList> m_list;
};
