#include "site_book_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "../compiler/compiled_sample.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "LxdTemplatePrefs.h"
#include "lxu/process.h"
#include "site_paths.h"

namespace sitetest {

void SiteBookTest::SetUp() {
    ArticleBookTest::SetUp();
    m_extension = LxdHTML::GetHTMLExtension();
    SetAttr(BookDir(), L"Hyperlink attributes", L"**RelativePath**/**FileName**");
    SetTemplate(L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova**>");
    SetTemplate(L"AMI html - 1 media", L"<P>**media**</P><P>**koteret**</P>");
    WriteSampleBook();
}

void SiteBookTest::TearDown() {
    LxdHTML::SetHTMLExtension(m_extension);
    ArticleBookTest::TearDown();
}

void SiteBookTest::WriteSampleBook(const std::string& pictureFile) {
    const std::string rivers = "<P>Rivers run to the sea; see <A HREF=\"lq:3\">the delta</A> and "
                               "<A HREF=\"lq:5\">the Coquet</A>.<!EMBEDDED=4 FRAME=off></P>";
    const std::string hills = "<P>Back to <A HREF=\"lq:2\">the rivers</A> and <A HREF=\"lq:3\">the delta</A>.</P>";
    const arttest::ViewRow embedded = pictureFile.empty() ? arttest::ViewRow{kEmbedded, arttest::GifBytes(20, 10), 1, 3}
                                                          : arttest::ViewRow{kEmbedded, pictureFile, 1, 2};
    WriteBook({{kRoot, 0, L"Atlas"},
               {kRivers, kRoot, L"Rivers"},
               {kDelta, kRivers, L"Delta"},
               {kEmbedded, kRivers, L"Weir", 1, 4},
               {kCoquet, kRivers, L"Coquet", 1, 3},
               {kHills, kRoot, L"Hills"}},
              {{kRoot, "", 8, 3},
               {kRivers, rivers, 8, 3},
               {kDelta, "<P>The delta moves with every flood.</P>", 8, 3},
               embedded,
               {kCoquet, arttest::GifBytes(40, 30), 1, 3, "The Coquet"},
               {kHills, hills, 8, 3}});
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    // As the web-site compile sets the book up: its merging level and its site attributes.
    Book().SetMergingLevel(2);
    UseMediaPrefix(L"../");
}

void SiteBookTest::UseMediaPrefix(const std::wstring& prefix) {
    SetAttr(BookDir(), L"asp prefix", prefix);
    ASSERT_TRUE(Book().LoadAttributesFromDir(BookDir().wstring()));
}

void SiteBookTest::UseCompiledSample() {
    book_.reset();
    CloseAllTablesFromPath(BookDir().wstring());
    lxdtest::CompileNativeSample(Root() / "compile", BookDir());
    book_ = Open(1);
    ASSERT_TRUE(book_);
    Book().SetMergingLevel(2);
    UseMediaPrefix(L"../");
}

site::SiteSettings SiteBookTest::Settings(bool filePerArticle) const {
    DWORD mode = DM_ONLINE_COMPILE | DM_RELATIVE_PATH_TO_MEDIA;
    if (filePerArticle) mode |= DM_CREATE_FILE_PER_ARTICLE;
    return {mode, L".html", L"media", filePerArticle};
}

std::map<fs::path, std::string> Snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (!it->is_regular_file() || it->is_symlink()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

std::vector<std::string> AttributeValues(const std::string& html, const std::string& attribute) {
    std::string lower = html;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::vector<std::string> values;
    const std::string key = attribute + "=\"";
    for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
        const std::size_t from = at + key.size(), to = html.find('"', from);
        if (to == std::string::npos) break;
        values.push_back(html.substr(from, to - from));
    }
    return values;
}


std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

static bool IsLocal(const std::string& reference) {
    return !reference.empty() && reference[0] != '#' && reference.find("://") == std::string::npos &&
           reference.rfind("mailto:", 0) != 0;
}

// The file a relative reference of `page` names, and its anchor ("" without one).
static std::pair<fs::path, std::string> Resolve(const fs::path& page, const std::string& reference) {
    const std::size_t hash = reference.find('#');
    const std::string anchor = hash == std::string::npos ? "" : reference.substr(hash + 1);
    return {(page.parent_path() / reference.substr(0, hash)).lexically_normal(), anchor};
}

// Each page's links and pictures name files of the site; their anchors stand on those pages.
// The number of references followed; `dangling` are left alone.
std::size_t ExpectReferencesResolve(const fs::path& site, const std::string& extension,
                                    const std::vector<std::string>& dangling) {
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
                    const std::string target = Read(file);
                    EXPECT_TRUE(target.find("NAME= \"" + anchor + "\"") != std::string::npos ||
                                target.find("name=\"" + anchor + "\"") != std::string::npos)
                        << reference;
                }
                ++resolved;
            }
        }
    }
    return resolved;
}

} // namespace sitetest
