// The highlight's word rule: words are runs of characters outside markup that are not white
// space, and the character-wise step over character references.
#include "lxu/html_utils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The words of the text, "|"-separated, as the rule finds them.
std::wstring Words(const std::wstring& text) {
    std::wstring out;
    std::size_t start = 0, end = 0;
    while (std::size_t length = LxuHTMLUtils::NextNonHTMLWord(text, start, end)) {
        EXPECT_EQ(end - start, length);
        if (!out.empty()) out += L'|';
        out += text.substr(start, length);
    }
    EXPECT_EQ(start, text.size());
    EXPECT_EQ(end, text.size());
    return out;
}

} // namespace

TEST(HighlightWords, WordsAreRunsOutsideMarkup) {
    struct Case {
        const wchar_t* text;
        const wchar_t* words;
    } cases[] = {
        {L"", L""},
        {L"  \t\n ", L""},
        {L"one two", L"one|two"},
        // punctuation and hyphens belong to the word
        {L"well-known, (really)? yes.", L"well-known,|(really)?|yes."},
        // tags, comments and other markup end a word; they hold no words
        {L"wo<B>rd</B> x", L"wo|rd|x"},
        {L"a<!-- b c -->d <!**mark**>e<?pi x?>f", L"a|d|e|f"},
        {L"<A HREF=\"x>y\">link</A>", L"link"},
        {L"half<!#BR#>word", L"half|word"},
        // "&nbsp;" and "&#160;" are white space; any other reference is one character of a word
        {L"a&nbsp;b&#160;c", L"a|b|c"},
        {L"&nbsp;&nbsp;<P>text", L"text"},
        {L"R&amp;D caf&#233; &lt;x&gt;", L"R&amp;D|caf&#233;|&lt;x&gt;"},
        // a "<" that starts no tag is a character; an unfinished tag is text
        {L"a < b <3 c", L"a|<|b|<3|c"},
        {L"x <b y", L"x|<b|y"},
        // the content of script and style is markup
        {L"a<script>if (x<y) z();</script>b <STYLE>p {}</STYLE> c", L"a|b|c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.words) << c.text;
}

TEST(HighlightWords, ScanStartsAtTheGivenEndAndStaysInTheText) {
    const std::wstring text = L"one two three";
    std::size_t start = 0, end = 4;
    EXPECT_EQ(LxuHTMLUtils::NextNonHTMLWord(text, start, end), 3u);
    EXPECT_EQ(text.substr(start, end - start), L"two");
    end = 5; // inside a word: the rest of it is a word
    EXPECT_EQ(LxuHTMLUtils::NextNonHTMLWord(text, start, end), 2u);
    EXPECT_EQ(text.substr(start, end - start), L"wo");
    end = 500;
    EXPECT_EQ(LxuHTMLUtils::NextNonHTMLWord(text, start, end), 0u);
    EXPECT_EQ(start, text.size());
}

TEST(HighlightWords, SkipEntitiesCountsAReferenceAsOneCharacter) {
    struct Case {
        const wchar_t* text;
        std::size_t count, from, expected;
    } cases[] = {
        {L"abcdef", 3, 1, 4},
        {L"R&amp;D", 2, 0, 6},
        {L"&#233;&eacute;x", 2, 0, 14},
        {L"a&bogus;b", 2, 0, 2}, // no known reference: "&" is one character
        {L"abc", 10, 1, 3},      // at most the text's length
        {L"abc", 1, 7, 3},
        {L"abc", 0, 2, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LxuHTMLUtils::SkipEntitiesFromPos(c.text, c.count, c.from), c.expected) << c.text << " " << c.count;
}
