#pragma once
// A search's query packet. This is the part the merged supplier list relies on (the limit of
// hits, the scope and the media-search setting); the query items and the other settings join it
// with the search subsystem.
#include "LxdExport.h"
#include <cstdint>

// The scope of a search over the library.
enum eSearchWithin : std::int32_t {
    LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS = 1,
    LXD_SEARCH_BOOKS = 2,
    LXD_SEARCH_BINDER_IMPORTS = 3
};

class LXD_API LxdQryPacket {
public:
    // No limit of hits, books only, no media search.
    LxdQryPacket();

    // Above 0: the most results the search may give.
    void SetMaximumHits(short hits);
    short GetMaximumHits() const;
    void SetSearchWithin(eSearchWithin scope);
    eSearchWithin GetSearchWithin() const;
    // A search by media (the media query engine) rather than by text.
    void SetMediaSearch(bool media);
    bool GetMediaSearch() const;

private:
    short m_maximumHits = 0;
    eSearchWithin m_searchWithin = LXD_SEARCH_BOOKS;
    bool m_mediaSearch = false;
};
