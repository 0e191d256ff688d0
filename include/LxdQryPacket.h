#pragma once
// A search as a host describes it: the query packet, an ordered list of query items with the
// settings of the whole search; the query item, one value of one query type joined to the items
// before it; and a plain container of query items with a type text, for the hosts.
#include "LxdExport.h"
#include <cstdint>
#include <string>
#include <vector>

#include "LxdSearchTypes.h"
#include "lxu/types.h"

class LxdDO;
class LxdQryTypeDO;
enum eSortingOrder : std::int32_t;
enum eSearchLanguage : std::int32_t;

// The scope of a search over the library.
enum eSearchWithin : std::int32_t {
    LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS = 1,
    LXD_SEARCH_BOOKS = 2,
    LXD_SEARCH_BINDER_IMPORTS = 3
};

// One query item: a value (owned, may be null) of a query type (owned), the connection to the
// items before it ('&' AND, '|' OR, anything else none), a negation and a bracket.
class LXD_API LxdQryData {
public:
    // Copies of the value (none for null) and of the type; the caller keeps its objects.
    LxdQryData(LxdDO* value, LxdQryTypeDO* type, char connection, bool negated);
    LxdQryData(const LxdQryData& other);
    LxdQryData& operator=(const LxdQryData& other);
    ~LxdQryData();

    LxdDO* GetQryDO() const;
    LxdQryTypeDO* GetQryTypeDO() const;
    // Take over the given object; the one held before is not deleted (the caller fetched it).
    void SetQryDO(LxdDO* value);
    bool SetQryTypeDO(LxdQryTypeDO* type);
    char GetConnection() const;
    void SetConnection(char connection);
    bool GetNot() const;
    void SetNot(bool negated);
    eBracket GetBracket() const;
    void SetBracket(eBracket bracket);

private:
    LxdDO* m_value = nullptr;
    LxdQryTypeDO* m_type = nullptr;
    char m_connection = 0;
    bool m_not = false;
    eBracket m_bracket = LXD_BRACKET_NONE;
};

// The items of a search and its settings. The packet owns its items: Add stores a copy.
class LXD_API LxdQryPacket {
public:
    // No items; maximum hits 0 (no limit), sorting order 0, search method 0, multiple words not
    // set, books only, no media search, English, no natural language, no exact match.
    LxdQryPacket();
    LxdQryPacket(const LxdQryPacket& other);
    LxdQryPacket& operator=(const LxdQryPacket& other);
    ~LxdQryPacket();

    // Appends a copy of the item; null is ignored.
    void Add(LxdQryData* item);
    // Deletes every item.
    void Flush();
    // The cursor walk: GetFirst, then GetNext until null.
    LxdQryData* GetFirst();
    LxdQryData* GetNext();
    // Takes the item that the last GetFirst or GetNext returned out of the list without deleting
    // it (the caller owns it); the cursor stays, so GetNext skips the item that moved into its
    // place. Off such an item (before a walk, after its end, or again after a Delete) nothing
    // is taken.
    void Delete();
    WORD GetNumItems() const;
    // The process's report of search languages asked for and not installed: the languages as the
    // result, the language and book pairs in `text`; the report starts again.
    std::wstring GetMissingLanguage(std::wstring& text);

    void SetNaturalLang(bool natural);
    bool GetNaturalLang() const;
    // Above 0: the most results the search may give.
    void SetMaximumHits(short hits);
    short GetMaximumHits() const;
    void SetSortingOrder(eSortingOrder order);
    eSortingOrder GetSortingOrder() const;
    void SetSearchMethod(eSearchMethod method);
    eSearchMethod GetSearchMethod() const;
    void SetMultipleSearchWords(eMultipleWords words);
    eMultipleWords GetMultipleSearchWords() const;
    void SetSearchWithin(eSearchWithin scope);
    eSearchWithin GetSearchWithin() const;
    // A search by media (the book's media query engine) rather than by text.
    void SetMediaSearch(bool media);
    bool GetMediaSearch() const;
    void SetSearchLanguage(eSearchLanguage language);
    eSearchLanguage GetSearchLanguage() const;
    // A title item matches the beginning of the title.
    void SetExactMatch(bool exact);
    bool GetExactMatch() const;

private:
    std::vector<LxdQryData*> m_items;
    std::size_t m_cursor = static_cast<std::size_t>(-1);
    // The item under the cursor was handed out by the last step and is still in the list.
    bool m_onItem = false;
    bool m_naturalLang = false;
    short m_maximumHits = 0;
    eSortingOrder m_sortingOrder;
    eSearchMethod m_searchMethod;
    eMultipleWords m_multipleWords = LXD_WORDS_NOT_SET;
    eSearchWithin m_searchWithin = LXD_SEARCH_BOOKS;
    bool m_mediaSearch = false;
    eSearchLanguage m_searchLanguage;
    bool m_exactMatch = false;
};

// A second, simpler container of query items with a type text, offered to the hosts. Unlike the
// packet it takes over the items it is given.
class LXD_API LxdQryObjectBase {
public:
    explicit LxdQryObjectBase(const std::wstring& type);
    LxdQryObjectBase(const LxdQryObjectBase& other);
    LxdQryObjectBase& operator=(const LxdQryObjectBase& other);
    ~LxdQryObjectBase();

    std::wstring GetType() const;
    WORD GetNumItems() const;
    // Takes over the item itself.
    void Add(LxdQryData* item);
    void Flush();
    LxdQryData* GetFirst();
    LxdQryData* GetNext();

private:
    std::wstring m_type;
    std::vector<LxdQryData*> m_items;
    std::size_t m_cursor = static_cast<std::size_t>(-1);
};
