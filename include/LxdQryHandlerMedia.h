#pragma once
// The media query handler: answers queries on media types from the book's "MEDIA" query table
// (one row per media type listing the keys of that type's media objects) and builds that table's
// lists when the book's media index is compiled. Its scores are always 0.
#include "LxdExport.h"
#include <memory>
#include <vector>

#include "LxdQryHandler.h"

class LxdDSListDS;

class LXD_API LxdQryHandlerMedia : public LxdQryHandler {
public:
    explicit LxdQryHandlerMedia(LxdBook* book);
    ~LxdQryHandlerMedia() override;

    // Opens the "MEDIA" table (LxuException 13 when the book has none) and an empty result list.
    bool Open() override;
    bool Close() override;
    bool IndexAllDocuments() override;
    // Clears the tree's DUPLICAT marks and the table's lists; the arguments are not used.
    bool BeginUpdate(DWORD capacity, std::int32_t mode, bool create) override;
    // Records one media object under its type, once per object.
    bool AddDocument(LxdDO& object) override;
    // Writes the lists and closes the table.
    bool EndUpdate(bool optimise) override;
    // One supplier per distinct media type asked for, merged in the result list.
    bool RunQuery(LxdQryPacket& packet) override;
    bool FreeQuery() override;
    LxdDO* GetFirstResult(BYTE& score) override;
    LxdDO* GetNextResult(BYTE& score) override;
    LxdDO* GetPreviousResult(BYTE& score) override;
    LxdDO* GetLastResult(BYTE& score) override;
    LxdDO* GetResult(std::int32_t n, BYTE& score) override;
    DWORD GetNumOfResults(DWORD& done, DWORD& progress) override;
    DWORD GetPosition() override;
    LxdDO* GetByString(const std::wstring& text, DWORD low, DWORD high, bool toEnd, BYTE& score) override;
    LxdDO* ResultOfLastIteration(LxdListDS::eIterationResult result, LxdDO* object) override;
    bool SupportsIterating() override;
    LxdDO* DoIteration() override;

private:
    bool OpenTable();

    DWORD m_largestType = 0;
    std::vector<std::vector<DWORD>> m_idLists;
    std::unique_ptr<LxdTable> m_mediaTable;
    std::unique_ptr<LxdDSListDS> m_results;
};
