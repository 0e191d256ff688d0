#include "lxu/clean.h"

#include "lxu/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::wstring input;
    std::wstring expected;
};

unsigned short DisplayMask() {
    return Get_const_CS_NON_STANDARD_ASCII() | Get_const_CS_HTML_TAGS() |
           Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_CHARACTER_ENTITIES();
}

std::wstring Cleaned(std::wstring text, unsigned short mask) {
    CleanString(text, mask);
    return text;
}

// Typed names as they reach the sort name, with markup, entities, punctuation and odd blanks.
const std::vector<Case>& SortNameCases() {
    static const std::vector<Case> cases = {
        {L"  The <b>Lord</b> of the   Rings: Part&nbsp;II ", L"the lord of the rings part ii"},
        {L"Tom &amp; Jerry", L"tom jerry"},
        {L"Caf&#233; Society", L"cafe society"},
        {L"Caf\u00e9 au lait", L"cafe au lait"},
        {L"\u201cQuoted\u201d \u2013 dash\u2026", L"quoted dash"},
        {L"O'Brien's Tale", L"o'brien's tale"},
        {L"&lt;i&gt;Hidden&lt;/i&gt; tag", L"hidden tag"},
        {L"&amp;amp;lt; nested", L"nested"},
        {L"Line\tbreak\r\nhere", L"line break here"},
        {L"\u4e2d\u6587 Title", L"title"},
        {L"Smith,John", L"smithjohn"},
        {L"\u00c6sir & \u0152uvre \u00bd", L"aesir oeuvre 12"},
        {L"&unknown; &#0; &#xE9;", L"unknown 0 xe9"},
        {L"", L""},
    };
    return cases;
}

} // namespace

TEST(CleanString, SortMaskTurnsTypedNamesIntoSortNames) {
    for (const auto& c : SortNameCases()) {
        EXPECT_EQ(Cleaned(c.input, 255), c.expected) << c.input;
        EXPECT_EQ(GetNormalizedLowerCaseName(c.input), c.expected) << c.input;
    }
}

TEST(CleanString, SortMaskIsTheLowByteAndCropIsAboveIt) {
    const unsigned short sortFlags[] = {Get_const_CS_PUNCTUATION(),
                                        Get_const_CS_EXTENDED(),
                                        Get_const_CS_NON_STANDARD_ASCII(),
                                        Get_const_CS_HTML_TAGS(),
                                        Get_const_CS_HTML_DECIMAL_ENTITIES(),
                                        Get_const_CS_HTML_CHARACTER_ENTITIES(),
                                        Get_const_CS_REMOVE_REDUNDANT_SPACES(),
                                        Get_const_CS_LOWERCASE()};
    unsigned short all = 0;
    for (unsigned short f : sortFlags) {
        EXPECT_EQ(f & (f - 1), 0) << "one bit per flag";
        EXPECT_EQ(all & f, 0) << "flags are distinct";
        all |= f;
    }
    EXPECT_EQ(all, 255);
    EXPECT_EQ(Get_const_CS_CROP(), 0x100);
}

// A data object builds its sort name in three steps (display name, normalised name, sort name);
// the one-mask form used for look-up keys must give the same text.
TEST(CleanString, StepwiseSortNameEqualsOneMask) {
    for (const auto& c : SortNameCases()) {
        std::wstring text = c.input;
        CleanString(text, DisplayMask());
        CleanString(text, Get_const_CS_EXTENDED());
        CleanString(text, Get_const_CS_REMOVE_REDUNDANT_SPACES() | Get_const_CS_LOWERCASE() |
                              Get_const_CS_PUNCTUATION());
        EXPECT_EQ(text, Cleaned(c.input, 255)) << c.input;
    }
}

TEST(CleanString, DisplayMaskKeepsAccentsAndPunctuation) {
    EXPECT_EQ(Cleaned(L"Caf&eacute; <i>Society</i> &amp; Co.\x01\u4e2d", DisplayMask()),
              L"Caf\u00e9 Society & Co.");
    EXPECT_EQ(Cleaned(L"Price&#58;\t&euro;&#128;5", DisplayMask()), L"Price: \u20ac\u20ac5");
}

TEST(CleanString, EachFlagDoesItsOwnStep) {
    struct FlagCase {
        unsigned short mask;
        std::wstring input;
        std::wstring expected;
    };
    const FlagCase cases[] = {
        {Get_const_CS_CROP(), L"\u00a0 x  y \t\r\n", L"x  y"},
        {Get_const_CS_REMOVE_REDUNDANT_SPACES(), L"  a \t\n\u00a0 b  ", L"a b"},
        {Get_const_CS_LOWERCASE(), L"\u00c0B \u017d\u0178 \u4e2d", L"\u00e0b \u017e\u00ff \u4e2d"},
        {Get_const_CS_PUNCTUATION(), L"a.b, c! (d) \u00abe\u00bb \u2014 it's", L"ab c d e  it's"},
        {Get_const_CS_PUNCTUATION_TO_SPACE(), L"a.b,c", L"a b c"},
        {static_cast<unsigned short>(Get_const_CS_PUNCTUATION() | Get_const_CS_LEAVE_INTERNAL_PERIODS()),
         L"v3.5 U.S.A. end. .x", L"v3.5 U.S.A end x"},
        {Get_const_CS_APOSTROPHE(), L"O'Brien\u2019s \u2018x\u2019.", L"OBriens x."},
        {Get_const_CS_EXTENDED(), L"\u00c6sir \u00df \u0153uvre \u20ac5 \u00bd \u201cq\u201d\u00a0\u0161",
         L"AEsir ss oeuvre 5 1/2 \"q\" s"},
        {Get_const_CS_NON_STANDARD_ASCII(), L"a\tb\x01\x7f\u0081c\u4e2d\u20ac\u00e9?", L"a bc\u20ac\u00e9?"},
        {Get_const_CS_HTML_TAGS(), L"a <b>bold</b> 3 < 4 > 2 <br/><unclosed", L"a bold 3 < 4 > 2 <unclosed"},
        {Get_const_CS_HTML_DECIMAL_ENTITIES(), L"&#233;&#150;&#0;&#1114112;&#xE9;&#65",
         L"\u00e9\u2013&#0;&#1114112;&#xE9;&#65"},
        {Get_const_CS_HTML_CHARACTER_ENTITIES(), L"&amp;&eacute;&Eacute;&EACUTE;&nbsp;&amp &#233;",
         L"&\u00e9\u00c9&EACUTE;\u00a0&amp &#233;"},
        {Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES(), L"&#xE9;&#X41;&#233;&#x;", L"\u00e9A&#233;&#x;"},
        {Get_const_CS_REMOVE_HTML_COMMENTS(), L"a<!-- x > y -->b<i>c</i><!-- open", L"ab<i>c</i><!-- open"},
        {0, L" <b>&amp;</b> ", L" <b>&amp;</b> "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cleaned(c.input, c.mask), c.expected) << "mask " << c.mask << ": " << c.input;
}

TEST(CleanString, CleaningTwiceEqualsCleaningOnce) {
    // Inputs where one step could feed another: decoded markup, entities split by tags or
    // controls, accented letters that form entity names, periods beside punctuation.
    std::vector<std::wstring> inputs = {L"&lt;b&gt;x&lt;/b&gt;",
                                        L"&am<b>p;",
                                        L"&am\x01p;",
                                        L"&\u00c9acute;",
                                        L"&AMP;",
                                        L"<\u00e9>x</\u00e9>",
                                        L"a.\u2019b .. c.-d",
                                        L"\u2039b\u203a",
                                        L"&amp;amp;amp;amp;",
                                        L"  x\u00a0 &nbsp; y  ",
                                        L"&#60;!-- c --&#62;z",
                                        L"\u00bf\u00a1Qu\u00e9?!",
                                        L"<!-- a <b> -->&#x3c;i>"};
    for (const auto& c : SortNameCases())
        inputs.push_back(c.input);
    for (unsigned mask = 0; mask < 0x4000; ++mask) {
        for (const auto& input : inputs) {
            std::wstring once = Cleaned(input, static_cast<unsigned short>(mask));
            ASSERT_EQ(Cleaned(once, static_cast<unsigned short>(mask)), once)
                << "mask " << mask << ": " << input;
        }
    }
}
