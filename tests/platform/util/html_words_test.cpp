// The HTML word scanner: character classes over character references, tags, the words and their
// numbers (each word adds its breaks + 1), and the helpers that frame a found word.
#include "lxu/html_utils.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <random>
#include <string>
#include <vector>

namespace {

// "word:n word:n ..." with n starting at 1 and every word adding its breaks + 1.
std::wstring Numbered(const std::wstring& text) {
    std::wstring out;
    // The count stands at 1 before any word, so a first word without breaks is number 2. In "dogs
    // cats. Mice" dogs is 1 + 0 + 1 = 2, cats is 3, and the full stop makes Mice 3 + 1 + 1 = 5.
    std::uint32_t n = 1, breaks = 0;
    std::size_t position = 0, length = 0, next = 0;
    while (LxuHTMLUtils::NextHtmlWord(text, position, length, next, breaks)) {
        n += breaks + 1;
        if (!out.empty()) out += L' ';
        out += text.substr(position, length) + L':' + std::to_wstring(n);
        // The search goes on just behind the word; left at the word's own start, it would find the
        // same word again without end.
        position = next;
    }
    return out;
}

} // namespace

// Three line feeds in one gap give two breaks, so "four" is 5 + 2 + 1 = 8, while in "a
// <br>\n<br>\nb" each piece between tags holds a single line feed and adds nothing. A full stop
// and an empty line add up: "next" is 2 + 2 + 1 = 5. A comment holding "=" counts as a value
// marker, which takes d from 6 to 7, and "x&#46;y" is split by its reference without gaining a
// break.
TEST(HtmlWords, WordsAreNumberedWithTheirBreaks) {
    struct Case {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        // sentence marks: directly after a word, once per run, after a blank only before a digit
        {L"dogs cats. Mice", L"dogs:2 cats:3 Mice:5"},
        {L"It is 3.5 now, 3.&#53; too", L"It:2 is:3 3.5:4 now:5 3.&#53;:6 too:7"},
        {L"Really?! No... yes", L"Really:2 No:4 yes:6"},
        {L"a . b ! c", L"a:2 b:3 c:4"},
        {L"cost .5 each", L"cost:2 5:4 each:5"},
        {L"U.S. Army", L"U.S:2 Army:4"},
        {L"x&#46;y", L"x:2 y:3"},
        // line feeds: the second and every further one of a gap; a reference starts again
        {L"one\ntwo\n\nthree\r\n\r\n\r\nfour", L"one:2 two:3 three:5 four:8"},
        {L"one\n&nbsp;\ntwo", L"one:2 two:3"},
        {L"end.\n\nnext", L"end:2 next:5"},
        // tags cut the gap in pieces; value markers add one break each
        {L"a<b>.</b>c", L"a:2 c:4"},
        {L"a <br>\n<br>\nb", L"a:2 b:3"},
        {L"a<!AUTHOR=Smith>b<!p12>c<!-- x=1 -->d", L"a:2 b:4 c:5 d:7"},
        {L"<p>Hello</p>", L"Hello:2"},
        {L"a<!-- never closed b", L"a:2"},
        // references are one character of their class; hyphens and punctuation end words
        {L"caf&eacute; au&nbsp;lait AT&amp;T don&#39;t", L"caf&eacute;:2 au:3 lait:4 AT:5 T:6 don&#39;t:7"},
        {L"rock-and-roll well&shy;known", L"rock:2 and:3 roll:4 well:5 known:6"},
        {L"&bogus; word", L"bogus:2 word:3"},
        {L"a < b x<y", L"a:2 b:3 x:4 y:5"},
        {L"", L""},
        {L" ...\n\n <b></b> ", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbered(c.text), c.expected) << c.text;
}

// The scan starts at offset 1, on the full stop itself, and still counts it as a sentence mark.
TEST(HtmlWords, TheGapTellsItsBreaksByCauseAndItsTags) {
    const std::wstring text = L"a.\n\n<!x=1><b>c";
    std::size_t position = 1, length = 0, next = 0;
    std::uint32_t breaks = 0;
    LxuHTMLGap gap;
    // A leftover pair from an earlier call: the comparison of the tags below holds only if the
    // scanner empties the list before filling it.
    gap.tags.emplace_back(99, 99);
    ASSERT_TRUE(LxuHTMLUtils::NextHtmlWord(text, position, length, next, breaks, &gap));
    EXPECT_EQ(position, 13u);
    EXPECT_EQ(length, 1u);
    EXPECT_EQ(next, 14u);
    // The total is the sum of the three causes: one for the full stop, one for the second line
    // feed and one for the marker "<!x=1>".
    EXPECT_EQ(breaks, 3u);
    EXPECT_EQ(gap.sentenceBreaks, 1u);
    EXPECT_EQ(gap.lineBreaks, 1u);
    EXPECT_EQ(gap.markerBreaks, 1u);
    // Each tag is a pair of its first offset and the offset just behind it, so neighbours share a
    // border: "<!x=1>" covers 4 to 9 and "<b>" covers 10 to 12.
    EXPECT_EQ(gap.tags, (std::vector<std::pair<std::size_t, std::size_t>>{{4, 10}, {10, 13}}));
}

// A reference that is unknown, lacks its semicolon or names character 0 falls back to its "&"
// alone, which is punctuation of length 1. The apostrophe is neither punctuation nor alphanumeric,
// and "&ndash;" is no hyphen although "&shy;" and "&#8208;" are.
TEST(HtmlWords, CharacterClassesReadReferencesAsOneCharacter) {
    enum Class { Space, Punct, Digit, Hyphen, Alnum };
    struct Case {
        Class cls;
        const wchar_t* text;
        bool expected;
        // Compared only where a match is expected; the 0 in the other rows is a filler and says
        // nothing about what a failed call leaves there.
        std::size_t length;
    } cases[] = {
        {Space, L"&nbsp;x", true, 6},   {Space, L"\n", true, 1},       {Space, L"a", false, 0},
        {Punct, L"&amp;", true, 5},     {Punct, L"&bogus;", true, 1},  {Punct, L"&#0;", true, 1},
        {Punct, L"'", false, 0},        {Punct, L"&#x2014;", true, 8}, {Digit, L"&#51;", true, 5},
        {Digit, L"&#x33;", true, 6},    {Digit, L"7", true, 1},        {Digit, L"&sup2;", false, 0},
        {Hyphen, L"-", true, 1},        {Hyphen, L"&shy;", true, 5},   {Hyphen, L"&#8208;", true, 7},
        {Hyphen, L"&ndash;", false, 0}, {Alnum, L"&Eacute;", true, 8}, {Alnum, L"e", true, 1},
        {Alnum, L"'", false, 0},        {Alnum, L".", false, 0},       {Punct, L"&amp", true, 1},
    };
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        std::size_t length = 0;
        bool entity = false, is = false;
        switch (c.cls) {
        case Space:
            is = LxuHTMLUtils::IsHTMLSpace(text, 0, length);
            break;
        case Punct:
            is = LxuHTMLUtils::IsHTMLPunct(text, 0, length);
            break;
        case Digit:
            is = LxuHTMLUtils::IsHTMLDigit(text, 0, length);
            break;
        case Hyphen:
            is = LxuHTMLUtils::IsHTMLHyphen(text, 0, length);
            break;
        case Alnum:
            is = LxuHTMLUtils::IsHTMLAlnum(text, 0, length, entity);
            break;
        }
        EXPECT_EQ(is, c.expected) << c.text;
        if (c.expected) {
            EXPECT_EQ(length, c.length) << c.text;
            // Only the alphanumeric test reports whether it read a reference. A plain character
            // has length 1 and a reference is longer, so the length tells which answer is due.
            if (c.cls == Alnum) {
                EXPECT_EQ(entity, c.length > 1) << c.text;
            }
        }
        // Positions at the end of the text and beyond it are allowed arguments and match no class.
        EXPECT_FALSE(LxuHTMLUtils::IsHTMLAlnum(text, text.size(), length, entity));
        EXPECT_FALSE(LxuHTMLUtils::IsHTMLSpace(text, text.size() + 5, length));
    }
}

// A ">" inside a comment does not close it, so "<!--a>b-->" ends at 10, and an unclosed comment
// runs to the end of the text. A "<" met before the closing ">" means the first one opened no tag:
// "<a<b>" fails at 0 but gives 2 to 5 from the second bracket.
TEST(HtmlWords, TagsAndValueMarkers) {
    const std::size_t no = std::wstring::npos;
    struct Case {
        const wchar_t* text;
        std::size_t from, to; // to: no when the position is not a tag
    } tags[] = {
        {L"<b>x", 0, 3},      {L"x</td >", 1, 7}, {L"<!--a>b-->c", 0, 10}, {L"<!-- open", 0, 9},
        {L"<?xml v?>", 0, 9}, {L"< b>", 0, no},   {L"<a", 0, no},          {L"<a<b>", 0, no},
        {L"<a<b>", 2, 5},     {L"a<b>", 0, no},   {L"<3>", 0, no},
    };
    for (const auto& c : tags) {
        std::size_t pos = c.from;
        EXPECT_EQ(LxuHTMLUtils::SkipHTMLTag(c.text, pos), c.to != no) << c.text;
        // The position is both input and output: it moves behind the tag on success and must stay
        // where it was on failure.
        EXPECT_EQ(pos, c.to == no ? c.from : c.to) << c.text;
    }

    for (const wchar_t* marker :
         {L"<!AUTHOR=Smith;Jones>", L"<!EMBEDDED=pic.jpg>", L"<!Period (date)= 1|2 >"})
        EXPECT_TRUE(LxuHTMLUtils::IsValueMarkerTag(marker, 0, std::wcslen(marker))) << marker;
    // One condition is broken in each: no "=", no "!" at the start, "!" in the wrong place, and a
    // range that does not end with the ">".
    for (const wchar_t* other : {L"<!p12>", L"<a href=x>", L"<x=1 !>", L"<!a=b>x"})
        EXPECT_FALSE(LxuHTMLUtils::IsValueMarkerTag(other, 0, std::wcslen(other))) << other;
    // The text has six characters, so a range reaching to 9 is refused instead of being read past
    // the end.
    EXPECT_FALSE(LxuHTMLUtils::IsValueMarkerTag(L"<!a=b>", 0, 9));
    // Offset 3 is the "=", not an opening bracket.
    EXPECT_FALSE(LxuHTMLUtils::IsValueMarkerTag(L"<!a=b>", 3, 3));
}

TEST(HtmlWords, FoundWordsCompareAsTheirTermsAndAreFramedInPlace) {
    struct Case {
        const wchar_t* word;
        const char* hit;
        // The exact result, not just its sign: 0 for the same term, -1 when the word sorts before
        // the hit, 1 when it sorts after it or the hit is null.
        int expected;
    } cases[] = {
        {L"caf&eacute;", "cafe", 0}, {L"Caf&#233;", "caf\xe9", 0},
        {L"Cats", "cats", 0},        {L"XXXSmithXXX", "XXXSmithXXX", 0},
        {L"cats", "dogs", -1},       {L"dogs", "cats", 1},
        {L"cat", nullptr, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LxuHTMLUtils::CheckFoundWord(c.word, c.hit), c.expected) << c.word;

    // Framing a word and going on from the moved position reads the rest as before.
    std::wstring html = L"dogs cats. Mice";
    std::size_t position = 0, length = 0, next = 0;
    std::uint32_t breaks = 0;
    ASSERT_TRUE(LxuHTMLUtils::NextHtmlWord(html, position, length, next, breaks));
    position = next;
    ASSERT_TRUE(LxuHTMLUtils::NextHtmlWord(html, position, length, next, breaks));
    // The last argument is changed by the call: it moves from 9, the end of "cats" in the old
    // text, to the end of the framed word.
    const std::wstring framed =
        LxuHTMLUtils::FrameWord(html.substr(position, length), L"<FONT COLOR=RED>", L"</FONT>", next);
    EXPECT_EQ(framed, L"<FONT COLOR=RED>cats</FONT>");
    // Position and length still describe the unframed "cats" here, so the replacement has to come
    // before the next scan overwrites them.
    html.replace(position, length, framed);
    // The opening tag has 16 characters, the word 4 and the closing tag 7; from offset 5 that ends
    // at 32.
    EXPECT_EQ(next, 32u);
    position = next;
    ASSERT_TRUE(LxuHTMLUtils::NextHtmlWord(html, position, length, next, breaks));
    EXPECT_EQ(html.substr(position, length), L"Mice");
    // The full stop now follows a tag instead of the word, yet the gap keeps its one break, so
    // framing leaves the numbering unchanged.
    EXPECT_EQ(breaks, 1u);

    // Both marks must be there in full without sharing characters, so six X are the shortest
    // wrapped value and five are too few. Lower case does not count.
    for (const wchar_t* wrapped : {L"XXXtrueXXX", L"XXXXXX"})
        EXPECT_TRUE(LxuHTMLUtils::IsWrappedValue(wrapped)) << wrapped;
    for (const wchar_t* plain : {L"XXX", L"XXXXX", L"XXXtrue", L"xxxtruexxx", L""})
        EXPECT_FALSE(LxuHTMLUtils::IsWrappedValue(plain)) << plain;
}

// Over texts pieced together from what the scanner treats specially, every word is found once, in
// order, never empty, never holding white space or a "<", and the scan always ends.
TEST(HtmlWords, ScanningAnyTextMovesOnAndKeepsWordsApart) {
    const std::vector<std::wstring> pieces = {
        L"word",     L"3.5", L".", L"!", L"?",      L" ",    L"\n",     L"\r\n", L"&amp;",
        L"&eacute;", L"&#",  L"&", L";", L"<b>",    L"</b>", L"<",      L">",    L"<!x=1>",
        L"<!--",     L"-->", L"-", L"'", L"&nbsp;", L"\x01", L"\u00e9",
    };
    // A fixed seed yields the same texts in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::wstring text;
        // Between 0 and 29 pieces are joined, so the empty text is covered too.
        for (int i = random() % 30; i > 0; --i)
            text += pieces[random() % pieces.size()];
        std::size_t position = 0, length = 0, next = 0, previousEnd = 0, words = 0;
        std::uint32_t breaks = 0;
        while (LxuHTMLUtils::NextHtmlWord(text, position, length, next, breaks)) {
            ASSERT_GE(position, previousEnd) << text;
            ASSERT_GT(length, 0u) << text;
            ASSERT_EQ(next, position + length) << text;
            ASSERT_LE(next, text.size()) << text;
            const std::wstring word = text.substr(position, length);
            ASSERT_EQ(word.find_first_of(L" \n\r<"), std::wstring::npos) << text;
            // Each word takes at least one character, so a text cannot hold more words than
            // characters. The assertion leaves the test at once, which keeps a scan that stands
            // still from looping forever.
            ASSERT_LE(++words, text.size()) << text;
            previousEnd = position = next;
        }
    }
}
