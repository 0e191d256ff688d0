/*
 * Runs the text helpers over tables of literal inputs and expected results, one test per helper or
 * closely related pair. Most helpers change their argument in place, so the loops hand them a copy
 * and keep the row's own text for the failure message. Where a helper also returns something, such
 * as a count, a flag or the text itself, both the return value and the changed string are checked.
 * The tests share no state and can run in any order.
 */
#include "lxu/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(Text, CropRemovesEveryKindOfWhiteSpaceAtBothEndsOnly) {
    struct Case {
        std::wstring input, expected;
    } cases[] = {
        {L"", L""},
        {L" \t\r\n\v\f\u00a0", L""},
        {L" \t\r\n\v\f\u00a0x \t y\u00a0\r\n", L"x \t y"},
        {L"GIF  ", L"GIF"},
        {L"abc", L"abc"},
    };
    for (auto& c : cases) {
        std::wstring text = c.input;
        // The cropped text comes back twice, as the return value and in the argument, so both are
        // compared.
        EXPECT_EQ(Crop(text), c.expected);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(Text, CapitalizeWordsUpperCasesTheFirstCharacterOfEachWord) {
    struct Case {
        std::wstring input, expected;
    } cases[] = {
        {L"the lord of the rings", L"The Lord Of The Rings"},
        {L"(the) rock-and-roll", L"(The) Rock-And-Roll"},
        {L"o'brien's \u00e9lan", L"O'brien's \u00c9lan"},
        {L"3rd ed. x", L"3rd Ed. X"},
        {L"  NASA mIxed\tcase", L"  NASA MIxed\tCase"},
        {L"\u0161\u00f7\u00ff", L"\u0160\u00f7\u0178"},
        {L"", L""},
    };
    for (auto& c : cases) {
        std::wstring text = c.input;
        CapitalizeWords(text);
        EXPECT_EQ(text, c.expected) << c.input;
    }
}

// Letter case, tags, accents and the &amp; reference make no difference, nor does blank text
// against empty text. A hyphen is not taken for a space, so "a-b" and "a b" differ.
TEST(Text, CleanedStringsAreDifferentComparesSortForms) {
    struct Case {
        std::wstring a, b;
        bool different;
    } cases[] = {
        {L"Tom &amp; Jerry", L"tom  jerry", false},
        {L"<i>Caf\u00e9</i>", L"CAFE", false},
        {L"Cafe", L"Cafes", true},
        {L"", L"  ", false},
        {L"a-b", L"a b", true},
    };
    for (auto& c : cases)
        EXPECT_EQ(CleanedStringsAreDifferent(c.a, c.b), c.different) << c.a << " / " << c.b;
}

TEST(Text, SearchAndReplaceChangesTheFirstOccurrenceOnly) {
    std::wstring text = L"**media** and **media**";
    EXPECT_TRUE(SearchAndReplace(text, L"**media**", L"<IMG>"));
    EXPECT_EQ(text, L"<IMG> and **media**");
    EXPECT_FALSE(SearchAndReplace(text, L"**koteret**", L"x"));
    // An empty search text counts as not found, rather than matching at position 0.
    EXPECT_FALSE(SearchAndReplace(text, L"", L"x"));
    EXPECT_EQ(text, L"<IMG> and **media**");
}

TEST(Text, ReplaceAllCountsAndNeverRescansItsReplacement) {
    struct Case {
        std::wstring text, what, with;
        bool ignoreCase;
        std::wstring expected;
        std::size_t count;
    } cases[] = {
        {L"aaa", L"a", L"aa", false, L"aaaaaa", 3},
        {L"cats and dogs AND mice", L" and ", L" <AND> ", true, L"cats <AND> dogs <AND> mice", 2},
        {L"cats and dogs AND mice", L" and ", L" <AND> ", false, L"cats <AND> dogs AND mice", 1},
        {L"Color(MAC)", L"(mac)", L"", true, L"Color", 1},
        {L"\u00c9t\u00e9", L"\u00e9", L"e", true, L"ete", 2},
        {L"abc", L"x", L"y", false, L"abc", 0},
        {L"abc", L"", L"y", false, L"abc", 0},
    };
    for (auto& c : cases) {
        std::wstring text = c.text;
        EXPECT_EQ(ReplaceAll(text, c.what, c.with, c.ignoreCase), c.count) << c.text;
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

TEST(Text, SearchAndInsertKeepsTheMarker) {
    std::wstring text = L"a<!M>b<!M>";
    EXPECT_TRUE(SearchAndInsert(text, L"<!M>", L"1", false));
    // With false the text goes directly before the first marker, so a second call lands behind the
    // first one's text: "a1<!M>" becomes "a12<!M>". With true it goes directly after that marker.
    EXPECT_TRUE(SearchAndInsert(text, L"<!M>", L"2", false));
    EXPECT_EQ(text, L"a12<!M>b<!M>");
    EXPECT_TRUE(SearchAndInsert(text, L"<!M>", L"3", true));
    EXPECT_EQ(text, L"a12<!M>3b<!M>");
    EXPECT_FALSE(SearchAndInsert(text, L"<!X>", L"4", false));
    EXPECT_EQ(text, L"a12<!M>3b<!M>");
}

TEST(Text, SkipWhitespaceInBothDirections) {
    // The letters sit at 2, 3 and 7 of ten characters. Forward from 4 passes three blanks to 7;
    // backward from 6 passes the same blanks to 3. A start of 99 finds nothing forward, but
    // backward it begins at the last character and reaches 7.
    const std::wstring text = L"  ab \t c  ";
    const std::size_t npos = std::wstring::npos;
    struct Case {
        std::wstring text;
        std::size_t pos;
        bool forward;
        std::size_t expected;
    } cases[] = {
        {text, 0, true, 2},    {text, 4, true, 7},
        {text, 8, true, npos}, {text, 99, true, npos},
        {text, 9, false, 7},   {text, 99, false, 7},
        {text, 6, false, 3},   {text, 1, false, npos},
        {L"", 0, true, npos},  {L" \u00a0\t", 0, true, npos},
    };
    for (auto& c : cases)
        EXPECT_EQ(SkipWhitespace(c.text, c.pos, c.forward), c.expected) << c.pos << " " << c.forward;
}

TEST(Text, WstringToVectorSplitsAtEveryDelimiter) {
    struct Case {
        std::wstring text;
        wchar_t delimiter;
        std::vector<std::wstring> expected;
    } cases[] = {
        {L"", L',', {}},
        {L"html,asp", L',', {L"html", L"asp"}},
        {L"a,,b,", L',', {L"a", L"", L"b", L""}},
        {L"5.1.2.7", L'.', {L"5", L"1", L"2", L"7"}},
        {L"whole", L'.', {L"whole"}},
    };
    for (auto& c : cases) {
        // The old element proves that the result replaces the vector's content instead of being
        // added to it. Empty text gives no parts at all, while a delimiter at the end gives one
        // more empty part.
        std::vector<std::wstring> out = {L"stale"};
        EXPECT_EQ(WstringToVector(c.text, out, c.delimiter), c.expected.size());
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(Text, AddNewLineAppendsCrLf) {
    std::wstring text = L"line";
    AddNewLine(text);
    AddNewLine(text);
    EXPECT_EQ(text, L"line\r\n\r\n");
}

TEST(Text, UrlEncodeKeepsUnreservedCharactersAndEncodesTheRestAsUtf8) {
    struct Case {
        std::wstring input, expected;
    } cases[] = {
        {L"", L""},
        {L"0-19-852663-6", L"0-19-852663-6"},
        {L"Az09-_.~", L"Az09-_.~"},
        {L"a b&c=d#e/f?g%", L"a%20b%26c%3Dd%23e%2Ff%3Fg%25"},
        {L"\u00e9\u20ac", L"%C3%A9%E2%82%AC"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.input), c.expected) << c.input.size();
}

// The backward search answers as the standard one does, at every start and for every edge.
TEST(Text, ReverseFindAnswersAsTheStandardBackwardSearch) {
    const std::wstring texts[] = {L"", L"a", L"<H1>x</H1><h1>y</h1></H1>", L"aaaa", L"</H1"};
    // The start limits where a match may begin, not where it ends: in the third text "</H1>" from
    // 9 is found at 5, and from 24 at 20. The last needles are longer than some texts, and the
    // empty one matches at the start or at the text's end, whichever is lower.
    const std::wstring needles[] = {L"", L"a", L"aa", L"</H1>", L"</h1>", L"zz", L"</H1></H1>"};
    for (const std::wstring& text : texts)
        for (const std::wstring& what : needles)
            for (std::size_t from : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{9}, std::size_t{24},
                                     std::wstring::npos}) {
                SCOPED_TRACE(testing::Message() << "[" << text.size() << "] " << what.size() << " from " << from);
                EXPECT_EQ(text.rfind(what, from), ReverseFind(text, what, from));
            }
}

TEST(Text, WordsAreWhatWhiteSpaceSeparates) {
    const std::size_t npos = std::wstring::npos;
    // Words start at 0, 9, 12, 15, 18 and 21. From inside a word or from the blank after it the
    // answer is the next start, so 9, 10 and 11 all give 12; from the last word it is npos.
    const std::wstring message = L"Document 12 (3 of 5) indexed";
    struct Case {
        std::wstring text;
        std::size_t pos, expected;
    } cases[] = {
        {message, 0, 9}, {message, 9, 12}, {message, 10, 12}, {message, 11, 12},
        {message, 21, npos}, {message, 99, npos}, {L"a \t\u00a0b ", 0, 4}, {L"last  ", 0, npos}, {L"", 0, npos},
    };
    for (auto& c : cases)
        EXPECT_EQ(FindNextWord(c.text, c.pos, false), c.expected) << c.pos;

    for (const wchar_t* one : {L"AUTHOR", L"  cats\t", L"(date)"})
        EXPECT_TRUE(IsOneWord(one)) << one;
    // Text without a word fails just as text with two words does.
    for (const wchar_t* notOne : {L"Period (date)", L"", L" \t ", L"cats dogs "})
        EXPECT_FALSE(IsOneWord(notOne)) << notOne;
}

TEST(Text, EscapeHTMLTextWritesTheFiveMarkupCharactersAsReferences) {
    // The ampersands the function writes itself are not escaped again: "<" gives "&lt;", not
    // "&amp;lt;".
    const struct {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {L"", L""},
        {L"plain \u00e9 text\t\n", L"plain \u00e9 text\t\n"},
        {L"<script>x</script>", L"&lt;script&gt;x&lt;/script&gt;"},
        {L"1 < 2 & \"q\"", L"1 &lt; 2 &amp; &quot;q&quot;"},
        {L"it's", L"it&#39;s"},
        // An existing reference is escaped again: the text is taken as text, never as markup.
        {L"&amp;&#39;", L"&amp;amp;&amp;#39;"},
        {L"\"><img src=x onerror=y>", L"&quot;&gt;&lt;img src=x onerror=y&gt;"},
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeHTMLText(c.in), c.out) << std::string(c.in.begin(), c.in.end());
}
