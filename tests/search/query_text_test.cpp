// The query text of a packet as the full-text handler builds it: the reader's typed words and
// operators, every kind of item, the word combinations and rankings of the settings, dates
// through the documents' zone form, and values that hold the query language's own syntax. The
// texts are compared byte for byte and handed to the real engine, which must read them.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdQryDateDO.h"
#include "LxdQryFixedDO.h"
#include "LxdQryHandlerVerity.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryIDDO.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "search/LxdFullTextStubs.h"
#include "search_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace searchtest;
using Verity = LxdQryHandlerVerity;

// ---- The free text's operations, on their own ----

TEST(FreeTextWords, OperatorWordsAreRecognisedAtTheStartOfATextOnly) {
    // The word may be in any case and may carry one opening bracket; after it must come the end, a
    // blank or a closing bracket. So "notes" and "and-" do not count. Nothing is skipped in front:
    // a leading blank or a second bracket makes the answer false.
    const struct {
        const wchar_t* text;
        bool isOperator;
    } cases[] = {
        {L"AND", true},       {L"<Or>", true},       {L"or", true},       {L"not dogs", true},
        {L"<not", true},      {L"<AND> dogs", true}, {L"android", false}, {L"orange", false},
        {L"notes", false},    {L"", false},          {L"<", false},       {L"and-", false},
        {L"cats and", false}, {L" and", false},      {L"<<and>", false},  {L"no", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.isOperator, Verity::IsOperatorWord(c.text)) << c.text;

    // Here the question is asked at each word, so leading blanks do no harm and an operator at the
    // end is found.
    const struct {
        const wchar_t* text;
        bool contains;
    } texts[] = {
        {L"cats and dogs", true},  {L"cats dogs", false},      {L"or", true}, {L"  cats OR", true},
        {L"android notes", false}, {L"cats <NOT> dogs", true}, {L"", false},  {L"   ", false},
    };
    for (const auto& c : texts)
        EXPECT_EQ(c.contains, Verity::ContainsOperatorWord(c.text)) << c.text;
}

TEST(FreeTextWords, CheckAcceptsWordsSeparatedBySingleOperators) {
    // The check may change its argument: a text that is one operator word is put in quotation
    // marks, blanks included, and so becomes a word to search. "and not" and "or not" pass as one
    // operator. A "not" alone between words, other operators in a row, an operator at the end, a
    // tab or nothing but blanks are refused.
    const struct {
        const wchar_t* text;
        bool accepted;
        const wchar_t* after; // the text after the check
    } cases[] = {
        {L"cats", true, L"cats"},
        {L"and", true, L"\"and\""},
        {L" or ", true, L"\" or \""},
        {L"cats and not dogs", true, L"cats and not dogs"},
        {L"cats or not dogs", true, L"cats or not dogs"},
        {L"cats AND dogs OR mice", true, L"cats AND dogs OR mice"},
        {L"  cats  and  dogs  ", true, L"  cats  and  dogs  "},
        {L"cats not dogs", false, nullptr},
        {L"and cats", false, nullptr},
        {L"cats and", false, nullptr},
        {L"cats or", false, nullptr},
        {L"cats not", false, nullptr}, // a closing "not" counts as "and" or "or"
        {L"cats and or dogs", false, nullptr},
        {L"cats and not not dogs", false, nullptr},
        {L"cats and not", false, nullptr},
        {L"cats\tdogs", false, nullptr},
        {L"   ", false, nullptr},
        {L"", false, nullptr},
    };
    for (const auto& c : cases) {
        // A copy, since the check writes into its argument. For refused texts what is left in it
        // is not looked at.
        std::wstring text = c.text;
        EXPECT_EQ(c.accepted, Verity::CheckFreeText(text)) << c.text;
        if (c.after) {
            EXPECT_EQ(c.after, text) << c.text;
        }
    }
}

enum class Operation { Translate, Prefix, Join };

TEST(FreeTextWords, OperatorsArePrefixedAndJoined) {
    using enum Operation;
    // Translate writes operators in brackets and capitals but leaves a lone operator word as it
    // is. Prefix passes over operators in either spelling, except that a lone "and" is a word and
    // gets the prefix. Join keeps the blank it finds and adds one after its argument, so an
    // argument that ends in a blank leaves two before dogs.
    const struct {
        Operation operation;
        const wchar_t* text;
        const wchar_t* argument;
        const wchar_t* result;
    } cases[] = {
        {Translate, L"cats AND dogs", L"", L"cats <AND> dogs"},
        {Translate, L"cats and not dogs", L"", L"cats <AND> <NOT> dogs"},
        {Translate, L"cats or dogs Or mice", L"", L"cats <OR> dogs <OR> mice"},
        {Translate, L"android orange notes", L"", L"android orange notes"},
        {Translate, L"and", L"", L"and"},
        {Prefix, L"cats and dogs", L"<WORD>", L"<WORD>cats and <WORD>dogs"},
        {Prefix, L"cats <AND> <NOT> dogs", L"<WORD>", L"<WORD>cats <AND> <NOT> <WORD>dogs"},
        {Prefix, L"  cats", L"<MANY><STEM>", L"  <MANY><STEM>cats"},
        {Prefix, L"and", L"<WORD>", L"<WORD>and"},
        {Prefix, L"a b  c", L"<CASE>", L"<CASE>a <CASE>b  <CASE>c"},
        {Prefix, L"", L"<WORD>", L""},
        {Join, L"cats dogs", L"<AND> ", L"cats <AND>  dogs"},
        {Join, L"cats dogs mice", L",", L"cats , dogs , mice"},
        {Join, L"cats or dogs", L",", L"cats or , dogs"},
        {Join, L"  cats dogs", L",", L"  cats , dogs"},
        {Join, L"cats", L"<NEAR>", L"cats"},
    };
    for (const auto& c : cases) {
        std::wstring text = c.text;
        switch (c.operation) {
        case Translate:
            EXPECT_TRUE(Verity::TranslateOperators(text));
            break;
        case Prefix:
            Verity::PrefixWords(text, c.argument);
            break;
        case Join:
            Verity::JoinWords(text, c.argument);
            break;
        }
        EXPECT_EQ(c.result, text) << c.text << " with " << c.argument;
    }
}

// ---- Packets on a real book ----

struct DateValue {
    // A range matches by overlap: the zone's start must not lie after the later date, nor its end
    // before the earlier one. One date is the same test with both dates equal, and a day of the
    // year compares month and day only, as M05D03. Years are written shifted by 2147483647, so
    // 1990 becomes 2147485637.
    eQryDateType kind;
    const wchar_t* from;
    const wchar_t* to = nullptr;
};
// Tags without data: Fixed makes a fixed-value object, while NoValue makes none, so the item gets
// a null pointer.
struct Fixed {};
// In the variant below a plain 12 is taken as the int of a media type, so a tree node has to be
// written as DWORD{42}.
struct NoValue {};
using Value =
    std::variant<NoValue, std::wstring, int /* a media type id */, DWORD /* a tree node */, Fixed, DateValue>;

// The type number decides the form of the text: 1 a string in a zone, 2 a tree node, 3 and 4 an
// id, 5 a title, 6 full text, 7 a date, 8 a fixed value.
struct Item {
    const wchar_t* queryName;
    int impType; // as the template's query-type table stores it
    Value value;
    // '&' joins the item to the text before it by AND and '|' by OR; 0 and 'x' add no operator.
    char connection = 0;
    bool negated = false;
    eBracket bracket = LXD_BRACKET_NONE;
};

// Packet casts these numbers to the packet's enums. scoreMethod is no part of the packet and goes
// to the reader's preferences.
struct Settings {
    bool natural = false;
    // 2 asks for ranking; with 0 the text has neither MANY nor the wrapper of Ranked.
    int sorting = 0;
    // How a word matches: 0 and 1 give WORD, 2 CASE, 3 SOUNDEX, 4 THESAURUS, 5 STEM. In a phrase
    // of several words CASE gives way to WORD.
    int method = 0;
    // How words combine: 1 phrase, 2 ordered sentence, 3 sentence, 4 ordered paragraph, 5
    // paragraph, 6 all words; 0 leaves them side by side when unranked. Typed operators take
    // precedence: "cats and not dogs" with 3 becomes no sentence.
    int words = 0;
    // Turns a title item into a STARTS search for the typed words and " -". The hyphen marks the
    // end of the title proper, so musical matches Musical, while cats does not match a title that
    // goes on after Cats.
    bool exact = false;
    // For ranked searches of all words, 1 joins them by ACCRUE, 3 by AND, and 2 by AND with MANY
    // before each word.
    int scoreMethod = 2; // the reader's preference
};

struct Case {
    const char* name;
    Settings settings;
    std::vector<Item> items;
    bool built;
    std::wstring text;
    // Also true where the wrapper is absent: ranked text followed by a keyword, and natural
    // language.
    bool ranked = false;
    // 13 in each case wrapped by Ranked, equal to the gap between its weights 99 and 86, and 0 in
    // the rest.
    int offset = 0;
    bool exactTitle = false;
};

// The ranking wrapper around a text item's text.
std::wstring Ranked(const std::wstring& t) {
    // The text appears twice: with weight 86 for a match anywhere, and with 99 for a match in the
    // ST zone of an article of media type 9, the type by which the last test finds all five
    // articles.
    return L"[86](" + t + L") <OR> [99](((" + t + L")<IN>ST) <AND> (XXX9XXX<IN>MEDIA))";
}

// Writes a small book, indexes it with the engine and keeps a table of query types. Tests describe
// items as data; Packet turns them into the objects the handler reads, and Search hands the built
// text to the engine.
class QueryText : public SearchBookTest {
protected:
    void SetUp() override {
        SearchBookTest::SetUp();
        // Titles of articles below the merging level end in " - " and their ancestor's name.
        ASSERT_TRUE(Attributes(BookDir())->SetWORD(L"Merging Level", 1));
        // Musical hangs under article 3, one level below the others. Article 2 has two authors and
        // a period from -500 to 1200, article 3 a keyword and two sentences, article 4 one day as
        // both start and end. The last test relies on these.
        WriteBook({{1, 0, L"Root"},
                   {2, 1, L"Ancient Authors"},
                   {3, 1, L"Cats and Dogs - a Story"},
                   {4, 1, L"Dated"},
                   {5, 3, L"Musical"}},
                  {{1, "<p>root", 8, 3},
                   {2, "<!AUTHOR=Smith;Jones><!Period (date)=-500|1200><p>Body words", 8, 3},
                   {3, "<!KEYWORD=cats><p>Cats chase dogs. Dogs sleep.", 8, 3},
                   {4, "<!Born (date)=1990-05-03|1990-05-03><p>A day", 8, 3},
                   {5, "<p>Songs", 8, 3}});
        control_ = Control();
        ASSERT_TRUE(control_->OpenCollection(&Book(), true, collection_));
        ASSERT_EQ(VDK_IDLE, Index(collection_, {1, 2, 3, 4, 5}));

        // The query types as a template's query-type table holds them.
        types_.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        types_->AddField(lxd::fld::QRYNAME, 'C', 20, 0);
        types_->AddField(lxd::fld::QRYTYPE, 'C', 1, 0);
        types_->AddField(lxd::fld::NAME, 'C', 40, 0);
        ASSERT_EQ(0, types_->InitFile((Root() / "qrytypes").wstring(), true, false, false, true));
    }
    void TearDown() override {
        types_.reset();
        SearchBookTest::TearDown();
    }

    // Appends a row and loads the type from it while the table still stands on that record. Rows
    // pile up and a query name may occur many times, but as nothing is looked up by name the older
    // rows do not matter.
    LxdQryTypeDO Type(const std::wstring& queryName, int impType) {
        EXPECT_EQ(0, types_->StartAppend());
        types_->Blank();
        types_->SetField(lxd::fld::QRYNAME, queryName);
        types_->SetField(lxd::fld::QRYTYPE, static_cast<unsigned char>(impType));
        types_->SetField(lxd::fld::NAME, queryName);
        EXPECT_EQ(0, types_->Append());
        LxdQryTypeDO type;
        EXPECT_TRUE(type.LoadData(types_.get()));
        EXPECT_EQ(queryName, type.GetQueryName());
        return type;
    }

    static std::unique_ptr<LxdDO> MakeValue(const Value& value) {
        struct Maker {
            std::unique_ptr<LxdDO> operator()(NoValue) { return nullptr; }
            std::unique_ptr<LxdDO> operator()(const std::wstring& text) {
                return std::make_unique<LxdQryStringDO>(text);
            }
            std::unique_ptr<LxdDO> operator()(int id) { return std::make_unique<LxdQryIDDO>(id); }
            std::unique_ptr<LxdDO> operator()(DWORD node) {
                return std::make_unique<LxdQryHierarchicalDO>(node);
            }
            std::unique_ptr<LxdDO> operator()(Fixed) { return std::make_unique<LxdQryFixedDO>(); }
            std::unique_ptr<LxdDO> operator()(const DateValue& d) {
                auto date = std::make_unique<LxdQryDateDO>();
                LxuDate from, to;
                if (d.from) {
                    EXPECT_TRUE(from.SetDate(d.from, false, false, false, LXU_FILL_IN_NONE));
                }
                if (d.to) {
                    EXPECT_TRUE(to.SetDate(d.to, false, false, false, LXU_FILL_IN_NONE));
                }
                // Without a first date the object stays unset, which is how the case of a date
                // item without a date is made.
                if (d.from) date->SetDate(d.kind, &from, d.to ? &to : nullptr);
                return date;
            }
        };
        return std::visit(Maker{}, value);
    }

    // The items keep the order of the list, which is the order of their parts in the text. The
    // score method is left to the caller.
    LxdQryPacket Packet(const Settings& s, const std::vector<Item>& items) {
        LxdQryPacket packet;
        packet.SetNaturalLang(s.natural);
        packet.SetSortingOrder(static_cast<eSortingOrder>(s.sorting));
        packet.SetSearchMethod(static_cast<eSearchMethod>(s.method));
        packet.SetMultipleSearchWords(static_cast<eMultipleWords>(s.words));
        packet.SetExactMatch(s.exact);
        for (const Item& i : items) {
            LxdQryTypeDO type = Type(i.queryName, i.impType);
            std::unique_ptr<LxdDO> value = MakeValue(i.value);
            LxdQryData item(value.get(), &type, i.connection, i.negated);
            item.SetBracket(i.bracket);
            packet.Add(&item);
        }
        return packet;
    }

    // The ids the engine finds for a built text; `status` its answer.
    std::vector<std::uint32_t> Search(const std::wstring& text, VdkStatus& status) {
        return Find(collection_, WstringToPChar(text), &status);
    }

    std::uint32_t collection_ = 0;
    std::unique_ptr<LxdTable> types_;
};

const std::wstring kCatsDogsSentence = L"(<MANY><SENTENCE>(<WORD>cats , <WORD>dogs))";

// A tree node is written in nine digits, so 42 becomes 000000042, and a media type keeps its low
// byte, so 300 becomes 44. A media item without a value asks the ALLMEDIA zone instead. Exact
// titles of type 5 pass the free-text check, which refuses "and cats"; a title of type 1 does not,
// so there the same start is accepted.
TEST_F(QueryText, EveryKindOfItemAndSettingGivesItsText) {
    // The order of items matters for ranking. With a keyword first and text last, the wrapper goes
    // round both; with the keyword last there is none. Ranked title words get none either. Natural
    // language needs exactly one item, of the TEXT query and with a value, and a typed "and" stays
    // a plain word in it.
    const std::vector<Case> cases = {
        // Words of a text item.
        {"all words", {.words = 6}, {{L"TEXT", 6, L"cats dogs"}}, true, L"(<WORD>cats <AND>  <WORD>dogs)"},
        {"ranked sentence, accrued",
         {.sorting = 2, .words = 3, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(kCatsDogsSentence),
         true,
         13},
        {"ranked sentence, near",
         {.sorting = 2, .words = 3, .scoreMethod = 3},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(kCatsDogsSentence),
         true,
         13},
        {"ranked ordered sentence",
         {.sorting = 2, .words = 2, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<MANY><ORDER><SENTENCE>(<WORD>cats , <WORD>dogs))"),
         true,
         13},
        {"ranked paragraph",
         {.sorting = 2, .words = 5, .scoreMethod = 3},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<MANY><PARAGRAPH>(<WORD>cats , <WORD>dogs))"),
         true,
         13},
        {"ranked all words, accrued",
         {.sorting = 2, .words = 6, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<WORD>cats <ACCRUE> <WORD>dogs)"),
         true,
         13},
        {"ranked all words, near",
         {.sorting = 2, .words = 6, .scoreMethod = 3},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<WORD>cats <AND>  <WORD>dogs)"),
         true,
         13},
        {"ranked all words, all-words score",
         {.sorting = 2, .words = 6},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<MANY><WORD>cats <AND>  <MANY><WORD>dogs)"),
         true,
         13},
        {"ranked words not combined",
         {.sorting = 2, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         Ranked(L"(<WORD>cats <ACCRUE> <WORD>dogs)"),
         true,
         13},
        {"unranked sentence",
         {.words = 3},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         L"(<SENTENCE>(<WORD>cats , <WORD>dogs))"},
        {"unranked ordered paragraph",
         {.words = 4},
         {{L"TEXT", 6, L"cats dogs"}},
         true,
         L"(<ORDER><PARAGRAPH>(<WORD>cats , <WORD>dogs))"},
        {"words not combined", {}, {{L"TEXT", 6, L"cats dogs"}}, true, L"(<WORD>cats <WORD>dogs)"},
        {"one word stemmed", {.method = 5}, {{L"TEXT", 6, L"cats"}}, true, L"(<STEM>cats)"},
        {"one word stemmed, ranked",
         {.sorting = 2, .method = 5, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats"}},
         true,
         Ranked(L"(<MANY><STEM>cats)"),
         true,
         13},
        {"one word stemmed, ranked near",
         {.sorting = 2, .method = 5, .scoreMethod = 3},
         {{L"TEXT", 6, L"cats"}},
         true,
         Ranked(L"(<MANY><STEM>cats)"),
         true,
         13},
        {"ranked phrase",
         {.sorting = 2, .words = 1},
         {{L"TEXT", 6, L"cats chase"}},
         true,
         Ranked(L"(<MANY><PHRASE>(<WORD>cats <WORD>chase))"),
         true,
         13},
        {"phrase replaces the case operator",
         {.method = 2, .words = 1},
         {{L"TEXT", 6, L"Cats chase"}},
         true,
         L"(<PHRASE>(<WORD>Cats <WORD>chase))"},
        {"one word by case", {.method = 2, .words = 1}, {{L"TEXT", 6, L"Cats"}}, true, L"(<CASE>Cats)"},
        {"soundex", {.method = 3}, {{L"TEXT", 6, L"kats"}}, true, L"(<SOUNDEX>kats)"},
        {"thesaurus", {.method = 4}, {{L"TEXT", 6, L"cats"}}, true, L"(<THESAURUS>cats)"},
        {"search method as words", {.method = 1}, {{L"TEXT", 6, L"cats"}}, true, L"(<WORD>cats)"},
        {"typed operators",
         {.words = 6},
         {{L"TEXT", 6, L"cats and dogs"}},
         true,
         L"(<WORD>cats <AND> <WORD>dogs)"},
        {"typed and not, ranked",
         {.sorting = 2, .words = 3, .scoreMethod = 1},
         {{L"TEXT", 6, L"cats and not dogs"}},
         true,
         Ranked(L"(<WORD>cats <AND> <NOT> <WORD>dogs)"),
         true,
         13},
        {"typed not alone", {}, {{L"TEXT", 6, L"cats not dogs"}}, false, L""},
        {"a lone operator word is a word", {}, {{L"TEXT", 6, L"and"}}, true, L"(<WORD>\"and\")"},
        {"text cleaned of entities and punctuation",
         {.words = 6},
         {{L"TEXT", 6, L"caf&eacute;, O'Brien's 3.5!"}},
         true,
         L"(<WORD>cafe  <AND>  <WORD>OBriens <AND>  <WORD>3.5)"},
        {"text of blanks", {}, {{L"TEXT", 6, L"  !  "}}, false, L""},

        // Titles.
        {"title words", {}, {{L"TITLE", 5, L"Ancient"}}, true, L"((<WORD>Ancient)<IN>ST)"},
        {"title words ranked are not wrapped",
         {.sorting = 2, .words = 6},
         {{L"TITLE", 5, L"ancient authors"}},
         true,
         L"((<MANY><WORD>ancient <AND>  <MANY><WORD>authors)<IN>ST)"},
        {"words of another title zone", {}, {{L"HEADLINE", 5, L"cats"}}, true, L"((<WORD>cats)<IN>HEADLINE)"},
        {"exact title",
         {.exact = true},
         {{L"TITLE", 5, L"Ancient Authors"}},
         true,
         L"((TITLE<STARTS>\"Ancient Authors -\"))",
         false,
         0,
         true},
        {"exact title with an operator word",
         {.exact = true},
         {{L"TITLE", 5, L"Cats and Dogs"}},
         true,
         L"((TITLE<STARTS>\"Cats <AND> Dogs -\"))",
         false,
         0,
         true},
        {"exact title of one operator word",
         {.exact = true},
         {{L"TITLE", 5, L"and"}},
         true,
         L"((TITLE<STARTS>\"and -\"))",
         false,
         0,
         true},
        {"exact title refused by the check", {.exact = true}, {{L"TITLE", 5, L"and cats"}}, false, L""},
        {"exact title with quotation marks",
         {.exact = true},
         {{L"TITLE", 5, L"Say \"hi\""}},
         true,
         L"((TITLE<STARTS>\"Say  hi -\"))",
         false,
         0,
         true},
        {"exact title not searched in full text",
         {.exact = true},
         {{L"TITLE", 1, L"and cats, too"}},
         true,
         L"((TITLE<STARTS>\"and cats too -\"))",
         false,
         0,
         true},
        {"title as a zone value without exact match",
         {},
         {{L"TITLE", 1, L"Cats, Dogs"}},
         true,
         L"((XXXCats DogsXXX)<IN>TITLE)"},

        // Zone values.
        {"string value",
         {},
         {{L"KEYWORD", 1, L" Caf&eacute; &amp; Bar's "}},
         true,
         L"((XXXCafe  BarsXXX)<IN>KEYWORD)"},
        {"tree value", {}, {{L"SUBJECT", 2, DWORD{42}}}, true, L"((XXX000000042XXX)<IN>SUBJECT)"},
        {"media without value", {}, {{L"MEDIA", 4, NoValue{}}}, true, L"(XXXtrueXXX<IN>ALLMEDIA)"},
        {"media type", {}, {{L"MEDIA", 4, 12}}, true, L"(XXX12XXX<IN>MEDIA)"},
        {"media type of its low byte", {}, {{L"MEDIA", 3, 300}}, true, L"(XXX44XXX<IN>MEDIA)"},
        {"id item without an id value", {}, {{L"MEDIA", 4, std::wstring(L"12")}}, false, L""},
        {"fixed value", {}, {{L"HASAUDIO", 8, Fixed{}}}, true, L"(XXXtrueXXX<IN>HASAUDIO)"},
        {"item without value", {}, {{L"KEYWORD", 1, NoValue{}}}, false, L""},
        {"fixed item without value", {}, {{L"HASAUDIO", 8, NoValue{}}}, false, L""},

        // Dates, as the documents' date zones hold them.
        {"date range",
         {},
         {{L"Period", 7, DateValue{LXD_DATE_RANGE, L"1990-05-03", L"2000-01-31"}}},
         true,
         L"(((PeriodStart<=2147485647M01D31) <AND> (PeriodEnd>=2147485637M05D03)))"},
        {"day of any year",
         {},
         {{L"Period", 7, DateValue{LXD_DATE_DAY_OF_YEAR, L"1990-05-03"}}},
         true,
         L"((PeriodStart<SUBSTRING>M05D03) <AND> (PeriodEnd<SUBSTRING>M05D03))"},
        {"one date",
         {},
         {{L"Period", 7, DateValue{LXD_DATE_ONE, L"1990-05-03"}}},
         true,
         L"((PeriodStart<=2147485637M05D03) <AND> (PeriodEnd>=2147485637M05D03))"},
        {"date item without a date", {}, {{L"Period", 7, DateValue{LXD_DATE_ONE, nullptr}}}, false, L""},
        {"date item with a string", {}, {{L"Period", 7, std::wstring(L"1990")}}, false, L""},

        // Several items.
        {"and not",
         {},
         {{L"KEYWORD", 1, L"Cats"}, {L"KEYWORD", 1, L"Dogs", '&', true}},
         true,
         L"((XXXCatsXXX)<IN>KEYWORD)<AND> <NOT> ((XXXDogsXXX)<IN>KEYWORD)"},
        {"brackets",
         {},
         {{L"KEYWORD", 1, L"Cats", 0, false, LXD_BRACKET_OPEN},
          {L"KEYWORD", 1, L"Dogs", '|', false, LXD_BRACKET_CLOSE},
          {L"TEXT", 6, L"chase", '&'}},
         true,
         L"(((XXXCatsXXX)<IN>KEYWORD)<OR> ((XXXDogsXXX)<IN>KEYWORD))<AND> (<WORD>chase)"},
        {"other connections join nothing",
         {},
         {{L"KEYWORD", 1, L"Cats"}, {L"KEYWORD", 1, L"Dogs", 'x'}},
         true,
         L"((XXXCatsXXX)<IN>KEYWORD)((XXXDogsXXX)<IN>KEYWORD)"},
        {"ranked text, then a keyword",
         {.sorting = 2},
         {{L"TEXT", 6, L"cats"}, {L"KEYWORD", 1, L"Dogs", '&'}},
         true,
         L"(<MANY><WORD>cats)<AND> ((XXXDogsXXX)<IN>KEYWORD)",
         true,
         0},
        {"a keyword, then ranked text",
         {.sorting = 2},
         {{L"KEYWORD", 1, L"Dogs"}, {L"TEXT", 6, L"cats", '&'}},
         true,
         Ranked(L"((XXXDogsXXX)<IN>KEYWORD)<AND> (<MANY><WORD>cats)"),
         true,
         13},
        {"a failing second item",
         {},
         {{L"KEYWORD", 1, L"Dogs"}, {L"TEXT", 6, L"or", '&'}, {L"TEXT", 6, L"or cats"}},
         false,
         L""},
        {"empty packet", {}, {}, true, L""},

        // Natural language.
        {"natural language",
         {.natural = true},
         {{L"TEXT", 6, L"<b>Cats</b> &amp; dogs, and mice!"}},
         true,
         L"Cats   dogs  and mice",
         true,
         0},
        {"natural language, two items",
         {.natural = true},
         {{L"TEXT", 6, L"cats"}, {L"TEXT", 6, L"dogs"}},
         false,
         L""},
        {"natural language, another query", {.natural = true}, {{L"KEYWORD", 1, L"cats"}}, false, L""},
        {"natural language without items", {.natural = true}, {}, false, L""},
        {"natural language without value", {.natural = true}, {{L"TEXT", 6, NoValue{}}}, false, L""},
    };
    LxdUserPreferences* prefs = library_->GetUserPrefs();
    ASSERT_NE(nullptr, prefs);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, the default included, because the preference lasts beyond one handler
        // and would otherwise carry over from the case before.
        ASSERT_TRUE(prefs->SetScoreMethod(static_cast<eScoreMethod>(c.settings.scoreMethod)));
        LxdQryPacket packet = Packet(c.settings, c.items);
        // A new handler for each case, since ranking, offset, exact title and query name are read
        // from it after the build.
        LxdQryHandlerVerity handler(&Book(), control_.get());
        std::wstring text;
        ASSERT_EQ(c.built, handler.BuildQueryText(packet, text));
        if (!c.built) {
            // A refused natural language packet must leave the text empty; for other packets the
            // text after a failure is not checked.
            if (c.settings.natural) {
                EXPECT_EQ(L"", text);
            }
            continue;
        }
        EXPECT_EQ(c.text, text);
        EXPECT_EQ(c.ranked, handler.GetScoreRanking());
        EXPECT_EQ(c.offset, handler.GetScoreOffset());
        EXPECT_EQ(c.exactTitle, handler.GetExactTitle());
        if (!c.items.empty()) {
            // The handler names the item it treated last. An empty list has no back(), hence the
            // guard.
            EXPECT_EQ(c.items.back().queryName, handler.GetQueryName());
        }
        // Natural language is not written in the query language, so it is not given to the engine
        // here.
        if (!c.settings.natural && !text.empty()) {
            // Starts as something other than VDK_OK, so a search that never sets the status fails
            // the check. The ids found are dropped, as only the reading of the syntax counts here.
            VdkStatus status = VDK_DISABLED;
            Search(text, status);
            EXPECT_EQ(VDK_OK, status) << "the engine reads the text";
        }
    }
}

// A value that holds the language's syntax stays one value of its zone: it can neither close its
// zone's phrase nor add an operator or a zone of its own.
TEST_F(QueryText, ValuesCannotAddSyntaxOfTheirOwn) {
    // Put into a zone unchanged, this would close the value and add a search of the ALLMEDIA zone.
    // As a zone value it loses its brackets, and the letters run together into one value.
    const std::wstring injected = L"cats)<OR>(XXXtrueXXX<IN>ALLMEDIA";
    // In the exact title each mark becomes one blank: the six characters between Cats and OR leave
    // six blanks. OR turns into an operator there but stays inside the quotation marks. In the
    // text item OR joins the words, while IN and ALLMEDIA are searched as words.
    const struct {
        const char* name;
        Item item;
        bool exact;
        std::wstring text;
    } cases[] = {
        {"string value",
         {L"KEYWORD", 1, injected},
         false,
         L"((XXXcatsORXXXtrueXXXINALLMEDIAXXX)<IN>KEYWORD)"},
        {"fixed zone", {L"HASAUDIO", 8, injected}, false, L"(XXXcatsORXXXtrueXXXINALLMEDIAXXX<IN>HASAUDIO)"},
        {"exact title",
         {L"TITLE", 5, L"Cats\" -\")<OR>(x"},
         true,
         L"((TITLE<STARTS>\"Cats      <OR>  x -\"))"},
        {"weights and comparisons",
         {L"KEYWORD", 1, L"[99](a=b) >=c <=d"},
         false,
         L"((XXX99ab c dXXX)<IN>KEYWORD)"},
        // The reader may type "or"; the brackets and the zone stay words.
        {"text",
         {L"TEXT", 6, injected},
         false,
         L"(<WORD>cats  <OR>  <WORD>XXXtrueXXX <WORD>IN <WORD>ALLMEDIA)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LxdQryPacket packet = Packet({.exact = c.exact}, {c.item});
        LxdQryHandlerVerity handler(&Book(), control_.get());
        std::wstring text;
        ASSERT_TRUE(handler.BuildQueryText(packet, text));
        EXPECT_EQ(c.text, text);
        VdkStatus status = VDK_DISABLED;
        Search(text, status);
        EXPECT_EQ(VDK_OK, status);
    }

    // Natural language keeps words only.
    LxdQryPacket natural = Packet({.natural = true}, {{L"TEXT", 6, injected}});
    LxdQryHandlerVerity handler(&Book(), control_.get());
    std::wstring text;
    ASSERT_TRUE(handler.BuildQueryText(natural, text));
    EXPECT_EQ(L"cats  XXXtrueXXXALLMEDIA", text) << "the operators read as HTML tags";
}

// The texts find what they ask for in the documents the gateway wrote: zone values, dates in the
// marker's range, the title before its " - ", the media type.
TEST_F(QueryText, TextsFindTheirArticles) {
    // The period -500 to 1200 overlaps a search from 1100 to 1400, since it starts before 1400 and
    // ends after 1100; it has ended before one that starts in 1300. A day in 2001 finds a birth in
    // 1990, as the year is ignored. In article 3 dogs and sleep share a sentence, chase and sleep
    // do not.
    const struct {
        const char* name;
        Settings settings;
        std::vector<Item> items;
        // Compared in order, so the engine's order is part of the expectation, as in 2, 3, 4, 5, 1
        // for the text articles.
        std::vector<std::uint32_t> found;
    } cases[] = {
        {"author", {}, {{L"AUTHOR", 1, L"Jones"}}, {2}},
        {"keyword", {}, {{L"KEYWORD", 1, L"Cats"}}, {3}},
        {"date inside the range", {}, {{L"Period", 7, DateValue{LXD_DATE_ONE, L"1000-06-01"}}}, {2}},
        {"date after the range", {}, {{L"Period", 7, DateValue{LXD_DATE_ONE, L"1300-06-01"}}}, {}},
        {"range overlapping",
         {},
         {{L"Period", 7, DateValue{LXD_DATE_RANGE, L"1100-01-01", L"1400-01-01"}}},
         {2}},
        {"range after", {}, {{L"Period", 7, DateValue{LXD_DATE_RANGE, L"1300-01-01", L"1400-01-01"}}}, {}},
        {"day of any year", {}, {{L"Born", 7, DateValue{LXD_DATE_DAY_OF_YEAR, L"2001-05-03"}}}, {4}},
        {"another day of the year", {}, {{L"Born", 7, DateValue{LXD_DATE_DAY_OF_YEAR, L"1990-05-04"}}}, {}},
        {"the day", {}, {{L"Born", 7, DateValue{LXD_DATE_ONE, L"1990-05-03"}}}, {4}},
        {"exact title", {.exact = true}, {{L"TITLE", 5, L"musical"}}, {5}},
        {"the title's first words only", {.exact = true}, {{L"TITLE", 5, L"cats"}}, {}},
        {"title words", {}, {{L"TITLE", 5, L"ancient"}}, {2}},
        {"text articles", {}, {{L"MEDIA", 4, 9}}, {2, 3, 4, 5, 1}},
        {"words in one sentence", {.words = 3}, {{L"TEXT", 6, L"dogs sleep"}}, {3}},
        {"words in two sentences", {.words = 3}, {{L"TEXT", 6, L"chase sleep"}}, {}},
        {"typed not", {}, {{L"TEXT", 6, L"words and not cats"}}, {2}},
        {"keyword or author", {}, {{L"KEYWORD", 1, L"cats"}, {L"AUTHOR", 1, L"Smith", '|'}}, {2, 3}},
        {"injected zone", {}, {{L"KEYWORD", 1, L"cats)<OR>(XXXtrueXXX<IN>ALLMEDIA"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LxdQryPacket packet = Packet(c.settings, c.items);
        LxdQryHandlerVerity handler(&Book(), control_.get());
        std::wstring text;
        ASSERT_TRUE(handler.BuildQueryText(packet, text));
        VdkStatus status = VDK_DISABLED;
        // Search sets the status, so it must run before the check below, which tells a search
        // without hits from a text the engine refused.
        EXPECT_EQ(c.found, Search(text, status)) << WstringToPChar(text);
        EXPECT_EQ(VDK_OK, status);
    }
}

} // namespace
