#include "site_index.h"

namespace site {

namespace {

std::wstring QuotedHref(const std::wstring& href) {
    std::wstring out;
    for (wchar_t c : href) {
        if (c == L'&')
            out += L"&amp;";
        else if (c == L'"')
            out += L"&quot;";
        else
            out += c;
    }
    return out;
}

} // namespace

/* The list is opened one level at a time: an entry deeper than the one before opens a list inside
 * the open item for each level it goes down (an empty item stands for a level the outline skips),
 * an entry at a shallower level closes the lists between. Every <li> is closed before its sibling,
 * so each open list but the outermost sits in an open item. */
std::wstring IndexPage(const std::wstring& title, const std::vector<IndexEntry>& entries) {
    std::wstring html = L"<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title +
                        L"</title>\n</head>\n<body>\n<h1>" + title + L"</h1>\n";
    int open = 0; // lists open
    for (const IndexEntry& entry : entries) {
        const int depth = static_cast<int>(entry.level) + 1;
        if (depth > open) {
            for (; open < depth; ++open) html += open + 1 < depth ? L"<ul>\n<li>" : L"<ul>\n";
        } else {
            html += L"</li>\n";
            for (; open > depth; --open) html += L"</ul>\n</li>\n";
        }
        html += L"<li>";
        html += entry.href.empty() ? entry.name : L"<a href=\"" + QuotedHref(entry.href) + L"\">" + entry.name + L"</a>";
    }
    if (open > 0) html += L"</li>\n";
    for (; open > 0; --open) html += open > 1 ? L"</ul>\n</li>\n" : L"</ul>\n";
    html += L"</body>\n</html>\n";
    return html;
}

} // namespace site
