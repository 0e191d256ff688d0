#include "site_book_fixture.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "../compiler/compiled_sample.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "LxdTemplatePrefs.h"
#include "lxu/process.h"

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

} // namespace sitetest
