// The article's paragraph markers, comment removal, the book's HTML before paragraphs, and the
// cleaning of highlighted pages, over an article of a real book.
#include <gtest/gtest.h>

#include <memory>

#include "LxdLibrary.h"
#include "LxdQryControl.h"
#include "LxdQryControlVerity.h"
#include "LxdQryHandler.h"
#include "article_fixture.h"
#include "paragraph_access.h"

namespace {

using arttest::TextArticle;
constexpr auto npos = std::wstring::npos;
const std::wstring kEnd = L"<EM CLASS = dotxt_e></EM>";

class ParagraphsTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        WriteBook({{7, 0, L"Seven"}}, {{7, "<P>text"}});
        // The library keeps the control and deletes it.
        if (!library_->GetQryControl()) library_->SetQryControl(new LxdQryControlVerity);
    }
    TextArticle Article() { return TextArticle(Book(), LxdLocalMOID(7)); }
    std::wstring Numbered(std::wstring html) {
        TextArticle article = Article();
        EXPECT_TRUE(article.NumberParagraphs(html));
        return html;
    }
};

TEST_F(ParagraphsTest, ParagraphTagsAreTheFourFormsOfPAndNothingLongerNamed) {
    TextArticle article = Article();
    std::wstring html = L"<PRE>a</PRE><PARAM x><p>b<P class=c>d<p >e";
    EXPECT_EQ(21u, article.FindParagraph(html, 0));
    EXPECT_EQ(25u, article.FindParagraph(html, 22));
    EXPECT_EQ(npos, article.FindParagraph(html, 38));
    EXPECT_EQ(25u, article.RFindParagraph(html, 36));
    EXPECT_EQ(37u, article.RFindParagraph(html, 37));
    EXPECT_EQ(npos, article.RFindParagraph(html, 20));

    EXPECT_EQ(L"<PRE>a</PRE><PARAM x><!p1><p>b<!p2><P class=c>d<!p3><p >e and more" + kEnd,
              Numbered(L"<PRE>a</PRE><PARAM x><p>b<P class=c>d<p >e and more"));
    EXPECT_EQ(L"plain" + kEnd, Numbered(L"plain"));
}

TEST_F(ParagraphsTest, TwoParagraphsGetOneAndTwoAndTheTextItsEndMarker) {
    EXPECT_EQ(L"<!p1><p>first</p><!p2><P>second</P>" + kEnd, Numbered(L"<p>first</p><P>second</P>"));
}

// The one-byte counter: the 255th paragraph is 255, the 256th 0, the 257th 1.
TEST_F(ParagraphsTest, TheCounterWrapsAfter255) {
    std::wstring html;
    for (int i = 0; i < 257; ++i) html += L"<P>x";
    // The limit of the last range is the length before its markers went in: text enough after
    // the paragraphs keeps every one of them before it.
    html += std::wstring(2000, L'.');
    const std::wstring numbered = Numbered(html);
    const auto p255 = numbered.find(L"<!p255><P>"), p0 = numbered.find(L"<!p0><P>");
    ASSERT_NE(npos, p255);
    ASSERT_NE(npos, p0);
    EXPECT_EQ(p255 + 11, p0) << "255 and 0 mark neighbouring paragraphs";
    EXPECT_EQ(p0 + 9, numbered.find(L"<!p1><P>", p0)) << "the 257th paragraph is 1 again";
}

/* Worked by hand from the stored numbering (positions found before the markers go in):
 * p = 0, first table at 4. Range (0, 4): "<!p1>" at 0; the next paragraph from 6 is the one inside
 * the first table (16 now), beyond 4. The table's end from 4 is at 20, the next table from 20 at
 * 32. Range (16, 32) numbers the paragraph inside the first table ("<!p2>"), and the next one
 * from 22 is "<P>b" at 33, beyond 32, so it is passed over. The second table's end from 32 is at
 * 48; no table follows. From 48 the next paragraph is "<P>c" (56), before the length 60: "<!p3>".
 * Notes of these books name their paragraphs by exactly these numbers. */
TEST_F(ParagraphsTest, TextWithTwoTablesIsNumberedAsTheStoredNotesExpect) {
    EXPECT_EQ(L"<!p1><P>a<TABLE><!p2><P>x</TABLE><P>b<TABLE><P>y</TABLE><!p3><P>c" + kEnd,
              Numbered(L"<P>a<TABLE><P>x</TABLE><P>b<TABLE><P>y</TABLE><P>c"));
    // A text that starts with a table numbers every paragraph, those of the table included.
    EXPECT_EQ(L"<table><!p1><p>in</table><!p2><P>out and more" + kEnd,
              Numbered(L"<table><p>in</table><P>out and more"));
}

TEST_F(ParagraphsTest, RemovingNumbersTakesEveryCommentThatBeginsWithP) {
    TextArticle article = Article();
    std::wstring html = L"<!pSTART>a<!p1><P>b<!p12><P>c<!pEND><!-- other -->";
    EXPECT_FALSE(article.RemoveParargraphNumbers(html));
    EXPECT_EQ(L"a<P>b<P>c<!-- other -->", html);

    std::wstring open = L"<P>a<!p3";
    article.RemoveParargraphNumbers(open);
    EXPECT_EQ(L"<P>a<!p3", open) << "a marker that never closes stays";
}

TEST_F(ParagraphsTest, CommentRemovalKeepsServerDirectivesAndCutsAtTheFirstClosingBracket) {
    struct Case {
        std::wstring html, expected;
    } cases[] = {
        {L"a<!-- note -->b", L"ab"},
        {L"a<!-- x > y -->b", L"a y -->b"},
        {L"<!--#include file=\"f\"-->a<!--c-->b", L"<!--#include file=\"f\"-->ab"},
        {L"<!**shibutz**><!p1><P>t", L"<P>t"},
        {L"a<!-- never closed", L"a<!-- never closed"},
    };
    TextArticle article = Article();
    for (Case& c : cases) {
        std::wstring html = c.html;
        EXPECT_FALSE(article.RemoveCommentTags(html));
        EXPECT_EQ(c.expected, html) << c.html;
    }
}

TEST_F(ParagraphsTest, TheBooksHtmlGoesBeforeEveryParagraph) {
    SetAttr(BookDir(), L"Before <p>", L"<DIV>");
    book_ = Open(1);
    TextArticle article = Article();
    std::wstring html = L"<P>a<p class=x>b<PRE>c</PRE><P>d";
    article.EditParagraphs(html);
    EXPECT_EQ(L"<DIV><P>a<DIV><p class=x>b<PRE>c</PRE><DIV><P>d", html);

    std::wstring unclosed = L"<P>a<P b";
    article.EditParagraphs(unclosed);
    EXPECT_EQ(L"<DIV><P>a<P b", unclosed) << "a paragraph tag that never closes ends the work";
}

TEST_F(ParagraphsTest, HighlightsBecomePlainMarksForTheWordProcessor) {
    const std::wstring high = L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:";
    std::wstring html = L"a " + high + L"#FFFF00\"><HIGH>word</HIGH></SPAN> b " + high +
                        L"ff0001\"><HIGH>gone</HIGH></SPAN>";
    TextArticle article = Article();
    EXPECT_TRUE(article.PrepareHighlightsForWord(html));
    EXPECT_EQ(L"a **START HIGH COLOR=#FFFF00**word**END HIGH** b **START HIGH COLOR=ff0001**gone**END HIGH**", html);
}

TEST_F(ParagraphsTest, FindAndReplaceInsertsBeforeTheMarkerWhenAdditionsAreMarked) {
    TextArticle article = Article();
    std::wstring html = L"a<!**shibutz**>b";
    EXPECT_TRUE(article.FindAndReplace(html, L"<!**shibutz**>", L"X"));
    EXPECT_EQ(L"aXb", html);

    article.SetDisplayMode(DM_DISPLAY | DM_MARK_ADDITIONS);
    html = L"a<!**shibutz**>b";
    EXPECT_TRUE(article.FindAndReplace(html, L"<!**shibutz**>", L"X"));
    EXPECT_TRUE(article.FindAndReplace(html, L"<!**shibutz**>", L"Y"));
    EXPECT_EQ(L"aXY<!**shibutz**>b", html) << "the marker stays and insertions keep their order";
    EXPECT_FALSE(article.FindAndReplace(html, L"<!**none**>", L"Z"));
}

// needs GetIDString
TEST_F(ParagraphsTest, CleaningAHighlightedPageCutsTheArticlesOwnText) {
    const std::wstring page = L"<HTML><A NAME= \"17\"></A>child text" + kEnd +
                              L"<A NAME= \"7\"></A>own <FONT COLOR=RED>word</FONT> and <font color=red>more</font>" +
                              kEnd + L"tail</HTML>";
    TextArticle article = Article();
    std::wstring text;
    std::wstring html = page;
    EXPECT_TRUE(article.CleanHighlightedHTML(html, text));
    EXPECT_EQ(page, html);
    EXPECT_EQ(L"></A>own word and more<EM CLA", text) << "the anchor of article 17 is not article 7's";

    std::wstring without = L"<P>no anchor " + kEnd;
    EXPECT_TRUE(article.CleanHighlightedHTML(without, text));
    EXPECT_EQ(without, text);

    // A caption framed twice (once fetched, once with its page) comes out without either frame.
    std::wstring twice = L"<A NAME= \"7\"></A><FONT COLOR=RED><FONT COLOR=RED>cats</FONT></FONT> and "
                         L"<FONT COLOR=RED>dogs</FONT>" + kEnd;
    EXPECT_TRUE(article.CleanHighlightedHTML(twice, text));
    EXPECT_EQ(L"></A>cats and dogs<EM CLA", text);
}

// A handler that offers nothing of its own: the base's registration and marking.
class PlainHandler : public LxdQryHandler {
public:
    using LxdQryHandler::LxdQryHandler;
    bool Open() override { return false; }
    bool Close() override { return false; }
    bool IndexAllDocuments() override { return false; }
    bool BeginUpdate(DWORD, std::int32_t, bool) override { return false; }
    bool AddDocument(LxdDO&) override { return false; }
    bool EndUpdate(bool) override { return false; }
    bool RunQuery(LxdQryPacket&) override { return false; }
    bool FreeQuery() override { return true; }
    LxdDO* GetFirstResult(BYTE&) override { return nullptr; }
    LxdDO* GetNextResult(BYTE&) override { return nullptr; }
    LxdDO* GetPreviousResult(BYTE&) override { return nullptr; }
    LxdDO* GetLastResult(BYTE&) override { return nullptr; }
    LxdDO* GetResult(std::int32_t, BYTE&) override { return nullptr; }
    DWORD GetNumOfResults(DWORD&, DWORD&) override { return 0; }
    LxdDO* GetByString(const std::wstring&, DWORD, DWORD, bool, BYTE&) override { return nullptr; }
};

// A handler of a search that records what it was asked and marks the whole text.
class RecordingHandler : public PlainHandler {
public:
    using PlainHandler::PlainHandler;
    bool MarkHits(DWORD id, std::wstring& html, bool, bool inGallery) override {
        ++calls;
        lastID = id;
        lastInGallery = inGallery;
        html = L"<FONT COLOR=RED>" + html + L"</FONT>";
        return true;
    }
    int calls = 0;
    DWORD lastID = 0;
    bool lastInGallery = true;
};

TEST_F(ParagraphsTest, HandlersAreKnownToTheSearchControlWhileTheyExist) {
    LxdQryControl* control = Book().GetQryControl();
    ASSERT_NE(nullptr, control);
    std::wstring html = L"<P>text";
    {
        PlainHandler handler(&Book());
        EXPECT_TRUE(control->IsHandlerRegistered(&handler));
        EXPECT_TRUE(handler.MarkHits(7, html, false, false));
        EXPECT_EQ(L"<P>text", html) << "the base marks nothing";
        EXPECT_TRUE(control->IsHandlerRegistered(&handler));
    }
    PlainHandler bookless(nullptr);
    EXPECT_FALSE(control->IsHandlerRegistered(&bookless));
}

TEST_F(ParagraphsTest, TheArticleAsksItsHandlerOnlyWhileItExists) {
    TextArticle article = Article();
    auto handler = std::make_unique<RecordingHandler>(&Book());
    article.SetQryHandler(handler.get());

    std::wstring html = L"<P>text";
    article.HighlightViewableContent(7, html, false);
    EXPECT_EQ(0, handler->calls) << "highlighting was not asked for";

    article.State().highlight = true;
    article.HighlightViewableContent(7, html, true);
    EXPECT_EQ(1, handler->calls);
    EXPECT_EQ(7u, handler->lastID);
    EXPECT_FALSE(handler->lastInGallery) << "a text article is not in the gallery";
    EXPECT_EQ(L"<FONT COLOR=RED><P>text</FONT>", html);

    handler.reset();
    html = L"<P>text";
    article.HighlightViewableContent(7, html, true);
    EXPECT_EQ(L"<P>text", html);
    EXPECT_EQ(nullptr, article.GetQryHandler()) << "the article forgets a handler that is gone";
}

} // namespace
