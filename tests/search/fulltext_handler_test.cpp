// The full-text handler searching a real book's collection through the loaded engine: query
// packets run as one search, the results as the book's articles in the engine's order with their
// scores, the bisection by title, and the handler's engine resources.
#include <gtest/gtest.h>

#include <dirent.h>

#include <functional>
#include <utility>

#include "LxdDOID.h"
#include "LxdQryDateDO.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "fulltext_fixture.h"
#include "query_tables.h"
#include "search/LxdFullTextStubs.h"

namespace {

using namespace searchtest;

// Alpha and Epsilon have both words in one sentence, Delta in two; Beta and Gamma one word each;
// Zeta carries an author and a period, Eta is a gallery item (media type 1).
const std::vector<Article> kAnimals = {
    {2, L"Alpha", "<p>The cats chase the dogs. Then they rest."},
    {3, L"Beta", "<p>Only cats here"},
    {4, L"Gamma", "<p>Only dogs here"},
    {5, L"Delta", "<p>The dogs sleep. Later the cats come."},
    {6, L"Epsilon", "<p>cats and dogs and cats and dogs and cats"},
    {7, L"Zeta", "<!AUTHOR=Smith;Jones><!Period (date)=-500|1200><p>Ancient words"},
    {8, L"Eta", "<p>A picture of cats", 2, 1},
};

// A packet of one text item.
struct TextQuery {
    std::wstring text;
    eMultipleWords words = LXD_WORDS_NOT_SET;
    // Zero asks for no particular order: a plain word search then comes back by title and
    // unscored, a natural-language one by score.
    eSortingOrder order = static_cast<eSortingOrder>(0);
};

LxdQryPacket Packet(const TextQuery& query) {
    LxdQryPacket packet;
    LxdQryStringDO value(query.text);
    LxdQryTypeDO type(LXD_QRY_TEXT);
    LxdQryData item(&value, &type, 0, false);
    packet.Add(&item);
    packet.SetMultipleSearchWords(query.words);
    packet.SetSortingOrder(query.order);
    return packet;
}

// A query type as a template's query-type table holds it.
std::unique_ptr<LxdQryTypeDO> QueryType(const fs::path& path, const std::wstring& queryName, BYTE impType) {
    // Writes a table with one record and loads the type from it. If the table cannot be made or
    // has no record, the type stays as constructed, so callers should compare its query name
    // before using it.
    auto type = std::make_unique<LxdQryTypeDO>();
    std::unique_ptr<LxdTable> table = qrytest::MakeQueryTypes(path, {{queryName, queryName, impType}});
    if (table && table->GotoFirstRec(nullptr) == 0) type->LoadData(table.get());
    return type;
}

LxuDate Year(const wchar_t* year) {
    LxuDate date;
    // The missing month and day are filled in from the start of the year.
    date.SetDate(year, false, false, true, LXU_FILL_IN_START);
    return date;
}

// Gives 0 for a null object or one without an id. The book's ids start at 1, so 0 can stand for
// "no result" in the expectations.
DWORD IdOf(LxdDO* object) {
    LxdDOID* id = object ? object->GetID(nullptr, false) : nullptr;
    return id ? id->GetID() : 0;
}

// The open descriptors of the process.
std::size_t OpenDescriptors() {
    // The count includes "." and ".." and the descriptor that opendir itself holds. These extras
    // are the same at each call, so only the difference between two counts means anything.
    std::size_t count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir)) ++count;
        closedir(dir);
    }
    return count;
}

// Gives the tests a book that is already written and indexed, so that they only build a packet,
// run it through a handler and read the results. The helpers either walk the handler's results or
// put the same query to the engine directly, which lets handler scores be checked against the
// engine's own.
class FullTextHandler : public FullTextBookTest {
protected:
    void SetUp() override {
        FullTextBookTest::SetUp();
        // The articles come first, because this call also installs the control in the library,
        // through which the indexing handler reaches the collection.
        WriteArticles(kAnimals);
        IndexBook();
    }
    struct Result {
        DWORD id;
        BYTE score;
    };
    // Every result of the handler's search, first to last.
    static std::vector<Result> Results(LxdQryHandlerVerity& handler) {
        std::vector<Result> results;
        BYTE score = 0;
        // The caller owns the objects returned. The walk starts at the first result, whatever the
        // position was, and leaves the handler at its end; the score is rewritten with each
        // result.
        for (std::unique_ptr<LxdDO> object(handler.GetFirstResult(score)); object;
             object.reset(handler.GetNextResult(score)))
            results.push_back({IdOf(object.get()), score});
        return results;
    }
    static std::vector<DWORD> IdsOf(const std::vector<Result>& results) {
        std::vector<DWORD> ids;
        for (const Result& r : results) ids.push_back(r.id);
        return ids;
    }
    // The engine's own scores for a query text, in its ranked order.
    std::vector<std::uint8_t> EngineScores(const char* query, int mode = VDK_QUERY_LANGUAGE) {
        namespace vdk = lxd::search;
        // Any failure gives an empty or short list, so callers compare the sizes before they
        // compare scores by index.
        std::vector<std::uint8_t> scores;
        std::uint32_t collection = Collection();
        VdkContextInfo info{};
        // The search gets a context of its own on the shared collection, so the handler's search
        // and position are not disturbed.
        if (vdk::VdkOpenContext(collection, &info) != VDK_OK) return scores;
        VdkSearchOptions options{};
        options.query = query;
        options.mode = mode;
        options.maxHits = -1;
        // Equal scores are ordered by title, which keeps the sequence fixed and lets it be
        // compared with the handler's place by place.
        options.sort = "Score desc TITLE asc";
        options.collectionCount = 1;
        options.collections = &collection;
        VdkHandle search = 0;
        if (vdk::VdkSearch(info.context, &options, &search) == VDK_OK) {
            std::uint32_t docId = 0;
            std::uint8_t score = 0;
            // There is no count to ask for here; the loop ends when the engine has no result
            // number n.
            for (std::uint32_t n = 0; vdk::VdkGetResult(search, n, &docId, &score) == VDK_OK; ++n)
                scores.push_back(score);
            // The search belongs to the context, so it is freed before the context is closed.
            vdk::VdkFreeSearch(search);
        }
        vdk::VdkCloseContext(info.context);
        return scores;
    }
};

TEST_F(FullTextHandler, AllWordsGiveTheArticlesWithBothInTitleOrderUnscored) {
    auto handler = Handler();
    LxdQryPacket packet = Packet({L"cats dogs", LXD_WORDS_ALL});
    ASSERT_TRUE(handler->RunQuery(packet));
    const auto results = Results(*handler);
    // Delta (5) counts here although its two words stand in different sentences; only the sentence
    // search below leaves it out.
    EXPECT_EQ((std::vector<DWORD>{2, 5, 6}), IdsOf(results));
    for (const Result& r : results) EXPECT_EQ(0, r.score) << r.id;
    DWORD done = 0, progress = 0;
    EXPECT_EQ(3u, handler->GetNumOfResults(done, progress));
    EXPECT_EQ(done, progress) << "a finished search";
    EXPECT_NE(0u, done);
}

TEST_F(FullTextHandler, RankedSearchGivesScoresAboveTheEnginesInFallingOrder) {
    // The score method is a user preference, not part of the packet, so it has to be set before
    // the query runs.
    ASSERT_TRUE(library_->GetUserPrefs()->SetScoreMethod(LXD_SCORE_ACCRUE));
    auto handler = Handler();
    LxdQryPacket packet = Packet({L"cats dogs", LXD_WORDS_SENTENCE, LXD_SORTING_BY_SCORE});
    ASSERT_TRUE(handler->RunQuery(packet));
    EXPECT_TRUE(handler->GetScoreRanking());
    const auto results = Results(*handler);
    ASSERT_EQ(2u, results.size()) << "both words in one sentence";
    // The handler's finished query text is run again as it stands, so both lists come from the
    // same query.
    const std::vector<std::uint8_t> engine = EngineScores(handler->GetQueryText());
    ASSERT_EQ(results.size(), engine.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        // In this ranked word search the handler reports the engine's score plus 13; in the
        // natural-language search further down it reports the score unchanged.
        EXPECT_EQ(engine[i] + 13, results[i].score) << i;
        if (i > 0) {
            EXPECT_LE(results[i].score, results[i - 1].score) << i;
        }
    }
}

TEST_F(FullTextHandler, MaximumHitsBoundTheResults) {
    // Five articles contain "cats". Both 0 and -1 leave the results unbounded, while 2 cuts them
    // to two.
    const std::pair<short, std::size_t> cases[] = {{0, 5}, {2, 2}, {5, 5}, {-1, 5}};
    for (const auto& [hits, expected] : cases) {
        LxdQryPacket packet = Packet({L"cats"});
        packet.SetMaximumHits(hits);
        auto handler = Handler();
        ASSERT_TRUE(handler->RunQuery(packet)) << hits;
        EXPECT_EQ(expected, Results(*handler).size()) << hits;
    }
}

// A natural-language text is ranked: by score, or with the media order by media type and title.
TEST_F(FullTextHandler, NaturalLanguageIsRankedUnlessTheMediaOrderIsAsked) {
    for (const eSortingOrder order : {static_cast<eSortingOrder>(0), LXD_SORTING_BY_MEDIA_TYPE}) {
        SCOPED_TRACE(order);
        LxdQryPacket packet = Packet({L"cats", LXD_WORDS_NOT_SET, order});
        packet.SetNaturalLang(true);
        auto handler = Handler();
        ASSERT_TRUE(handler->RunQuery(packet));
        EXPECT_TRUE(handler->GetScoreRanking());
        const auto results = Results(*handler);
        for (const Result& r : results) EXPECT_NE(0, r.score) << r.id;
        if (order == LXD_SORTING_BY_MEDIA_TYPE) {
            // Eta (8) has media type 1 and the others type 9, so it leads; Alpha, Beta, Delta and
            // Epsilon follow by title.
            EXPECT_EQ((std::vector<DWORD>{8, 2, 3, 5, 6}), IdsOf(results)) << "the gallery item's type 1 first";
            // The engine's list is in score order, so comparing it by index would mean nothing for
            // this sorting.
            continue;
        }
        // The text must be run in natural-language mode, as the handler ran it, or the scores
        // would not be comparable.
        const std::vector<std::uint8_t> engine = EngineScores(handler->GetQueryText(), VDK_NATURAL_LANGUAGE);
        ASSERT_EQ(5u, results.size());
        ASSERT_EQ(results.size(), engine.size());
        for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(engine[i], results[i].score) << i;
    }
}

TEST_F(FullTextHandler, TitlesAreFoundByBisection) {
    auto handler = Handler();
    LxdQryPacket packet = Packet({L"cats"});
    ASSERT_TRUE(handler->RunQuery(packet));
    // The bisection relies on results sorted by title: Alpha, Beta, Delta, Epsilon, Eta.
    ASSERT_EQ((std::vector<DWORD>{2, 3, 5, 6, 8}), IdsOf(Results(*handler)));
    struct Case {
        std::wstring text;
        bool toEnd;
        DWORD expected; // 0: none
    };
    const Case cases[] = {
        {L"Alpha", false, 2}, {L"Beta", false, 3},   {L"Delta", false, 5}, {L"Epsilon", false, 6},
        {L"Eta", false, 8},   {L"Aaa", false, 2},     {L"Charlie", false, 5}, {L"Zulu", false, 0},
        {L"Zulu", true, 8},
    };
    for (const Case& c : cases) {
        BYTE score = 1;
        // A title that is not there gives the next one after it: "Charlie" leads to Delta (5) and
        // "Aaa" to Alpha (2). Behind the last title there is nothing, unless toEnd is set, which
        // gives the last result.
        std::unique_ptr<LxdDO> found(handler->GetByString(c.text, 0, 0, c.toEnd, score));
        EXPECT_EQ(c.expected, IdOf(found.get())) << std::string(c.text.begin(), c.text.end()) << " " << c.toEnd;
    }
}

TEST_F(FullTextHandler, TypedOperatorsAreSearchedOrRefused) {
    auto handler = Handler();
    LxdQryPacket accepted = Packet({L"cats and not dogs"});
    ASSERT_TRUE(handler->RunQuery(accepted));
    // Beta and Eta are the articles with cats and without dogs.
    EXPECT_EQ((std::vector<DWORD>{3, 8}), IdsOf(Results(*handler)));

    LxdQryPacket refused = Packet({L"cats not dogs"});
    // The same handler has just had results. A refused query leaves none of them reachable, so the
    // calls below find nothing.
    EXPECT_FALSE(handler->RunQuery(refused));
    // The value 7 shows that the counters are not written at all when there is no search.
    DWORD done = 7, progress = 7;
    EXPECT_EQ(0u, handler->GetNumOfResults(done, progress));
    EXPECT_EQ(7u, done) << "no search, nothing counted";
    EXPECT_EQ(7u, progress);
    BYTE score = 0;
    EXPECT_EQ(nullptr, handler->GetFirstResult(score));
    EXPECT_EQ(nullptr, handler->GetLastResult(score));
    std::wstring field;
    EXPECT_FALSE(handler->GetResultField(1, field));
}

// Items of the marker zones and the gallery flag, each a packet of its own.
TEST_F(FullTextHandler, MarkerAndGalleryItemsGiveTheirArticles) {
    // Zeta's period runs from -500 to 1200, so the years 1000 and 1100 fall inside it and 1300 to
    // 1400 lies wholly after it.
    const LxuDate y1000 = Year(L"1000"), y1100 = Year(L"1100"), y1300 = Year(L"1300"), y1400 = Year(L"1400");
    struct Case {
        const char* what;
        std::wstring queryName;
        BYTE impType;
        std::function<LxdDO*()> value; // null: an item without value
        std::vector<DWORD> expected;
    };
    const Case cases[] = {
        {"an author", L"AUTHOR", LXD_QRY_IMP_STRING, [] { return new LxdQryStringDO(L"Jones"); }, {7}},
        {"another author", L"AUTHOR", LXD_QRY_IMP_STRING, [] { return new LxdQryStringDO(L"Miller"); }, {}},
        {"a range within the period", L"PERIOD", LXD_QRY_IMP_DATE,
         [&] {
             auto* date = new LxdQryDateDO;
             date->SetDate(LXD_DATE_RANGE, &y1000, &y1100);
             return date;
         },
         {7}},
        {"a range after the period", L"PERIOD", LXD_QRY_IMP_DATE,
         [&] {
             auto* date = new LxdQryDateDO;
             date->SetDate(LXD_DATE_RANGE, &y1300, &y1400);
             return date;
         },
         {}},
        {"a date within the period", L"PERIOD", LXD_QRY_IMP_DATE,
         [&] {
             auto* date = new LxdQryDateDO;
             date->SetDate(LXD_DATE_ONE, &y1100, nullptr);
             return date;
         },
         {7}},
        {"the gallery", L"MEDIA", LXD_QRY_IMP_FAST_ID, nullptr, {8}},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new path for each case keeps the tables apart. The name check below also catches a
        // type that could not be loaded.
        auto type = QueryType(Root() / ("qrytype" + std::to_string(++round)), c.queryName, c.impType);
        ASSERT_EQ(c.queryName, type->GetQueryName());
        // The item takes plain pointers, so value and type stay owned here and live until the
        // search has run. The gallery item has no value at all.
        std::unique_ptr<LxdDO> value(c.value ? c.value() : nullptr);
        LxdQryData item(value.get(), type.get(), 0, false);
        LxdQryPacket packet;
        packet.Add(&item);
        auto handler = Handler();
        ASSERT_TRUE(handler->RunQuery(packet));
        EXPECT_EQ(c.expected, IdsOf(Results(*handler))) << (handler->GetQueryText() ? handler->GetQueryText() : "");
    }
}

TEST_F(FullTextHandler, NavigationFollowsTheCurrentResult) {
    auto handler = Handler();
    LxdQryPacket packet = Packet({L"cats"});
    ASSERT_TRUE(handler->RunQuery(packet));
    BYTE score = 0;
    std::unique_ptr<LxdDO> last(handler->GetLastResult(score));
    EXPECT_EQ(8u, IdOf(last.get()));
    // Positions count from 1, so the last of five results is 5.
    EXPECT_EQ(5u, handler->GetPosition());
    // Stepping past the end returns null and leaves the position on the last result; that is why
    // the step back gives Epsilon (6) and not Eta (8) again.
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(handler->GetNextResult(score)));
    std::unique_ptr<LxdDO> previous(handler->GetPreviousResult(score));
    EXPECT_EQ(6u, IdOf(previous.get()));
    std::wstring field;
    // Result numbers count from 1 here too, and the field comes back in the lower-case form used
    // for sorting.
    ASSERT_TRUE(handler->GetResultField(1, field));
    EXPECT_EQ(L"alpha", field) << "the sort field of result 1, as the title sorts";
}

// Each handler's engine context goes with it; the collection stays open, the control's.
TEST_F(FullTextHandler, HandlersInARowLeaveNoDescriptorsBehind) {
    using Use = std::function<bool(LxdQryHandlerVerity&)>;
    const std::pair<const char*, Use> uses[] = {
        {"an id-list update", [](LxdQryHandlerVerity& h) {
             LxdIdList ids = Ids({3});
             return h.IndexIDList(ids, 3, false);
         }},
        {"a search", [](LxdQryHandlerVerity& h) {
             LxdQryPacket packet = Packet({L"cats"});
             BYTE score = 0;
             return h.RunQuery(packet) && std::unique_ptr<LxdDO>(h.GetFirstResult(score)) != nullptr;
         }},
    };
    for (const auto& [what, use] : uses) {
        SCOPED_TRACE(what);
        // Both counts are taken with the collection closed, so its own files do not enter the
        // comparison.
        control_->CloseCollection(&Book());
        const std::size_t before = OpenDescriptors();
        // The handler is destroyed at the end of each round, so one descriptor left behind per
        // handler would show as a difference of 300.
        for (int round = 0; round < 300; ++round) {
            auto handler = Handler();
            ASSERT_TRUE(use(*handler)) << round;
        }
        // In the first use article 3 has gone through the update 300 times, and it must still be
        // found just once.
        EXPECT_EQ((std::vector<std::uint32_t>{2, 3, 5, 6, 8}), FindWord("cats")) << "the collection is still open";
        // The collection was opened again by the rounds above, and its descriptors must be gone
        // before the second count.
        control_->CloseCollection(&Book());
        EXPECT_EQ(before, OpenDescriptors());
    }
}

} // namespace
