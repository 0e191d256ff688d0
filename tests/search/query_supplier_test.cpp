// The book's query result supplier: which engine a packet runs on, what it answers without a
// usable packet, and that results cannot be written through it.
#include <gtest/gtest.h>

#include "LxdBookAttribs.h"
#include "LxdMediaDO.h"
#include "LxdQryHandlerMedia.h"
#include "LxdQryHandlerVerity.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;

class QuerySupplierTest : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        WriteBook({{1, 0, L"Book"}, {2, 1, L"Rome", 12, 3}, {3, 1, L"Oslo", 12, 3}}, {});
        WriteMediaTable(MediaTablePath(), {{12, {2, 3}}});
    }

    // Sets a number of the book's attribute record and opens the book again.
    void SetBookNumber(const std::wstring& key, int value) {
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
    EXPECT_EQ((std::vector<DWORD>{2, 3}), WalkForward(*query));

    // A media engine type without a handler: the packet fails.
    query.reset();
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
    const Case cases[] = {
        {1, 2, true, true, false},  {1, 2, false, false, true}, {2, 1, false, true, false},
        {2, 1, true, false, true},  {1, 0, true, false, false}, {0, 2, false, false, false},
    };
    for (const Case& c : cases) {
        SetBookNumber(GetConstStrSearchEngineType(), c.queryEngine);
        SetBookNumber(GetConstStrMediaSearchEngineType(), c.mediaEngine);
        std::unique_ptr<LxdQueryDS> query = QuerySupplier();
        LxdQryPacket packet = MediaPacket({12});
        packet.SetMediaSearch(c.mediaSearch);
        const bool ran = query->SetQueryPacket(packet);
        LxdQryHandler* handler = query->GetQryHandler();
        const auto note = ::testing::Message() << c.queryEngine << "/" << c.mediaEngine << " media " << c.mediaSearch;
        EXPECT_EQ(c.media, dynamic_cast<LxdQryHandlerMedia*>(handler) != nullptr) << note;
        EXPECT_EQ(c.fullText, dynamic_cast<LxdQryHandlerVerity*>(handler) != nullptr) << note;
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
    EXPECT_EQ((std::vector<DWORD>{2, 3}), WalkForward(*query));
}

} // namespace
