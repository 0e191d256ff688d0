// The book's query result supplier: which engine a packet runs on, what it answers without a
// usable packet, and that results cannot be written through it.
#include <gtest/gtest.h>

#include "LxdBookAttribs.h"
#include "LxdMediaDO.h"
#include "LxdQryHandlerMedia.h"
#include "LxdQryHandlerVerity.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;

// These tests query small books written on the spot and check the supplier that hands back the
// results. A fixture writes the book and what the engine needs, a media table for the first and a
// full-text index for the second; a test then sets a packet on the supplier and reads the results
// through it. The packet and the book's engine numbers together decide which handler is made, and
// without one every read comes back empty. A supplier is dropped before its book is closed or
// opened again.
class QuerySupplierTest : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        // Articles 2 and 3 both carry the pair 12, 3, and the media table below lists them under
        // 12. A packet for medium 12 therefore has to give 2 and then 3, the pair that the tests
        // expect from WalkForward.
        WriteBook({{1, 0, L"Book"}, {2, 1, L"Rome", 12, 3}, {3, 1, L"Oslo", 12, 3}}, {});
        WriteMediaTable(MediaTablePath(), {{12, {2, 3}}});
    }

    // Sets a number of the book's attribute record and opens the book again.
    void SetBookNumber(const std::wstring& key, int value) {
        // The book is closed while its attribute is written and opened afterwards, so the new
        // number is in place when the book is next read. Any supplier got from the old book has to
        // be gone before this call.
        book_.reset();
        SetAttr(BookDir(), key, std::to_wstring(value));
        book_ = Open(1);
    }

    // Everything a supplier without results answers.
    static void ExpectNoResults(LxdQueryDS& query) {
        LxdMediaDO any;
        EXPECT_EQ(nullptr, query.GetStart());
        EXPECT_EQ(nullptr, query.GetEnd());
        EXPECT_EQ(nullptr, query.GetNext(any));
        EXPECT_EQ(nullptr, query.GetPrevious(any));
        EXPECT_EQ(nullptr, query.GetByNumber(1));
        EXPECT_EQ(nullptr, query.GetByString(L"Rome", 0, 0, true));
        EXPECT_EQ(nullptr, query.GetByDO(&any, 0, 0));
        EXPECT_EQ(nullptr, query.DoIteration());
        EXPECT_EQ(nullptr, query.ResultOfLastIteration(LxdListDS::IR_RESTART_AND_PLACE, &any));
        EXPECT_FALSE(query.SupportsIterating());
        EXPECT_EQ(0u, query.GetPosition());
        // Both counters start at 7, so the zeros checked below prove that the call wrote them.
        DWORD done = 7, toDo = 7;
        EXPECT_EQ(0u, query.GetNumOfResults(done, toDo));
        EXPECT_EQ(0u, done);
        EXPECT_EQ(0u, toDo);
    }
};

TEST_F(QuerySupplierTest, WithoutAPacketOrAfterAFailedOneThereAreNoResults) {
    std::unique_ptr<LxdQueryDS> query = QuerySupplier();
    EXPECT_EQ(nullptr, query->GetQryHandler());
    ExpectNoResults(*query);

    LxdQryPacket good = MediaPacket({12});
    ASSERT_TRUE(query->SetQueryPacket(good));
    // The packet must work here first: the same packet is used again below, so its failure there
    // comes from the changed engine number alone.
    EXPECT_EQ((std::vector<DWORD>{2, 3}), WalkForward(*query));

    // A media engine type without a handler: the packet fails.
    query.reset();
    // The supplier was dropped just above because this call replaces the book it came from.
    SetBookNumber(GetConstStrMediaSearchEngineType(), 7);
    query = QuerySupplier();
    ASSERT_FALSE(query->SetQueryPacket(good));
    EXPECT_EQ(nullptr, query->GetQryHandler());
    ExpectNoResults(*query);
}

TEST_F(QuerySupplierTest, ThePacketsMediaSettingChoosesTheEngine) {
    struct Case {
        int queryEngine, mediaEngine;
        bool mediaSearch;
        bool media, fullText; // the handler made
    };
    // With engines 1/2, a media search takes the second number and gets the media handler, while
    // an ordinary search takes the first and gets full text. The rows with 2/1 turn this round, so
    // a number means the same engine in either attribute. In the last two rows the chosen number
    // is 0 and no handler is made, although the other attribute names a working engine: there is
    // no falling back.
    const Case cases[] = {
        {1, 2, true, true, false},  {1, 2, false, false, true}, {2, 1, false, true, false},
        {2, 1, true, false, true},  {1, 0, true, false, false}, {0, 2, false, false, false},
    };
    for (const Case& c : cases) {
        // Each of these two calls opens the book anew, so the supplier can only be fetched after
        // both.
        SetBookNumber(GetConstStrSearchEngineType(), c.queryEngine);
        SetBookNumber(GetConstStrMediaSearchEngineType(), c.mediaEngine);
        std::unique_ptr<LxdQueryDS> query = QuerySupplier();
        LxdQryPacket packet = MediaPacket({12});
        packet.SetMediaSearch(c.mediaSearch);
        const bool ran = query->SetQueryPacket(packet);
        LxdQryHandler* handler = query->GetQryHandler();
        const auto note = ::testing::Message() << c.queryEngine << "/" << c.mediaEngine << " media " << c.mediaSearch;
        // A dynamic_cast of a null handler gives null, so a case without a handler counts as false
        // in both checks.
        EXPECT_EQ(c.media, dynamic_cast<LxdQryHandlerMedia*>(handler) != nullptr) << note;
        EXPECT_EQ(c.fullText, dynamic_cast<LxdQryHandlerVerity*>(handler) != nullptr) << note;
        // Results are compared for the media engine only. This fixture builds no full-text index,
        // so for full text the type of the handler is all that is checked.
        if (c.media) {
            EXPECT_TRUE(ran) << note;
            EXPECT_EQ((std::vector<DWORD>{2, 3}), WalkForward(*query)) << note;
        }
        if (!c.media && !c.fullText) {
            EXPECT_FALSE(ran) << note;
        }
    }
}

TEST_F(QuerySupplierTest, ResultsCannotBeWrittenThroughIt) {
    std::unique_ptr<LxdQueryDS> query = QuerySupplier();
    LxdQryPacket packet = MediaPacket({12});
    ASSERT_TRUE(query->SetQueryPacket(packet));
    std::unique_ptr<LxdDO> result(query->GetStart());
    ASSERT_NE(nullptr, result);
    EXPECT_FALSE(query->SaveDO(result.get()));
    EXPECT_FALSE(query->Delete(*result));
    // Walking the results again shows that the refused save and delete left both in place.
    EXPECT_EQ((std::vector<DWORD>{2, 3}), WalkForward(*query));
}

} // namespace

namespace {

using namespace searchtest;

// A ranked search whose results tie: three articles of one name and text.
class RankedSupplier : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        LibraryControl();
        // Articles 3, 4 and 5 are alike in name and text, which makes the tie. Article 2 has the
        // word four times and article 6 once in a longer text, so the tie has neighbours to be
        // told from. The root lacks the word, which leaves five results out of six articles.
        WriteBook({{1, 0, L"Root"}, {2, 1, L"Alpha"}, {3, 1, L"Cats"}, {4, 1, L"Cats"}, {5, 1, L"Cats"}, {6, 1, L"Zebra"}},
                  {{1, "<p>root", 8, 3},
                   {2, "<p>cats and cats, cats and more cats", 8, 3},
                   {3, "<p>cats", 8, 3},
                   {4, "<p>cats", 8, 3},
                   {5, "<p>cats", 8, 3},
                   {6, "<p>dogs and cats", 8, 3}});
        // The index has to be complete before the packet is set below, since the search runs on
        // it.
        LxdQryHandlerVerity indexer(&Book(), nullptr);
        ASSERT_TRUE(indexer.BeginUpdate(10, 1, true));
        ASSERT_TRUE(indexer.IndexAllDocuments());
        ASSERT_TRUE(indexer.EndUpdate(true));

        query_ = QuerySupplier();
        LxdQryPacket packet;
        packet.SetSortingOrder(LXD_SORTING_BY_SCORE);
        LxdQryTypeDO text(LXD_QRY_TEXT);
        LxdQryStringDO cats(L"cats");
        LxdQryData item(&cats, &text, 0, false);
        packet.Add(&item);
        ASSERT_TRUE(query_->SetQueryPacket(packet));
    }
    void TearDown() override {
        // A member would otherwise live until the fixture is destroyed, which is after the base
        // class has torn down the book.
        query_.reset();
        MediaBookTest::TearDown();
    }

    std::unique_ptr<LxdQueryDS> query_;
};

TEST_F(RankedSupplier, GetByDOFindsTheObjectItselfElseTheFirstOfItsTie) {
    DWORD done = 0, toDo = 0;
    const DWORD count = query_->GetNumOfResults(done, toDo);
    ASSERT_EQ(5u, count);
    std::vector<std::unique_ptr<LxdDO>> results;
    // Results are numbered from 1, so result n lands in results[n - 1].
    for (DWORD n = 1; n <= count; ++n) results.emplace_back(query_->GetByNumber(std::int32_t(n)));
    std::vector<DWORD> tie;
    for (std::size_t i = 0; i < results.size(); ++i) {
        ASSERT_NE(nullptr, results[i]);
        auto& media = dynamic_cast<LxdMediaDO&>(*results[i]);
        EXPECT_GT(media.GetScore(), 0) << i;
        if (i > 0) {
            auto& before = dynamic_cast<LxdMediaDO&>(*results[i - 1]);
            EXPECT_GE(before.GetScore(), media.GetScore()) << i;
        }
        // The tie keeps result numbers, not indexes. If the three stood at indexes 1 to 3, it
        // would hold 2, 3 and 4, hence the - 1 wherever it is used below.
        if (media.GetName(0, false) == L"Cats") tie.push_back(DWORD(i + 1));
    }
    ASSERT_EQ(3u, tie.size());
    auto& first = dynamic_cast<LxdMediaDO&>(*results[tie.front() - 1]);
    // Scores never rise along the list, as checked above, so equal scores at both ends mean equal
    // scores for all between.
    ASSERT_EQ(first.GetScore(), dynamic_cast<LxdMediaDO&>(*results[tie.back() - 1]).GetScore()) << "a real tie";

    // Each result, tied or not, is found as itself.
    for (std::size_t i = 0; i < results.size(); ++i) {
        std::unique_ptr<LxdDO> found(query_->GetByDO(results[i].get(), 0, 0));
        ASSERT_NE(nullptr, found) << i;
        EXPECT_TRUE(found->IsSameDO(*results[i])) << i;
        EXPECT_EQ(dynamic_cast<LxdMediaDO&>(*results[i]).GetScore(), dynamic_cast<LxdMediaDO&>(*found).GetScore());
    }
    // An object with the tie's score and name that is not among the results: the tie's first.
    std::unique_ptr<LxdDO> stranger(results[tie.back() - 1]->clone());
    LxdLocalMOID other(99);
    ASSERT_TRUE(stranger->SetID(&other));
    std::unique_ptr<LxdDO> found(query_->GetByDO(stranger.get(), 0, 0));
    ASSERT_NE(nullptr, found);
    EXPECT_TRUE(found->IsSameDO(first));
}

} // namespace
