// The full-text handler keeping a book's collection up to date on a real book and the loaded
// engine: the whole book, id lists in each update mode, single documents, batches larger than
// the capacity asked for, and batches whose steps fail.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "fulltext_fixture.h"

namespace {

using namespace searchtest;

const std::vector<Article> kAnimals = {
    {2, L"Alpha", "<p>The cats chase the dogs"},
    {3, L"Beta", "<p>Only cats here"},
    {4, L"Gamma", "<p>Only dogs here"},
    {5, L"Delta", "<p>embedded cats", 4},
    {6, L"Epsilon", "<p>database cats", 5},
};

class FullTextIndexing : public FullTextBookTest {
protected:
    void SetUp() override {
        FullTextBookTest::SetUp();
        WriteArticles(kAnimals);
    }
};

TEST_F(FullTextIndexing, WholeBookLeavesOutEmbeddedAndDatabaseMedia) {
    IndexBook();
    EXPECT_EQ((std::vector<std::uint32_t>{2, 3}), FindWord("cats"));
    EXPECT_EQ((std::vector<std::uint32_t>{2, 4}), FindWord("dogs"));
    EXPECT_EQ((std::vector<std::uint32_t>{1}), FindWord("root"));
}

TEST_F(FullTextIndexing, NothingIsAddedOutsideABatch) {
    auto handler = Handler();
    EXPECT_FALSE(handler->AddDocumentByID(2));
    LxdLQMediaDO article(Book(), LxdLocalMOID(3));
    EXPECT_FALSE(handler->AddDocument(article));
    EXPECT_FALSE(handler->IndexAllDocuments());
    ASSERT_TRUE(handler->BeginUpdate(5, 1, true));
    ASSERT_TRUE(handler->EndUpdate(false));
    EXPECT_FALSE(handler->AddDocumentByID(2)) << "after the batch ended";
    EXPECT_TRUE(FindWord("cats").empty());
}

// Each update mode on an indexed book, one after another: delete, add back, then change a word.
TEST_F(FullTextIndexing, IdListsDeleteAddAndUpdateArticles) {
    IndexBook();
    {
        auto handler = Handler();
        LxdIdList ids = Ids({3});
        ASSERT_TRUE(handler->IndexIDList(ids, 2, false));
    }
    EXPECT_EQ((std::vector<std::uint32_t>{2}), FindWord("cats")) << "mode 2 drops";
    {
        auto handler = Handler();
        LxdIdList ids = Ids({3});
        ASSERT_TRUE(handler->IndexIDList(ids, 1, false));
    }
    EXPECT_EQ((std::vector<std::uint32_t>{2, 3}), FindWord("cats")) << "mode 1 adds";

    std::vector<Article> changed = kAnimals;
    changed[2].html = "<p>Only mice here";
    WriteArticles(changed);
    {
        auto handler = Handler();
        handler->SetIndexingFlag(false); // as a single-article update of the book does
        LxdIdList ids = Ids({4});
        ASSERT_TRUE(handler->IndexIDList(ids, 3, false));
    }
    EXPECT_EQ((std::vector<std::uint32_t>{4}), FindWord("mice")) << "mode 3 updates";
    EXPECT_EQ((std::vector<std::uint32_t>{2}), FindWord("dogs"));
}

TEST_F(FullTextIndexing, SingleDocumentIsSearchableAtOnce) {
    IndexBook();
    std::vector<Article> changed = kAnimals;
    changed[1].html = "<p>Only mice here";
    WriteArticles(changed);
    auto handler = Handler();
    LxdLQMediaDO article(Book(), LxdLocalMOID(3));
    ASSERT_TRUE(handler->UpdateDocument(article, 3));
    EXPECT_EQ((std::vector<std::uint32_t>{3}), FindWord("mice")) << "with the handler still alive, no batch ended";
    EXPECT_EQ((std::vector<std::uint32_t>{2}), FindWord("cats"));
    ASSERT_TRUE(handler->UpdateDocument(article, 2));
    EXPECT_TRUE(FindWord("mice").empty());
}

// The capacity is a hint: every key added is submitted, 200 at a time and the rest at the end.
TEST_F(FullTextIndexing, BatchBeyondItsCapacityIndexesEveryKey) {
    std::vector<Article> many;
    for (DWORD id = 2; id < 452; ++id) many.push_back({id, L"Item " + std::to_wstring(id), "<p>common"});
    WriteArticles(many);
    auto handler = Handler();
    ASSERT_TRUE(handler->BeginUpdate(10, 1, true));
    for (const Article& a : many) ASSERT_TRUE(handler->AddDocumentByID(a.id));
    EXPECT_EQ(400u, FindWord("common").size()) << "two full batches went while adding";
    ASSERT_TRUE(handler->EndUpdate(false));
    EXPECT_EQ(450u, FindWord("common").size());
}

// A batch reports the failure of any of its steps; the next batch starts afresh.
TEST_F(FullTextIndexing, FailedBatchStepsMakeTheBatchFail) {
    struct Case {
        const char* what;
        bool readOnly;      // the collection folder loses its write permission
        bool indexed;       // the collection exists
        std::int32_t mode;  // update mode of the batch
    };
    const Case cases[] = {
        {"read-only collection", true, true, 1},
        {"no collection to open", false, false, 1},
        {"an update mode the engine has no action for", false, true, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.indexed) {
            IndexBook();
            control_->CloseCollection(&Book());
        } else {
            fs::remove_all(CollectionFolder());
        }
        if (c.readOnly) fs::permissions(CollectionFolder(), fs::perms::owner_write | fs::perms::group_write |
                                                               fs::perms::others_write, fs::perm_options::remove);
        {
            auto handler = Handler();
            LxdIdList ids = Ids({2, 3});
            EXPECT_FALSE(handler->IndexIDList(ids, c.mode, false));
            handler->BeginUpdate(2, c.mode, false);
            handler->AddDocumentByID(2);
            EXPECT_FALSE(handler->EndUpdate(false));
        }
        if (c.readOnly) {
            fs::permissions(CollectionFolder(), fs::perms::owner_write, fs::perm_options::add);
            control_->CloseCollection(&Book());
        }
        if (c.indexed) {
            auto handler = Handler();
            LxdIdList ids = Ids({2});
            EXPECT_TRUE(handler->IndexIDList(ids, 2, false)) << "a sound batch after the failed one";
            EXPECT_EQ((std::vector<std::uint32_t>{3}), FindWord("cats"));
        }
        control_->CloseCollection(&Book());
        fs::remove_all(CollectionFolder());
    }
}

} // namespace
