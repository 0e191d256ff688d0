// The query language against a small index: every construct of the language finds the documents
// it should, groups are decided on sentence and paragraph starts, zones and their comparisons,
// the title prefix and the weights; malformed texts are refused.
#include "query_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "document_format.h"
#include "document_words.h"

namespace {

using Keys = std::set<std::string>;

// The title is stored only as a value for <STARTS>, never as words, so <WORD> cannot find it. A
// name that should be searchable as words needs an "st" zone, as document B has.
struct TestDocument {
    std::string key, title;
    std::vector<std::pair<std::string, std::string>> zones; // name, value (words of "media" take no position)
    std::string text; // sentences end with ". ", paragraphs with a blank line
};

// The year, month and day as the documents' date zones hold them: sortable as text, years
// before the common era counted down from 2147483647.
std::string ZoneDate(long year, unsigned month, unsigned day) {
    // Ten digits with leading zeros make text order equal date order. Year -500 gives 2147483147
    // and year 1200 gives 2147484847, so 1 January -500 becomes 2147483147M01D01 and sorts first.
    unsigned long sortable =
        year < 0 ? 2147483647ul - static_cast<unsigned long>(-year) : 2147483647ul + year;
    char text[40];
    std::snprintf(text, sizeof text, "%010luM%02uD%02u", sortable, month, day);
    return text;
}

// A test indexer: the word terms of TermMaker with positions counted as the engine counts them
// (one more at a sentence break), and the stored starts.
class TestIndex {
public:
    explicit TestIndex(const std::string& thesaurus = "")
        : db_(std::string(), Xapian::DB_BACKEND_INMEMORY), terms_("english", thesaurus) {}

    // Indexes the zones first and then the text, all on one running position. In A the media word
    // takes none, "The cats sat on the mat." fills 1 to 6, the break takes 7 and "Dogs" is 8, so
    // the sentence starts are 1 and 8 and the only paragraph start is 1. In B the three "st" words
    // come first, so its text starts at 4.
    void Add(const TestDocument& d) {
        Xapian::Document doc;
        doc.add_boolean_term(lxft::KeyTerm(d.key));
        doc.set_data(d.key);
        doc.add_value(lxft::kTitleSlot, terms_.Plain(d.title));
        std::uint32_t n = 0;
        std::vector<std::uint32_t> sentences, paragraphs;
        for (const auto& [zone, value] : d.zones)
            for (const std::string& word : lxft::SplitWords(value)) {
                std::uint32_t position = zone == "media" ? 0 : ++n;
                // A zone word is indexed twice: bare, so a search without a zone finds it, and
                // with the zone's prefix for <IN>.
                AddWord(doc, word, position, "");
                AddWord(doc, word, position, lxft::TermMaker::ZonePrefix(zone));
            }
        std::size_t from = 0;
        bool paragraphStart = true, sentenceStart = true;
        while (from < d.text.size()) {
            std::size_t end = d.text.find(' ', from);
            if (end == std::string::npos) end = d.text.size();
            std::string token = d.text.substr(from, end - from);
            from = end + 1;
            // The text is cut at spaces only, so a blank line stays on the end of the word before
            // it, as in "yard.\n\n The". Without the space after it, the paragraph end would be
            // missed.
            bool paragraphEnd = token.size() >= 2 && token.compare(token.size() - 2, 2, "\n\n") == 0;
            if (paragraphEnd) token.resize(token.size() - 2);
            bool sentenceEnd = paragraphEnd || (!token.empty() && token.back() == '.');
            for (const std::string& word : lxft::SplitWords(token)) {
                ++n;
                // n has already moved to this word, so the start is the word's own position.
                if (sentenceStart) sentences.push_back(n);
                if (paragraphStart) paragraphs.push_back(n);
                sentenceStart = paragraphStart = false;
                AddWord(doc, word, n, "");
            }
            if (sentenceEnd) {
                // Leaves a gap in the numbering, so a phrase cannot run from one sentence into the
                // next.
                ++n; // the break
                sentenceStart = true;
            }
            // Keeps a paragraph start pending until a word takes it, even if a token without words
            // comes between.
            paragraphStart = paragraphStart || paragraphEnd;
        }
        doc.add_value(lxft::kSentenceSlot, lxft::PackPositions(sentences));
        doc.add_value(lxft::kParagraphSlot, lxft::PackPositions(paragraphs));
        // Replaces by the key term, so adding the same key again overwrites the document and does
        // not double it.
        db_.replace_document(lxft::KeyTerm(d.key), doc);
    }

    // The keys the text finds, best first; nullopt when the text is refused.
    std::optional<std::vector<std::string>> Ranked(const std::string& text, std::int32_t mode = -1,
                                                   std::vector<double>* weights = nullptr) const {
        // Holds both the query and its decider; the search gets the decider as a bare pointer, so
        // q must live until the search is done.
        lxft::TranslatedQuery q;
        if (!lxft::TranslateQuery(text, mode, terms_, db_, q)) return std::nullopt;
        Xapian::Enquire enquire(db_);
        enquire.set_query(q.query);
        // At most 100 hits come back, and the decider drops candidates that match the words but
        // not the grouping.
        Xapian::MSet found = enquire.get_mset(0, 100, 0, nullptr, q.decider.get());
        std::vector<std::string> keys;
        for (auto it = found.begin(); it != found.end(); ++it) {
            keys.push_back(it.get_document().get_data());
            // Weights are appended in the order of the keys, so the caller should pass an empty
            // vector.
            if (weights) weights->push_back(it.get_weight());
        }
        return keys;
    }
    // Drops the ranking, so a test can compare which documents match without depending on their
    // order.
    std::optional<Keys> Find(const std::string& text, std::int32_t mode = -1) const {
        auto ranked = Ranked(text, mode);
        if (!ranked) return std::nullopt;
        return Keys(ranked->begin(), ranked->end());
    }

    const lxft::TermMaker& Terms() const { return terms_; }
    const Xapian::Database& Database() const { return db_; }

private:
    // Adds each form of a word under the given prefix. "Cats" in zone "st" gives, among others,
    // the stem terms Zcat and XST:Zcat, the second only when called with the prefix.
    void AddWord(Xapian::Document& doc, const std::string& word, std::uint32_t position,
                 const std::string& prefix) {
        const lxft::WordTerms t = terms_.Terms(word);
        for (const std::string* term : {&t.plain, &t.cased, &t.stem, &t.soundex}) {
            if (term->empty()) continue;
            // Position 0 means no position: the term can be found alone but has no place in a
            // phrase or a distance.
            if (position)
                doc.add_posting(prefix + *term, position);
            else
                doc.add_term(prefix + *term);
        }
    }

    Xapian::WritableDatabase db_;
    // Makes the terms for documents and queries alike; if the two differed, a query would miss
    // words that are there.
    lxft::TermMaker terms_;
};

// The expected sets of the tests below are worked out from these texts, so changing a word or a
// full stop can shift several of them. "cats" as a plain word is in A, B, C, F, G and H, and
// "dogs" in A, B, C, F and H. Only B has an "st" zone, and only D and E have periods.
const std::vector<TestDocument>& Documents() {
    static const std::vector<TestDocument> documents{
        {"A", "Cats - the musical", {{"media", "XXX12XXX"}}, "The cats sat on the mat. Dogs ran away."},
        {"B",
         "Cats and dogs - together",
         {{"media", "XXX9XXX"}, {"st", "Cats and dogs"}},
         "Cats and dogs sat together. The sun shone."},
        {"C", "Chase", {{"media", "XXX9XXX"}}, "Dogs chased cats in the yard.\n\n The cat sat down."},
        {"D",
         "Art",
         {{"media", "XXX12XXX"},
          {"subject", "XXXModern ArtXXX"},
          {"author", "XXXSmithXXX;XXXJonesXXX"},
          {"periodStart", ZoneDate(-500, 1, 1)},
          {"periodEnd", ZoneDate(1200, 12, 31)}},
         "Robert Smith wrote a book about modern art."},
        {"E",
         "Walk",
         {{"media", "XXX9XXX"},
          {"periodStart", ZoneDate(1800, 6, 15)},
          {"periodEnd", ZoneDate(1900, 12, 31)}},
         "Rupert walked in the park with his kitten."},
        {"F", "Mice", {{"media", "XXX9XXX"}}, "Mice are small. They fear cats.\n\n Dogs sleep all day."},
        {"G", "Cats of Rome", {{"media", "XXX100XXX"}}, "The Cats of Rome live near the forum."},
        {"H",
         "Far",
         {{"media", "XXX9XXX"}},
         "Dogs ran far away from here and there and everywhere else then cats."},
    };
    return documents;
}

class QueryText : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one fills its own index.
    void SetUp() override {
        for (const TestDocument& d : Documents())
            index_.Add(d);
    }
    TestIndex index_;
};

struct QueryCase {
    std::string text;
    Keys expected;
};

// A wrong set is reported and the loop goes on, but a refused text ends the whole list, because
// ASSERT returns from this function.
void ExpectFinds(const TestIndex& index, const std::vector<QueryCase>& cases) {
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = index.Find(c.text);
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, c.expected);
    }
}

TEST_F(QueryText, WordsPhrasesAndConnectors) {
    // The sets can be worked out by hand. "robert" finds D, "rupert" and "kitten" find E: from
    // left to right, D or E gives both, and the <AND> then leaves E; with the brackets it is D or
    // (E and E), so both stay. The empty text is accepted and finds nothing, unlike the refused
    // texts further down.
    ExpectFinds(index_,
                {
                    {"cats sat", {"A"}}, // words side by side: a phrase
                    {"<WORD>cats <WORD>sat", {"A"}},
                    {"<PHRASE>(<WORD>cats <WORD>sat)", {"A"}},
                    {"\"cats sat\"", {"A"}},
                    {"cats-sat", {"A"}}, // one token the scanner cuts in two
                    {"<WORD>cats <AND>  <WORD>sat", {"A", "B", "C"}},
                    {"(<WORD>cats) (<WORD>sat)", {"A", "B", "C"}},  // groups side by side
                    {"<WORD>Cats", {"A", "B", "C", "F", "G", "H"}}, // plain words meet whatever the case
                    {"<WORD>cats <AND> <NOT> <WORD>dogs", {"G"}},
                    {"<WORD>cats <NOT> <WORD>dogs", {"G"}},
                    {"<NOT> (<WORD>dogs)", {"D", "E", "G"}}, // leading: everything but
                    {"<NOT> ((<WORD>dogs)) <AND> (<WORD>cats)", {"G"}},
                    {"<WORD>robert <OR> <NOT> <WORD>cats", {"D", "E"}},
                    {"<WORD>robert <OR> <WORD>rupert <AND> <WORD>kitten", {"E"}},        // left to right
                    {"<WORD>robert <OR> (<WORD>rupert <AND> <WORD>kitten)", {"D", "E"}}, // brackets first
                    {"<WORD>robert <ACCRUE> <WORD>mice", {"D", "F"}},
                    {"<MANY><WORD>robert", {"D"}},
                    {"<MANY>(<WORD>robert)", {"D"}},
                    {"<WORD>\"and\"", {"B", "H"}}, // a quoted operator word is a word
                    {"", {}},
                });
}

TEST_F(QueryText, WordOperators) {
    // "cat" stands only in C, while its stem also meets every "cats". Robert in D and Rupert in E
    // share one sound code, R163.
    ExpectFinds(index_, {
                            {"<STEM>cats", {"A", "B", "C", "F", "G", "H"}},
                            {"<WORD>cat", {"C"}},
                            {"<CASE>Cats", {"B", "G"}},
                            {"<CASE>cats", {"A", "C", "F", "H"}},
                            {"<SOUNDEX>robert", {"D", "E"}},
                            {"<THESAURUS>cat", {"C"}}, // no thesaurus: the word alone
                        });

    const auto file = std::filesystem::temp_directory_path() / "lxft_query_thesaurus.txt";
    {
        // The inner block closes the stream, so the line is written out before the index is given
        // the path.
        std::ofstream out(file);
        out << "cat,kitten,feline\n";
    }
    TestIndex withThesaurus(file.string());
    for (const TestDocument& d : Documents())
        withThesaurus.Add(d);
    // The file is gone before any query runs, so the synonyms must have been read by then.
    std::filesystem::remove(file);
    ExpectFinds(withThesaurus, {
                                   {"<THESAURUS>cat", {"C", "E"}},
                                   {"<THESAURUS>kitten", {"C", "E"}},
                                   {"<WORD>his <THESAURUS>cat", {"E"}}, // a synonym inside a phrase
                               });
}

TEST_F(QueryText, GroupsDecideOnSentencesAndParagraphs) {
    // A has both words in one paragraph but in different sentences, so only <PARAGRAPH> finds it.
    // F has them side by side but across a blank line, so neither does. In B the zone's "dogs" at
    // 3 comes before the text's "cats" at 4, yet 4 starts a sentence, so the order dogs, cats does
    // not find B.
    ExpectFinds(index_, {
                            {"<SENTENCE>(<WORD>cats , <WORD>dogs)", {"B", "C", "H"}},
                            {"<MANY><SENTENCE>(<WORD>cats , <WORD>dogs)", {"B", "C", "H"}},
                            {"<ORDER><SENTENCE>(<WORD>cats , <WORD>dogs)", {"B"}},
                            {"<ORDER><SENTENCE>(<WORD>dogs , <WORD>cats)", {"C", "H"}},
                            {"<PARAGRAPH>(<WORD>cats , <WORD>dogs)", {"A", "B", "C", "H"}},
                            {"<PARAGRAPH>(<WORD>cat , <WORD>dogs)", {}},
                            {"<PARAGRAPH>(<WORD>cat , <WORD>sat)", {"C"}},
                            {"<ORDER><PARAGRAPH>(<WORD>sat , <WORD>cat)", {}},
                            {"<ORDER>(<WORD>sat , <WORD>dogs)", {"A"}},
                            {"<SENTENCE>(<WORD>cats sat , <WORD>dogs)", {}}, // an item may be a phrase
                            {"<SENTENCE>(<WORD>the cat , <WORD>sat)", {"C"}},
                            // A group under <OR> or <NOT> counts only where it decides the match.
                            {"[86](<SENTENCE>(<WORD>cats , <WORD>dogs)) <OR> [99](<WORD>robert)",
                             {"B", "C", "D", "H"}},
                            {"<WORD>cats <AND> <NOT> <SENTENCE>(<WORD>cats , <WORD>dogs)", {"A", "F", "G"}},
                        });
}

TEST_F(QueryText, NearRanksCloserWordsFirst) {
    // Distance ranks the hits but does not exclude them. In C the words are at 1 and 3, in A at 2
    // and 8, and in H at 1 and 13, and H is still found.
    const auto ranked = index_.Ranked("<WORD>cats <NEAR> <WORD>dogs");
    ASSERT_TRUE(ranked.has_value());
    EXPECT_EQ(Keys(ranked->begin(), ranked->end()), (Keys{"A", "B", "C", "F", "H"}));
    // An ASSERT, because the lines below step two places into the result and read its last entry.
    ASSERT_EQ(ranked->size(), 5u);
    EXPECT_EQ(Keys(ranked->begin(), ranked->begin() + 2), (Keys{"B", "C"})); // two apart
    EXPECT_EQ(ranked->back(), "H");                                          // farther than ten
    const auto chain = index_.Find("<WORD>cats <NEAR> <WORD>dogs <NEAR> <WORD>sat");
    ASSERT_TRUE(chain.has_value());
    EXPECT_EQ(*chain, (Keys{"A", "B", "C"})); // the AND of all three
}

TEST_F(QueryText, ZonesAndTheirComparisons) {
    const std::string d = ZoneDate(1100, 12, 31), e = ZoneDate(1000, 1, 1);
    // The usual overlap test: a period meets the range if it starts by the range's end and ends no
    // earlier than its start. D, from -500 to 1200, meets 1000 to 1100; E starts in 1800 and does
    // not.
    const std::string range = "((PeriodStart<=" + d + ") <AND> (PeriodEnd>=" + e + "))";
    // The marks around a value belong to its words, so 1 does not match 12 and "Modern" alone does
    // not match "Modern Art". The two ranges before the common era differ only in their end: -400
    // gives 2147483247, above D's start of 2147483147, while -550 gives 2147483097, below it. The
    // <STARTS> cases compare with the start of the title, whatever the case, and skip no word:
    // "cats dogs" does not find "Cats and dogs".
    ExpectFinds(
        index_,
        {
            {"XXX12XXX<IN>MEDIA", {"A", "D"}},
            {"(XXX12XXX)<IN>media", {"A", "D"}},
            {"XXX1XXX<IN>MEDIA", {}},
            {"(XXXModern ArtXXX)<IN>SUBJECT", {"D"}},
            {"(XXXModernXXX)<IN>SUBJECT", {}},
            {"(XXXSmithXXX)<IN>AUTHOR", {"D"}},
            {"(XXXSmitXXX)<IN>AUTHOR", {}},
            {"(<STEM>dogs)<IN>ST", {"B"}},
            {"((<WORD>cats)<IN>ST) <AND> (XXX9XXX<IN>MEDIA)", {"B"}},
            {"(XXX9XXX<IN>MEDIA)<IN>ST", {"B", "C", "E", "F", "H"}}, // the innermost zone holds
            {range, {"D"}},
            {"((PeriodStart<=" + ZoneDate(1850, 1, 1) + ") <AND> (PeriodEnd>=" + ZoneDate(1850, 1, 1) + "))",
             {"E"}},
            {"((PeriodStart<=" + ZoneDate(-400, 12, 31) + ") <AND> (PeriodEnd>=" + ZoneDate(-600, 1, 1) +
                 "))",
             {"D"}},
            {"((PeriodStart<=" + ZoneDate(-550, 12, 31) + ") <AND> (PeriodEnd>=" + ZoneDate(-600, 1, 1) +
                 "))",
             {}},
            {"(PeriodStart<SUBSTRING>M01D01) <AND> (PeriodEnd<SUBSTRING>M12D31)", {"D"}},
            {"(PeriodStart<SUBSTRING>M06D15)", {"E"}},
            {"(PERIODSTART<=" + ZoneDate(2000, 1, 1) + ")", {"D", "E"}},
            {"(TITLE<STARTS>\"cats -\")", {"A"}},
            {"TITLE<STARTS>\"Cats\"", {"A", "B", "G"}},
            {"TITLE<STARTS>\"cats <AND> dogs -\"", {"B"}}, // the typed word the handler made an operator
            {"TITLE<STARTS>\"cats and dogs -\"", {"B"}},
            {"TITLE<STARTS>\"cats dogs\"", {}},
            {"TITLE<STARTS>\"cats of\" <OR> <WORD>robert", {"D", "G"}},
        });
}

TEST_F(QueryText, WeightsScaleTheScore) {
    std::vector<double> plain, scaled, ranked;
    ASSERT_TRUE(index_.Ranked("<WORD>robert", -1, &plain));
    ASSERT_TRUE(index_.Ranked("[86](<WORD>robert)", -1, &scaled));
    // ASSERTs, since the first weight of each list is read next.
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(scaled.size(), 1u);
    // Compares the ratio, not the weights, so the test does not depend on how the index size and
    // word counts set the score.
    EXPECT_NEAR(scaled[0] / plain[0], 0.86, 1e-9);

    // The handler's ranking wrapper: a match in the name zone of a media-9 document weighs more.
    const std::string t = "(<MANY><STEM>dogs)";
    // The first branch finds all five documents with "dogs". The second needs the "st" zone and
    // media 9 together, which only B has, so B alone gains from both and must come first.
    const auto wrapped =
        index_.Ranked("[86](" + t + ") <OR> [99](((" + t + ")<IN>ST) <AND> (XXX9XXX<IN>MEDIA))", -1, &ranked);
    ASSERT_TRUE(wrapped.has_value());
    EXPECT_EQ(Keys(wrapped->begin(), wrapped->end()), (Keys{"A", "B", "C", "F", "H"}));
    EXPECT_EQ(wrapped->front(), "B");
}

TEST_F(QueryText, NaturalLanguageReadsWordsOnly) {
    // The stem of "cat" brings in the six documents with "cats" and "robert" adds D; E has neither
    // word.
    const auto found = index_.Find("cat robert", -3);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (Keys{"A", "B", "C", "D", "F", "G", "H"})); // plain or stem of each word
    // With <NOT> as an operator this would be an unclosed bracket and a refusal. Read as words,
    // "not" is in no document and "robert" is in D.
    const auto syntax = index_.Find("(<NOT> robert", -3);         // operators are words here
    ASSERT_TRUE(syntax.has_value());
    EXPECT_EQ(*syntax, (Keys{"D"}));
    EXPECT_FALSE(index_.Find("cats", 7).has_value()); // neither mode
}

TEST_F(QueryText, MalformedTextsAreRefused) {
    // Many of these are one step from a text accepted above. [86](<WORD>robert) is good but
    // [86]cats is not, so a weight needs brackets; <MANY> may stand before a bracket but <WORD>
    // may not; and a comma counts only inside a group.
    const char* const texts[] = {
        "(<WORD>cats",
        "<FOO>x",
        "cats)<OR>(",
        "<IN>MEDIA",
        "cats<IN>",
        "cats<IN>(x)",
        "cats <AND>",
        "<AND> cats",
        "<NOT>",
        "cats <OR> <NOT>",
        "<WORD>",
        "<WORD>(cats)",
        "<MANY>",
        "\"cats",
        "<SENTENCE>(cats",
        "<SENTENCE>()",
        "<SENTENCE>(cats ,)",
        "<SENTENCE>cats",
        "<PHRASE>(cats <AND> dogs)",
        "TITLE<STARTS>",
        "MEDIA<STARTS>\"x\"",
        "PeriodStart<=",
        "PeriodStart<=)",
        "[86]cats",
        "[86](cats",
        "cats , dogs",
        "<",
        "()",
        ")",
        "<ORDER>",
        "<in>",
        "<AND>>",
    };
    // Refused means no value at all; an empty set of keys would fail here, since it stands for a
    // good query without hits.
    for (const char* text : texts)
        EXPECT_FALSE(index_.Find(text).has_value()) << text;
}

TEST_F(QueryText, PositiveTermsLeaveOutTheExcluded) {
    struct Case {
        const char* text;
        std::vector<std::string> terms;
    };
    // The terms are compared in order, with their zone prefixes. <SUBSTRING> must yield the whole
    // indexed term, which the query text does not contain, so it has to come from the database.
    // ZoneDate gives 2147485447M06D15 for E's start; its letters are at 10 and 13 and are put in
    // lower case, as plain terms are.
    const Case cases[] = {
        {"<WORD>cats <AND> <NOT> <WORD>dogs", {"cats"}},
        {"<NOT> (<WORD>dogs) <AND> <CASE>Cats", {"CCats"}},
        {"(<STEM>cats sat)<IN>ST", {"XST:Zcat", "XST:sat"}},
        {"<WORD>mice <OR> <SOUNDEX>robert", {"mice", "SR163"}},
        {"XXX12XXX<IN>MEDIA", {"XMEDIA:xxx12xxx"}},
        {"(PeriodStart<SUBSTRING>M06D15)",
         {"XPERIODSTART:" + ZoneDate(1800, 6, 15).replace(10, 1, "m").replace(13, 1, "d")}},
    };
    for (const Case& c : cases) {
        lxft::TranslatedQuery q;
        ASSERT_TRUE(lxft::TranslateQuery(c.text, -1, index_.Terms(), index_.Database(), q)) << c.text;
        EXPECT_EQ(q.positiveTerms, c.terms) << c.text;
        // None of these texts has a group, so the index can answer them without a decider.
        EXPECT_EQ(q.decider != nullptr, false) << c.text;
    }
    lxft::TranslatedQuery group;
    // The decider must be there after translation alone, before any search has run.
    ASSERT_TRUE(
        lxft::TranslateQuery("<SENTENCE>(<WORD>a , <WORD>b)", -1, index_.Terms(), index_.Database(), group));
    EXPECT_NE(group.decider, nullptr);
}

TEST_F(QueryText, DeepAndLongTextsStayBounded) {
    // Brackets and negations 100000 deep must come back as a refusal and not exhaust the stack,
    // while the 50 levels below are still accepted.
    std::string deep(100000, '(');
    EXPECT_FALSE(index_.Find(deep + "cats" + std::string(100000, ')')).has_value());
    std::string negations;
    for (int i = 0; i < 100000; ++i)
        negations += "<NOT> ";
    EXPECT_FALSE(index_.Find(negations + "cats").has_value());
    std::string nested;
    for (int i = 0; i < 50; ++i)
        nested = "(" + nested + "<WORD>cats)";
    EXPECT_TRUE(index_.Find(nested).has_value());
    std::string alternating = "<WORD>cats";
    // Operators are taken from left to right, so each change between <OR> and <AND> puts all that
    // came before one level deeper, without a single bracket.
    for (int i = 0; i < 20000; ++i)
        alternating += i % 2 ? " <AND> <WORD>sat" : " <OR> <WORD>dogs";
    EXPECT_FALSE(index_.Find(alternating).has_value()); // too tall a tree: refused, not a crash
    // 3000 equal operators in a row are accepted: the limit is on the height of the tree, not on
    // the length of the text.
    std::string flat = "<WORD>cats";
    for (int i = 0; i < 3000; ++i)
        flat += " <OR> <WORD>dogs";
    EXPECT_TRUE(index_.Find(flat).has_value());
}

} // namespace
