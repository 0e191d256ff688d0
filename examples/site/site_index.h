#pragma once
// The site's index page: the book's title and a list of links nested as the outline is.
#include <string>
#include <vector>

namespace site {

struct IndexEntry {
    unsigned level;      // depth in the outline, 0 for a root
    std::wstring name;   // page text, as the tree stores it
    std::wstring href;   // relative to the index page; empty: the name without a link
};

// The whole page. Titles and names are page text already (the tables keep them so) and go in
// unchanged; hrefs are quoted with "&" and '"' escaped.
std::wstring IndexPage(const std::wstring& title, const std::vector<IndexEntry>& entries);

} // namespace site
