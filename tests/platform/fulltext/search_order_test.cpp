// The orders a search hands its results out in, its counts and its maximum.
#include <gtest/gtest.h>
#include <lxu/codepage.h>

#include "memory_gateway.h"

namespace {

using fttest::Engine;
using fttest::MemoryBook;

// Indexes nine small documents, searches them for "alpha" under different sort strings and
// compares the order of the keys that come back. Run does the work for most tests: it searches,
// reads results by rank until the engine reports no more, looks up their key, title and media, and
// frees the search. Eight documents match, since k9 lacks the word. The titles, media and texts
// are chosen so that the orders by title, by media and by score differ from one another and from
// the order of the keys.
struct Hit {
    std::string key, title, media;
    std::uint8_t score;
};

class SearchOrder : public ::testing::Test {
protected:
    void SetUp() override {
        // Three documents of the same text score alike; their titles decide. Keys run against
        // the titles, so that the index's own order shows through where a sort is missing.
        book.documents["k1"] = {"Delta", "100", "alpha beta"};
        // k2, k4 and k7 share media 12, so the title has to decide among them when the sort begins
        // with MEDIA.
        book.documents["k2"] = {"Bravo", "12", "alpha beta"};
        book.documents["k3"] = {"Charlie", "9", "alpha beta"};
        book.documents["k4"] = {"Zulu", "12", "alpha alpha alpha alpha"};
        // The only title served in lower case that sorts first once folded; its long text holds
        // "alpha" once among ten words.
        book.documents["k5"] = {"apple", "9", "alpha gamma gamma gamma gamma gamma gamma gamma gamma gamma"};
        book.documents["k6"] = {"yankee", "100", "alpha alpha beta"};
        book.documents["k7"] = {"Xray", "12", "alpha alpha beta"};
        book.documents["k8"] = {"Echo", "9", "alpha gamma"};
        book.documents["k9"] = {"Other", "1", "omega"};
        collection = engine.Collection(engine.OpenSession(), engine.temp.path() / "book", VDK_CREATE, &book);
        context = engine.ContextOf(collection);
        std::vector<std::string> keys;
        for (const auto& [key, doc] : book.documents) keys.push_back(key);
        ASSERT_EQ(engine.Submit(collection, VDK_INSERT, keys), VDK_OK);
        ASSERT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    }

    // Collects the results in the engine's order, without sorting them. Key and fields are read
    // through the context by document id; only rank, score and counts need the search handle, so
    // it is freed at the end.
    std::vector<Hit> Run(const char* sort, int maxHits = -1, VdkSearchInfo* info = nullptr) {
        VdkHandle search = 0;
        engine.Find(context, collection, "alpha", sort, maxHits, nullptr, &search);
        std::vector<Hit> hits;
        std::uint32_t docId = 0;
        std::uint8_t score = 0;
        for (std::uint32_t n = 0; engine.api.VdkGetResult(search, n, &docId, &score) == VDK_OK; ++n)
            hits.push_back({engine.KeyOf(context, docId), engine.Field(context, docId, "TITLE"),
                            engine.Field(context, docId, "MEDIA"), score});
        if (info) {
            VdkSearchInfo* got = nullptr;
            EXPECT_EQ(engine.api.VdkGetSearchInfo(search, &got), VDK_OK);
            // Copies the counts out before the engine's record is freed, so the caller's struct
            // outlives it.
            if (got) *info = *got;
            engine.api.VdkFreeSearchInfo(got);
        }
        engine.api.VdkFreeSearch(search);
        return hits;
    }

    static std::vector<std::string> Keys(const std::vector<Hit>& hits) {
        std::vector<std::string> keys;
        for (const Hit& h : hits) keys.push_back(h.key);
        return keys;
    }

    Engine engine;
    MemoryBook book;
    VdkHandle collection = 0, context = 0;
};

TEST_F(SearchOrder, TitlesInTheOrderOfTheirFoldedText) {
    // Whatever their case: code unit order would put every capital first.
    EXPECT_EQ(Keys(Run("TITLE asc")), (std::vector<std::string>{"k5", "k2", "k3", "k1", "k8", "k7", "k6", "k4"}));
}

TEST_F(SearchOrder, MediaAsNumbersThenTitles) {
    const std::vector<Hit> hits = Run("MEDIA asc TITLE asc");
    // Numerically 9 < 12 < 100, while as text "100" would come before "12" and "9". Within 9 the
    // titles run apple, charlie, echo, which gives k5, k3, k8.
    EXPECT_EQ(Keys(hits), (std::vector<std::string>{"k5", "k3", "k8", "k2", "k7", "k4", "k1", "k6"}));
    ASSERT_EQ(hits.size(), 8u);
    EXPECT_EQ(hits[0].media, "9");
    EXPECT_EQ(hits[3].media, "12");
    EXPECT_EQ(hits[7].media, "100");
    EXPECT_EQ(hits[3].title, "bravo") << "the title field is the folded text the order goes by";
}

TEST_F(SearchOrder, ScoresDescendingWithTiesByTitle) {
    const std::vector<Hit> hits = Run("Score desc TITLE asc");
    ASSERT_EQ(hits.size(), 8u);
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_GE(hits[i - 1].score, hits[i].score) << i;
        // Equal scores need strictly rising titles, which can be demanded because no two titles
        // are the same.
        if (hits[i - 1].score == hits[i].score) {
            EXPECT_LT(PCharToWstring(hits[i - 1].title), PCharToWstring(hits[i].title)) << i;
        }
        EXPECT_LE(hits[i].score, 100);
    }
    // The three documents of one text score alike and stand in title order.
    std::vector<std::string> same;
    for (const Hit& h : hits)
        if (h.key == "k1" || h.key == "k2" || h.key == "k3") same.push_back(h.key);
    EXPECT_EQ(same, (std::vector<std::string>{"k2", "k3", "k1"}));
    // If all scores were equal, the checks above would only prove title order; this makes sure
    // that the score really separates some documents.
    EXPECT_NE(hits.front().score, hits.back().score);
}

TEST_F(SearchOrder, MaximumCutsEveryOrderAfterSorting) {
    for (const char* sort : {"TITLE asc", "MEDIA asc TITLE asc", "Score desc TITLE asc"}) {
        SCOPED_TRACE(sort);
        VdkSearchInfo all{}, five{};
        const std::vector<std::string> whole = Keys(Run(sort, -1, &all));
        const std::vector<std::string> cut = Keys(Run(sort, 5, &five));
        ASSERT_EQ(cut.size(), 5u);
        // Cutting first would show here: k1 to k5 sorted by title end with k4, whereas the five
        // smallest titles end with k8.
        EXPECT_EQ(cut, std::vector<std::string>(whole.begin(), whole.begin() + 5));
        EXPECT_EQ(all.found, 8u);
        EXPECT_EQ(all.retained, 8u);
        // found still counts all eight matches when the maximum is 5; only retained drops to the
        // number handed out.
        EXPECT_EQ(five.found, 8u);
        EXPECT_EQ(five.retained, 5u);
        EXPECT_EQ(five.done, 1000u);
        EXPECT_EQ(five.total, 1000u);
        // A maximum above the number of matches changes nothing.
        EXPECT_EQ(Run(sort, 100).size(), 8u);
    }
}

// Sort strings are matched with their case, and the beginning of an accepted sort, such as "MEDIA
// asc" without its title part, is not enough.
TEST_F(SearchOrder, OtherSortsAreRefused) {
    for (const char* sort : {"TITLE desc", "title asc", "MEDIA asc", "", "Score desc"}) {
        VdkStatus status = VDK_OK;
        engine.Find(context, collection, "alpha", sort, -1, &status);
        EXPECT_EQ(status, VDK_BAD_ARGUMENT) << sort;
    }
    // A null sort is refused like an empty one; no default order steps in.
    VdkStatus status = VDK_OK;
    engine.Find(context, collection, "alpha", nullptr, -1, &status);
    EXPECT_EQ(status, VDK_BAD_ARGUMENT);
}

} // namespace
