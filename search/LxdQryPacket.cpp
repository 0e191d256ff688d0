// The query packet: its items (each the packet's own copy), the cursor walk and the settings.
#include "LxdQryPacket.h"

#include "LxdMediaDO.h"
#include "LxdQryItemList.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"

using namespace lxd::qry;

// Holds the items of one query together with the settings that steer the search. Add stores a
// fresh copy, so the caller keeps its own object, and the packet owns what it stored until Flush,
// the destructor or Delete. GetFirst and GetNext move one shared cursor and record in m_onItem
// whether it rests on an item. Delete relies on that flag, so it has to follow a successful step
// of the walk.
LxdQryPacket::LxdQryPacket()
    : m_sortingOrder(static_cast<eSortingOrder>(0)), m_searchMethod(static_cast<eSearchMethod>(0)),
      m_searchLanguage(LXD_SEARCH_ENGLISH) {}

LxdQryPacket::LxdQryPacket(const LxdQryPacket& other)
    : m_naturalLang(other.m_naturalLang), m_maximumHits(other.m_maximumHits), m_sortingOrder(other.m_sortingOrder),
      m_searchMethod(other.m_searchMethod), m_multipleWords(other.m_multipleWords),
      m_searchWithin(other.m_searchWithin), m_mediaSearch(other.m_mediaSearch),
      m_searchLanguage(other.m_searchLanguage), m_exactMatch(other.m_exactMatch) {
    // Neither the cursor nor m_onItem is taken from the other packet: the copy needs a walk of its
    // own.
    AppendCopies(m_items, other.m_items);
}

LxdQryPacket& LxdQryPacket::operator=(const LxdQryPacket& other) {
    if (this == &other) return *this;
    // The old items go first, which is why self-assignment had to be ruled out above.
    Flush();
    AppendCopies(m_items, other.m_items);
    m_naturalLang = other.m_naturalLang;
    m_maximumHits = other.m_maximumHits;
    m_sortingOrder = other.m_sortingOrder;
    m_searchMethod = other.m_searchMethod;
    m_multipleWords = other.m_multipleWords;
    m_searchWithin = other.m_searchWithin;
    m_mediaSearch = other.m_mediaSearch;
    m_searchLanguage = other.m_searchLanguage;
    m_exactMatch = other.m_exactMatch;
    return *this;
}

LxdQryPacket::~LxdQryPacket() { Flush(); }

void LxdQryPacket::Add(LxdQryData* item) {
    if (item) m_items.push_back(new LxdQryData(*item));
}

void LxdQryPacket::Flush() {
    DeleteAll(m_items, m_cursor);
    // If the flag stayed set, a Delete after new items were added could take one the caller was
    // never handed.
    m_onItem = false;
}

LxdQryData* LxdQryPacket::GetFirst() {
    LxdQryData* item = First(m_items, m_cursor);
    m_onItem = item != nullptr;
    return item;
}

LxdQryData* LxdQryPacket::GetNext() {
    LxdQryData* item = Next(m_items, m_cursor);
    m_onItem = item != nullptr;
    return item;
}

// Removes the current item from the list without destroying it, so the caller must delete it from
// then on. With three items and the cursor at 1, the second leaves, the third moves to index 1 and
// the cursor stays at 1. A second call in a row does nothing until GetFirst or GetNext hands out
// an item again.
void LxdQryPacket::Delete() {
    // Only an item the caller was handed can be taken: the caller then holds its only pointer.
    if (!m_onItem || m_cursor >= m_items.size()) return;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(m_cursor));
    m_onItem = false;
}

WORD LxdQryPacket::GetNumItems() const { return static_cast<WORD>(m_items.size()); }

std::wstring LxdQryPacket::GetMissingLanguage(std::wstring& text) {
    // Language 0 is passed here, not the packet's m_searchLanguage.
    return LxdQryControlVerity::GetMissingLanguage(static_cast<eSearchLanguage>(0), text, true);
}

void LxdQryPacket::SetNaturalLang(bool natural) { m_naturalLang = natural; }
bool LxdQryPacket::GetNaturalLang() const { return m_naturalLang; }
void LxdQryPacket::SetMaximumHits(short hits) { m_maximumHits = hits; }
short LxdQryPacket::GetMaximumHits() const { return m_maximumHits; }
void LxdQryPacket::SetSortingOrder(eSortingOrder order) { m_sortingOrder = order; }
eSortingOrder LxdQryPacket::GetSortingOrder() const { return m_sortingOrder; }
void LxdQryPacket::SetSearchMethod(eSearchMethod method) { m_searchMethod = method; }
eSearchMethod LxdQryPacket::GetSearchMethod() const { return m_searchMethod; }
void LxdQryPacket::SetMultipleSearchWords(eMultipleWords words) { m_multipleWords = words; }
eMultipleWords LxdQryPacket::GetMultipleSearchWords() const { return m_multipleWords; }
void LxdQryPacket::SetSearchWithin(eSearchWithin scope) { m_searchWithin = scope; }
eSearchWithin LxdQryPacket::GetSearchWithin() const { return m_searchWithin; }
void LxdQryPacket::SetMediaSearch(bool media) { m_mediaSearch = media; }
bool LxdQryPacket::GetMediaSearch() const { return m_mediaSearch; }
void LxdQryPacket::SetSearchLanguage(eSearchLanguage language) { m_searchLanguage = language; }
eSearchLanguage LxdQryPacket::GetSearchLanguage() const { return m_searchLanguage; }
void LxdQryPacket::SetExactMatch(bool exact) { m_exactMatch = exact; }
bool LxdQryPacket::GetExactMatch() const { return m_exactMatch; }
