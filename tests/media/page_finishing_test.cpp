// Finishing an article's page over a real book and template: the frame and its markers, the
// heading, the copyright block, the publishing tool's form, tool-tips and the web-site copies.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "article_fixture.h"
#include "paragraph_access.h"

namespace {

using arttest::TextArticle;
using arttest::TreeRow;
namespace fs = std::filesystem;
constexpr auto npos = std::wstring::npos;
// Item type that the Ami test writes into the tree row; SetUp writes 2, the type the other tests
// run with.
constexpr BYTE kAmi = 3;

// With a start position of 0, rfind can match at the front alone, so this tests the prefix without
// searching the rest of the text.
bool StartsWith(const std::wstring& text, const std::wstring& start) { return text.rfind(start, 0) == 0; }
// The size test has to come first: with an ending longer than the text, the unsigned subtraction
// would wrap to a huge position and compare would throw.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
bool Has(const std::wstring& text, const std::wstring& part) { return text.find(part) != npos; }

// SetUp leaves a book holding the one article 7 and no template, so template_ stays null until
// Reopen. A test that needs attributes or template values sets them first, then calls Reopen, and
// then takes articles from Article or Finished; values set after Reopen come too late for that
// opening.
class PageFinishingTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        Write(2);
    }
    void Write(BYTE moType) {
        TreeRow row{7, 0, L"Seven"};
        row.moType = moType;
        WriteBook({row}, {{7, "<P>text"}});
    }
    // The book's attributes are read when it opens; the template's when its preferences are
    // made (the library keeps the ones it made first, so the articles get fresh ones).
    void Reopen() {
        book_ = Open(1);
        // The assignment destroys the earlier preferences. Articles hold a plain pointer to them,
        // so an article made before a Reopen must not be used after it.
        template_ = std::make_unique<LxdTemplatePrefs>();
        template_->Init(library_.get(), L"Classic", nullptr, false);
    }
    TextArticle Article(DWORD mode) {
        TextArticle article(Book(), LxdLocalMOID(7));
        article.SetDisplayMode(mode);
        // The fixture keeps ownership; the article borrows the pointer and must not outlive
        // template_. Without a Reopen the article keeps whatever preferences it started with.
        if (template_) article.State().templatePrefs = template_.get();
        return article;
    }
    void TearDown() override {
        // The preferences were initialised with the library's pointer, so they go before the base
        // class takes its own things down.
        template_.reset();
        ArticleBookTest::TearDown();
    }
    std::unique_ptr<LxdTemplatePrefs> template_;
    // A book with a copyright page and a template with the copyright link.
    void WithCopyright() {
        // If this fails, gtest returns from this helper alone and the calling test runs on. The
        // page number 12 is what later fills **aidee** in the template's link, giving lq:12.
        ASSERT_TRUE(Attributes(BookDir())->SetDWORD(L"Copyrights Page #", 12));
        // The leading blank is part of the value: it is what separates the publisher from the year
        // in "Publisher</a> 2026".
        SetAttr(BookDir(), L"Copyright HLink Txt", L" 2026");
        SetTemplate(L"Copyright Hyperlink", L"<a href=\"lq:**aidee**\">&#169; Publisher</a>");
        Reopen();
    }
    // The text is taken by value because EditFinalContent edits its argument in place; a caller
    // can therefore pass the same text again for the next mode.
    std::wstring Finished(DWORD mode, std::wstring html = L"<P>text") {
        TextArticle article = Article(mode);
        article.EditFinalContent(html);
        return html;
    }
};

// needs CreateHeadingTag
TEST_F(PageFinishingTest, BodyOnlyPagesHaveNoFrame) {
    SetAttr(BookDir(), L"After <BODY>", L"<DIV id=after>");
    SetAttr(BookDir(), L"Java", L"var a = 1;");
    // The marker has an opening quote but no closing one, and both are expected to go together:
    // play('**goof**) becomes play().
    SetTemplate(L"OnLoad Function", L"function go() { play('**goof**); }");
    Reopen();

    const std::wstring body = Finished(DM_DISPLAY | DM_HTML_BODY_ONLY);
    // Body-only output still takes the book's after-body text. It comes first, followed by a line
    // break and then the heading.
    EXPECT_TRUE(StartsWith(body, L"<DIV id=after>\r\n<H1")) << body;
    EXPECT_TRUE(Has(body, L"><P>text"));
    EXPECT_FALSE(Has(body, L"<HTML>"));
    EXPECT_FALSE(Has(body, L"</BODY></HTML>"));

    const std::wstring page = Finished(DM_DISPLAY);
    EXPECT_TRUE(StartsWith(page, L"<HTML><HEAD>")) << page;
    EXPECT_TRUE(EndsWith(page, L"</BODY></HTML>"));
    EXPECT_TRUE(Has(page, L"var a = 1;\r\nfunction go() { play(); }\r\n</HEAD>"))
        << "the book's script and the on-load function in place of the script marker: " << page;
    EXPECT_FALSE(Has(page, L"<!**tasrit**>"));
    EXPECT_FALSE(Has(page, L"<!**AchreiGuf**>"));
    EXPECT_FALSE(Has(page, L"<!**HosafaElyona**>"));
}

// needs CreateHeadingTag
TEST_F(PageFinishingTest, AdditionsAreMarkedAroundTheHeadingAndTheEnd) {
    const std::wstring page = Finished(DM_DISPLAY | DM_MARK_ADDITIONS);
    const auto heading = page.find(L"<H1");
    ASSERT_NE(npos, heading) << page;
    // Both sides are the position of a '>'. The left one begins the string that holds the closing
    // marker, the right one ends the <H1 tag, so equality proves that the marker follows the tag
    // directly. A missing marker gives npos on the left and fails.
    EXPECT_EQ(page.find(L"><!**SOF_HOSAFA**><P>text"), page.find(L'>', heading)) << page;
    // Here the opening marker stands right after the article's text and no closing one follows it
    // before the frame's end.
    EXPECT_TRUE(EndsWith(page, L"<P>text<!**HOSAFA**></BODY></HTML>")) << page;
}

TEST_F(PageFinishingTest, WordProcessorPagesTurnHighlightsIntoMarksWhenTheReaderPrintsThem) {
    LxdUserPreferences* prefs = library_->GetUserPrefs();
    ASSERT_NE(nullptr, prefs);
    const std::wstring text =
        L"<P><SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:#FFFF00\"><HIGH>w</HIGH></SPAN>";
    // The colour comes from the span's STYLE, and the marks take the place of both the SPAN and
    // the HIGH tags.
    const std::wstring marks = L"**START HIGH COLOR=#FFFF00**w**END HIGH**";
    // Marks need both conditions at once: the DOC print mode and the preference. The second and
    // third cases each drop one of them.
    struct Case {
        DWORD mode;
        bool printing, marked;
    } cases[] = {
        {DM_PRINT_ARTICLE_DOC, true, true},
        {DM_PRINT_ARTICLE_DOC, false, false},
        {DM_PRINT_ARTICLE_HTML, true, false},
    };
    for (const Case& c : cases) {
        // The preference lives in the library's shared object, so each case sets it anew and does
        // not inherit the previous case's value.
        prefs->SetIsPrintingHighlights(c.printing);
        EXPECT_EQ(c.marked, Has(Finished(c.mode, text), marks)) << std::hex << c.mode << " " << c.printing;
    }
}

TEST_F(PageFinishingTest, AnArticleWithoutABookStillGetsItsFrame) {
    TextArticle article;
    article.SetDisplayMode(DM_DISPLAY);
    // These placeholders normally take their values from the book. The test checks that the frame
    // is made with them present, not what becomes of them.
    std::wstring html = L"<P>text **KovetzChizoni** **gif2** **ExtraGif#1**";
    article.EditFinalContent(html);
    EXPECT_TRUE(StartsWith(html, L"<HTML><HEAD>")) << html;
    EXPECT_TRUE(EndsWith(html, L"</BODY></HTML>"));
    std::wstring copyright = L"x";
    article.AddCopyright(copyright, false);
    EXPECT_EQ(L"x", copyright) << "no book, no copyright page";
}

TEST_F(PageFinishingTest, OnlinePagesKeepTheScriptMarkerAndGetATitle) {
    SetAttr(BookDir(), L"After <BODY>", L"<DIV id=after>");
    SetAttr(BookDir(), L"Java", L"var a = 1;");
    Reopen();
    // Two placeholders, so that replacing just the first one would be noticed.
    const std::wstring page = Finished(DM_ONLINE_COMPILE, L"<IMG SRC=\"**KovetzChizoni**/a.gif\"><IMG SRC=\"**KovetzChizoni**/b.gif\">");
    EXPECT_TRUE(Has(page, L"<!**tasrit**>"));
    EXPECT_FALSE(Has(page, L"var a = 1;"));
    EXPECT_TRUE(Has(page, L"<DIV id=after><title> Seven </title>")) << page;
    // Every external-file placeholder becomes the book's folder, untranslated on-line.
    const std::wstring external = (BookDir() / "ExternalFiles").wstring();
    EXPECT_FALSE(Has(page, L"**KovetzChizoni**"));
    EXPECT_TRUE(Has(page, external + L"/a.gif")) << page;
    EXPECT_TRUE(Has(page, external + L"/b.gif"));
}

// needs GetMOType
TEST_F(PageFinishingTest, AmiItemsGetNoHeadingAndACopyrightBlockWithoutLeadingBreak) {
    WithCopyright();
    const std::wstring article = Finished(DM_DISPLAY);
    EXPECT_TRUE(Has(article, L"<P>text<br><br><font size=2><a href=\"lq:12\">&#169; Publisher</a> 2026</font><br>"))
        << article;

    Write(kAmi);
    const std::wstring ami = Finished(DM_DISPLAY);
    EXPECT_TRUE(Has(ami, L"<P>text<br><font size=2><a href=\"lq:12\">&#169; Publisher</a> 2026</font><br>")) << ami;
    // The heading takes this marker's place on an ordinary page, so its survival shows that the
    // heading step put nothing there.
    EXPECT_TRUE(Has(ami, L"<!**HosafaElyona**>")) << "no heading is put in";
    EXPECT_FALSE(Has(ami, L"<H1"));
}

TEST_F(PageFinishingTest, TheReadingModeHasNoScriptsAndACopyrightWithoutTheSign) {
    // Set before WithCopyright because that helper reopens the book, which is when the attribute
    // is read.
    SetAttr(BookDir(), L"Java", L"var a = 1;");
    WithCopyright();
    const std::wstring page = Finished(DM_READ_ARTICLE);
    EXPECT_TRUE(Has(page, L"<!**tasrit**>"));
    EXPECT_FALSE(Has(page, L"var a = 1;"));
    EXPECT_FALSE(Has(page, L"Publisher")) << "the reading mode has no copyright bit";

    TextArticle article = Article(DM_READ_ARTICLE);
    std::wstring html = L"<P>text<A HREF=\"lq:3\">other</A>";
    article.AddCopyright(html, false);
    EXPECT_TRUE(Has(html, L"<br><font size=2> Publisher 2026</font><br>")) << html;
    EXPECT_FALSE(Has(html, L"&#169;"));
    EXPECT_FALSE(Has(html, L"lq:")) << "outside the finishing step the links between articles go";
    EXPECT_TRUE(Has(html, L"other"));

    article.SetDisplayMode(DM_DISPLAY | DM_MARK_ADDITIONS);
    html = L"<P>text";
    // True stands for a call from within the finishing step. The added block is enclosed in
    // markers: the opening one before the first break, the closing one inside the font tag.
    article.AddCopyright(html, true);
    EXPECT_TRUE(Has(html, L"<P>text<!**HOSAFA**><br>")) << html;
    EXPECT_TRUE(Has(html, L"2026<!**SOF_HOSAFA**></font>"));
}

TEST_F(PageFinishingTest, HandheldCopyrightIsPlainTextWithOrWithoutTheCopyrightBit) {
    WithCopyright();
    for (DWORD mode : {DM_EXPORT_ARTICLE_HANDHELD, DM_EXPORT_ARTICLE_HANDHELD & ~DM_COPYRIGHT}) {
        TextArticle article = Article(mode);
        std::wstring html = L"text";
        article.AddCopyright(html, true);
        EXPECT_EQ(L"text\r\n&#169; Publisher 2026", html) << std::hex << mode;
    }
}

TEST_F(PageFinishingTest, FootnoteMarksBecomeSuperscripts) {
    // A mark is a brace, digits and a closing brace. An unclosed one stays as it is, an empty pair
    // still counts, and {x} is left alone because it holds no digits. In {{3} the first brace
    // stays and the second one starts the mark.
    struct Case {
        std::wstring html, expected;
    } cases[] = {
        {L"a{12", L"a{12"},
        {L"a{12}b", L"a<SUP>12</SUP>b"},
        {L"{}", L"<SUP></SUP>"},
        {L"{1}{2}", L"<SUP>1</SUP><SUP>2</SUP>"},
        {L"{x}{{3}", L"{x}{<SUP>3</SUP>"},
    };
    TextArticle article(Book(), LxdLocalMOID(7));
    for (Case& c : cases) {
        std::wstring html = c.html;
        article.FilterForLexiKern(html);
        EXPECT_EQ(c.expected, html) << c.html;
    }
}

// needs CreateHeadingTag
TEST_F(PageFinishingTest, ThePublishingToolsTextHasItsHeadingAndNoFrameMarkers) {
    TextArticle article(Book(), LxdLocalMOID(7));
    article.SetDisplayMode(DM_LEXI_KERN);
    std::wstring html = L"<!**AchreiGuf**>id **aidee** pic **gif2** note{4}";
    article.EditFinalContentForLexiKern(html);
    // The marker gives way to the heading's opening tag, **aidee** to the article's number and {4}
    // to a superscript. **gif2** leaves nothing, so two blanks remain before "note".
    EXPECT_EQ(L"<H1>id 7 pic  note<SUP>4</SUP>", html);
}

TEST_F(PageFinishingTest, FlashLabelsAreTranslatedUnlessTheInterfaceIsEnglish) {
    // The values carry their own quotation marks because a label is replaced together with its
    // quotes.
    SetTemplate(L"Play TT", L"\"Abspielen\"", true);
    SetTemplate(L"Stop TT", L"\"Halt\"", true);
    SetTemplate(L"FullScreen TT", L"\"Vollbild\"", true);
    SetTemplate(L"OrigSize TT", L"\"Original\"", true);
    SetTemplate(L"ZoomIn TT", L"\"Gross\"", true);
    Reopen();
    // The media format decides which labels are translated, and a repeated label is translated
    // once: with 10 the last "Play" changes and the first stays, with 16 the first "Zoom In"
    // changes and the last stays. Format 9 translates nothing. "Rewind" and "Zoom Out" stay in
    // every case.
    struct Case {
        WORD format;
        std::wstring html, translated;
    } cases[] = {
        {10, L"\"Play\" \"Stop\" \"Rewind\" \"Full Screen\" \"Original Size\" \"Play\"",
         L"\"Play\" \"Halt\" \"Rewind\" \"Vollbild\" \"Original Size\" \"Abspielen\""},
        {16, L"\"Zoom In\" \"Zoom Out\" \"Original Size\" \"Zoom In\"",
         L"\"Gross\" \"Zoom Out\" \"Original\" \"Zoom In\""},
        {18, L"\"Zoom In\" \"Full Screen\"", L"\"Gross\" \"Vollbild\""},
        {9, L"\"Play\" \"Zoom In\"", L"\"Play\" \"Zoom In\""},
    };
    std::wstring language = L"English";
    for (const wchar_t* interface : {L"English", L"Deutsch"}) {
        language = interface;
        library_->SetLanguage(language);
        for (const Case& c : cases) {
            // A new article for each case, so no media format is carried over from the one before.
            TextArticle article = Article(DM_DISPLAY);
            article.State().mediaFormat = c.format;
            std::wstring html = c.html;
            article.AddHtmlToolTips(html);
            EXPECT_EQ(language == L"English" ? c.html : c.translated, html) << interface << " " << c.format;
        }
    }
}

TEST_F(PageFinishingTest, FlashButtonsAreCopiedIntoTheSiteByNameOnly) {
    const fs::path buttons = Root() / "buttons";
    fs::create_directories(buttons);
    std::ofstream(buttons / "Play") << "GIF89a-play";
    TextArticle article(Book(), LxdLocalMOID(7));
    article.SetDisplayMode(DM_ONLINE_COMPILE);
    article.State().outputFolder = OutputFolder().wstring() + L"/";

    // Three names: one with a file in the buttons' folder, one that climbs out of it, and one with
    // no file behind it.
    std::wstring html = L"<P V=\"**shvil**Play\"><P V=\"**shvil**../../secret\"><P V=\"**shvil**Stop\">";
    article.EditFlashButtonsForOnline(html, buttons.wstring() + L"/");
    // Names are lowered and get .gif. "Stop" is still referred to although nothing was there to
    // copy; the name that leaves the folder becomes an empty value.
    EXPECT_EQ(L"<P V=\"file:///images/play.gif\"><P V=\"\"><P V=\"file:///images/stop.gif\">", html);
    EXPECT_EQ("GIF89a-play", libtest::ReadAll(OutputFolder() / "images" / "play.gif"));
    int files = 0;
    for (const auto& entry : fs::directory_iterator(OutputFolder() / "images")) files += entry.is_regular_file();
    EXPECT_EQ(1, files) << "a name that leaves the buttons' folder is neither copied nor referred to";
}

TEST_F(PageFinishingTest, WithoutAnOutputFolderNoIconIsCopied) {
    const fs::path icon = Root() / "icon";
    std::ofstream(icon) << "GIF89a-icon";
    // An empty folder and a bare slash both count as no output folder; the icon's path must then
    // come back unchanged.
    for (const std::wstring& output : {std::wstring(), std::wstring(L"/")}) {
        TextArticle article = Article(DM_ONLINE_COMPILE);
        article.State().outputFolder = output;
        std::wstring path = icon.wstring();
        article.CopyIconToOnlineSite(path);
        EXPECT_EQ(icon.wstring(), path) << "output folder \"" << output << "\"";
    }
    // With "/" as the folder, a copy would have landed here, at the root of the file system.
    EXPECT_FALSE(fs::exists("/images/icon.gif"));
}

TEST_F(PageFinishingTest, DecorativePicturesFillTheirPlaceholders) {
    TextArticle article(Book(), LxdLocalMOID(7));
    article.SetDisplayMode(DM_PRINT_ARTICLE_HTML);
    // The first placeholder has no quotes and gains them with its value; the others are already
    // quoted and get the name plus their number. The 12 checks that a number of two digits is read
    // whole.
    std::wstring html = L"<IMG SRC=**gif2**><IMG SRC=\"**ExtraGif#3**.gif\"><IMG SRC=\"**ExtraGif#12**.gif\">";
    EXPECT_TRUE(article.InsertGifsToContent(html));
    const std::wstring other = Book().GetOtherGifFilesName();
    EXPECT_EQ(L"<IMG SRC=\"" + Book().Get2ndGifFileName() + L"\"><IMG SRC=\"" + other + L"3.gif\"><IMG SRC=\"" + other +
                  L"12.gif\">",
              html);

    std::wstring open = L"a**ExtraGif#4 b";
    article.InsertGifsToContent(open);
    // The opening part has already been replaced by the name when the missing end is noticed, so
    // the digit and the rest of the text stay behind it.
    EXPECT_EQ(L"a" + other + L"4 b", open) << "a number without its closing marks ends the work";
}

TEST_F(PageFinishingTest, TheAnchorScriptJumpsToTheArticlesAnchor) {
    TextArticle article(Book(), LxdLocalMOID(7));
    std::wstring anchor = L"lq7";
    article.SetHyperData(anchor);
    // The string given to SetHyperData appears in the script after a '#', as a jump within the
    // same page.
    EXPECT_EQ(L"<SCRIPT LANGUAGE=\"JavaScript\">\r\nlocation.href=\"#lq7\"\r\n</SCRIPT>\r\n", article.GetAnchorJavaScript());
}

} // namespace
