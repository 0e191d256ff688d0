// The article's page files over a real book: the page names, the reuse of a page already on
// screen with its counter, the web-site folder rule, on-line paths, the no-connection page, the
// disk that holds the book and the request sent to the publisher's server.
#include <gtest/gtest.h>

#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdHTML.h"
#include "LxdLQMediaDO.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "article_fixture.h"
#include "lxu/files.h"
#include "lxu/registry.h"

#include <fstream>

namespace {

using arttest::ArticleBookTest;
using arttest::TreeRow;
using arttest::ViewRow;

// The article with the operations the page road uses from inside exposed, and the output folder
// that PrepareData would set.
class PageArticle : public LxdLQMediaDO {
public:
    // Articles made here belong to a book; the constructor below takes just a link and leaves the
    // article without one, which the folder tests rely on.
    PageArticle(LxdBook& book, DWORD id) : LxdLQMediaDO(book, LxdLocalMOID(id)) {}
    explicit PageArticle(const std::wstring& link) : LxdLQMediaDO(link) {}
    using LxdLQMediaDO::CalculateFileName;
    using LxdLQMediaDO::CreateCgiCall;
    using LxdLQMediaDO::ExtractFileCountFromPrevFileName;
    using LxdLQMediaDO::GetNoConnectionNotification;
    using LxdLQMediaDO::GetPath;
    using LxdLQMediaDO::TranslateFileName;
    void SetOutput(const std::wstring& folder) { m_lq.outputFolder = folder; }
    // Forgets the counter, so that one seen after the next name calculation must have come from
    // that calculation.
    void ClearCounter() { m_lq.fileCount.clear(); }
    void SetFullScreen(bool on) { m_lq.fullScreen = on; }
    void SetFormat(WORD format) { m_lq.mediaFormat = format; }
    void SetEmbedding(bool on) { m_lq.embedding = on; }
    // The page name as the fetch asks for it.
    std::wstring PageName(bool& reused) {
        // No viewdata table is passed, which is enough where just the name matters; the
        // full-screen test opens the table and calls CalculateFileName itself. A failed call is
        // recorded as a test failure, but the name is still returned.
        std::wstring idText = std::to_wstring(GetIDasDWORD()), html, name, media;
        EXPECT_TRUE(CalculateFileName(idText, nullptr, LXD_LOC_TABLE, reused, html, name, media));
        return name;
    }
};

// The tests look at the names of these pages, so the content is a bare minimum. The temporary
// stream closes the file before the next statement runs.
void Touch(const std::wstring& path) { std::ofstream(arttest::fs::path(path)) << "<HTML></HTML>"; }

class PageFiles : public ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        // A tree row is id, parent and name; a viewdata row is id, content and format, where 8 is
        // the HTML format. Both articles have data here, and tests that need pictures write the
        // book again.
        WriteBook({{1, 0, L"Atlas"}, {7, 1, L"Rivers"}}, {{1, "<P>a</P>", 8}, {7, "<P>b</P>", 8}});
        // The trailing slash lets the tests build the expected names by plain concatenation.
        out_ = OutputFolder().wstring() + L"/";
    }
    std::wstring out_;
};

// The fixture's library runs without file counters, so a first page on screen here has none; the
// counter of a page found again comes from its name.
TEST_F(PageFiles, ASecondShowingOnScreenReusesThePageAndItsCounter) {
    PageArticle article(Book(), 7);
    article.SetOutput(out_);
    article.SetDisplayMode(DM_DISPLAY);
    // Preset to the opposite of the expected value, so the check below proves that the call wrote
    // it.
    bool reused = true;
    EXPECT_EQ(out_ + L"7X1.htm", article.PageName(reused));
    EXPECT_FALSE(reused);

    // The one file that may be reused: article id, ISBN, then a counter between underscores and
    // the extension. The three after it each differ from that pattern in one place, so a looser
    // match would pick a wrong page.
    Touch(out_ + L"7X1_5_.htm");
    Touch(out_ + L"17X1_6_.htm"); // another article's page
    Touch(out_ + L"7X12_1_.htm"); // the same article number in a book of ISBN "X12"
    Touch(out_ + L"7X1.html");    // not a page
    for (int showing = 0; showing < 2; ++showing) {
        // With the field empty, _5_ can only be read back from the file name. The second pass
        // shows that finding the page changes neither its name nor its counter.
        article.ClearCounter(); // as every preparation begins
        EXPECT_EQ(out_ + L"7X1_5_.htm", article.PageName(reused));
        EXPECT_TRUE(reused);
        EXPECT_EQ(L"_5_", article.GetState().fileCount);
    }
}

// needs DumpMediaFile, CreateFullScreenHTML
TEST_F(PageFiles, AFullScreenPageFoundAgainHasItsMediaPlacedAndItsHtmlMadeAnew) {
    WriteBook({{1, 0, L"Atlas"}, {7, 1, L"Rivers"}, {9, 1, L"Map", 1, 3}},
              {{7, "<P>b</P>", 8}, {9, arttest::GifBytes(200, 150), 1, 3}});
    Touch(out_ + L"fs9X1_2_.htm");
    Touch(out_ + L"fs7X1_3_.htm");
    LxdTableCodebase viewdata;
    ASSERT_EQ(0, viewdata.InitFile(ViewdataPath().wstring(), false, false, false, true));
    for (DWORD id : {9u, 7u}) {
        // The item's record must be the current one in the table before the table is handed to
        // CalculateFileName.
        ASSERT_EQ(0, viewdata.Find(static_cast<std::uint32_t>(id), "ID", true));
        PageArticle item(Book(), id);
        item.SetOutput(out_);
        item.SetDisplayMode(DM_DISPLAY);
        item.SetFullScreen(true);
        // Same formats as in the viewdata rows above: 1 for the picture, 8 for the article.
        item.SetFormat(id == 9 ? 1 : 8);
        bool reused = false;
        std::wstring idText = std::to_wstring(id), html, name, media;
        ASSERT_TRUE(item.CalculateFileName(idText, &viewdata, LXD_LOC_TABLE, reused, html, name, media)) << id;
        EXPECT_TRUE(reused) << id;
        EXPECT_EQ(out_ + L"fs" + idText + L"X1" + (id == 9 ? L"_2_" : L"_3_") + L".htm", name);
        // The flag is reused for both, but html comes back filled for the picture 9 and empty for
        // the article 7, whose existing page is kept as it is.
        EXPECT_EQ(id == 9, !html.empty()) << "only a media item's full-screen page is made again";
    }
}

TEST_F(PageFiles, RewritingTakesTheCounterOfThePreviousPageName) {
    PageArticle article(Book(), 7);
    article.SetOutput(out_);
    // A page that an ordinary showing would reuse. In rewrite mode it is passed over: the name
    // takes _p12_ from the previous name, and reused stays false so that the page is written anew.
    Touch(out_ + L"7X1_3_.htm");
    std::wstring previous = out_ + L"7X1_p12_.htm";
    article.SetPrevFileName(previous);
    article.SetDisplayMode(DM_DISPLAY | DM_REWRITE_HTML);
    bool reused = true;
    EXPECT_EQ(out_ + L"7X1_p12_.htm", article.PageName(reused));
    EXPECT_FALSE(reused);
}

TEST_F(PageFiles, PageNamesByModeAndKind) {
    struct Case {
        const char* what;
        DWORD mode;
        bool fullScreen;
        bool related;
        // The kind of page sets a prefix before the id, fs for full screen and ra for related
        // articles. The reading page has a fixed name without id or ISBN, so a later one takes the
        // place of the one before.
        std::wstring name; // after the output folder
    } cases[] = {
        {"off screen: no counter", DM_PRINT_ARTICLE_HTML, false, false, L"7X1.htm"},
        {"export", DM_EXPORT_ARTICLE_HTML, false, false, L"7X1.htm"},
        {"full-screen page", DM_EXPORT_ARTICLE_HTML, true, false, L"fs7X1.htm"},
        {"related-articles page", DM_EXPORT_ARTICLE_HTML, false, true, L"ra7X1.htm"},
        {"the reading page", DM_READ_ARTICLE, false, false, L"speech.htm"},
    };
    for (const Case& c : cases) {
        PageArticle article(Book(), 7);
        article.SetOutput(out_);
        article.SetDisplayMode(c.mode);
        article.SetFullScreen(c.fullScreen);
        article.SetUseRelatedArticlesHyperlink(c.related);
        // Starts as true to show that these modes clear it.
        bool reused = true;
        EXPECT_EQ(out_ + c.name, article.PageName(reused)) << c.what;
        EXPECT_FALSE(reused) << c.what;
        EXPECT_EQ(L"", article.GetState().fileCount) << c.what;
    }
}

// needs GetMediaFormat (the viewdata formats are written as the item's)
TEST_F(PageFiles, OnlyAnHtmlItemsFileNameCarriesThePageExtension) {
    WriteBook({{1, 0, L"Atlas"}, {7, 1, L"Rivers"}, {8, 1, L"Map", 1, 3}}, {{7, "<P>b</P>", 8}, {8, "GIF", 10}});
    PageArticle html(Book(), 7), picture(Book(), 8);
    // The format is set by hand because no preparation runs here, and the extension depends on it:
    // 8 gives 7X1.htm, 10 gives the bare 8X1.
    html.SetFormat(8);
    picture.SetFormat(10);
    EXPECT_EQ(L"7X1.htm", html.GetFileName());
    EXPECT_EQ(L"8X1", picture.GetFileName());
}

TEST_F(PageFiles, TheCounterOfAPreviousNameLiesBetweenItsLastTwoUnderscores) {
    // The counter includes both underscores, and two of them side by side count as one with
    // nothing between. The search must stop at the folder: /my_data/out/7X1_.htm has a single
    // underscore in its file name, and pairing it with the one in my_data would give a piece of
    // path as the counter.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"/out/7X1_p12_.htm", L"_p12_"}, {L"/o_ut/7X1_3_.htm", L"_3_"}, {L"/out/7X1_.htm", L""},
        {L"/out/7X1.htm", L""},           {L"", L""},                   {L"__", L"__"},
        {L"/my_data/out_put/7X1.htm", L""}, // the folders' underscores are no counter
        {L"/my_data/out/7X1_.htm", L""},
    };
    for (const auto& [previous, counter] : cases) {
        PageArticle article(Book(), 7);
        std::wstring name = previous;
        article.SetPrevFileName(name);
        EXPECT_EQ(counter, article.ExtractFileCountFromPrevFileName()) << std::string(previous.begin(), previous.end());
    }
}

TEST_F(PageFiles, WebSiteFoldersSplitEachSixDigitGroupAtFiveHundred) {
    // The first six digits name the group and the rest, read as a number, picks the half: 789 and
    // 500 give b, 499 gives a. So 1234569 has the rest 9 and lands in a. With six digits or fewer
    // there is no rest, and the half is a.
    const std::pair<const wchar_t*, std::wstring> cases[] = {
        {L"lq:123456789", L"123456b"}, {L"lq:123456500", L"123456b"}, {L"lq:123456499", L"123456a"},
        {L"lq:1234567", L"123456a"},   {L"lq:1234569", L"123456a"},   {L"lq:123456", L"123456a"},
        {L"lq:12345", L"12345a"},
    };
    for (const auto& [link, folder] : cases) {
        // The braces matter: with round brackets the line would declare a function that takes a
        // parameter named link.
        LxdLQMediaDO article{std::wstring(link)};
        std::wstring name;
        article.GetDirectoryNameByID(name);
        EXPECT_EQ(folder, name) << std::string(link, link + wcslen(link));
    }
}

TEST_F(PageFiles, OnLinePathsClimbOutOfTheArticlesFolder) {
    PageArticle article(Book(), 7);
    article.SetOutput(out_);
    std::wstring path = out_ + L"images/9.gif";
    // One file per article puts the page a folder deeper, so the path climbs two steps and not
    // one.
    article.SetDisplayMode(DM_ONLINE_COMPILE | DM_CREATE_FILE_PER_ARTICLE);
    article.GetRelativePath(path);
    EXPECT_EQ(L"../../images/9.gif", path);
    // GetRelativePath changes its argument in place, so the full path is set again before the next
    // mode.
    path = out_ + L"images/9.gif";
    article.SetDisplayMode(DM_ONLINE_COMPILE);
    article.GetRelativePath(path);
    EXPECT_EQ(L"../images/9.gif", path);
    path = L"/elsewhere/9.gif";
    article.GetRelativePath(path);
    EXPECT_EQ(L"/elsewhere/9.gif", path) << "a path outside the output folder is left alone";
}

TEST_F(PageFiles, BookFoldersEndInASeparatorAndOnLineNamesStayAsTheyAre) {
    PageArticle article(Book(), 7);
    EXPECT_EQ(BookDir().wstring() + L"/", article.GetPath(false, LXD_DRIVE_HARD_DISK));

    const std::wstring file = out_ + L"9.gif";
    std::wstring translated;
    article.SetDisplayMode(DM_ONLINE_COMPILE);
    article.TranslateFileName(translated, file, true);
    EXPECT_EQ(file, translated) << "on-line names are site paths, not links to files";
    article.SetDisplayMode(DM_DISPLAY);
    article.TranslateFileName(translated, file, true);
    EXPECT_EQ(L"file://" + file, translated);
    article.SetDisplayMode(DM_PRINT_ARTICLE_HTML);
    article.TranslateFileName(translated, file, true);
    EXPECT_EQ(file, translated);

    PageArticle bookless{std::wstring(L"lq:7")};
    EXPECT_EQ(L"", bookless.GetPath(false, LXD_DRIVE_HARD_DISK)) << "no book: no folder, not the root";
}

TEST_F(PageFiles, ServerPathsTakeTheBooksPrefixAndForwardSlashes) {
    // The prefix is stored before the book is opened and its attributes are loaded, so that both
    // see it.
    SetAttr(BookDir(), L"asp prefix", L"/site/x1/");
    book_ = Open(1);
    Book().LoadAttributesFromDir(BookDir().wstring());
    PageArticle article(Book(), 7);
    article.SetOutput(out_);
    // The output folder at the front is exchanged for the prefix and the backslashes are turned,
    // which makes /site/x1/media/GIF/9.gif. The call both returns the new path and writes it into
    // its argument.
    std::wstring path = out_ + L"media\\GIF\\9.gif";
    EXPECT_EQ(L"/site/x1/media/GIF/9.gif", article.GetAspPath(path));
    EXPECT_EQ(L"/site/x1/media/GIF/9.gif", path);
}

TEST_F(PageFiles, AnIsbnWithSeparatorsNamesPagesInsideTheOutputFolder) {
    // The folder X2 and the ISBN ../X differ on purpose. Put into a name unchanged, the ISBN would
    // give 7../X.htm, whose slash starts another folder.
    AddBook({2, L"X2", L"../X", L"Classic"});
    arttest::WriteTree(BookFolder(L"X2") / "tree", {{1, 0, L"Top"}, {7, 1, L"Deep"}});
    auto book = Open(2);
    PageArticle article(*book, 7);
    article.SetOutput(out_);
    for (DWORD mode : {DM_PRINT_ARTICLE_HTML, DM_DISPLAY}) {
        article.SetDisplayMode(mode);
        bool reused = false;
        const std::wstring name = article.PageName(reused);
        // Comparing the parent folder shows that nothing in the ISBN acts as a separator any more.
        EXPECT_EQ(OutputFolder(), arttest::fs::path(name).parent_path()) << std::string(name.begin(), name.end());
        EXPECT_NE(std::wstring::npos, name.find(L"7.._X")) << "the ISBN made safe, as the media names are";
        Touch(name);
    }
    std::wstring found, folder = out_;
    EXPECT_TRUE(article.DoesFileExist(folder, found, nullptr)) << "the page is found under the same name";
    // The name found comes without its folder, hence position 0. Lookup and page naming must
    // change the ISBN in the same way, or a written page would not be found again.
    EXPECT_EQ(0u, found.find(L"7.._X"));
    EXPECT_EQ(L"7.._X.htm", article.GetFileName().substr(0, 5) + L".htm");
}

TEST_F(PageFiles, TheNoConnectionPageIsWrittenWithTheAddressUnderANewCounter) {
    SetTemplate(L"Not Connected HTML", L"<P>Cannot reach **aidee**</P>");
    // The template was changed after the book was opened, so the preferences have to be read
    // again.
    ASSERT_TRUE(Book().GetTemplatePrefs()->ReloadDefaultSettings());
    PageArticle article(Book(), 7);
    article.SetOutput(out_);
    std::wstring html, file, address = L"lq:7";
    ASSERT_TRUE(article.GetNoConnectionNotification(html, file, address));
    EXPECT_EQ(L"<P>Cannot reach lq:7</P>", html);
    // The counter is taken from the article's state after the call, since it is chosen during it.
    // The file must hold the same text that is returned in html.
    EXPECT_EQ(out_ + L"NoConnection" + article.GetState().fileCount + L".htm", file);
    EXPECT_EQ("<P>Cannot reach lq:7</P>", libtest::ReadAll(arttest::fs::path(file)));
}

// The values put into the server's URL template are URL-encoded; ordinary ones are unchanged.
TEST_F(PageFiles, TheServerRequestCarriesItsValuesEncoded) {
    const std::wstring base = L"http://media.example/get?b=**isbn**&m=**bookmediaaidee**&e=**kenOlo**&f=**Sug**";
    SetAttr(BookDir(), L"URL Base", base);
    AddBook({2, L"X2", L"0 12&x=1#", L"Classic"});
    SetAttr(BookFolder(L"X2"), L"URL Base", base);
    // The second book needs its own tree with article 7 in it before it is opened.
    arttest::WriteTree(BookFolder(L"X2") / "tree", {{1, 0, L"Top"}, {7, 1, L"Deep"}});
    book_ = Open(1);
    auto odd = Open(2);

    PageArticle plain(Book(), 7);
    plain.SetFormat(10);
    std::wstring idText = L"99", url;
    plain.CreateCgiCall(false, idText, url);
    // Without embedding the article's own id 7 and its format 10 go into the request, and the 99
    // passed in is not used.
    EXPECT_EQ(L"http://media.example/get?b=X1&m=7&e=false&f=10", url);
    plain.SetEmbedding(true);
    plain.CreateCgiCall(true, idText, url);
    EXPECT_EQ(L"http://media.example/get?b=X1&m=99&e=true&f=0", url) << "the embedded item's id, the second format";

    PageArticle article(*odd, 7);
    std::wstring injected = L"5&f=../x";
    article.SetEmbedding(true);
    // In the id, & becomes %26, = becomes %3D and / becomes %2F, so the whole text stays the value
    // of m and cannot begin a parameter of its own. The ISBN is treated the same way: its space
    // turns into %20 and its # into %23.
    article.CreateCgiCall(false, injected, url);
    EXPECT_EQ(L"http://media.example/get?b=0%2012%26x%3D1%23&m=5%26f%3D..%2Fx&e=true&f=0", url);
}

class DiskOfTheBook : public ArticleBookTest {
protected:
    // The library's disk-swap table, as the installer writes it.
    void MakeSwapTable(const std::vector<std::pair<std::wstring, std::wstring>>& books) {
        // The table is owned here and closed on leaving. A failed ASSERT returns from this helper
        // alone, so the calling test would go on without a complete table.
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        for (auto [name, type, length] : {std::tuple{"NAME", 'M', 10u}, {"ISBN", 'C', 30u}, {"DISKNAME", 'M', 10u},
                                          {"DOTYPE", 'C', 1u}, {"NAMESORT", 'C', 200u}})
            ASSERT_EQ(0, table->AddField(name, type, length, 0));
        ASSERT_EQ(0, table->AddIndex("ISBN", "ISBN", nullptr, true, false, false));
        ASSERT_EQ(0, table->InitFile((DataFolder() / "swap").wstring(), true, false, false, true));
        for (const auto& [isbn, disk] : books) {
            ASSERT_EQ(0, table->StartAppend());
            // Blanks the new record first, so fields not set below, such as NAMESORT, hold no
            // leftovers.
            table->Blank();
            table->SetField("NAME", std::wstring(L"Title"));
            table->SetField("ISBN", isbn);
            table->SetField("DISKNAME", disk);
            table->SetField("DOTYPE", static_cast<unsigned char>(LXD_DO_SWAP));
            ASSERT_EQ(0, table->Append());
        }
        table->FlushFile();
    }
};

TEST_F(DiskOfTheBook, TheSwapTableNamesTheDiskElseTheBooksName) {
    WriteBook({{1, 0, L"Atlas"}, {7, 1, L"Rivers"}}, {{7, "<P>b</P>", 8}});
    PageArticle article(Book(), 7);
    EXPECT_EQ(L"Book 1", article.GetDiskName()) << "no swap table";
    // The look-up goes by ISBN, so a row for Y2 does not help the book X1. The same article object
    // gives another answer once X1 is listed, which shows that the disk name is not remembered
    // between calls.
    MakeSwapTable({{L"Y2", L"Disk 2"}});
    EXPECT_EQ(L"Book 1", article.GetDiskName()) << "the book is not listed";
    MakeSwapTable({{L"Y2", L"Disk 2"}, {L"X1", L"Disk 1"}});
    EXPECT_EQ(L"Disk 1", article.GetDiskName());
}

// needs FindInBookMedia
TEST_F(DiskOfTheBook, DataIsAccessibleUnlessTheBookIsListedOnAMissingDisk) {
    // Article 8 is in the tree but has no viewdata row, so its data is not in the book. Article 7
    // has one and stays accessible whatever the swap table says.
    WriteBook({{1, 0, L"Atlas"}, {7, 1, L"Rivers"}, {8, 1, L"Elsewhere"}}, {{7, "<P>b</P>", 8}});
    PageArticle here(Book(), 7), away(Book(), 8);
    EXPECT_EQ(LXD_DATA_ACCESSIBLE, here.IsDataAccessible());
    EXPECT_EQ(LXD_DATA_ACCESSIBLE, away.IsDataAccessible()) << "a book on no disk: nothing to ask for";
    MakeSwapTable({{L"X1", L"Disk 1"}});
    EXPECT_EQ(LXD_DATA_ACCESSIBLE, here.IsDataAccessible());
    EXPECT_EQ(1, away.IsDataAccessible()) << "the disk's copy of the book cannot be found";
    Book().SetIsAvailable(false);
    // An unavailable book is reported before the disk is considered: X1 is still listed on Disk 1,
    // yet the answer changes and the disk name comes back empty.
    EXPECT_EQ(LXD_DATA_BOOK_UNAVAILABLE, away.IsDataAccessible());
    EXPECT_EQ(L"", away.GetDiskName());
}

} // namespace
