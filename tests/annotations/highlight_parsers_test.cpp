// The highlight parsers: a selection marked in an article's page text carried over to its stored
// HTML, the own spans inserted around the selected words and the reader's spans taken off them.
#include "LxdHilightParse.h"
#include "LxdInsertHilightParse.h"

#include "highlight_text.h"
#include "lxu/codepage.h"

#include <gtest/gtest.h>

#include <string>

using highlight_text::Expand;
using highlight_text::PageText;
using highlight_text::Stored;

namespace {

std::wstring Insert(const std::wstring& marked, const std::wstring& colour = L"FFFF00") {
    LxdInsertHilightParse parser(PageText(marked), colour);
    parser.Parse(Stored(marked));
    return parser.GetOutput();
}

std::wstring Erase(const std::wstring& marked) {
    LxdHilightParse parser(PageText(marked), false);
    parser.Parse(Stored(marked));
    return parser.GetOutput();
}

struct Case {
    const wchar_t* marked;   // the stored HTML with the selection marked
    const wchar_t* expected; // the parser's output
};

} // namespace

TEST(HighlightParsers, InsertionWrapsTheSelectedWords) {
    const Case cases[] = {
        {L"<P>one [[two three]] four</P>", L"<P>one {two three} four</P>"},
        {L"<P>[[one]]</P>", L"<P>{one}</P>"},
        // a marker inside a word splits it at the same character
        {L"<P>on[[e two]] x</P>", L"<P>on{e two} x</P>"},
        {L"<P>[[one tw]]o</P>", L"<P>{one tw}o</P>"},
        {L"<P>ab[[cd]]ef gh</P>", L"<P>ab{cd}ef gh</P>"},
        // the span closes before a tag and opens again before the next selected word
        {L"one [[two <B>three</B> four]] five", L"one {two }<B>{three}</B> {four} five"},
        {L"[[one</P>\n<P>two]]", L"{one}</P>\n<P>{two}"},
        // a comment stays inside the span; a "<BR>" after it closes it
        {L"[[one <!-- c --> two<BR>three]] x", L"{one <!-- c --> two}<BR>{three} x"},
        // a note block gets no span; the span goes on after it
        {L"[[one <EM CLASS = ann_s></EM>note text<EM CLASS = ann_e></EM> two]]",
         L"{one }<EM CLASS = ann_s></EM>note text<EM CLASS = ann_e></EM> {two}"},
        // character references at the boundaries
        {L"x [[R&amp;D]] y", L"x {R&amp;D} y"},
        {L"R&amp;[[D x]]", L"R&amp;{D x}"},
        {L"a&nbsp;[[b]]&nbsp;c", L"a&nbsp;{b}&nbsp;c"},
        {L"&nbsp;<P>[[a]] b", L"&nbsp;<P>{a} b"},
        // tags and markup before the selection count no words
        {L"<!--x y--><A NAME=3 HREF=\"a b\">z</A> [[w]]", L"<!--x y--><A NAME=3 HREF=\"a b\">z</A> {w}"},
    };
    for (const auto& c : cases) EXPECT_EQ(Insert(c.marked), Expand(c.expected)) << c.marked;
}

TEST(HighlightParsers, InsertionAroundTheReadersSpans) {
    const Case cases[] = {
        // the own colour (in any case): nothing is inserted
        {L"a <Ry>[[b c]]</R> d", L"a <Ry>b c</R> d"},
        {L"[[a <Ry>b</R> c]]", L"{a }<Ry>b</R> {c}"},
        // another colour starting inside the selection takes the own colour ...
        {L"[[a <Rg>b</R> c]] d", L"{a }{b</R> {c} d"},
        // ... and keeps its own after the selection's end
        {L"[[a <Rg>b]] c</R> d", L"{a }{b}<Rg> c</R> d"},
        // another colour cut by the selection: closed before it, written again after it
        {L"<Rg>a [[b]] c</R>", L"<Rg>a </R>{b}<Rg> c</R>"},
        {L"<Rg>a [[b</R> c]] d", L"<Rg>a </R>{b</R> {c} d"},
        // a reader span that the selection leaves empty goes
        {L"<Rg>a [[b]]</R> c", L"<Rg>a </R>{b} c"},
        {L"[[a <Rg>b]]</R> c", L"{a }{b} c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Insert(c.marked), Expand(c.expected)) << c.marked;
}

TEST(HighlightParsers, ErasingTakesTheReadersSpansOffTheSelection) {
    const Case cases[] = {
        {L"a [[b <Rg>c</R> d]] e", L"a b c d e"},
        {L"x [[<Rg>b c</R>]] y", L"x b c y"},
        {L"{a [[]] b}", L"{a  b}"}, // nothing selected
        // cut by the selection's start, its end, or both
        {L"<Rg>a b [[c</R> d]]", L"<Rg>a b </R>c d"},
        {L"[[a <Rg>b]] c</R>", L"a b<Rg> c</R>"},
        {L"<Rg>a [[b]] c</R>", L"<Rg>a </R>b<Rg> c</R>"},
        {L"<P><Rg>a [[b</R></P><P>c]] d</P>", L"<P><Rg>a </R>b</P><P>c d</P>"},
        // the own insertion of a selection comes off whole
        {L"one [[two <B>three</B> four]] five", L"one two <B>three</B> four five"},
        {L"one {[[two }<B>{three}</B> {four]]} five", L"one two <B>three</B> four five"},
        {L"ab{[[cd]]}ef", L"abcdef"},
        // a span left empty goes with its tags
        {L"<Rg>a [[b]]</R> c", L"<Rg>a </R>b c"},
    };
    for (const auto& c : cases) EXPECT_EQ(Erase(c.marked), Expand(c.expected)) << c.marked;
}

TEST(HighlightParsers, NoSplitMarkerIsLeftInAnyResult) {
    // also where taking one out brings another together
    const wchar_t* cases[] = {L"ab[[cd]]ef", L"a[[b]]", L"[[a]]b", L"x<!#BR#>y [[z]]", L"x<!#<!#BR#>BR#>y [[z]]",
                              L"x<!#<!#<!#BR#>BR#>BR#>y a[[b]]c"};
    for (const wchar_t* marked : cases) {
        EXPECT_EQ(Insert(marked).find(L"<!#BR#>"), std::wstring::npos) << marked;
        EXPECT_EQ(Erase(marked).find(L"<!#BR#>"), std::wstring::npos) << marked;
    }
}

TEST(HighlightParsers, ExtendedCharactersPassUnchanged) {
    // Every byte 0x80..0xFF as the tables give it (code page 1252, the five undefined bytes
    // included), in words before, inside and after the selection.
    std::string bytes;
    for (int b = 0x80; b <= 0xFF; ++b) bytes.push_back(static_cast<char>(b));
    const std::wstring high = PCharToWstring(bytes);
    const std::wstring marked = L"<P>" + high + L" [[x" + high + L" y]] " + high + L"</P>";
    const std::wstring expected = L"<P>" + high + L" {x" + high + L" y} " + high + L"</P>";
    EXPECT_EQ(Insert(marked), Expand(expected));
    EXPECT_EQ(WstringToPChar(Insert(L"[[" + high + L"]]")), WstringToPChar(Expand(L"{") + high + Expand(L"}")));
    EXPECT_EQ(Erase(expected.substr(0, 3) + L"[[" + expected.substr(3) + L"]]"), Stored(marked));
}

TEST(HighlightParsers, TheColourIsSixHexDigits) {
    struct ColourCase {
        const wchar_t* colour;
        const wchar_t* written;
    } cases[] = {
        {L"FFFF00", L"FFFF00"},
        {L"#FFFF00", L"#FFFF00"},
        {L"00ff7a", L"00ff7a"},
        {L"red\" onmouseover=\"x", L"FFFF00"},
        {L"FFFF0", L"FFFF00"},
        {L"##FFFF00", L"FFFF00"},
        {L"FFFF00;x", L"FFFF00"},
        {L"", L"FFFF00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Insert(L"a [[b]]", c.colour), L"a " + highlight_text::Span(c.written) + L"b</HIGH></SPAN>") << c.colour;
}

TEST(HighlightParsers, MissingMarkersReachTheTextsEnds) {
    // No start marker: from the first word; no end marker: to the end. The highlight operation
    // refuses such selections; the parsers only stay sound.
    EXPECT_EQ(Insert(L"a b]] c"), Expand(L"{a b} c"));
    EXPECT_EQ(Insert(L"a [[b c"), Expand(L"a {b c}"));
    EXPECT_EQ(Insert(L"a <B>b</B> c"), Expand(L"{a }<B>{b}</B> {c}"));
    EXPECT_EQ(Erase(L"<Rg>a</R> [[b <Rg>c</R>"), Expand(L"<Rg>a</R> b c"));
    EXPECT_EQ(Erase(L"<Rg>a</R> b <Rg>c</R>"), L"a b c");

    // The caller's flags: an article that holds only the start or only the end of the selection.
    LxdInsertHilightParse first(PageText(L"a [[b c"), L"FFFF00");
    first.SetHasEnd(false);
    first.Parse(Stored(L"a [[b c"));
    EXPECT_EQ(first.GetOutput(), Expand(L"a {b c}"));
    LxdInsertHilightParse last(PageText(L"a b]] c"), L"FFFF00");
    last.SetHasStart(false);
    last.Parse(Stored(L"a b]] c"));
    EXPECT_EQ(last.GetOutput(), Expand(L"{a b} c"));
    // Markers with no word between them select nothing.
    EXPECT_EQ(Insert(L"a [[]] b"), L"a  b");
    EXPECT_EQ(Erase(L"<Rg>a [[]] b</R>"), Expand(L"<Rg>a  b</R>"));
}

TEST(HighlightParsers, FindMarkerFindsTheEmptyEmOfTheClass) {
    const std::wstring page = L"<EM CLASS = highS></EM>x <em class=other>highs</em> <EM CLASS=HighS></EM>y";
    LxdHilightParse parser(page, false);
    unsigned long position = 0;
    EXPECT_EQ(parser.FindMarker(L"highS", position, true), 0ul);
    EXPECT_EQ(position, 23ul);
    EXPECT_EQ(parser.FindMarker(L"HIGHS", position, true), 52ul); // the class text inside "other" is passed
    EXPECT_EQ(position, page.size() - 1);
    position = static_cast<unsigned long>(page.size() - 1);
    EXPECT_EQ(parser.FindMarker(L"highs", position, false), 52ul);
    position = 51;
    EXPECT_EQ(parser.FindMarker(L"highs", position, false), 0ul);
    EXPECT_EQ(position, 23ul);

    // Nothing past the end, in a text never set, or for a marker that is not there.
    unsigned long past = static_cast<unsigned long>(page.size());
    EXPECT_EQ(parser.FindMarker(L"highs", past, true), LxdHilightParse::kNoPosition);
    EXPECT_EQ(past, page.size());
    past = LxdHilightParse::kNoPosition;
    EXPECT_EQ(parser.FindMarker(L"highs", past, false), LxdHilightParse::kNoPosition);
    position = 0;
    EXPECT_EQ(parser.FindMarker(L"highE", position, true), LxdHilightParse::kNoPosition);
    LxdHilightParse empty;
    position = 0;
    EXPECT_EQ(empty.FindMarker(L"highs", position, true), LxdHilightParse::kNoPosition);
    // A marker tag cut short by the text's end.
    LxdHilightParse cut(L"a <EM CLASS = highS", false);
    position = 0;
    EXPECT_EQ(cut.FindMarker(L"highs", position, true), LxdHilightParse::kNoPosition);
}

TEST(HighlightParsers, OneParserServesOneTextAfterAnother) {
    LxdHilightParse parser(L"<EM CLASS = highS></EM>", true);
    unsigned long position = 0;
    EXPECT_EQ(parser.FindMarker(L"highs", position, true), LxdHilightParse::kNoPosition); // not lowered
    parser.SetText(L"a <em class = highs></em>");
    position = 0;
    EXPECT_EQ(parser.FindMarker(L"highs", position, true), 2ul);

    LxdHilightParse lowering(L"x", false);
    lowering.SetText(L"A <EM CLASS = highS></EM>");
    EXPECT_EQ(lowering.GetText(), L"a <em class = highs></em>");
}
