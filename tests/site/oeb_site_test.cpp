// A web site from an OEB package, the way the publishing tool makes one: the sample package
// compiled by the book compiler's stages, prepared by the web-site compiler for the sample
// site's settings on a scratch data root, and written by the site writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../compiler/compiled_sample.h"
#include "LxdBookDO.h"
#include "LxdHTML.h"
#include "LxdOnlineBookCompiler.h"
#include "library_fixture.h"
#include "lxu/process.h"
#include "site_book_fixture.h"
#include "site_writer.h"

namespace sitetest {
namespace {

class OebSite : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        extension_ = LxdHTML::GetHTMLExtension();
        fs::create_directories(Book());
        lxdtest::CompileOebSample(Root(), DataRoot(), Book());
        CloseAllTablesFromPath(Root().wstring());
        const fs::path sample = fs::path(LXD_SOURCE_DIR) / "examples" / "data" / "site";
        fs::create_directories(Site());
        for (const char* name : {"OnlineBook.ini", "OnlineAttributes.txt", "intro.htm"})
            fs::copy_file(sample / name, Site() / name);
        libtest::MakePrefsTable(Root() / "scratch" / "Data" / "preferences");
    }
    void TearDown() override {
        LxdHTML::SetHTMLExtension(extension_);
        LibraryTest::TearDown();
    }
    fs::path Book() const { return Root() / "book"; }
    fs::path Site() const { return Root() / "site"; }

    // The site prepared by the web-site compiler and written; the writer's counts.
    site::SiteCounts Publish() {
        LxdOnlineBookCompiler online;
        online.Init(Book().wstring(), Site().wstring(), LXD_DB_CODEBASE);
        std::wstring scratch = (Root() / "scratch").wstring();
        EXPECT_TRUE(online.ReadSettingsFromIniFile());
        EXPECT_TRUE(online.CreateBook(scratch));
        site::SiteCounts counts;
        if (!online.GetBookDO() || !online.GetBookDO()->GetBook()) return counts;
        const site::SiteSettings settings{online.GetDisplayMode(), online.GetFileExtesion(), online.MediaPagesDir(),
                                          online.FilePerArticle()};
        std::string why;
        EXPECT_TRUE(site::WriteSite(*online.GetBookDO()->GetBook(), settings, Site(), &why, &counts)) << why;
        return counts;
    }

    std::wstring extension_;
};

// Each article of the outline has its page (B on the page of A, at its anchor), the picture its
// media page, the index lists them in outline order, and every link of every page, the link to
// a named place of the second document included, leads to a file of the site and an anchor on it.
TEST_F(OebSite, EveryArticleHasItsPageAndEveryLinkResolves) {
    const site::SiteCounts counts = Publish();
    EXPECT_EQ(5u, counts.pages);
    EXPECT_EQ(0u, counts.failed + counts.refused);
    const std::string index = Read(Site() / "index.html");
    EXPECT_EQ((std::vector<std::string>{"articles/1a/1.html", "articles/2a/2.html", "media/4a/4.html",
                                        "articles/2a/2.html#6", "articles/7a/7.html", "articles/3a/3.html"}),
              AttributeValues(index, "href"));
    const std::string c = Read(Site() / "articles" / "7a" / "7.html");
    EXPECT_EQ((std::vector<std::string>{"../../articles/3a/3.html", "../../articles/3a/3.html#3;target=s1"}),
              AttributeValues(c, "href"));
    EXPECT_GE(ExpectReferencesResolve(Site(), ".html"), 9u);
}

} // namespace
} // namespace sitetest
