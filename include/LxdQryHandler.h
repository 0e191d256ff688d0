#pragma once
// The engine behind one result supplier: it runs a query packet, hands out the results one by
// one with their scores, marks found words and keeps the book's search data up to date. Every
// handler that exists is known to its book's search control (it registers when made and
// unregisters when deleted), so that an article found by a handler can tell whether the handler
// is still alive before it asks it to mark the found words. Result objects are new and owned by
// the caller.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdListDS.h"
#include "lxu/types.h"

class LxdBook;
class LxdDO;
class LxdIdList;
class LxdQryPacket;
class LxdQueryDS;
class LxdTable;
enum eUpdateAction : std::int32_t;

class LXD_API LxdQryHandler {
public:
    // Registers with the search control of the book's library (none without a book or control).
    explicit LxdQryHandler(LxdBook* book);
    LxdQryHandler(const LxdQryHandler&) = delete;
    LxdQryHandler& operator=(const LxdQryHandler&) = delete;
    // Frees the query text and an owned table, then unregisters.
    virtual ~LxdQryHandler();

    // The owning supplier's table (the book's tree table); deleted with the handler when owned.
    virtual LxdTable* SetTable(LxdTable* table, bool owns);
    virtual LxdQueryDS* SetQueryDS(LxdQueryDS* owner);
    virtual LxdBook* GetBook();
    virtual bool Open() = 0;
    virtual bool Close() = 0;
    // Adds every article of the book to the update in progress.
    virtual bool IndexAllDocuments() = 0;
    // Starts an update of the book's search data.
    virtual bool BeginUpdate(DWORD capacity, std::int32_t mode, bool create) = 0;
    // False in the base.
    virtual bool AddDocumentByID(DWORD id);
    virtual bool AddDocument(LxdDO& object) = 0;
    // Finishes the update (with `optimise`, optimises the search data too); false on failure.
    virtual bool EndUpdate(bool optimise) = 0;
    virtual bool RunQuery(LxdQryPacket& packet) = 0;
    virtual bool FreeQuery() = 0;
    virtual LxdDO* GetFirstResult(BYTE& score) = 0;
    virtual LxdDO* GetNextResult(BYTE& score) = 0;
    virtual LxdDO* GetPreviousResult(BYTE& score) = 0;
    virtual LxdDO* GetLastResult(BYTE& score) = 0;
    // Result n, from 1.
    virtual LxdDO* GetResult(std::int32_t n, BYTE& score) = 0;
    // The number of results, with the search's two progress counts (done, and to do or the
    // progress in thousandths).
    virtual DWORD GetNumOfResults(DWORD& done, DWORD& progress) = 0;
    // True in the base.
    virtual bool IsUsable();
    // The sort field of result n; false in the base.
    virtual bool GetResultField(std::int32_t n, std::wstring& text);
    // Optimises the book's search data; false in the base.
    virtual bool OptimizeCollection();
    // The number of the result handed out last; 0 in the base.
    virtual DWORD GetPosition();
    // Marks the found words in an article's HTML; the base marks nothing and answers true.
    virtual bool MarkHits(DWORD id, std::wstring& html, bool flag, bool inGallery);
    virtual LxdDO* GetByString(const std::wstring& text, DWORD low, DWORD high, bool toEnd, BYTE& score) = 0;
    // Submits one object at once in the update mode (1 add, 2 delete, 3 update); false in the base.
    virtual bool UpdateDocument(LxdDO& object, std::int32_t mode);
    // One whole update of the listed ids in the mode; false in the base.
    virtual bool IndexIDList(LxdIdList& ids, std::int32_t mode, bool create);
    // The positioning protocol of list suppliers: null, false and null in the base.
    virtual LxdDO* ResultOfLastIteration(LxdListDS::eIterationResult result, LxdDO* object);
    virtual bool SupportsIterating();
    virtual LxdDO* DoIteration();

    // The indexing flag: true unless a single-article update of the book clears it around its
    // one id-list update.
    bool GetIndexingFlag() const { return m_indexing; }
    void SetIndexingFlag(bool indexing) { m_indexing = indexing; }

protected:
    LxdBook* m_book;
    std::int32_t m_resultCount = -1;
    DWORD m_currentResult = 0;
    std::unique_ptr<char[]> m_queryText;
    LxdTable* m_table = nullptr;
    LxdQueryDS* m_owner = nullptr;
    bool m_ownsTable = false;
    bool m_indexing = true;
};
