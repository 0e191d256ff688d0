/*
 * Checks the parser that finds tags, headings and attributes in a text it holds and reports them
 * as character positions. Most checks run from tables of cases, each with a fresh parser, because
 * cutting an attribute changes the held text. Finders return a position that can be passed on to
 * the attribute reader or, plus one, to the next search. Tag searches pass over comments, while
 * the plain string search does not. The last test edits the held text through a reported position
 * and searches it again.
 */
#include "LxdOebHtmlParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Means "not found" as a result and, in the attribute cases, that the position and length are left
// unwritten.
constexpr std::size_t kNone = LxdOebHtmlParser::npos;

struct FindCase {
    const char* what;
    std::wstring text;
    std::size_t start;
    std::size_t found;
};

// In the first case the comment takes 5 + 7 + 4 = 16 characters, so the tag outside it is at 16.
// An unclosed comment hides everything after it, but not a tag in front of it. In "<!-->" the same
// two dashes open and close the comment, which leaves the tag at 5.
TEST(OebHtmlParser, FindTagSkipsComments) {
    const FindCase cases[] = {
        {"a tag in a comment, then one outside", L"<!-- <img a> --><img b>", 0, 16},
        {"a comment of ten characters, the tag at once after it", L"<!--abc--><img>", 0, 10},
        {"a comment without its end", L"<!-- <img a> <img b>", 0, kNone},
        {"a comment without its end after the tag", L"<img a><!-- x", 0, 0},
        {"a tag before the first comment", L"x<img><!-- <img> -->", 0, 1},
        {"a tag between two comments", L"<!-- a --> <img> <!-- <img> -->", 0, 11},
        {"tags in two comments, the third outside", L"<!--<img>--><!--<img>--><img>", 0, 24},
        {"a comment closed at once", L"<!--><img>", 0, 5},
        {"a tag text running into the comment's end", L"<!-- x <img-->", 0, kNone},
        {"from a start after the first tag", L"<img a><img b>", 1, 7},
        {"the tag at the start position", L"<img a><img b>", 7, 7},
        {"the letter case counts", L"<IMG a>", 0, kNone},
        {"a start past the end", L"<img>", 6, kNone},
        {"an empty text", L"", 0, kNone},
    };
    for (const auto& c : cases) {
        LxdOebHtmlParser parser(c.text);
        EXPECT_EQ(parser.FindTag(c.start, L"<img"), c.found) << c.what;
        // The image finder has to agree with the general one in every case, so both share the
        // table.
        EXPECT_EQ(parser.FindImg(c.start), c.found) << c.what;
    }
}

TEST(OebHtmlParser, NamedFindersLookForTheirTags) {
    // The comment is 19 characters long, and the tags after it start at 19, 36, 48 and 61.
    LxdOebHtmlParser parser(L"<!-- <a href=x> --><object data=\"o\"><a name=\"n\"><img src=\"i\"><area href=\"h\">");
    EXPECT_EQ(parser.FindObject(0), 19u);
    EXPECT_EQ(parser.FindAnchor(0), 36u);
    EXPECT_EQ(parser.FindImg(0), 48u);
    // This finder gives the place of the attribute's name, not of its tag: the area tag starts at
    // 61 and its "href" at 67. The one at 8 is in the comment and does not count.
    EXPECT_EQ(parser.FindHref(0), 67u);
    // The plain find sees into comments.
    EXPECT_EQ(parser.FindString(L"href", 0), 8u);
    EXPECT_EQ(parser.FindString(L"href", 9), 67u);
    EXPECT_EQ(parser.FindString(L"href", 500), kNone);
}

// Walking a text the way the import does, from one past each find, meets each tag outside the
// comments once and stops.
TEST(OebHtmlParser, WalkMeetsEveryTagOnce) {
    LxdOebHtmlParser parser(L"<a href=1><!-- <a href=2> --><a name=3><!--<a x>--><a y><!-- <a z>");
    std::vector<std::size_t> found;
    // The search includes its start position, so going on from the hit itself would find the same
    // tag for ever. The unclosed comment at the end makes the last search fail and ends the loop.
    for (std::size_t a = parser.FindAnchor(0); a != kNone; a = parser.FindAnchor(a + 1)) found.push_back(a);
    EXPECT_EQ(found, (std::vector<std::size_t>{0, 29, 51}));
}

// Only "<h", one digit and ">" make a heading. In the first case "<hr>" takes 4 characters and the
// h2 with a class 20, so the plain h2 is found at 24.
TEST(OebHtmlParser, FindHeadingTakesPlainNumberedHeadings) {
    const FindCase cases[] = {
        {"hr and an h2 with attributes are passed over", L"<hr><h2 class=\"x\">A</h2><h2>B</h2>", 0, 24},
        {"head and html are no headings", L"<html><head></head><h1>T</h1>", 0, 19},
        {"a heading in a comment", L"<!-- <h1>x</h1> --><h3>y</h3>", 0, 19},
        {"every digit", L"<h9>", 0, 0},
        {"after the start", L"<h1>a</h1><h2>b</h2>", 1, 10},
        {"upper case", L"<H1>a</H1>", 0, kNone},
        {"\"<h\" at the end", L"text <h", 0, kNone},
        {"a digit at the end without \">\"", L"text <h1", 0, kNone},
        {"a heading inside an unclosed comment", L"<!-- <h1>x</h1>", 0, kNone},
        {"a start past the end", L"<h1>", 9, kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(LxdOebHtmlParser(c.text).FindHeading(c.start), c.found) << c.what;
}

// Holds one call with its expected result; the position counts in the text as it was before a cut.
struct AttributeCase {
    const char* what;
    std::wstring text;
    std::wstring name;
    std::size_t start;
    bool remove;
    std::wstring value;
    std::wstring textAfter; // the text after the call
    std::size_t valuePos;   // kNone: the outputs are not written
};

// The name is looked for as plain text inside the tag at or after the start, which is why
// "data-src" answers for "src". In the first case the value begins at 5 + 5 = 10; cutting the
// name, the quotes and the value leaves the blanks of both sides, hence the two in a row.
TEST(OebHtmlParser, GetTagAttributeReadsAndCutsQuotedValues) {
    const AttributeCase cases[] = {
        {"src cut out of an image tag", L"<img src=\"a.gif\" alt=\"x\">", L"src", 0, true, L"a.gif",
         L"<img  alt=\"x\">", 10},
        {"read only", L"<img src=\"a.gif\" alt=\"x\">", L"alt", 0, false, L"x", L"<img src=\"a.gif\" alt=\"x\">",
         22},
        {"the tag at the start, not an earlier one", L"<p title=\"t\"><a title=\"u\">", L"title", 13, false,
         L"u", L"<p title=\"t\"><a title=\"u\">", 23},
        {"blanks around \"=\"", L"<a name = \"n\">", L"name", 0, true, L"n", L"<a >", 11},
        {"an empty value", L"<img src=\"\">", L"src", 0, true, L"", L"<img >", 10},
        {"data-src is taken for src", L"<img data-src=\"d\" src=\"s\">", L"src", 0, false, L"d",
         L"<img data-src=\"d\" src=\"s\">", 15},
        {"a \">\" inside the value", L"<a title=\"a>b\">", L"title", 0, false, L"a>b", L"<a title=\"a>b\">", 10},
        {"the name only after the tag's end", L"<img alt=\"x\"><a src=\"s\">", L"src", 0, true, L"",
         L"<img alt=\"x\"><a src=\"s\">", kNone},
        {"the name nowhere", L"<img alt=\"x\">", L"src", 0, true, L"", L"<img alt=\"x\">", kNone},
        {"the letter case counts", L"<img SRC=\"a\">", L"src", 0, true, L"", L"<img SRC=\"a\">", kNone},
        {"a tag without \">\"", L"<img src=\"a.gif\"", L"src", 0, true, L"", L"<img src=\"a.gif\"", kNone},
        {"one quote", L"<img src=\"a.gif>", L"src", 0, true, L"", L"<img src=\"a.gif>", kNone},
        {"an unquoted value: the next tag's quotes are not taken", L"<img src=a.gif><p class=\"c\">", L"src", 0,
         true, L"", L"<img src=a.gif><p class=\"c\">", kNone},
        {"a start past the end", L"<img src=\"a\">", L"src", 40, true, L"", L"<img src=\"a\">", kNone},
        {"an empty text", L"", L"src", 0, true, L"", L"", kNone},
    };
    for (const auto& c : cases) {
        LxdOebHtmlParser parser(c.text);
        // A number that no case expects, so an output that was written shows up.
        std::size_t pos = 777, len = 777;
        EXPECT_EQ(parser.GetTagAttribute(c.name, c.start, c.remove, &pos, &len), c.value) << c.what;
        EXPECT_EQ(parser.GetText(), c.textAfter) << c.what;
        // A missing attribute and an empty value both return an empty string. Only the written
        // position tells them apart: 10 for src="" and nothing for a missing src.
        if (c.valuePos == kNone) {
            EXPECT_EQ(pos, 777u) << c.what;
            EXPECT_EQ(len, 777u) << c.what;
        } else {
            EXPECT_EQ(pos, c.valuePos) << c.what;
            EXPECT_EQ(len, c.value.size()) << c.what;
            if (!c.remove) {
                EXPECT_EQ(c.text.substr(pos, len), c.value) << c.what;
            }
        }
    }
}

// The value position lets a caller change the value in place, as the import renames anchors.
TEST(OebHtmlParser, ValuePositionEditsTheText) {
    LxdOebHtmlParser parser(L"<p><a name=\"intro\">I</a>");
    std::size_t pos = 0;
    ASSERT_EQ(parser.GetTagAttribute(L"name", parser.FindAnchor(0), false, &pos), L"intro");
    // The value starts at 3 + 9 = 12, just after the opening quote. GetText() gives the parser's
    // own text, so the insertion is seen by the searches that follow; positions taken earlier from
    // behind this point no longer fit.
    parser.GetText().insert(pos, L"12;target=");
    EXPECT_EQ(parser.GetText(), L"<p><a name=\"12;target=intro\">I</a>");
    EXPECT_EQ(parser.GetTagAttribute(L"name", parser.FindAnchor(0), false), L"12;target=intro");
    parser.SetText(L"");
    EXPECT_EQ(parser.FindAnchor(0), kNone);
}

} // namespace
