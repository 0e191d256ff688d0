// The engine's round trip through its table: documents pulled through the gateway, found, changed,
// removed, seen again by a later session, and a writer lock held elsewhere.
#include <gtest/gtest.h>
#include <xapian.h>

#include <cstdio>
#include <set>

#include "memory_gateway.h"

namespace {

using fttest::Engine;
using fttest::MemoryBook;

// The words overlap on purpose: "cats" is in the texts of 1 and 3, "chase" in those of 1 and 2.
// The titles order the results: Alley cats, Dogs, Zebra cats, which is not the order of the keys.
MemoryBook Animals() {
    MemoryBook book;
    book.documents["0000000001ISBN"] = {"Zebra cats", "12", "cats chase mice"};
    book.documents["0000000002ISBN"] = {"Dogs", "12", "dogs chase cars"};
    book.documents["0000000003ISBN"] = {"Alley cats", "9", "the cats of the alley"};
    return book;
}

// One collection made in a fresh folder over the animal documents.
class FullTextEngine : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared, and each of the later ones uses
    // earlier ones: the collection needs the engine, the folder and the book, and the context
    // needs the collection. Keep this order.
    Engine engine;
    // The collection works on this object, not on a copy: tests change its documents or make it
    // refuse after creation, and the next work sees the change.
    MemoryBook book = Animals();
    const std::filesystem::path folder = engine.temp.path() / "book";
    const VdkHandle collection = engine.Collection(engine.OpenSession(), folder, VDK_CREATE, &book);
    const VdkHandle context = engine.ContextOf(collection);
};

TEST_F(FullTextEngine, RoundTripThroughTheGateway) {
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000002ISBN", "0000000003ISBN"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    ASSERT_EQ(engine.messages.size(), 3u);
    std::set<unsigned> ids;
    for (std::size_t i = 0; i < 3; ++i) {
        unsigned id = 0, k = 0, n = 0;
        // Stays -1 unless the scan gets past the word "indexed". The count of 3 alone would not
        // show that, because it is reached at the third number; comparing with the message's size
        // also rules out trailing text.
        int end = -1;
        const std::string& message = engine.messages[i];
        ASSERT_EQ(std::sscanf(message.c_str(), "Document %u (%u of %u) indexed%n", &id, &k, &n, &end), 3) << message;
        EXPECT_EQ(end, static_cast<int>(message.size())) << message;
        EXPECT_EQ(k, i + 1);
        EXPECT_EQ(n, 3u);
        ids.insert(id);
    }
    // The three documents got three different numbers.
    EXPECT_EQ(ids.size(), 3u);
    // Each document opened through the gateway was closed again, and no stream was left open.
    EXPECT_EQ(book.opened, book.closed);
    EXPECT_EQ(book.openStreams, 0);

    EXPECT_EQ(engine.Find(context, collection, "(<WORD>cats)"),
              (std::vector<std::string>{"0000000003ISBN", "0000000001ISBN"}));

    // Only the book changes here. The index still holds the old text until the update pulls the
    // document again.
    book.documents["0000000001ISBN"].text = "zebras chase mice";
    ASSERT_EQ(engine.Submit(collection, VDK_UPDATE, {"0000000001ISBN"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    // The title of the first document is still "Zebra cats", so the query matches words of the
    // text, not of the title.
    EXPECT_EQ(engine.Find(context, collection, "(<WORD>cats)"), std::vector<std::string>{"0000000003ISBN"});
    EXPECT_EQ(engine.Find(context, collection, "(<WORD>zebras)"), std::vector<std::string>{"0000000001ISBN"});

    ASSERT_EQ(engine.Submit(collection, VDK_DELETE, {"0000000002ISBN"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_TRUE(engine.Find(context, collection, "dogs").empty());
    EXPECT_EQ(engine.Find(context, collection, "chase"), std::vector<std::string>{"0000000001ISBN"});

    // A later session opening the folder again sees the same index.
    Engine later;
    // The first engine still has the folder open. That does not get in the way, since its work is
    // done and its writer is closed.
    const VdkHandle reopened = later.Collection(later.OpenSession(), folder, VDK_OPEN_EXISTING, &book);
    const VdkHandle laterContext = later.ContextOf(reopened);
    EXPECT_EQ(later.Find(laterContext, reopened, "(<WORD>cats)"), std::vector<std::string>{"0000000003ISBN"});
    EXPECT_EQ(later.Find(laterContext, reopened, "chase"), std::vector<std::string>{"0000000001ISBN"});
    EXPECT_TRUE(later.Find(laterContext, reopened, "dogs").empty());
}

TEST_F(FullTextEngine, WriterLockHeldElsewhereRefusesTheSubmissionAndLosesNothing) {
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000003ISBN"}), VDK_OK);
    ASSERT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);

    {
        // Holds the write lock until the end of the block, as another process would.
        Xapian::WritableDatabase elsewhere((folder / "index").string(), Xapian::DB_OPEN);
        EXPECT_EQ(engine.Submit(collection, VDK_DELETE, {"0000000001ISBN"}), VDK_LOCKED);
        EXPECT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000002ISBN"}), VDK_LOCKED);
        ASSERT_EQ(engine.api.VdkSetCollectionMode(collection, VDK_MODE_SUBMIT_AT_ONCE), VDK_OK);
        // Working off at once does not get round the lock: the submission still fails.
        EXPECT_LT(engine.Submit(collection, VDK_INSERT, {"0000000002ISBN"}), 0);
        EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE) << "nothing was queued";
        // Searching needs no lock, and the refused deletion has left the first document in place.
        EXPECT_EQ(engine.Find(context, collection, "(<WORD>cats)"),
                  (std::vector<std::string>{"0000000003ISBN", "0000000001ISBN"}));
    }

    // Once the lock is free, the same submissions go through.
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000002ISBN"}), VDK_OK);
    ASSERT_EQ(engine.Submit(collection, VDK_DELETE, {"0000000001ISBN"}), VDK_OK);
    // Works whether or not the refused submission used up the mode set above: anything still
    // queued is worked off here, and an empty queue is idle too.
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "chase"), std::vector<std::string>{"0000000002ISBN"});
    EXPECT_EQ(engine.Find(context, collection, "(<WORD>cats)"), std::vector<std::string>{"0000000003ISBN"});
}

// The writer is the module's only while submissions wait: a process that wants to write to the
// folder gets the lock between two runs of work.
TEST_F(FullTextEngine, WriterIsHeldOnlyWhileSubmissionsWait) {
    const auto index = (folder / "index").string();
    // Tests the lock by taking it for a moment; the probe is destroyed on return, so it does not
    // hold the lock itself. Only the lock error counts as "not free". Any other Xapian error
    // leaves the lambda and fails the test.
    auto lockFree = [&] {
        try {
            Xapian::WritableDatabase probe(index, Xapian::DB_OPEN);
            return true;
        } catch (const Xapian::DatabaseLockError&) {
            return false;
        }
    };
    EXPECT_TRUE(lockFree()) << "creating leaves no writer open";
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000002ISBN"}), VDK_OK);
    EXPECT_FALSE(lockFree());
    EXPECT_TRUE(engine.Find(context, collection, "chase").empty()) << "nothing is committed before the work";
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_TRUE(lockFree());
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 2u);
}

TEST_F(FullTextEngine, GatewayThatCannotOpenLeavesTheBatchUnindexedAndTheLockFree) {
    book.refuseOpen = true;
    // Accepted all the same, because the gateway is opened when the work is done, not when it is
    // submitted.
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN"}), VDK_OK);
    EXPECT_LT(engine.api.VdkServiceSession(context), 0);
    // The failed batch is dropped, not tried again: the queue is empty at the next call.
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE);
    EXPECT_TRUE(engine.messages.empty());
    EXPECT_NO_THROW(Xapian::WritableDatabase((folder / "index").string(), Xapian::DB_OPEN));

    book.refuseOpen = false;
    // The first document has to be submitted again, since the failure above lost its place in the
    // queue.
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN", "0000000002ISBN"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "chase"), (std::vector<std::string>{"0000000002ISBN", "0000000001ISBN"}));

    // Deletions waiting beside the refused documents need no gateway and go through.
    book.refuseOpen = true;
    ASSERT_EQ(engine.Submit(collection, VDK_DELETE, {"0000000002ISBN"}), VDK_OK);
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000003ISBN"}), VDK_OK);
    // The call reports the refused insertion although the deletion beside it was carried out, so a
    // negative status does not mean that nothing changed.
    EXPECT_LT(engine.api.VdkServiceSession(context), 0);
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "chase"), std::vector<std::string>{"0000000001ISBN"});
    EXPECT_TRUE(engine.Find(context, collection, "alley").empty());
}

TEST_F(FullTextEngine, SubmitAtOnceWorksOffTheNextSubmissionOnly) {
    ASSERT_EQ(engine.api.VdkSetCollectionMode(collection, VDK_MODE_SUBMIT_AT_ONCE), VDK_OK);
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000001ISBN"}), VDK_OK);
    // The message arrives without a call to the service function: the submission itself did the
    // work.
    EXPECT_EQ(engine.messages.size(), 1u);
    EXPECT_EQ(engine.Find(context, collection, "chase"), std::vector<std::string>{"0000000001ISBN"});
    EXPECT_EQ(engine.api.VdkServiceSession(context), VDK_IDLE);

    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000002ISBN"}), VDK_OK);
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 1u) << "queued, not yet worked off";
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 2u);

    // The other modes leave the next submission queued.
    for (std::uint16_t mode : {63, 59, 20, 17}) EXPECT_EQ(engine.api.VdkSetCollectionMode(collection, mode), VDK_OK) << mode;
    ASSERT_EQ(engine.Submit(collection, VDK_DELETE, {"0000000002ISBN"}), VDK_OK);
    // Still 2, because the deletion is waiting in the queue.
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 2u);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    EXPECT_EQ(engine.Find(context, collection, "chase").size(), 1u);
}

TEST_F(FullTextEngine, LongTextIsReadChunkByChunk) {
    std::string text;
    while (text.size() < 70000) text += "filler ";
    // Cuts the filler to 69991 characters, possibly in the middle of a word, so that the 9
    // characters of " lastword" bring the text to exactly 70000.
    text.resize(70000 - 9);
    text += " lastword";
    ASSERT_EQ(text.size(), 70000u);
    book.documents["0000000007ISBN"] = {"Long", "1", text};
    ASSERT_EQ(engine.Submit(collection, VDK_INSERT, {"0000000007ISBN"}), VDK_OK);
    EXPECT_EQ(engine.ServiceUntilIdle(context), VDK_IDLE);
    // Two full chunks make 65536 characters, which leaves 4464 for the last one. The word searched
    // for below lies wholly in that short chunk, so it is found only if the text is read to its
    // end.
    EXPECT_EQ(book.chunks, (std::vector<std::uint32_t>{32768, 32768, 4464}));
    EXPECT_EQ(engine.Find(context, collection, "lastword"), std::vector<std::string>{"0000000007ISBN"});
}

} // namespace
