/*
 * Drives the LxuHTMLParse base through three kinds of subclass: one that records handler calls,
 * one whose handlers each case supplies, and one that rewrites text as it is appended. A page goes
 * in whole through ParseLine, in pieces through ProcessLine closed by EndOfInput, or from disk
 * through ParseFile. Checks then compare the accumulated Output() and the handler calls with exact
 * strings. Several tests share the two pages from recorder.h, so an edit to either page shifts
 * expected token lists here.
 */
#include "recorder.h"

#include "lxu/attrib_parse.h"
#include "lxu/codepage.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

using htmltest::Recorder;

namespace {

// A failed parse is noted without stopping, so the caller still gets whatever output there was and
// can compare it.
std::string Parsed(const std::string& page) {
    Recorder r;
    EXPECT_TRUE(r.ParseLine(page));
    return r.Output();
}

// Every wide character the code page holds, and the controls and zero among them.
std::wstring EveryCp1252Character() {
    // The loop begins at byte 0, so the string holds a zero and must be handled by length, never
    // as a C string. It also holds '<', '>', '&' and both quotes as plain text, once inside an
    // element and once after it.
    std::wstring text;
    for (int b = 0; b < 256; ++b) text.push_back(lxu::Cp1252ToWide(static_cast<unsigned char>(b)));
    return L"<p title=\"x\">" + text + L"</p>" + text;
}

TEST(HtmlParse, PagesPassThroughByteForByte) {
    const std::string wide = LxuParseUtils::TagOfWstring(EveryCp1252Character());
    // Each of these stops in the middle of a construct: a tag, a quoted value, a comment, a script
    // or a bare '<'. The end of input has to release the held tail unchanged.
    const std::string cut[] = {"<p", "<a href=\"x", "<!-- open", "<script>x", "a <", "</"};
    for (const std::string& page : {htmltest::kOwnPage, htmltest::kWebPage, wide}) EXPECT_EQ(Parsed(page), page);
    for (const std::string& page : cut) EXPECT_EQ(Parsed(page), page) << page;
    // Wide text through the wide entry: every code page character comes back as it was.
    Recorder r;
    ASSERT_TRUE(r.ParseLine(EveryCp1252Character()));
    EXPECT_EQ(LxuParseUtils::WstringOfTag(r.Output()), EveryCp1252Character());
}

TEST(HtmlParse, CharacterOutsideTheCodePageBecomesAReference) {
    Recorder r;
    ASSERT_TRUE(r.ParseLine(std::wstring(L"<p>\u05D0\u20AC\U0001F600</p>")));
    // 0x05D0 is 1488 and has no byte in the code page, so it is written as a decimal reference.
    // The euro sign has one, 0x80. 0x1F600 gives the single reference 128512, not one for each
    // half of a surrogate pair.
    EXPECT_EQ(r.Output(), "<p>&#1488;\x80&#128512;</p>");
}

TEST(HtmlParse, TokensOfTheSystemsOwnPage) {
    Recorder r;
    ASSERT_TRUE(r.ParseLine(htmltest::kOwnPage));
    std::vector<std::string> starts;
    for (const auto& e : r.events)
        if (e.kind == 'S') starts.push_back(e.name);
    // Names keep the case of the page. A marker's name runs from '!' to the first blank, so
    // "<!EMBEDDED=7 FRAME=off ...>" is "!EMBEDDED=7". The "< 6" and "<3" in the page's text must
    // add nothing to this list.
    const std::vector<std::string> expected{"HTML", "HEAD", "TITLE", "BODY", "!**HOSAFA**", "!p12", "B", "!p13", "EM",
                                            "EM", "!EMBEDDED=7", "!--", "SPAN", "HIGH", "A", "!**sofkoteret**"};
    EXPECT_EQ(starts, expected);
    // Markers keep their exact text; the comment is one token between its brackets.
    for (std::size_t i = 0; i < r.events.size(); ++i) {
        const auto& e = r.events[i];
        if (e.name == "!EMBEDDED=7") {
            EXPECT_EQ(e.text, "<!EMBEDDED=7 FRAME=off WIDTH=20 HEIGHT=10 alt=\"Dog\">");
        }
        if (e.name == "EM" && e.kind == 'S') {
            // Both EM tags, dotxt_s and dotxt_e, begin with these 15 characters, so one prefix
            // serves for the two. The blanks around '=' must survive.
            EXPECT_EQ(e.text.substr(0, 15), "<EM CLASS = dot");
        }
        if (e.name == "!--") {
            // StartComment runs directly before the comment's own StartTag. Looking back by one is
            // in range because the page opens with other tokens.
            EXPECT_EQ(r.events[i - 1].kind, 'C');
            EXPECT_EQ(e.text, "<!--a comment with <b>tags</b>-->");
        }
        if (e.kind == 'S') {
            // The recorded offset is a position in the output, which equals the input position
            // only while no handler edits anything.
            EXPECT_EQ(htmltest::kOwnPage.compare(e.offset, e.text.size(), e.text), 0) << e.name;
        }
    }
}

TEST(HtmlParse, RawTextAndQuotedValuesEndNothing) {
    Recorder r;
    ASSERT_TRUE(r.ParseLine(htmltest::kWebPage));
    std::vector<std::string> raw, starts;
    for (const auto& e : r.events) {
        if (e.kind == 'T' && e.name == "raw") raw.push_back(e.text);
        if (e.kind == 'S') starts.push_back(e.text);
    }
    // One run for each of title, style, script and textarea, in page order. Only the element's own
    // end tag finishes it: the "</p>" in the style and the "</div>" in the script stay inside.
    const std::vector<std::string> expectedRaw{
        "A <b>title</b> &amp; more", "p > a { color: red } /* </p> */",
        "var s = \"</div>\"; if (a < b && c > d) { x = '<a href=x>'; }", "a </b> <i>\n"};
    EXPECT_EQ(raw, expectedRaw);
    auto has = [&](const std::string& t) { return std::find(starts.begin(), starts.end(), t) != starts.end(); };
    // A '>' within quotes does not close the tag, and a double quote inside single quotes does not
    // open a value.
    EXPECT_TRUE(has("<p class=\"a > b\" data-x='q\"r' id=main>"));
    EXPECT_TRUE(has("<a href=\"http://h/x?a=1&amp;b=2\" title=\">\">"));
    EXPECT_TRUE(has("<div\tclass=x\n>"));
    EXPECT_TRUE(has("<?php echo 1; ?>"));
    EXPECT_FALSE(has("<a href=x>")); // inside the script
}

TEST(HtmlParse, PiecesCutAnywhereGiveTheSameTokens) {
    for (const std::string& page : {htmltest::kOwnPage, htmltest::kWebPage}) {
        Recorder whole;
        ASSERT_TRUE(whole.ParseLine(page));
        // The first piece is empty at cut 0, and the middle piece is at most five characters, so
        // many tags are split across two or three pieces.
        for (std::size_t cut = 0; cut <= page.size(); cut += 7) {
            Recorder pieces;
            pieces.ProcessLine(page.substr(0, cut));
            pieces.ProcessLine(page.substr(cut, 5));
            // substr throws when its start lies past the end, which happens when the middle piece
            // has already reached it. With 98 as the cut in a page of 100, the start would be 103.
            if (cut + 5 < page.size()) pieces.ProcessLine(page.substr(cut + 5));
            ASSERT_TRUE(pieces.EndOfInput());
            ASSERT_EQ(pieces.Output(), page) << cut;
            // Text runs are counted too, so a run divided between pieces must still be reported
            // once and not once per piece.
            ASSERT_EQ(pieces.events.size(), whole.events.size()) << cut;
            for (std::size_t i = 0; i < whole.events.size(); ++i) {
                ASSERT_EQ(pieces.events[i].text, whole.events[i].text) << cut;
                ASSERT_EQ(pieces.events[i].depth, whole.events[i].depth) << cut;
            }
        }
    }
}

// A parser whose handlers are given by each case.
class Editor : public LxuHTMLParse {
public:
    // Both handlers start with a working default because calling an empty std::function throws. A
    // true result keeps the tag, a false one refuses it. The parser itself is passed in so that a
    // handler can edit the current tag.
    std::function<bool(Editor&, const std::string&)> onStart = [](Editor&, const std::string&) { return true; };
    std::function<void(Editor&, const std::string&, const std::string&)> onEnd = [](Editor&, const std::string&,
                                                                                   const std::string&) {};
    bool StartTag(const std::string& name, const std::string&) override { return onStart(*this, name); }
    void EndTag(const std::string& name, const std::string& content) override { onEnd(*this, name, content); }
};

TEST(HtmlParse, PauseLeavesTheRestForTheNextPiece) {
    Editor e;
    std::string seen;
    e.onStart = [&](Editor& ed, const std::string& n) {
        seen += n;
        // Pausing takes effect after the current tag: "<b>" still reaches the output, while
        // "2<i>3" is held back unparsed.
        if (n == "b") ed.PauseFile();
        return true;
    };
    e.ProcessLine(std::string("<a>1<b>2<i>3"));
    EXPECT_EQ(seen, "ab");
    EXPECT_EQ(e.Output(), "<a>1<b>");
    // The held text is parsed ahead of the new piece, so "i" is seen before "u". The pause does
    // not outlast this call.
    e.ProcessLine(std::string("<u>4"));
    EXPECT_EQ(seen, "abiu");
    ASSERT_TRUE(e.EndOfInput());
    EXPECT_EQ(e.Output(), "<a>1<b>2<i>3<u>4");
}

TEST(HtmlParse, StackDepthsAndEndTagContent) {
    Recorder r;
    ASSERT_TRUE(r.ParseLine(std::string("<SPAN><B><HIGH>x</HIGH></B></SPAN><br><img/><p>a<i>b</p>c</i>")));
    std::vector<std::string> seen;
    for (const auto& e : r.events)
        if (e.kind != 'T') seen.push_back(std::string(1, e.kind) + e.name + std::to_string(e.depth) + "[" + e.text + "]");
    // A start handler runs before its tag is pushed and an end handler before its tag is popped,
    // so SPAN shows depth 0 and then 1. The br and the self-closed img are not pushed, which is
    // why the p after them is back at 0.
    const std::vector<std::string> expected{
        "SSPAN0[<SPAN>]", "SB1[<B>]", "SHIGH2[<HIGH>]", "EHIGH3[x]", "EB2[<HIGH>x</HIGH>]",
        "ESPAN1[<B><HIGH>x</HIGH></B>]", "Sbr0[<br>]", "Simg0[<img/>]", "Sp0[<p>]", "Si1[<i>]",
        // "</p>" closes the "i" left open inside it; the stray "</i>" pops nothing.
        "Ep1[a<i>b]", "Ei0[]"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(r.TagStackDepth(), 0u);
}

TEST(HtmlParse, EditsOfTheCurrentTag) {
    // A null start or end means the case leaves Editor's default handler in place.
    struct Case {
        const char* what;
        std::string in;
        std::function<bool(Editor&, const std::string&)> start;
        std::function<void(Editor&, const std::string&, const std::string&)> end;
        std::string out;
    };
    auto isA = [](const std::string& n) { return LxuParseUtils::Ieq(n, "a"); };
    // Some results turn on small differences. In "<img src=a/>" the slash belongs to the unquoted
    // value, so the tag is not self-closed and alt goes after it; in "<img src=a />" alt goes
    // before the slash. A refused script loses its content and end tag, while a refused font loses
    // the start tag alone. Deleting an attribute takes the blank before it as well.
    const std::vector<Case> cases{
        {"delete both tags of a link", "x<A HREF='lq:1'>t</a>y",
         [&](Editor& e, const std::string& n) { if (isA(n)) e.DeleteTag(); return true; },
         [&](Editor& e, const std::string& n, const std::string&) { if (isA(n)) e.DeleteTag(); }, "xty"},
        {"replace a value with quote and ampersand", "<a href=old.htm title=t>x</a>",
         [&](Editor& e, const std::string& n) { if (isA(n)) e.ReplaceAttribute("HREF", "a\"b&c"); return true; },
         nullptr, "<a href=\"a&quot;b&amp;c\" title=t>x</a>"},
        {"add a missing attribute, also to a self-closed tag", "<a>x</a><img src=a /><br/><img src=a/>",
         [&](Editor& e, const std::string&) { e.ReplaceAttribute("alt", "q"); return true; }, nullptr,
         "<a alt=\"q\">x</a><img src=a alt=\"q\" /><br alt=\"q\"/><img src=a/ alt=\"q\">"},
        {"delete attributes", "<p onclick=\"f(>)\" class=c onload=g()>x</p>",
         [&](Editor& e, const std::string&) { e.DeleteAttribute("onclick"); e.DeleteAttribute("ONLOAD"); return true; },
         nullptr, "<p class=c>x</p>"},
        {"replace a title's text", "<head><title>Old <b>one</b></title></head>",
         nullptr, [&](Editor& e, const std::string& n, const std::string& content) {
             // The content arrives with its inner tags as plain text. The replacement is written
             // as given, so its '&' stays bare, unlike a value set through ReplaceAttribute.
             if (n == "title") { EXPECT_EQ(content, "Old <b>one</b>"); e.ReplaceSequence("New & bold"); } },
         "<head><title>New & bold</title></head>"},
        {"abort drops the rest", "<p>a<b>b</b>c</p>",
         [&](Editor& e, const std::string& n) { if (n == "b") e.AbortFile(); return true; }, nullptr, "<p>a<b>"},
        {"script refused with its content", "a<script>if (x</y) {}</script>b<SCRIPT src=x></SCRIPT >c<b>d</b>",
         [&](Editor&, const std::string& n) { return !LxuParseUtils::Ieq(n, "script"); }, nullptr, "abc<b>d</b>"},
        {"another refused tag keeps its content", "<font a=1>t</font>",
         [&](Editor&, const std::string& n) { return n != "font"; }, nullptr, "t</font>"},
        {"markers and comments by name", "a<!**HOSAFA**>b<!-- c -->d<!p12>e",
         [&](Editor& e, const std::string& n) { if (n == "!**HOSAFA**" || n == "!--") e.DeleteTag(); return true; },
         nullptr, "abd<!p12>e"},
    };
    for (const auto& c : cases) {
        Editor e;
        // Assigning a null function would wipe out the default and make the first handler call
        // throw.
        if (c.start) e.onStart = c.start;
        if (c.end) e.onEnd = c.end;
        ASSERT_TRUE(e.ParseLine(c.in)) << c.what;
        EXPECT_EQ(e.Output(), c.out) << c.what;
    }
}

TEST(HtmlParse, ReplacedValueReadsBack) {
    // The value "&amp;" shows that escaping is applied to what already looks escaped: its '&' must
    // be written as "&amp;" again, or it would read back as a lone '&'.
    for (const std::string value : {"a\"b&c", "&amp;", "x'y>z", ""}) {
        Editor e;
        e.onStart = [&](Editor& ed, const std::string&) {
            ed.ReplaceAttribute("href", value);
            // The edit is visible in the current tag at once, while the handler is still running,
            // and the name is matched without regard to case.
            EXPECT_EQ(LxuAttribParse(ed.CurrentTagText()).ValueOf("HREF"), value);
            return true;
        };
        ASSERT_TRUE(e.ParseLine(std::string("<a href='q' b>x</a>")));
    }
}

TEST(HtmlParse, TagListSelectsTheHandledTags) {
    Recorder r;
    // A null pointer ends the list. Matching ignores case, yet handlers get the name as the page
    // spells it, hence "Sa" followed by "EA" for "<a ...>x</A>".
    const char* tags[] = {"a", "TITLE", nullptr};
    r.SetTagList(tags);
    ASSERT_TRUE(r.ParseLine(htmltest::kWebPage));
    std::vector<std::string> seen;
    for (const auto& e : r.events)
        if (e.kind == 'S' || e.kind == 'E') seen.push_back(std::string(1, e.kind) + e.name);
    EXPECT_EQ(seen, (std::vector<std::string>{"Stitle", "Etitle", "Sa", "EA"}));
    EXPECT_EQ(r.Output(), htmltest::kWebPage);
}

TEST(HtmlParse, FilesInAndOut) {
    lxdtest::TempDir dir;
    const std::string in = dir.str() + "/in.htm", out = dir.str() + "/out.htm";
    std::string big;
    while (big.size() < 200000) big += htmltest::kWebPage;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the parser opens it.
    std::ofstream(in, std::ios::binary) << big;
    Editor e;
    e.onStart = [](Editor& ed, const std::string& n) { if (n == "IMG") ed.ReplaceAttribute("src", "Image1.gif"); return true; };
    char img[] = "img";
    char* tags[] = {img, nullptr};
    ASSERT_TRUE(e.ParseFile(in.c_str(), out.c_str(), tags));
    std::stringstream written;
    written << std::ifstream(out, std::ios::binary).rdbuf();
    std::string expected = big;
    // Searching from the start each time still ends, since the quote put after '=' stops a
    // replaced spot from matching again. The name stays "SRC" although the handler asked for
    // "src"; 11 is the length of "SRC=pic.gif".
    for (std::size_t p; (p = expected.find("SRC=pic.gif")) != std::string::npos;) expected.replace(p, 11, "SRC=\"Image1.gif\"");
    EXPECT_EQ(written.str(), expected);
    EXPECT_FALSE(std::filesystem::exists(out + ".part"));
    // Output only, the page given as text; a missing input file is refused.
    Recorder r;
    ASSERT_TRUE(r.OpenFiles(nullptr, (dir.str() + "/o2.htm").c_str()));
    ASSERT_TRUE(r.ParseLine(htmltest::kOwnPage));
    std::stringstream second;
    // The file is read while the parser is still alive, so ParseLine must have finished writing it
    // by the time it returns.
    second << std::ifstream(dir.str() + "/o2.htm", std::ios::binary).rdbuf();
    EXPECT_EQ(second.str(), htmltest::kOwnPage);
    EXPECT_FALSE(r.OpenFiles((dir.str() + "/none.htm").c_str(), nullptr));
    // With the open refused, a parse must fail too and not fall back on the files opened earlier.
    EXPECT_FALSE(r.ParseFile());
}

} // namespace

namespace {

// Text runs rewritten after the base appended them, as a word-counting parser does.
class Shouter : public LxuHTMLParse {
public:
    bool StartTag(const std::string&, const std::string& text) override {
        // During StartTag the tag's text is already at hand in the parser, and it must equal the
        // text passed in.
        EXPECT_EQ(CurrentTagLength(), text.size());
        EXPECT_EQ(CurrentTagText(), text);
        return true;
    }
    void EndTag(const std::string&, const std::string&) override {}
    bool AppendSequence(int mode) override {
        // The size has to be taken before the base appends, as it marks where the new run begins.
        // Raw runs are left alone, so "ef" in the script keeps its case while "ab" becomes "AB".
        const std::size_t from = Output().size();
        if (!LxuHTMLParse::AppendSequence(mode)) return false;
        if (mode == kText)
            for (std::size_t i = from; i < Output().size(); ++i) Output()[i] = static_cast<char>(std::toupper(Output()[i]));
        return true;
    }
};

TEST(HtmlParse, TextRunsCanBeRewrittenInTheBuffer) {
    Shouter s;
    ASSERT_TRUE(s.ParseLine(std::string("<p class=x>ab<b>cd</b><script>ef</script>gh</p>")));
    EXPECT_EQ(s.Output(), "<p class=x>AB<b>CD</b><script>ef</script>GH</p>");
}

} // namespace
