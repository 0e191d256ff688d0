// What a caller reads about found documents: keys and ids, stored fields, the positions and texts
// of the found words; and the records and handles the table refuses.
#include <gtest/gtest.h>

#include "memory_gateway.h"

namespace {

using fttest::Engine;
using fttest::MemoryBook;

// Builds a two-document collection through the engine's function table and checks what a reader
// gets back: ids for keys, stored fields, word positions and search counts. The fixture submits
// and indexes both documents before a test body runs, so the tests start from a finished index and
// share its collection and context handles. A search handle comes out of Find and works until
// VdkFreeSearch, while records read through it have their own close or free call. Later tests pass
// wrong actions, queries, options and handles and check the status that comes back; the last one
// opens sessions without the fixture.
class Results : public ::testing::Test {
protected:
    void SetUp() override {
        book.documents["0000000001ISBN"] = {"Cafe Cats", "12", "Cats chase mice and CATS sleep while cats purr"};
        book.documents["0000000002ISBN"] = {"Dogs", "7", "dogs chase cars"};
        collection = engine.Collection(engine.OpenSession(), engine.temp.path() / "book", VDK_CREATE, &book);
        context = engine.ContextOf(collection);
        // Submitting only queues the two keys. The servicing on the next line does the indexing,
        // and without it the searches would have nothing to find.
        ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000002ISBN"}), VDK_OK);
        ASSERT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    }

    // Gives the id behind a key, or 0 when the lookup fails, so tests can use 0 as "no such
    // document". The id is copied out before the record is freed.
    std::uint32_t IdOf(const char* key) {
        // Id 0 makes the lookup go by key; with a non-zero id and a null key it goes by id.
        VdkDocRequest request{0, key};
        VdkDocInfo* info = nullptr;
        if (engine.api.VdkGetDocInfo(context, &request, &info) != VDK_OK) return 0;
        const std::uint32_t id = info->docId;
        engine.api.VdkFreeDocInfo(info);
        return id;
    }

    // Copies the linked list into number and text pairs and checks its length against the record's
    // count. The record stays open, so the caller still has to close it. EXPECT is used because a
    // gtest ASSERT cannot stand in a function that returns a value.
    static std::vector<std::pair<std::uint32_t, std::string>> Hits(const VdkWordPositions* positions) {
        std::vector<std::pair<std::uint32_t, std::string>> hits;
        for (const VdkHit* h = positions->first; h; h = h->next) hits.emplace_back(h->wordNumber, h->text);
        EXPECT_EQ(hits.size(), positions->count);
        return hits;
    }

    Engine engine;
    MemoryBook book;
    VdkHandle collection = 0, context = 0;
};

TEST_F(Results, KeysAndIdsMapBothWaysAndFieldsComeBackAsServed) {
    const std::uint32_t cats = IdOf("0000000001ISBN"), dogs = IdOf("0000000002ISBN");
    ASSERT_NE(cats, 0u);
    ASSERT_NE(dogs, 0u);
    EXPECT_NE(cats, dogs);
    EXPECT_EQ(engine.KeyOf(context, cats), "0000000001ISBN");
    EXPECT_EQ(engine.KeyOf(context, dogs), "0000000002ISBN");
    // TITLE comes back folded to lower case ("Cafe Cats" was served), while MEDIA keeps its digits
    // as text.
    EXPECT_EQ(engine.Field(context, cats, "TITLE"), "cafe cats");
    EXPECT_EQ(engine.Field(context, cats, "MEDIA"), "12");
    EXPECT_EQ(engine.Field(context, dogs, "MEDIA"), "7");

    EXPECT_EQ(IdOf("0000000009ISBN"), 0u);
    VdkDocRequest missing{999, nullptr};
    VdkDocInfo* info = nullptr;
    EXPECT_EQ(engine.api.VdkGetDocInfo(context, &missing, &info), VDK_NOT_FOUND);
    // With neither id nor key the request names no document at all, which is a bad argument and
    // not a failed lookup.
    VdkDocRequest empty{0, nullptr};
    EXPECT_EQ(engine.api.VdkGetDocInfo(context, &empty, &info), VDK_BAD_ARGUMENT);
    VdkFieldValue* value = nullptr;
    // The document exists, so the refusal is about the field name: TEXT cannot be read as a result
    // field. The next request has a good name and an unknown id and gets VDK_NOT_FOUND instead.
    VdkResultFieldRequest text{cats, "TEXT"};
    EXPECT_EQ(engine.api.VdkGetResultField(context, &text, &value), VDK_BAD_ARGUMENT);
    VdkResultFieldRequest gone{999, "TITLE"};
    EXPECT_EQ(engine.api.VdkGetResultField(context, &gone, &value), VDK_NOT_FOUND);
}

TEST_F(Results, WordPositionsAreEveryPositionOfAFoundTermWithItsCaseKept) {
    VdkHandle search = 0;
    ASSERT_EQ(engine.Find(context, collection, "(<WORD>cats)", "TITLE asc", -1, nullptr, &search),
              std::vector<std::string>{"0000000001ISBN"});
    const std::uint32_t cats = IdOf("0000000001ISBN"), dogs = IdOf("0000000002ISBN");

    VdkWordPositions* positions = nullptr;
    ASSERT_EQ(engine.api.VdkReadWordPositions(search, cats, &positions), VDK_OK);
    // The first word of the text has number 2, so "Cats chase mice and CATS sleep while cats purr"
    // puts the three forms at 2, 6 and 9. The "Cats" of the title field adds no hit.
    EXPECT_EQ(Hits(positions), (std::vector<std::pair<std::uint32_t, std::string>>{{2, "Cats"}, {6, "CATS"}, {9, "cats"}}));
    engine.api.VdkCloseWordPositions(positions);

    // The same through a context, and nothing of a document the search did not find.
    VdkWordPositionsRequest request{search, cats};
    ASSERT_EQ(engine.api.VdkOpenWordPositions(context, &request, &positions), VDK_OK);
    EXPECT_EQ(positions->count, 3u);
    engine.api.VdkCloseWordPositions(positions);
    EXPECT_EQ(engine.api.VdkReadWordPositions(search, dogs, &positions), VDK_NOT_FOUND);
    EXPECT_EQ(engine.api.VdkReadWordPositions(search, 999, &positions), VDK_NOT_FOUND);
    request.docId = 999;
    EXPECT_EQ(engine.api.VdkOpenWordPositions(context, &request, &positions), VDK_NOT_FOUND);
    // For a known document that the search did not find, the context call succeeds with an empty
    // record, where VdkReadWordPositions above said VDK_NOT_FOUND. The empty record is closed like
    // a filled one.
    request = {search, dogs};
    ASSERT_EQ(engine.api.VdkOpenWordPositions(context, &request, &positions), VDK_OK);
    EXPECT_EQ(positions->count, 0u);
    engine.api.VdkCloseWordPositions(positions);
    // Freed here because the next Find overwrites the variable, and the old handle would then be
    // lost.
    engine.api.VdkFreeSearch(search);

    // Two words: their positions merged, ascending, each once.
    ASSERT_EQ(engine.Find(context, collection, "(<WORD>chase) <AND> (<WORD>cats)", "TITLE asc", -1, nullptr, &search).size(),
              1u);
    ASSERT_EQ(engine.api.VdkReadWordPositions(search, cats, &positions), VDK_OK);
    EXPECT_EQ(Hits(positions),
              (std::vector<std::pair<std::uint32_t, std::string>>{{2, "Cats"}, {3, "chase"}, {6, "CATS"}, {9, "cats"}}));
    engine.api.VdkCloseWordPositions(positions);
    engine.api.VdkFreeSearch(search);
    // The document id is still good; the freed search handle alone causes the refusal.
    EXPECT_EQ(engine.api.VdkReadWordPositions(search, cats, &positions), VDK_BAD_HANDLE);
}

// Both texts contain "chase", so with no maximum the found and retained counts agree at 2.
TEST_F(Results, SearchInfoCountsEveryMatch) {
    VdkHandle search = 0;
    engine.Find(context, collection, "chase", "TITLE asc", -1, nullptr, &search);
    VdkSearchInfo* info = nullptr;
    ASSERT_EQ(engine.api.VdkGetSearchInfo(search, &info), VDK_OK);
    EXPECT_EQ(info->found, 2u);
    EXPECT_EQ(info->retained, 2u);
    EXPECT_EQ(info->done, 1000u);
    EXPECT_EQ(info->total, 1000u);
    engine.api.VdkFreeSearchInfo(info);
    std::uint32_t docId = 0;
    std::uint8_t score = 0;
    // Results are numbered from 0, so with two matches index 2 is the first one past the end.
    EXPECT_EQ(engine.api.VdkGetResult(search, 2, &docId, &score), VDK_NOT_FOUND);
    engine.api.VdkFreeSearch(search);
    EXPECT_EQ(engine.api.VdkGetSearchInfo(search, &info), VDK_BAD_HANDLE);
}

TEST_F(Results, RefusedRecordsAndHandles) {
    // Only the three actions.
    for (int action : {0, 4, -1}) EXPECT_EQ(engine.Submit(collection, action, {"0000000001ISBN"}), VDK_BAD_ARGUMENT);
    // One null key spoils the whole submission: "k" is not queued either, which the idle status
    // below confirms.
    const char* keys[] = {"k", nullptr};
    VdkSubmission withNull{VDK_INSERT, 2, keys};
    EXPECT_EQ(engine.api.VdkSubmitDocuments(collection, &withNull), VDK_BAD_ARGUMENT);
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE) << "a refused submission queues nothing";

    // Query text outside the language.
    for (const char* query : {"<FOO>x", "(<WORD>cats", "cats)<OR>(", "<IN>MEDIA"}) {
        // Set afresh for every query, so an error left by the previous one cannot make this one
        // pass. The samples are an unknown operator, an unclosed parenthesis, a parenthesis closed
        // before it opens, and a zone without an expression before it.
        VdkStatus status = VDK_OK;
        engine.Find(context, collection, query, "TITLE asc", -1, &status);
        EXPECT_LT(status, 0) << query;
    }

    // Searches in the two query modes over exactly one collection.
    VdkSearchOptions options{};
    options.query = "chase";
    options.sort = "TITLE asc";
    // -1 sets no maximum.
    options.maxHits = -1;
    options.collectionCount = 1;
    options.collections = &collection;
    VdkHandle search = 0;
    for (std::int32_t mode : {VDK_QUERY_LANGUAGE, VDK_NATURAL_LANGUAGE}) {
        options.mode = mode;
        ASSERT_EQ(engine.api.VdkSearch(context, &options, &search), VDK_OK) << mode;
        EXPECT_EQ(engine.api.VdkFreeSearch(search), VDK_OK);
    }
    // Zero is also what a value-initialised record holds, so a caller who forgets to set the mode
    // is refused.
    options.mode = 0;
    EXPECT_EQ(engine.api.VdkSearch(context, &options, &search), VDK_BAD_ARGUMENT);
    // The variable still held the handle freed in the loop above, so this shows that a refused
    // search resets its output to 0.
    EXPECT_EQ(search, 0u);
    options.mode = VDK_QUERY_LANGUAGE;
    // Both entries are valid handles, which leaves the count as the only thing wrong in the two
    // searches below.
    const VdkHandle two[] = {collection, collection};
    options.collections = two;
    for (std::uint16_t count : {0, 2}) {
        options.collectionCount = count;
        EXPECT_EQ(engine.api.VdkSearch(context, &options, &search), VDK_BAD_ARGUMENT) << count;
    }
    // Back to a count of 1, so that the kind of the handle is the only fault and the status
    // changes from VDK_BAD_ARGUMENT to VDK_BAD_HANDLE.
    options.collectionCount = 1;
    const VdkHandle wrong = context;
    options.collections = &wrong;
    EXPECT_EQ(engine.api.VdkSearch(context, &options, &search), VDK_BAD_HANDLE);

    // Modes and optimisation steps the engine knows change nothing; others are refused.
    EXPECT_EQ(engine.api.VdkSetCollectionMode(collection, 1), VDK_BAD_ARGUMENT);
    for (std::uint16_t step : {1, 4, 8, 64, 16}) {
        VdkOptimization optimization{collection, step};
        EXPECT_EQ(engine.api.VdkOptimizeCollection(context, &optimization), VDK_OK) << step;
    }
    VdkOptimization unknown{collection, 2};
    EXPECT_EQ(engine.api.VdkOptimizeCollection(context, &unknown), VDK_BAD_ARGUMENT);
    // Both documents are still found after the accepted and the refused optimisation steps.
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 2u);

    // A handle of one kind names nothing of another.
    EXPECT_EQ(engine.api.VdkServiceSession(collection), VDK_BAD_HANDLE);
    EXPECT_EQ(engine.api.VdkSetCollectionMode(context, 63), VDK_BAD_HANDLE);
    EXPECT_EQ(engine.api.VdkCloseSession(context), VDK_BAD_HANDLE);
    EXPECT_EQ(engine.api.VdkCloseContext(0), VDK_BAD_HANDLE);
    EXPECT_EQ(engine.Submit(0, VDK_INSERT, {"k"}), VDK_BAD_HANDLE);
    // Asking for a version one above the current one yields no table, not the current table in its
    // place.
    EXPECT_EQ(lxft::FullTextApi(LXD_FULLTEXT_API_VERSION + 1), nullptr);
}

TEST(FullTextSession, NeedsAnExistingHomeAndOneGateway) {
    Engine engine;
    const std::string home = engine.home.string(), missing = (engine.temp.path() / "nowhere").string();
    VdkHandle session = 0;
    VdkSessionOptions noHome{missing.c_str(), "english", nullptr, nullptr};
    EXPECT_EQ(engine.api.VdkOpenSession(&session, &noHome), VDK_NOT_FOUND);
    EXPECT_EQ(session, 0u);
    // The home is the valid one here, so the refusal comes from the locale, which would lead out
    // of its folder.
    VdkSessionOptions badLocale{home.c_str(), "../english", nullptr, nullptr};
    EXPECT_EQ(engine.api.VdkOpenSession(&session, &badLocale), VDK_BAD_ARGUMENT);
    EXPECT_EQ(engine.api.VdkOpenSession(&session, nullptr), VDK_BAD_ARGUMENT);

    // A locale without its folder still opens (the terms go without thesaurus).
    VdkSessionOptions options{home.c_str(), "svenska", nullptr, nullptr};
    ASSERT_EQ(engine.api.VdkOpenSession(&session, &options), VDK_OK);
    EXPECT_NE(session, 0u);
    // A copy, so that clearing one callback leaves the shared gateway whole for the registrations
    // below.
    VdkGateway incomplete = fttest::MemoryGateway();
    incomplete.readStream = nullptr;
    EXPECT_EQ(engine.api.VdkRegisterGateway(session, &incomplete), VDK_BAD_ARGUMENT);
    // Succeeds because the refused gateway did not take the session's one place. The next call
    // fails even though it passes the same gateway again.
    EXPECT_EQ(engine.api.VdkRegisterGateway(session, &fttest::MemoryGateway()), VDK_OK);
    EXPECT_LT(engine.api.VdkRegisterGateway(session, &fttest::MemoryGateway()), 0);

    // A session without a gateway cannot take documents to read.
    VdkHandle bare = 0;
    ASSERT_EQ(engine.api.VdkOpenSession(&bare, &options), VDK_OK);
    MemoryBook book;
    VdkHandle collection = 0;
    // Creating the collection works without a gateway; only the submission, which needs documents
    // read, fails.
    ASSERT_EQ(engine.Open(bare, engine.temp.path() / "book", VDK_CREATE, &book, collection), VDK_OK);
    EXPECT_LT(engine.Submit(collection, VDK_INSERT, {"k"}), 0);
    EXPECT_EQ(engine.api.VdkCloseSession(session), VDK_OK);
    EXPECT_EQ(engine.api.VdkCloseSession(bare), VDK_OK);
    EXPECT_EQ(engine.api.VdkCloseSession(bare), VDK_BAD_HANDLE);
}

} // namespace
