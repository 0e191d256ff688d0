// The words of a document as the engine numbers them: positions, zones, paragraph and sentence
// starts; the words of a query token; the zones a style file declares.
#include "document_words.h"

#include "lxu/codepage.h"
#include "lxu/html_utils.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

namespace {

// "word:position[zone/zone]" per word, joined by blanks.
std::string Describe(const lxft::DocumentWords& document) {
    // The whole document becomes one line of text, so one comparison checks words, positions and
    // zones together and a failure prints both sides readably.
    std::string out;
    for (const auto& word : document.words) {
        if (!out.empty()) out += ' ';
        out += word.text + ':' + std::to_string(word.position);
        // A word outside every zone gets no brackets: "Cats:7" in the body, but "Cats:5[st]" in
        // the title.
        if (word.zones.empty()) continue;
        out += '[';
        // Zones are written in the order the document gives them, so the tables fix that order
        // too: in "b:3[st/high]" the outer zone comes first.
        for (std::size_t i = 0; i < word.zones.size(); ++i)
            out += (i ? "/" : "") + word.zones[i];
        out += ']';
    }
    return out;
}

using Starts = std::vector<std::uint32_t>;

} // namespace

// The first numbered word stands at 2, and each later one stands one past the word before, plus
// the breaks between them. In "cats. Mice" the full stop is one break, so cats at 10 puts Mice at
// 12. Words of the MEDIA zone have position 0 and take no number: with x at 2 and one break on
// each side of the zone, y stands at 2 + 2 + 1 = 5.
TEST(DocumentWords, PositionsZonesAndStartsOfDocuments) {
    struct Case {
        const char* text;
        // The zones to recognise in the body. The two rows with the same HIGH text differ only
        // here: undeclared, the zone disappears from the words, but their positions stay the same.
        // In the row where </ST> comes before </high>, the end of st also closes the zone opened
        // inside it, so c has none.
        std::set<std::string> bodyZones;
        const char* words;
        // Positions, not indexes into the word list. In every row the paragraph starts are among
        // the sentence starts, and a document without words has neither.
        Starts paragraphs, sentences;
    } cases[] = {
        {"<HTML><HEAD><author>XXXSmithXXX;XXXJonesXXX</author><MEDIA>XXX12XXX</MEDIA><ALLMEDIA>XXXtrueXXX</"
         "ALLMEDIA>"
         "<ST>Cats Dogs</ST></HEAD><BODY>Cats Dogs <p>dogs cats. Mice</p></BODY></HTML>",
         {},
         "XXXSmithXXX:2[author] XXXJonesXXX:3[author] XXX12XXX:0[media] XXXtrueXXX:4[allmedia] Cats:5[st] "
         "Dogs:6[st] Cats:7 Dogs:8 dogs:9 cats:10 Mice:12",
         {2, 9},
         {2, 9, 12}},
        // a binder item's plain document: no frame, its first positioned word starts it
        {"<MEDIA>XXX9XXX</MEDIA><ALLMEDIA>XXXtrueXXX</ALLMEDIA><ST>Saved page</ST>Body text.",
         {},
         "XXX9XXX:0[media] XXXtrueXXX:2[allmedia] Saved:3[st] page:4[st] Body:5 text:6",
         {2},
         {2}},
        // the breaks before a MEDIA word go to the next word, as if the zone were not there
        {"<HEAD><a>x</a><!m=1><MEDIA>XXX1XXX</MEDIA><!m=2><ST>y</ST></HEAD>",
         {},
         "x:2[a] XXX1XXX:0[media] y:5[st]",
         {2},
         {2}},
        // body zones only as the style file declares them; end tags close back to their zone
        {"<BODY>one <HIGH>two three</HIGH> four<b>five</b>",
         {"high"},
         "one:2 two:3[high] three:4[high] four:5 five:6",
         {2},
         {2}},
        {"<BODY>one <HIGH>two three</HIGH> four<b>five</b>",
         {},
         "one:2 two:3 three:4 four:5 five:6",
         {2},
         {2}},
        {"<ST>a <high>b</ST> c</high> d", {"high"}, "a:2[st] b:3[st/high] c:4 d:5", {2}, {2}},
        // every element of the head but the empty ones is a zone
        {"<html><head><meta charset=x><Title>T</Title><link rel=a/></head><body>b<st>s</st></body>",
         {},
         "T:2[title] b:3 s:4[st]",
         {2},
         {2}},
        // paragraphs at their tags (start or end) and after two line feeds; sentences after marks too
        {"one\n\ntwo three<br>four<DIV>five</div>six<tr>seven<li>eight<H3>nine</h3>ten<span>eleven",
         {},
         "one:2 two:4 three:5 four:6 five:7 six:8 seven:9 eight:10 nine:11 ten:12 eleven:13",
         {2, 4, 6, 7, 8, 9, 10, 11, 12},
         {2, 4, 6, 7, 8, 9, 10, 11, 12}},
        {"One two. Three? Four\n\nFive 3.5",
         {},
         "One:2 two:3 Three:5 Four:7 Five:9 3.5:10",
         {2, 9},
         {2, 5, 7, 9}},
        {"", {}, "", {}, {}},
    };
    for (const auto& c : cases) {
        const auto document = lxft::ReadDocumentWords(c.text, c.bodyZones);
        EXPECT_EQ(Describe(document), c.words) << c.text;
        EXPECT_EQ(document.paragraphStarts, c.paragraphs) << c.text;
        EXPECT_EQ(document.sentenceStarts, c.sentences) << c.text;
    }
}

// Hit marking numbers an article's page with the scanner alone, without the MEDIA zone of the
// document the engine indexed: over generated articles every positioned word of the engine's
// walk stands at the number that plain walk gives it.
TEST(DocumentWords, PositionsAreThoseOfAPlainWalkWithoutTheMediaZone) {
    // The spellings mix Latin-1 bytes with named, decimal and hexadecimal entities. Some also hold
    // marks inside the word, among them a full stop written as an entity, and "well-known" counts
    // as two words.
    const std::vector<std::string> words = {
        "cats", "Dogs", "caf\xe9", "na&iuml;ve",       "&eacute;t&eacute;", "AT&amp;T",
        "3.5",  "U.S",  "don't",   "r&#233;sum&#xE9;", "x&#46;y",           "well-known"};
    // The blank is listed three times so that it is drawn more often than any other gap. Opening
    // and closing tags are drawn independently, so many articles are badly nested, and the
    // numbering has to agree there too.
    const std::vector<std::string> gaps = {" ",
                                           " ",
                                           " ",
                                           ". ",
                                           "?! ",
                                           "... ",
                                           ", ",
                                           "\n",
                                           "\n\n",
                                           "\r\n\r\n\r\n",
                                           "&nbsp;",
                                           " - ",
                                           ".",
                                           "<p>",
                                           "</p>\n",
                                           "<br>",
                                           "<table><tr><td>",
                                           "</td><td>",
                                           "</td></tr></table>",
                                           "<!EMBEDDED=pic.jpg>",
                                           "<high>",
                                           "</high>",
                                           "<!-- note=1 -->",
                                           "<b>",
                                           "</b>",
                                           "<!p3>"};
    // A fixed seed makes each run of the same build go through the same 300 articles, so a failure
    // can be repeated.
    std::mt19937 random(22);
    auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    for (int article = 0; article < 300; ++article) {
        // The article is built in three parts, so that the same text can be joined with the MEDIA
        // zone for the engine and without it for the plain walk.
        std::string head = "<HTML><HEAD>";
        if (random() % 2)
            head +=
                "<author>XXX" + pick(words) + "XXX;XXX" + pick(words) + " " + pick(words) + "XXX</author>";
        if (random() % 2)
            head += "<periodStart>2147483147M01D01</periodStart><periodEnd>2147484847M12D31</periodEnd>";
        const std::string media = "<MEDIA>XXX" + std::to_string(random() % 120) + "XXX</MEDIA>";
        std::string title = pick(words) + " " + pick(words);
        std::string tail = random() % 2 ? "<ALLMEDIA>XXXtrueXXX</ALLMEDIA>" : "";
        tail += "<ST>" + title + "</ST></HEAD><BODY>" + title + " ";
        // Up to 119 words follow; with 0 the body holds just the title.
        for (int i = random() % 120; i > 0; --i)
            tail += pick(words) + pick(gaps);
        tail += "</BODY></HTML>";

        const auto document = lxft::ReadDocumentWords(head + media + tail, {"high"});
        std::vector<std::pair<std::string, std::uint32_t>> engine, mediaWords;
        // Position 0 marks the words of the MEDIA zone. They are set apart here, because the plain
        // walk never sees them.
        for (const auto& word : document.words)
            (word.position ? engine : mediaWords).emplace_back(word.text, word.position);
        ASSERT_EQ(mediaWords.size(), 1u);
        // Cuts off the 7 characters of the start tag and the 8 of the end tag, 15 together: of the
        // 23 characters in "<MEDIA>XXX42XXX</MEDIA>" the 8 of "XXX42XXX" remain.
        EXPECT_EQ(mediaWords[0].first, media.substr(7, media.size() - 15));

        const std::wstring page = PCharToWstring(head + tail);
        std::vector<std::pair<std::string, std::uint32_t>> plain;
        std::size_t position = 0, length = 0, next = 0;
        // Starting at 1 puts a first word without breaks before it at 1 + 0 + 1 = 2, where the
        // engine's numbering starts.
        std::uint32_t n = 1, breaks = 0;
        while (LxuHTMLUtils::NextHtmlWord(page, position, length, next, breaks)) {
            n += breaks + 1;
            // The words go back to bytes for the comparison, so the conversion to wide text and
            // back has to keep each spelling, entities included.
            plain.emplace_back(WstringToPChar(page.substr(position, length)), n);
            position = next;
        }
        // Stops at the first article that differs and prints its source, since the generated text
        // is stored nowhere else.
        ASSERT_EQ(engine, plain) << head + media + tail;
        EXPECT_TRUE(std::is_sorted(document.sentenceStarts.begin(), document.sentenceStarts.end()));
        // Each paragraph start must be a sentence start as well. std::includes works on sorted
        // ranges, which is why the order of the sentence starts is checked first.
        EXPECT_TRUE(std::includes(document.sentenceStarts.begin(), document.sentenceStarts.end(),
                                  document.paragraphStarts.begin(), document.paragraphStarts.end()));
    }
}

// A token may give several words or none. A hyphen and &nbsp; separate words, while a full stop
// stays inside "3.5" but is dropped at the end of "U.S.". Entities are left as written, not
// decoded.
TEST(DocumentWords, QueryTokensSplitAsDocumentsDo) {
    struct Case {
        const char* token;
        std::vector<std::string> words;
    } cases[] = {
        {"cats", {"cats"}},
        {"rock-and-roll", {"rock", "and", "roll"}},
        {"3.5", {"3.5"}},
        {"U.S.", {"U.S"}},
        {"caf&eacute;", {"caf&eacute;"}},
        {"caf\xe9 au&nbsp;lait", {"caf\xe9", "au", "lait"}},
        {" ... ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lxft::SplitWords(c.token), c.words) << c.token;
}

TEST(DocumentWords, StyleFilesDeclareBodyZonesInEitherForm) {
    lxdtest::TempDir dir;
    auto write = [&](const char* name, const std::string& text) {
        // Binary mode keeps the CRLF line ends as given. The stream is a temporary, so the file is
        // closed before its path is returned and read.
        std::ofstream(dir.path() / name, std::ios::binary) << text;
        return (dir.path() / name).string();
    };
    using Zones = std::set<std::string>;
    EXPECT_EQ(lxft::ReadStyleZones(write("plain.zon", "$control: 1\nzones:\n{\n\telement: media\n\telement: "
                                                      "allmedia\n\telement: st\n}\n")),
              (Zones{"allmedia", "media", "st"}));
    // Indentation by blanks or tabs, capitals in keyword or name, a tab after the colon and a
    // trailing blank make no difference: "Element:\tSt " gives st.
    EXPECT_EQ(lxft::ReadStyleZones(write("fixed.zon",
                                         "$control: 1\r\nzones:\r\n{\r\n  element: MEDIA\r\n  element: "
                                         "allmedia\r\n\telement: high\r\n  Element:\tSt \r\n}\r\n")),
              (Zones{"allmedia", "high", "media", "st"}));
    // The lines count even without the header and braces. "elements:" is a different keyword, and
    // an "element:" without a name adds nothing.
    EXPECT_EQ(lxft::ReadStyleZones(write("mixed.zon", "element: allmedia\r\n\telement: high\nelement: st\n"
                                                      "elements: no\nelement:\n")),
              (Zones{"allmedia", "high", "st"}));
    // A missing file means no zones; it is not an error.
    EXPECT_TRUE(lxft::ReadStyleZones((dir.path() / "none.zon").string()).empty());
}
