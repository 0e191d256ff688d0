#pragma once
// The site writer: a compiled book, prepared for web output, written as a web site into one folder.
// Every page that the book's links name (one per article shown on a page of its own, articles
// merged into a parent page reached at their anchors) is prepared through the article's page road
// under the site's display mode and written under the name the link rewriting gives it: the
// article's site folder (LxdBook::GetOnlineArticleDir), its id text and the page extension. The
// road places the media it copies below the site folder; an index page at the site's root holds
// the book's title and a nested list of links in outline order.
//
// Nothing is written outside the site folder: every target is checked first, by its spelling and
// again after resolving the links and case-insensitive names that already exist, and a page that
// would land elsewhere is skipped and reported. The road writes its media and icons below the
// site's "media" and "images" itself, so a link there that leads outside stops the run before
// anything is written. Each file is written under a temporary name and renamed, so a killed run
// leaves whole files (and perhaps a stray temporary) only.
#include <cstddef>
#include <filesystem>
#include <string>

#include "lxu/types.h"

class LxdBook;

namespace site {

struct SiteSettings {
    DWORD displayMode = 0;              // the compiler's GetDisplayMode()
    std::wstring extension = L".html";  // "." + 1 to 8 letters and digits, else ".html" is used
    std::wstring mediaPagesDir;         // folder of the media items' pages; unsafe: none
    bool filePerArticle = false;        // each page in a folder of its own below its pages folder
    // Folder of the articles' pages, the tool's own choice: the relative links of the road
    // ("../" + folder) and its icon and media references assume pages one folder below the
    // site's root. Unsafe: none.
    std::wstring articlePagesDir = L"articles";
};

struct SiteCounts {
    std::size_t pages = 0;    // pages written
    std::size_t failed = 0;   // pages the road could not prepare, or that could not be written
    std::size_t refused = 0;  // targets that lie outside the site folder: never written
};

// Writes the site of `book` into `site` (created when missing). True when every page and the
// index were written; `why` (when given) gets one line per page skipped or failed and per setting
// replaced. The process-wide page extension and the book's two site folders hold the settings'
// values during the run and their own again afterwards.
bool WriteSite(LxdBook& book, const SiteSettings& settings, const std::filesystem::path& site, std::string* why,
               SiteCounts* counts = nullptr);

} // namespace site
