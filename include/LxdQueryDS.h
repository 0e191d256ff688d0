#pragma once
// A book's query result supplier: given a query packet, it makes the handler of the book's query
// engine (or media query engine, for a media search), runs the packet and hands out the results
// as media objects carrying their score, the packet's sort order and the handler that found them.
// Across books the same packet goes to one supplier per book, merged by LxdSuppliersList.
#include "LxdExport.h"
#include <memory>

#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdQryPacket.h"

class LxdBook;
class LxdQryHandler;

class LXD_API LxdQueryDS : public LxdListDS {
public:
    // The supplier kind and the book (not owned); no handler, sorting order 1.
    LxdQueryDS(eDSType kind, LxdBook* book);
    // Deletes the handler.
    ~LxdQueryDS() override;

    // Replaces the handler by a new one of the book's engine for the packet (not owned; the host
    // keeps it alive while results are read) and runs the packet; false when no handler can be
    // made, it cannot open or the query fails.
    virtual bool SetQueryPacket(LxdQryPacket& packet);
    // Gives a result its score, the sort order and the handler; true.
    bool InitDO(LxdDO* object, BYTE score);
    // The handler of the packet set last; null before.
    LxdQryHandler* GetQryHandler() const;

    // Results cannot be saved or deleted through the supplier. Before a packet, or after one that
    // failed, navigation answers null, 0 and false.
    bool SaveDO(LxdDO* object) override;
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    // The result that is the given object, else the first of those with its score and name.
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override;
    LxdDO* ResultOfLastIteration(eIterationResult result, LxdDO* object) override;
    bool SupportsIterating() override;
    LxdDO* DoIteration() override;
    LxdDO* GetByNumber(std::int32_t n) override;
    DWORD GetNumOfResults(DWORD& done, DWORD& progress) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;

private:
    // Where an object stands in the order of score (highest first), then sort name.
    LxdDO* TryToGetByDO(LxdDO* target, DWORD first, DWORD last);
    // The handler's result, given its score and the rest by InitDO.
    LxdDO* Initialised(LxdDO* object, BYTE score);

    LxdBook* m_book = nullptr;
    std::unique_ptr<LxdQryHandler> m_handler;
    bool m_ready = false;
    eSortingOrder m_sortingOrder = LXD_SORTING_BY_NAME;
};
