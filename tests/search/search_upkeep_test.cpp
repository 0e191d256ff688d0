// The search data's upkeep asked for by the books and the web items, through the real handlers:
// the optimisation at the highlight threshold and the briefcase collection's updates.
#include <gtest/gtest.h>

#include "LxdBookAttribs.h"
#include "LxdIdList.h"
#include "LxdQryHandlerVerity.h"
#include "LxdSearchTypes.h"
#include "media/LxdBriefcaseCollection.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;

class SearchUpkeep : public MediaBookTest {
protected:
    void StoreHighlights(WORD count) {
        book_.reset();
        LxdBookAttribs record;
        std::wstring folder = L"X1";
        ASSERT_TRUE(record.Init(library_.get(), folder, LXD_DRIVE_HARD_DISK));
        ASSERT_TRUE(record.SetNumOfHilights(count));
    }
};

// A book whose query engine cannot optimise keeps its count, so that every further highlight
// tries again.
TEST_F(SearchUpkeep, AnEngineThatCannotOptimiseKeepsTheHighlightCount) {
    for (int engine : {2, 0, 9}) {
        StoreHighlights(599);
        SetAttr(BookDir(), GetConstStrSearchEngineType(), std::to_wstring(engine));
        book_ = Open(1);
        ASSERT_EQ(engine, Book().GetQueryEngineType());
        Book().OptimizeHilightQry();
        EXPECT_EQ(600, Book().GetNumOfHilights()) << engine;
        Book().OptimizeHilightQry();
        EXPECT_EQ(601, Book().GetNumOfHilights()) << engine;
    }
}

TEST_F(SearchUpkeep, AFullTextBookOptimisesAtTheThresholdAndStartsCountingAgain) {
    LibraryControl();
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Cats"}}, {{1, "<p>root", 8, 3}, {2, "<p>cats", 8, 3}});
    {
        LxdQryHandlerVerity indexer(&Book(), nullptr);
        ASSERT_TRUE(indexer.BeginUpdate(10, 1, true));
        ASSERT_TRUE(indexer.IndexAllDocuments());
        ASSERT_TRUE(indexer.EndUpdate(false));
    }
    StoreHighlights(599);
    book_ = Open(1);
    ASSERT_EQ(LXD_QUERY_ENGINE_FULL_TEXT, Book().GetQueryEngineType());
    Book().OptimizeHilightQry();
    EXPECT_EQ(0, Book().GetNumOfHilights());
}

TEST_F(SearchUpkeep, ABriefcaseCollectionUpdateWithoutABriefcaseFails) {
    LxdIdList ids;
    ids.SetBuffer(nullptr, 0, 4, 4);
    ids.Add(7);
    EXPECT_FALSE(lxd::UpdateBriefcaseCollection(nullptr, ids, LXD_UPD_ADD));
}

} // namespace
