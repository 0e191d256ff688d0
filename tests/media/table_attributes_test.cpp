// The article's tag finders and the book's decoration of the tables of an article's text.
#include <gtest/gtest.h>

#include "article_fixture.h"
#include "paragraph_access.h"

namespace {

using arttest::TextArticle;
constexpr auto npos = std::wstring::npos;

class TableAttributesTest : public arttest::ArticleBookTest {
protected:
    void SetUp() override {
        ArticleBookTest::SetUp();
        WriteBook({{7, 0, L"Seven"}}, {{7, "<P>text"}});
    }
    // The book's attributes for every table, by type, and its HTML around tables.
    void DecorateTables() {
        SetAttr(BookDir(), L"Table attributes", L"BORDER=1");
        SetAttr(BookDir(), L"Table Attribute Type", L"wide|WIDTH=100%\r\nnarrow|WIDTH=10%\r\n");
        SetAttr(BookDir(), L"Before <table>", L"<!b>");
        SetAttr(BookDir(), L"After </table>", L"<!a>");
        book_ = Open(1);
    }
    std::wstring Edited(std::wstring text, DWORD mode = DM_DISPLAY) {
        TextArticle article(Book(), LxdLocalMOID(7));
        article.SetDisplayMode(mode);
        EXPECT_TRUE(article.EditTablesAttributes(text, true));
        return text;
    }
};

TEST_F(TableAttributesTest, TagsAreFoundWhollyInLowerOrWhollyInUpperCase) {
    struct Case {
        std::wstring text, tag;
        unsigned long from, forward, backward;
    } cases[] = {
        {L"a<table>b<TABLE>", L"<TABLE", 0, 1, npos},
        {L"a<table>b<TABLE>", L"<table", npos, npos, 9},
        {L"a<table>b<TABLE>c<table>", L"<TABLE", 8, 9, 1},
        {L"<Table x><TABLE>", L"<table", 0, 9, npos},
        {L"<Table><tAbLe>", L"<TABLE", 0, npos, npos},
        {L"<TABLE>", L"<TABLE", 1, npos, 0},
        {L"abc", L"", 1, 1, 1},
        {L"abc", L"", 3, 3, 3},
        {L"abc", L"", 4, npos, 3},
    };
    TextArticle article(Book(), LxdLocalMOID(7));
    for (const Case& c : cases) {
        EXPECT_EQ(c.forward, article.FindTag(c.text, c.tag, c.from)) << c.text << " from " << c.from;
        EXPECT_EQ(c.backward, article.RFindTag(c.text, c.tag, c.from)) << c.text << " back from " << c.from;
    }
    std::wstring tables = L"<Table><table></TABLE>";
    EXPECT_EQ(7u, article.FindNextTableTag(tables, 0));
    EXPECT_EQ(14u, article.FindNextTableEndTag(tables, 0));
    std::wstring types = L"x type=b TYPE = a";
    EXPECT_EQ(2u, article.FindNextTypeMarker(types, 0));
    EXPECT_EQ(9u, article.FindNextTypeMarker(types, 3));
}

// needs GetBeforeEmbeddedStr
TEST_F(TableAttributesTest, AttributesGoWhereTheBookWantsThem) {
    DecorateTables();
    struct Case {
        std::wstring text, expected;
    } cases[] = {
        // The type attributes follow the blank that ends the type value, touching the next one.
        {L"<TABLE TYPE=wide CELLPADDING=2>x</TABLE>",
         L"<!b><TABLE TYPE=wide  WIDTH=100%CELLPADDING=2 BORDER=1>x</TABLE> <!a>"},
        // A type value up to ">": the type attributes after the general ones.
        {L"<TABLE TYPE=wide>x</TABLE>", L"<!b><TABLE TYPE=wide BORDER=1 WIDTH=100%>x</TABLE> <!a>"},
        {L"<TABLE TYPE = narrow>", L"<!b><TABLE TYPE = narrow BORDER=1 WIDTH=10%>"},
        {L"<TABLE TYPE=other>", L"<!b><TABLE TYPE=other BORDER=1 >"},
        {L"<TABLE>a</TABLE><TABLE TYPE=narrow>b</TABLE>",
         L"<!b><TABLE BORDER=1>a</TABLE> <!a><!b><TABLE TYPE=narrow BORDER=1 WIDTH=10%>b</TABLE> <!a>"},
        // The search for "<TABLE" is exact: a table written in lower case stays as it is.
        {L"<table type=wide>x</table>", L"<table type=wide>x</table>"},
        // The type of a later tag is not the table's.
        {L"<TABLE CELLPADDING=1><INPUT type=wide>", L"<!b><TABLE CELLPADDING=1 BORDER=1><INPUT type=wide>"},
        // A table tag that never closes gets nothing, and nothing is written past the text.
        {L"<P>x<TABLE TYPE=wide", L"<P>x<TABLE TYPE=wide"},
        {L"<TABLE>a</TABLE><TABLE TYPE=wide", L"<!b><TABLE BORDER=1>a</TABLE> <!a><TABLE TYPE=wide"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Edited(c.text)) << c.text;

    EXPECT_EQ(L"<!b><!**HOSAFA**><!**SOF_HOSAFA**><TABLE BORDER=1>", Edited(L"<TABLE>", DM_DISPLAY | DM_MARK_ADDITIONS))
        << "the closing formatting is marked as an addition";
}

// needs GetBeforeEmbeddedStr
TEST_F(TableAttributesTest, AttributesThatHoldATableTagAreNotDecoratedAgain) {
    SetAttr(BookDir(), L"Table attributes", L"<TABLE>");
    SetAttr(BookDir(), L"Table Attribute Type", L"wide|<TABLE x>\r\n");
    book_ = Open(1);
    EXPECT_EQ(L"<TABLE TYPE=wide <TABLE> <TABLE x>>a</TABLE><TABLE <TABLE>>",
              Edited(L"<TABLE TYPE=wide>a</TABLE><TABLE>"));
}

TEST_F(TableAttributesTest, TakingTheAttributesOutAgain) {
    DecorateTables();
    TextArticle article(Book(), LxdLocalMOID(7));
    std::wstring text = L"<TABLE TYPE=wide>x</TABLE> <!a><TABLE BORDER=1>";
    // The book's HTML before tables is put in again; the attributes for every table go.
    EXPECT_TRUE(article.RemoveGeneralTableAttributes(text));
    EXPECT_EQ(L"<TABLE TYPE=wide>x</TABLE> <!a><TABLE>", text);
}

// needs GetBeforeEmbeddedStr
TEST_F(TableAttributesTest, ABookWithoutTableSettingsLeavesABlankWhereTheTypeAttributesGo) {
    EXPECT_EQ(L"<P>no tables here", Edited(L"<P>no tables here"));
    EXPECT_EQ(L"<TABLE TYPE=x >a</TABLE><TABLE>b</TABLE>", Edited(L"<TABLE TYPE=x>a</TABLE><TABLE>b</TABLE>"));

    // Without attributes for every table nothing is taken out, not every blank of the text.
    TextArticle article(Book(), LxdLocalMOID(7));
    std::wstring text = L"<TABLE TYPE=x >a b</TABLE>";
    article.RemoveGeneralTableAttributes(text);
    EXPECT_EQ(L"<TABLE TYPE=x >a b</TABLE>", text);
}

} // namespace
