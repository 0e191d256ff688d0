// The highlight operation on pages the library rendered: the selected words get the reader's span
// in the article's record of the book's update viewdata, the eraser takes it off again, and a
// selection that does not lie in article text is refused with its message and writes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "LxdUrlMediaDO.h"
#include "LxdUserPreferences.h"
#include "highlight_fixture.h"
#include "LxdAnnotationPacketTable.h"
#include "stored_notes.h"
#include <cstdlib>

namespace {

using namespace hltest;
using arttest::TreeRow;

std::wstring Wide(const char* text) { return std::wstring(text, text + std::strlen(text)); }

const char kArticleText[] =
    "<P>First sentence here. Second sentence is this one.</P>"
    "<P>Third paragraph words.<!EMBEDDED=4 FRAME=off> After the picture.</P>";

const char kPlainText[] = "<P>First sentence here. Second sentence is this one.</P>";

/* The outline:
 *   1 Root
 *     2 Article       (two paragraphs, the picture 4 embedded in the second)
 *       3 Child       (listed among the article's children, not merged)
 *       4 Picture
 *     5, 6, 7         (one paragraph each)
 */
class Highlight : public HighlightTest {
protected:
    void SetUp() override {
        HighlightTest::SetUp();
        SetTemplate(L"Media HTML #1", L"<IMG SRC=\"**Kovetz**\" WIDTH=**rochav** HEIGHT=**gova**>");
        TreeRow child{3, 2, L"Child"};
        child.htmlLevel = 2;
        Write({{1, 0, L"Root"}, {2, 1, L"Article"}, child, {4, 2, L"Picture", 1, 4}, {5, 1, L"Five"},
               {6, 1, L"Six"}, {7, 1, L"Seven"}},
              {{2, kArticleText, 8, 3},
               {3, "<P>child text</P>", 8, 3},
               {4, arttest::GifBytes(20, 10), 1, 3},
               {5, kPlainText, 8, 3},
               {6, kPlainText, 8, 3},
               {7, kPlainText, 8, 3}});
        ASSERT_TRUE(Shelf().GetTemplatePrefs()->ReloadDefaultSettings());
    }
};

TEST_F(Highlight, TheSelectedWordsGetTheSpanInTheUpdateViewdataAndEveryLaterPage) {
    const struct {
        DWORD article;
        const char* text;
        const wchar_t* colour;
        const wchar_t* written;
    } cases[] = {
        {2, kArticleText, L"FFFF00", L"FFFF00"},
        {5, kPlainText, L"00ff7f", L"00ff7f"},
        {6, kPlainText, L"red\" onmouseover=\"x", L"FFFF00"}, // not a colour: no markup gets into the book
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.article);
        SetColour(c.colour);
        const WORD count = Shelf().GetNumOfHilights();
        std::wstring page = MarkedWords(Render(c.article), L"Second sentence is");
        ASSERT_TRUE(Run(page, c.article));
        std::wstring html;
        ASSERT_TRUE(Updated(c.article, html));
        EXPECT_NE(std::wstring::npos, html.find(L"here. " + Span(L"Second sentence is", c.written) + L" this one."))
            << std::string(html.begin(), html.end());
        EXPECT_EQ(Wide(c.text), WithoutSpans(html));
        EXPECT_EQ(Wide(c.text), Stored(c.article)) << "the book's own viewdata is left as it was";
        EXPECT_NE(std::wstring::npos, Render(c.article).find(Span(L"Second sentence is", c.written)));
        EXPECT_EQ(count + 1, Shelf().GetNumOfHilights());
        EXPECT_TRUE(shown_.empty());
    }
}

// The eraser colour, in any case, takes the span off the same words: the stored HTML is as it
// was before. The one highlighter serves both calls.
TEST_F(Highlight, TheEraserGivesTheStoredHtmlBack) {
    const std::wstring original = Wide(kPlainText);
    const struct {
        DWORD article;
        const wchar_t* eraser;
    } cases[] = {{5, L"FF0001"}, {6, L"ff0001"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.article);
        const WORD count = Shelf().GetNumOfHilights();
        SetColour(L"FFFF00");
        std::wstring page = MarkedWords(Render(c.article), L"sentence is this");
        ASSERT_TRUE(Run(page, c.article));
        std::wstring html;
        ASSERT_TRUE(Updated(c.article, html));
        ASSERT_NE(original, html);
        SetColour(c.eraser);
        page = MarkedWords(Render(c.article), L"sentence is this");
        ASSERT_TRUE(Run(page, c.article));
        ASSERT_TRUE(Updated(c.article, html));
        EXPECT_EQ(original, html);
        EXPECT_EQ(count + 2, Shelf().GetNumOfHilights());
    }
}

TEST_F(Highlight, SelectionsOutsideTheArticlesTextAreRefusedAndWriteNothing) {
    const std::wstring page = Render(2);
    const std::size_t text = page.find(L"<EM CLASS = dotxt_s></EM>");
    ASSERT_NE(std::wstring::npos, text);
    const std::wstring kStart = L"<EM CLASS = highS></EM>", kEnd = L"<EM CLASS = highE></EM>";
    // A marked page with one of its markers taken out.
    const auto without = [&](const std::wstring& marker) {
        std::wstring marked = MarkedWords(page, L"Second sentence");
        marked.erase(marked.find(marker), marker.size());
        return marked;
    };
    // The (empty) selection placed just before `before`.
    const auto at = [&](const std::wstring& before) {
        std::wstring marked = page;
        const std::size_t where = marked.rfind(before);
        EXPECT_NE(std::wstring::npos, where);
        marked.insert(where, kStart + kEnd);
        return marked;
    };
    const std::size_t embedded = page.find(L"<!**shibutz**>");
    ASSERT_NE(std::wstring::npos, embedded) << std::string(page.begin(), page.end());
    const struct {
        const char* what;
        std::wstring page;
        int message; // 0: none
    } cases[] = {
        {"inside the heading", Marked(page, L"Article</H1>", L"Article"), 3},
        {"at the very start of the page", kStart + kEnd + page, 3},
        {"before the article's text", at(L"<A NAME= \"2\"></A>"), 4},
        {"inside the children's links", Marked(page, L">Child</A>", L"Child"), 4},
        {"inside the embedded picture", Marked(page, L"<IMG", L">", embedded), 5},
        {"after the article's text", at(L"</BODY>"), 6},
        {"no start marker", without(kStart), 0},
        {"no end marker", without(kEnd), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shown_.clear();
        std::wstring marked = c.page;
        EXPECT_FALSE(Run(marked, 2));
        if (c.message) {
            EXPECT_EQ((std::vector<std::pair<bool, int>>{{true, c.message}}), shown_);
        } else {
            EXPECT_TRUE(shown_.empty());
        }
        EXPECT_FALSE(AnythingWritten());
        EXPECT_EQ(0, Shelf().GetNumOfHilights());
    }
    // Without the host's callback the refusal stays a refusal.
    library_->SetDataMsgCallback(nullptr, nullptr);
    std::wstring heading = Marked(page, L"Article</H1>", L"Article");
    EXPECT_FALSE(Run(heading, 2));
    EXPECT_FALSE(AnythingWritten());
}

// An embedded block whose closing marker the page lost ends where the selection starts; one
// after the selection's start runs to the end of the article's text.
TEST_F(Highlight, AnEmbeddedBlockLeftOpenNeverTakesTheSelectionWithIt) {
    std::wstring page = Render(2);
    const std::wstring close = L"<!**sof_shibutz**>";
    const std::size_t block = page.find(L"<!**shibutz**>");
    ASSERT_NE(std::wstring::npos, page.find(close));
    page.erase(page.find(close), close.size());
    const struct {
        DWORD article;
        const wchar_t* words;
        std::wstring page;
    } cases[] = {
        {2, L"After the", Marked(page, L"<IMG", L"After the", block)},
        {2, L"Third paragraph", MarkedWords(page, L"Third paragraph")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.words, c.words + wcslen(c.words)));
        std::wstring marked = c.page;
        ASSERT_TRUE(Run(marked, c.article));
        std::wstring html;
        ASSERT_TRUE(Updated(c.article, html));
        EXPECT_EQ(std::vector<std::wstring>{c.words}, HighlightedTexts(html)) << std::string(html.begin(), html.end());
        EXPECT_EQ(Wide(kArticleText), WithoutSpans(html));
        SetColour(L"ff0001");
        marked = c.page;
        ASSERT_TRUE(Run(marked, c.article));
        ASSERT_TRUE(Updated(c.article, html));
        EXPECT_EQ(Wide(kArticleText), html);
        SetColour(L"FFFF00");
    }
}

TEST_F(Highlight, WithoutBookOrArticleOrAnArticleToFindNothingIsDone) {
    std::wstring page = MarkedWords(Render(2), L"Second sentence");
    LxdLQMediaDO article(Shelf(), LxdLocalMOID(2));
    EXPECT_FALSE(highlighter_->Highlight(page, nullptr, &article));
    EXPECT_FALSE(highlighter_->Highlight(page, &Shelf(), nullptr));
    // A page without article anchors, for an object that is no article of a native book.
    const std::wstring anchor = L"<A NAME= \"2\"></A>";
    ASSERT_NE(std::wstring::npos, page.find(anchor));
    page.erase(page.find(anchor), anchor.size());
    LxdUrlMediaDO other;
    EXPECT_FALSE(highlighter_->Highlight(page, &Shelf(), &other));
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(AnythingWritten());
}

// A copy made after a highlight has no updater of its own yet; it makes one when it saves.
TEST_F(Highlight, ACopyHighlightsOnItsOwn) {
    std::wstring page = MarkedWords(Render(2), L"First sentence");
    ASSERT_TRUE(Run(page, 2));
    LxdHighlight copy(*highlighter_);
    highlighter_.reset();
    page = MarkedWords(Render(2), L"Third paragraph");
    LxdLQMediaDO article(Shelf(), LxdLocalMOID(2));
    ASSERT_TRUE(copy.Highlight(page, &Shelf(), &article));
    std::wstring html;
    ASSERT_TRUE(Updated(2, html));
    EXPECT_EQ((std::vector<std::wstring>{L"First sentence", L"Third paragraph"}), HighlightedTexts(html));
}

/* Merged articles: 11 with its children 12 and 13 on one page, each with its anchor and text
 * markers. */
class MergedHighlight : public HighlightTest {
protected:
    void SetUp() override {
        HighlightTest::SetUp();
        WriteMerged(true);
        Shelf().SetMergingLevel(2);
    }
    void WriteMerged(bool withSecond) {
        TreeRow first{12, 11, L"Child"}, second{13, 11, L"Second"};
        first.htmlLevel = second.htmlLevel = 2;
        std::vector<TreeRow> tree = {{1, 0, L"Root"}, {11, 1, L"Article"}, first};
        if (withSecond) tree.push_back(second);
        Write(tree, {{11, "<P>Main text words.</P>", 8, 3},
                         {12, kFirst, 8, 3},
                         {13, kSecond, 8, 3}});
    }
    static constexpr const char* kFirst = "<P>child text one</P>";
    static constexpr const char* kSecond = "<P>second text two</P>";
};

TEST_F(MergedHighlight, ASelectionAcrossTwoArticlesWritesBoth) {
    std::wstring page = Marked(Render(11, true), L"text one", L"second text");
    ASSERT_TRUE(Run(page, 11));
    std::wstring first, second;
    ASSERT_TRUE(Updated(12, first));
    ASSERT_TRUE(Updated(13, second));
    EXPECT_EQ((std::vector<std::wstring>{L"text one"}), HighlightedTexts(first));
    EXPECT_EQ((std::vector<std::wstring>{L"second text"}), HighlightedTexts(second));
    EXPECT_EQ(Wide(kFirst), WithoutSpans(first));
    EXPECT_EQ(Wide(kSecond), WithoutSpans(second));
    EXPECT_FALSE(Updated(11, first)) << "the main article is not in the selection";
    EXPECT_EQ(1, Shelf().GetNumOfHilights());
}

// An article between the selection's start and end is highlighted whole.
TEST_F(MergedHighlight, AnArticleInsideTheSelectionIsHighlightedWhole) {
    std::wstring page = Marked(Render(11, true), L"text words", L"second text");
    ASSERT_TRUE(Run(page, 11));
    std::wstring main, first, second;
    ASSERT_TRUE(Updated(11, main));
    ASSERT_TRUE(Updated(12, first));
    ASSERT_TRUE(Updated(13, second));
    EXPECT_EQ((std::vector<std::wstring>{L"text words."}), HighlightedTexts(main));
    EXPECT_EQ((std::vector<std::wstring>{L"child text one"}), HighlightedTexts(first));
    EXPECT_EQ((std::vector<std::wstring>{L"second text"}), HighlightedTexts(second));
    EXPECT_EQ(Wide(kFirst), WithoutSpans(first));
    EXPECT_EQ(1, Shelf().GetNumOfHilights()) << "one count for the one highlight";
}

// An article whose tree record went away after the page was rendered cannot be written: the
// highlight is not reported as done, and the other article is still written.
TEST_F(MergedHighlight, AnArticleThatCannotBeWrittenMakesTheHighlightFail) {
    std::wstring page = Marked(Render(11, true), L"text one", L"second text");
    WriteMerged(false);
    EXPECT_FALSE(Run(page, 11));
    std::wstring first, second;
    ASSERT_TRUE(Updated(12, first));
    EXPECT_EQ((std::vector<std::wstring>{L"text one"}), HighlightedTexts(first));
    EXPECT_FALSE(Updated(13, second));
}

/* An article longer than the compiler keeps in the viewdata table: its HTML in a file of the
 * book's folder, the record naming the file (LOCATION 2). */
TEST_F(HighlightTest, AnArticleKeptInAFileIsWrittenIntoTheTable) {
    std::string big = "<P>Start of the long article.</P>";
    while (big.size() < 250000) big += "<P>More words of the long article follow here.</P>";
    big.resize(250000 - 4);
    big += "</P>";
    {
        std::ofstream(BookDir() / "long.htm", std::ios::binary) << big;
    }
    Write({{1, 0, L"Root"}, {2, 1, L"Long"}}, {{2, "long.htm", 8, 2}});
    std::wstring page = MarkedWords(Render(2), L"Start of the");
    ASSERT_TRUE(Run(page, 2));
    std::wstring html;
    BYTE location = 0;
    ASSERT_TRUE(Updated(2, html, &location));
    EXPECT_EQ(3, location);
    EXPECT_EQ(0u, html.find(L"<P>" + Span(L"Start of the") + L" long article.</P>"));
    EXPECT_EQ(big, libtest::ReadAll(BookDir() / "long.htm"));
    EXPECT_EQ(L"long.htm", Stored(2));
    EXPECT_NE(std::wstring::npos, Render(2).find(Span(L"Start of the")));
}

/* A reader's note at the article's second paragraph: its block stands in the page's article text
 * (the stored HTML does not hold it), before the paragraph's text. */
class NoteHighlight : public HighlightTest {
protected:
    void SetUp() override {
        HighlightTest::SetUp();
        ini_ = Root() / "annotations.ini";
        std::ofstream(ini_) << "[Default]\nStyle=S\n[English]\ndefault=My notes\n[S]\nAttribute1=**HearaShem** says **HearaTochen**\n";
        setenv("LXD_ANNOTATIONS_INI", ini_.c_str(), 1);
        std::wstring style = L"S";
        ASSERT_TRUE(library_->GetUserPrefs()->SetAnnotationStyle(style));
        TreeRow article{2, 1, L"Article"};
        article.notes = 1;
        Write({{1, 0, L"Root"}, article}, {{2, kText, 8, 3}});
        LxdAnnotationPacketTable packets;
        packets.Init((BookDir() / "anpackets").wstring(), LXD_DB_CODEBASE, nullptr);
        packets.SetLibrary(library_.get());
        ASSERT_TRUE(packets.CreateTable());
        notetest::WriteNotes((BookDir() / "annotation").wstring(),
                             {{7, L"Tip", 2, 1, L"many more words of the note", 2}});
    }
    void TearDown() override {
        unsetenv("LXD_ANNOTATIONS_INI");
        HighlightTest::TearDown();
    }
    static constexpr const char* kText = "<P>One two three.</P><P>Four five six seven.</P>";
    fs::path ini_;
};

TEST_F(NoteHighlight, ANoteBeforeTheSelectionMovesNothing) {
    const std::wstring page = Render(2);
    const std::size_t note = page.find(L"<EM CLASS = ann_s></EM>");
    ASSERT_NE(std::wstring::npos, note) << std::string(page.begin(), page.end());
    ASSERT_LT(note, page.find(L"Four")) << "the note stands before the selection";
    std::wstring marked = Marked(page, L"five six", L"five six", note);
    ASSERT_TRUE(Run(marked, 2));
    std::wstring html;
    ASSERT_TRUE(Updated(2, html));
    EXPECT_EQ(L"<P>One two three.</P><P>Four " + Span(L"five six") + L" seven.</P>", html);
}

// A selection that begins inside the note begins where the note stands.
TEST_F(NoteHighlight, ASelectionStartingInTheNoteStartsAtItsPlace) {
    std::wstring marked = Marked(Render(2), L"of the note", L"five");
    ASSERT_TRUE(Run(marked, 2));
    std::wstring html;
    ASSERT_TRUE(Updated(2, html));
    EXPECT_EQ(L"<P>One two three.</P><P>" + Span(L"Four five") + L" six seven.</P>", html);
}

TEST_F(NoteHighlight, ASelectionInsideTheNoteIsRefused) {
    const std::wstring page = Render(2);
    std::wstring marked = Marked(page, L"more words", L"more words");
    EXPECT_FALSE(Run(marked, 2));
    EXPECT_EQ((std::vector<std::pair<bool, int>>{{true, 2}}), shown_);
    EXPECT_FALSE(AnythingWritten());
}

} // namespace
