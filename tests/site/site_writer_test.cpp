// The site of a book written by the site writer: every article reachable from the index at its
// page, the links of the pages and their media resolving inside the site, and hostile settings,
// folders and records that never lead a write outside the site folder.
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>

#include "LxdHTML.h"
#include "site_book_fixture.h"
#include "site_paths.h"

namespace sitetest {
namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsLocal(const std::string& reference) {
    return !reference.empty() && reference[0] != '#' && reference.find("://") == std::string::npos &&
           reference.rfind("mailto:", 0) != 0;
}

// The file a relative reference of `page` names, and its anchor ("" without one).
std::pair<fs::path, std::string> Resolve(const fs::path& page, const std::string& reference) {
    const std::size_t hash = reference.find('#');
    const std::string anchor = hash == std::string::npos ? "" : reference.substr(hash + 1);
    return {(page.parent_path() / reference.substr(0, hash)).lexically_normal(), anchor};
}

// Each page's links and pictures name files of the site; their anchors stand on those pages.
// The number of references followed; `dangling` are left alone.
std::size_t ExpectReferencesResolve(const fs::path& site, const std::string& extension,
                                    const std::vector<std::string>& dangling = {}) {
    std::size_t resolved = 0;
    for (const auto& [page, html] : Snapshot(site)) {
        if (page.extension() != extension) continue;
        EXPECT_EQ(std::string::npos, html.find("lq:")) << page;
        for (const char* attribute : {"href", "src"}) {
            for (const std::string& reference : AttributeValues(html, attribute)) {
                if (!IsLocal(reference) || std::ranges::count(dangling, reference) > 0) continue;
                const auto [file, anchor] = Resolve(page, reference);
                EXPECT_TRUE(site::LiesInside(site, file)) << page << ": " << reference;
                EXPECT_TRUE(fs::is_regular_file(file)) << page << ": " << reference;
                if (!anchor.empty()) {
                    EXPECT_NE(std::string::npos, Read(file).find("NAME= \"" + anchor + "\"")) << reference;
                }
                ++resolved;
            }
        }
    }
    return resolved;
}

// The depth of list each link of the index stands in, in order.
std::vector<int> LinkDepths(const std::string& index) {
    std::vector<int> depths;
    int depth = 0;
    for (std::size_t at = 0; (at = index.find('<', at)) != std::string::npos; ++at) {
        if (index.compare(at, 4, "<ul>") == 0) ++depth;
        if (index.compare(at, 5, "</ul>") == 0) --depth;
        if (index.compare(at, 3, "<a ") == 0) depths.push_back(depth);
    }
    return depths;
}

TEST_F(SiteBookTest, EveryArticleHasItsPageAndEveryLinkResolves) {
    struct Case {
        bool filePerArticle;
        std::wstring extension;
        std::vector<std::string> index; // the index's links, in outline order
    } const cases[] = {
        {false, L".html",
         {"articles/1.html", "articles/2.html", "articles/2.html#3", "media/5.html", "articles/6.html"}},
        {true, L".htm",
         {"articles/1a/1.htm", "articles/2a/2.htm", "articles/2a/2.htm#3", "media/5a/5.htm", "articles/6a/6.htm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filePerArticle);
        fs::remove_all(SiteFolder());
        // The site's attributes lead a page's media references up to the site's root.
        UseMediaPrefix(c.filePerArticle ? L"../../" : L"../");
        site::SiteSettings settings = Settings(c.filePerArticle);
        settings.extension = c.extension;
        std::string why;
        site::SiteCounts counts;
        ASSERT_TRUE(site::WriteSite(Book(), settings, SiteFolder(), &why, &counts)) << why;
        EXPECT_EQ(4u, counts.pages); // "Delta" is shown on the page of "Rivers"
        EXPECT_EQ(0u, counts.failed + counts.refused);
        EXPECT_EQ(L".htm", LxdHTML::GetHTMLExtension()) << "the process's page extension is left as it was";

        const fs::path indexFile = SiteFolder() / ("index" + fs::path(c.extension).string());
        const std::string index = Read(indexFile);
        EXPECT_NE(std::string::npos, index.find("<h1>" + fs::path(Book().GetBookDO()->GetName(0)).string() + "</h1>"));
        EXPECT_EQ(c.index, AttributeValues(index, "href"));
        EXPECT_EQ((std::vector<int>{1, 2, 3, 3, 2}), LinkDepths(index)) << index;

        // The index's five, the four article links, the embedded picture and the item's picture.
        EXPECT_EQ(11u, ExpectReferencesResolve(SiteFolder(), fs::path(c.extension).string()));
    }
}

// A page that cannot be written (a folder stands where the root's page goes) is reported; its
// entry keeps its name without a link, and the rest of the site is written.
TEST_F(SiteBookTest, APageThatCannotBeMadeIsReported) {
    std::string why;
    site::SiteCounts counts;
    fs::create_directories(SiteFolder() / "articles" / "1.html"); // a folder where the page goes
    EXPECT_FALSE(site::WriteSite(Book(), Settings(false), SiteFolder(), &why, &counts));
    EXPECT_EQ(1u, counts.failed);
    EXPECT_EQ(3u, counts.pages);
    EXPECT_NE(std::string::npos, why.find("page of 1")) << why;
    const std::string index = Read(SiteFolder() / "index.html");
    EXPECT_NE(std::string::npos, index.find("<li>Atlas<ul>")) << index;
    EXPECT_EQ(4u, AttributeValues(index, "href").size());
}

// A book compiled from the native sample: the records outside the outline (the embedded picture,
// the closing pages) have no entry, the rest their pages, merged at the merging level.
TEST_F(SiteBookTest, ACompiledBookBecomesASite) {
    UseCompiledSample();
    std::string why;
    site::SiteCounts counts;
    ASSERT_TRUE(site::WriteSite(Book(), Settings(false), SiteFolder(), &why, &counts)) << why;
    EXPECT_EQ(6u, counts.pages); // chapters are never merged
    const std::string index = Read(SiteFolder() / "index.html");
    EXPECT_EQ((std::vector<std::string>{"articles/1.html", "articles/2.html", "articles/3.html", "articles/4.html",
                                        "articles/7.html", "articles/5.html"}),
              AttributeValues(index, "href"));
    EXPECT_EQ(std::string::npos, index.find("Overview"));
    // The sample's link to an article it lacks names no page of the site.
    EXPECT_LE(6u, ExpectReferencesResolve(SiteFolder(), ".html", {"/99.html"}));
}

// Settings, folders and records that would place a file outside the site: nothing outside the
// site folder is made or changed, and each is reported.
TEST_F(SiteBookTest, NothingOutsideTheSiteIsWritten) {
    const fs::path victim = BooksFolder() / "victim.gif";
    std::ofstream(victim, std::ios::binary) << arttest::GifBytes(5, 5);
    WriteSampleBook("../victim.gif");
    // The road makes the book's note tables on its first page: a site written before the cases.
    ASSERT_TRUE(site::WriteSite(Book(), Settings(false), Root() / "first", nullptr));
    const fs::path elsewhere = Root() / "elsewhere";
    fs::create_directories(elsewhere);
    const auto linkInSite = [&](const char* name) {
        fs::create_directories((SiteFolder() / name).parent_path());
        fs::create_directory_symlink(elsewhere, SiteFolder() / name);
    };
    struct Case {
        const char* name;
        std::function<void(site::SiteSettings&)> setUp;
        bool ok;
        std::string reported; // in `why`
        std::vector<std::string> written; // files the run must write (relative to the site)
    } const cases[] = {
        {"media pages folder ../out", [](auto& s) { s.mediaPagesDir = L"../out"; }, true, "media pages folder",
         {"5.html", "index.html"}},
        {"extension htm/", [](auto& s) { s.extension = L"htm/"; }, true, "page extension",
         {"articles/2.html", "index.html"}},
        {"article folder ../../escape", [](auto& s) { s.articlePagesDir = L"../../escape"; }, true,
         "article pages folder", {"2.html", "index.html"}},
        {"article folder absolute", [&](auto& s) { s.articlePagesDir = elsewhere.wstring(); }, true,
         "article pages folder", {"2.html"}},
        {"article folder a link out of the site", [&](auto&) { linkInSite("articles"); }, false, "outside the site",
         {"media/5.html", "index.html"}},
        {"media folder of the road a link out of the site", [&](auto&) { linkInSite("media"); }, false,
         "\"media\" leads outside", {}},
        {"a link out of the site below it", [&](auto&) { linkInSite("media/GIF"); }, false, "\"media\" leads outside",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(SiteFolder());
        site::SiteSettings settings = Settings(false);
        c.setUp(settings);
        const auto before = Snapshot(Root());
        std::string why;
        site::SiteCounts counts;
        EXPECT_EQ(c.ok, site::WriteSite(Book(), settings, SiteFolder(), &why, &counts)) << why;
        EXPECT_NE(std::string::npos, why.find(c.reported)) << why;
        for (const std::string& file : c.written) EXPECT_TRUE(fs::is_regular_file(SiteFolder() / file)) << file;
        for (const auto& [path, bytes] : Snapshot(SiteFolder()))
            EXPECT_NE(arttest::GifBytes(5, 5), bytes) << "the picture outside the book was read into " << path;

        auto after = Snapshot(Root());
        std::erase_if(after, [&](const auto& entry) { return site::LiesInside(SiteFolder(), entry.first); });
        auto unchanged = before;
        std::erase_if(unchanged, [&](const auto& entry) { return site::LiesInside(SiteFolder(), entry.first); });
        EXPECT_EQ(unchanged.size(), after.size());
        for (const auto& [path, bytes] : after) {
            const auto was = unchanged.find(path);
            EXPECT_TRUE(was != unchanged.end() && was->second == bytes) << "made or changed: " << path;
        }
        EXPECT_TRUE(fs::is_empty(elsewhere));
        fs::remove_all(SiteFolder());
    }
}

// What lies inside: by the spelling and again by the links and case-insensitive names on disk.
TEST_F(SiteBookTest, TargetsInsideTheSite) {
    const fs::path root = SiteFolder();
    fs::create_directories(root / "pages");
    fs::create_directories(Root() / "outside");
    fs::create_directory_symlink(Root() / "outside", root / "Out");
    fs::create_directory_symlink(root / "pages", root / "alias");
    struct Case {
        const char* target;
        bool inside;
    } const cases[] = {
        {"pages/1.html", true},     {"new/deeper/1.html", true}, {"alias/1.html", true},
        {"", false},                {"pages/../../x.html", false}, {"../site2/x.html", false},
        {"Out/x.html", false},      {"out/x.html", false}, // a new name spelled as the link in other case
    };
    for (const Case& c : cases) EXPECT_EQ(c.inside, site::LiesInside(root, root / c.target)) << c.target;
    EXPECT_FALSE(site::LiesInside(root, "/etc/passwd"));
}

} // namespace
} // namespace sitetest
