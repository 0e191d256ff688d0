#pragma once
// The full-text query handler: runs a query packet as one search of the full-text engine over the
// book's collection and hands out the results, in the engine's order, as objects of the book with
// their scores; frames the found words of an article's HTML; and keeps the collection up to date
// by submitting document keys in batches, whose documents the engine then reads through the
// document gateway.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdQryHandler.h"
#include "lxu/html_utils.h"

class LxdLibrary;
class LxdQryControl;
class LxdQryDateDO;

class LXD_API LxdQryHandlerVerity : public LxdQryHandler, public LxuHTMLUtils {
public:
    // The book's handler; without a control, the book's.
    LxdQryHandlerVerity(LxdBook* book, LxdQryControl* control);
    // Frees the search, closes its context and deletes the tree table it took.
    ~LxdQryHandlerVerity() override;

    // Makes sure the book's collection (made when `create`) and a context on it are open.
    bool OpenContext(bool create);

    bool Open() override;
    bool Close() override;
    bool IsUsable() override;

    // Searching and results.
    bool RunQuery(LxdQryPacket& packet) override;
    bool FreeQuery() override;
    LxdDO* GetFirstResult(BYTE& score) override;
    LxdDO* GetNextResult(BYTE& score) override;
    LxdDO* GetPreviousResult(BYTE& score) override;
    LxdDO* GetLastResult(BYTE& score) override;
    LxdDO* GetResult(std::int32_t n, BYTE& score) override;
    DWORD GetNumOfResults(DWORD& done, DWORD& progress) override;
    bool GetResultField(std::int32_t n, std::wstring& text) override;
    DWORD GetPosition() override;
    // The first result at or after a text in title order (the last for a text after all when
    // `toEnd`).
    LxdDO* GetByString(const std::wstring& text, DWORD low, DWORD high, bool toEnd, BYTE& score) override;

    // Hit marking: frames every found word of the article's HTML in "<FONT COLOR=RED>" and
    // "</FONT>"; true when marked or nothing needs marking, false without usable hits.
    bool MarkHits(DWORD id, std::wstring& html, bool flag, bool inGallery) override;
    // A narrow hit text that begins and ends with the zone value wrapper "XXX".
    static bool IsWrappedHitText(const char* text);

    // Indexing: batches of document keys.
    bool BeginUpdate(DWORD capacity, std::int32_t mode, bool create) override;
    bool AddDocumentByID(DWORD id) override;
    bool AddDocument(LxdDO& object) override;
    // Submits what waits and ends the batch; false when any step of the batch failed.
    bool EndUpdate(bool optimise) override;
    // Adds every article of the book (but embedded media) to the batch in progress.
    bool IndexAllDocuments() override;
    // One whole batch of the ids; false when any step failed.
    bool IndexIDList(LxdIdList& ids, std::int32_t mode, bool create) override;
    // Submits one object's key at once; searchable when it returns.
    bool UpdateDocument(LxdDO& object, std::int32_t mode) override;
    // The five optimisation steps (1, 4, 8, 64, 16).
    bool OptimizeCollection() override;
    bool SetCollectionMode(WORD code);

    // The query text of a packet in the engine's query language; false when the packet cannot be
    // searched. Sets the flags the search and the hit marking read.
    bool BuildQueryText(LxdQryPacket& packet, std::wstring& text);
    // The text that asks for a date zone's range.
    std::wstring BuildDateQueryText(const std::wstring& zone, LxdQryDateDO* value);
    bool GetScoreRanking() const { return m_scoreRanking; }
    BYTE GetScoreOffset() const { return m_scoreOffset; }
    bool GetExactTitle() const { return m_exactTitle; }
    const std::wstring& GetQueryName() const { return m_queryName; }
    // The query text of the search run last, as the engine got it; null before.
    const char* GetQueryText() const { return m_queryText.get(); }

    // The reader's free text: the operator words "and", "or" and "not" (any case, alone or after
    // a "<") and the word operators put before and between its words.
    static bool IsOperatorWord(const std::wstring& text);
    static bool ContainsOperatorWord(const std::wstring& text);
    // Whether the operator words stand where the query language accepts them; a text that is one
    // operator word is put between double quotation marks.
    static bool CheckFreeText(std::wstring& text);
    static bool TranslateOperators(std::wstring& text);
    static void PrefixWords(std::wstring& text, const std::wstring& prefix);
    static void JoinWords(std::wstring& text, const std::wstring& joiner);

private:
    // The engine's call when a search has been run; the context is the handler.
    static std::int16_t OnSearchDone(void* context, std::uint32_t search);
    // Submits the keys that wait; false when the mode or the submission failed.
    bool SubmitBatch();
    // Appends a key to the batch, submitting when 200 wait.
    bool AddKey(DWORD id);

    LxdQryControl* m_control = nullptr;
    LxdLibrary* m_library = nullptr;
    std::uint32_t m_context = 0;
    std::uint32_t m_collection = 0;
    std::unique_ptr<std::uint32_t> m_search;
    std::unique_ptr<LxdTable> m_treeTable;
    bool m_scoreRanking = false;
    BYTE m_scoreOffset = 0;
    bool m_searchDone = false;
    DWORD m_progress = 1;
    std::wstring m_queryName;
    std::string m_sortField = "TITLE";
    std::wstring m_titleZone = L"ST";
    bool m_exactTitle = false;
    std::int32_t m_impType = 0;
    // The batch: open from BeginUpdate to EndUpdate; its keys wait until 200 are there.
    bool m_batchOpen = false;
    std::vector<std::unique_ptr<char[]>> m_keys;
    DWORD m_capacity = 0;
    std::int32_t m_updateMode = 0;
    bool m_batchFailed = false;
};
