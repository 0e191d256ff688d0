// Full-screen pages: which items have one, the page around the player in every template kind,
// and the preparation that writes it; the media tab's page.
#include <gtest/gtest.h>

#include "LxdTemplatePrefs.h"
#include "article_fixture.h"
#include "book_fixture.h"
#include "pages_probe.h"

namespace {

using namespace arttest;

// Runs items of a small test book through the full-screen and media tab code and compares the HTML
// with what the template's settings call for. The fixture stores the template and writes the book.
// Item then sets an article's state by hand, so CreateFullScreenHTML can be tried alone, while the
// preparation methods are tried on plain articles. A setting changed inside a test is followed by
// ReloadTemplate. The later tests also check the flags an article is left with, since one object
// can make several pages.
constexpr wchar_t kFrameStart[] = L"<HTML><HEAD></HEAD><BODY>";
constexpr wchar_t kFrameEnd[] = L"</BODY></HTML>";

// Gives the exact page CreateFullScreenHTML is expected to return. PrepareFullScreenData writes
// margin attributes into the BODY tag, so its page cannot be compared with this.
std::wstring Framed(const std::wstring& body) { return kFrameStart + body + kFrameEnd; }

// A Flash fragment kept inside a comment, as templates store it.
constexpr wchar_t kFlashFragment[] =
    L"<!--<OBJ W=**rochav** H=**gova** N=**shem**>**media**<IMG SRC=\"**shvil**play.gif\" ALT=\"Play\">**icon**-->";

class FullScreenTest : public PagesBookTest {
protected:
    void SetUp() override {
        PagesBookTest::SetUp();
        SetTemplate(L"FS Media HTML #10", kFlashFragment);
        SetTemplate(L"FS Media HTML #19", L"<CHIME **rochav**>");
        SetTemplate(L"Flash Obj Html", L"<EMBED NAME=**shem**>");
        // Formats 10 and 19 get this setting but format 4 does not, which is why the film first
        // shows its NP4 notice; a later test adds the setting for 4.
        SetTemplate(L"OverridePlayable #10", 1);
        SetTemplate(L"OverridePlayable #19", 1);
        SetTemplate(L"NotPlayableHTML #4", L"NP4", true);
        // In the second list the third value is the format code the tests pass to Item, such as 10
        // for the movie. No entry has id 99, which the tests use as a missing item.
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Movie", 4, 3}, {3, 1, L"Film", 5, 3}, {4, 1, L"Molecule", 6, 3},
                   {5, 1, L"Picture", 1, 3}, {6, 1, L"Nothing", 9, 3}, {7, 1, L"Page", 9, 2}},
                  {{2, "flash", 10, 3}, {3, "film", 4, 3}, {4, "pdb", 19, 3}, {5, GifBytes(10, 10), 1, 3},
                   {6, "", 0, 3}, {7, "<p>text", 8, 3}});
        ReloadTemplate();
    }
    std::unique_ptr<PagesArticle> Item(DWORD id, WORD format, bool toolbar) {
        auto item = std::make_unique<PagesArticle>(Book(), id);
        item->OpenPreferences();
        item->State().mediaFormat = format;
        item->State().fullScreen = true;
        item->State().fullScreenToolbar = toolbar;
        item->State().localMediaType = 4;
        return item;
    }
    // Hides the base method of the same name and gives flexible settings for format 10 alone, so
    // the film, format 4, gets no FSCapable setting from here.
    void UseFlexibleTemplate() {
        PagesBookTest::UseFlexibleTemplate({{L"SpecialFormat #10", 2}, {L"FSCapable #10", 1}, {L"UsesToolBar #10", 1}});
    }
};

// The buttons' folder and the type icon are the library's icons, referred to as files on screen;
// under a non-English interface the buttons' labels become the template's tool-tips.
TEST_F(FullScreenTest, AFlashMovieFillsTheWindowOrLeavesRoomForItsButtons) {
    std::wstring icons;
    library_->GetPath(icons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    const std::wstring buttons = L"file://" + icons + L"/ami/", typeIcon = L"file://" + icons + L"/4B";
    // The stored tip brings its own quotation marks, and the page must still show a single pair
    // around Abspielen.
    SetTemplate(L"Play TT", L"\"Abspielen\"", true);
    ReloadTemplate();
    std::wstring language = L"Deutsch";
    library_->SetLanguage(language);
    // With buttons, the comment marks around the fragment are gone, the height is 95% and every
    // placeholder is filled.
    const std::wstring withToolbar = L"<OBJ W=100% H=95% N=ObjID><EMBED NAME=ObjID><IMG SRC=\"" + buttons +
                                     L"play.gif\" ALT=\"Abspielen\">" + typeIcon;
    EXPECT_EQ(Framed(withToolbar), Item(2, 10, true)->CreateFullScreenHTML(L"/m/movie"));
    // Without buttons the fragment stays inside its comment marks at full height, and the shvil
    // and icon placeholders remain although the media one is replaced.
    const std::wstring without =
        L"<!--<OBJ W=100% H=100% N=ObjID><EMBED NAME=ObjID><IMG SRC=\"**shvil**play.gif\" ALT=\"Abspielen\">**icon**-->";
    EXPECT_EQ(Framed(without), Item(2, 10, false)->CreateFullScreenHTML(L"/m/movie"))
        << "no buttons, but the labels of the fragment are translated all the same";
    language = L"English";
    library_->SetLanguage(language);
    EXPECT_NE(std::wstring::npos, Item(2, 10, true)->CreateFullScreenHTML(L"/m/movie").find(L"ALT=\"Play\""));

    UseFlexibleTemplate();
    const std::wstring flexible =
        L"<OBJ W=100% H=95% N=ObjID>**media**<IMG SRC=\"" + buttons + L"play.gif\" ALT=\"Play\">" + typeIcon;
    EXPECT_EQ(Framed(flexible), Item(2, 10, true)->CreateFullScreenHTML(L"/m/movie"))
        << "the flexible rule leaves the Flash object alone";
    EXPECT_NE(std::wstring::npos, Item(2, 10, false)->CreateFullScreenHTML(L"/m/movie").find(L"H=100% "));
    SetTemplate(L"FSCapable #10", 0);
    ReloadTemplate();
    // The item still asks for the toolbar, but with FSCapable at 0 the fragment keeps its comment
    // marks and both size values come out empty.
    EXPECT_EQ(Framed(L"<!--<OBJ W= H= N=**shem**>**media**<IMG SRC=\"**shvil**play.gif\" ALT=\"Play\">**icon**-->"),
              Item(2, 10, true)->CreateFullScreenHTML(L"/m/movie"))
        << "no full-screen form: the fragment as stored, without sizes";
}

TEST_F(FullScreenTest, TheBodyIsTheFormatsFullScreenStringItsNoticeOrNothing) {
    SetTemplate(L"Gallery HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=300>");
    ReloadTemplate();
    const struct {
        const char* what;
        DWORD id;
        WORD format;
        std::wstring body;
    } cases[] = {
        {"a film without a player: the template's notice", 3, 4, L"NP4"},
        {"a molecule viewer has no full-screen form", 4, 19, L""},
        {"no media", 6, 0, L""},
        {"a format past the template's", 6, 500, L""},
        {"a picture without a full-screen fragment: its ordinary string, template sizes kept", 5, 1,
         L"<IMG SRC=\"file:///m/file\" WIDTH=300 >"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Framed(c.body), Item(c.id, c.format, true)->CreateFullScreenHTML(L"/m/file")) << c.what;

    SetTemplate(L"OverridePlayable #4", 1);
    ReloadTemplate();
    const std::wstring film = Item(3, 4, true)->CreateFullScreenHTML(L"/m/film");
    // The height is 100% even though the item asks for a toolbar; the 95% of the Flash page does
    // not apply to the built-in fragment.
    EXPECT_NE(std::wstring::npos, film.find(L"SRC=\"file:///m/film\" WIDTH=\"100%\" HEIGHT=\"100%\"")) << "the built-in fragment: " << film;
}

TEST_F(FullScreenTest, CapableFormatsAreTheTemplatesAndTheTablesStayOpen) {
    const struct {
        DWORD id;
        bool capable;
    } older[] = {{2, true}, {3, true}, {5, false}, {6, false}, {99, false}};
    for (const auto& c : older) {
        // The object is opened on an existing article and then pointed at the id under test, so
        // the missing id 99 takes the same route as the others.
        PagesArticle item(Book(), 1);
        item.UseID(c.id);
        EXPECT_EQ(c.capable, item.IsFullScreenCapable()) << "older template, item " << c.id;
    }
    PagesArticle movie(Book(), 2);
    ASSERT_TRUE(movie.IsFullScreenCapable());
    bool open = false;
    for (const auto& table : movie.State().tables) open = open || table != nullptr;
    EXPECT_TRUE(open) << "the format search's tables are left to CloseAllTables";
    movie.CloseAllTables();

    UseFlexibleTemplate();
    PagesArticle flexible(Book(), 2);
    EXPECT_TRUE(flexible.IsFullScreenCapable());
    PagesArticle film(Book(), 3);
    EXPECT_FALSE(film.IsFullScreenCapable()) << "a flexible template asks its own setting, not the fragment";
}

TEST_F(FullScreenTest, ThePreparationWritesThePageWithoutMarginsAndRestoresItsFlags) {
    PagesArticle movie(Book(), 2);
    std::wstring result;
    // Starts as true so that the false below proves the call wrote to it.
    bool prompted = true;
    ASSERT_TRUE(movie.PrepareFullScreenData(OutputFolder().wstring(), result, false, &prompted));
    EXPECT_FALSE(prompted);
    const fs::path page = OutputFolder() / "fs2X1.htm";
    EXPECT_EQ(L"file://" + page.wstring(), result);
    const std::string written = libtest::ReadAll(page);
    // A find result of 0 pins the text to the start of the file. The page has the form without
    // buttons, yet the toolbar flag must read true afterwards.
    EXPECT_EQ(0u, written.find("<HTML><HEAD></HEAD><BODY LEFTMARGIN=0 TOPMARGIN=0><!--<OBJ W=100% H=100% ")) << written;
    EXPECT_FALSE(movie.State().fullScreen);
    EXPECT_TRUE(movie.State().fullScreenToolbar);
    EXPECT_FALSE(movie.State().highlight);

    PagesArticle missing(Book(), 1);
    missing.UseID(99);
    result.clear();
    // Even when the item cannot be found, both flags must end up as they do after a success. The
    // prompt pointer is null here.
    EXPECT_FALSE(missing.PrepareFullScreenData(OutputFolder().wstring(), result, false, nullptr));
    EXPECT_FALSE(missing.State().fullScreen);
    EXPECT_TRUE(missing.State().fullScreenToolbar);
}

// The media tab's page is finished like any page, but without the article's heading; the flag
// that keeps the heading out holds only while the tab's page is made.
TEST_F(FullScreenTest, TheMediaTabGivesTheItemsPageAndForgetsItWasTheMediaTab) {
    SetTemplate(L"AMI html - 1 media", L"<P>**media**");
    SetTemplate(L"Gallery HTML #1", L"<IMG SRC=\"**Kovetz**\">");
    ReloadTemplate();
    PagesArticle picture(Book(), 5);
    std::wstring folder = OutputFolder().wstring(), fileName, other = L"untouched";
    bool reused = true;
    const std::wstring page = picture.PrepareMediaTabData(folder, fileName, other, reused, false);
    EXPECT_EQ(0u, page.find(L"<HTML>")) << page;
    EXPECT_NE(std::wstring::npos, page.find(L"<P><IMG SRC=\"file://" + folder + L"/")) << page;
    EXPECT_NE(L"", fileName);
    EXPECT_FALSE(reused);
    EXPECT_EQ(L"untouched", other);
    EXPECT_FALSE(picture.MediaTab());

    PagesArticle article(Book(), 7);
    fileName.clear();
    const std::wstring tab = article.PrepareMediaTabData(folder, fileName, other, reused, false);
    EXPECT_NE(std::wstring::npos, tab.find(L"<p>text")) << tab;
    EXPECT_EQ(std::wstring::npos, tab.find(L"<H1")) << tab;
    // The check below searches ordinary for markup, so the mode includes DM_OUTPUT_TO_WSTRING to
    // get the page itself back as text.
    article.SetDisplayMode(DM_DISPLAY | DM_OUTPUT_TO_WSTRING);
    std::wstring ordinary, extra;
    // Uses the same object as the tab call: a media tab flag left set would keep the heading out
    // of this page.
    ASSERT_TRUE(article.PrepareData(folder, ordinary, extra, false, nullptr));
    EXPECT_NE(std::wstring::npos, ordinary.find(L"<H1")) << "the same article's own page has its heading: " << ordinary;

    PagesArticle missing(Book(), 1);
    missing.UseID(99);
    EXPECT_EQ(L"", missing.PrepareMediaTabData(folder, fileName, other, reused, false));
    EXPECT_FALSE(missing.MediaTab()) << "a failed preparation leaves later pages ordinary";
}

} // namespace
