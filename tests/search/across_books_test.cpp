// Searches across the library's books: the merged supplier list asks the library for one query
// result supplier per book on the research desk (and one for the binder imports), hands each the
// packet and merges their results.
#include <gtest/gtest.h>

#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdSuppliersList.h"
#include "lxu/process.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;
using arttest::TreeRow;

constexpr eDSType kQueryResults = static_cast<eDSType>(3);
constexpr BYTE kMap = 12, kMediaItem = 3;

class AcrossBooks : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        // Each book's list of maps stands in name order, as the merge expects of every supplier.
        WriteBook({{1, 0, L"Book one"}, {2, 1, L"Rome", kMap, kMediaItem}, {3, 1, L"Lima", kMap, kMediaItem}}, {});
        WriteMediaTable(MediaTablePath(), {{kMap, {3, 2}}});
        AddBook({2, L"X2", L"X2", L"Classic"});
        const fs::path second = BookFolder(L"X2");
        arttest::WriteTree(second / "tree", {{1, 0, L"Book two"},
                                             {2, 1, L"Oslo", kMap, kMediaItem},
                                             {3, 1, L"Bern", kMap, kMediaItem},
                                             {4, 1, L"Cairo", kMap, kMediaItem}});
        arttest::WriteViewdata(second / "viewdata", {});
        WriteMediaTable(second / "MEDIA", {{kMap, {3, 4, 2}}});
        ASSERT_TRUE(library_->CreateBookList());
    }

    // The names of the merged results, from the first on.
    static std::vector<std::wstring> Names(LxdSuppliersList& list) {
        std::vector<std::wstring> names;
        list.Reset(true);
        for (std::int32_t n = 0;; ++n) {
            std::unique_ptr<LxdDO> object(list.GetNextDO(n));
            if (!object) break;
            names.push_back(dynamic_cast<LxdMediaDO&>(*object).GetName(0, false));
        }
        return names;
    }
};

TEST_F(AcrossBooks, AMediaSearchMergesTheBooksResultsInOrder) {
    LxdQryPacket packet = MediaPacket({kMap});
    packet.SetSearchWithin(LXD_SEARCH_BOOKS);
    LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
    list.SetQryPacket(&packet);
    list.UpdateList(true);
    EXPECT_TRUE(list.LastQueryIsValid());
    EXPECT_EQ((std::vector<std::wstring>{L"Bern", L"Cairo", L"Lima", L"Oslo", L"Rome"}), Names(list));

    // Results of different books with the same article number are different results.
    std::vector<std::pair<std::wstring, DWORD>> seen;
    list.Reset(true);
    for (std::int32_t n = 0;; ++n) {
        std::unique_ptr<LxdDO> object(list.GetNextDO(n));
        if (!object) break;
        auto& media = dynamic_cast<LxdMediaDO&>(*object);
        LxdBookID* book = media.GetBookID();
        ASSERT_NE(nullptr, book);
        seen.emplace_back(media.GetName(0, false), book->GetID());
        EXPECT_EQ(0, media.GetScore());
        EXPECT_NE(nullptr, media.GetQryHandler());
    }
    const std::vector<std::pair<std::wstring, DWORD>> expected = {
        {L"Bern", 2}, {L"Cairo", 2}, {L"Lima", 1}, {L"Oslo", 2}, {L"Rome", 1}};
    EXPECT_EQ(expected, seen);
}

TEST_F(AcrossBooks, MaximumHitsCapsTheWholeList) {
    struct Case {
        short maximum;
        DWORD results;
        bool limited;
    };
    for (const Case& c : {Case{0, 5, false}, Case{3, 3, true}, Case{5, 5, false}, Case{9, 5, false}}) {
        LxdQryPacket packet = MediaPacket({kMap});
        packet.SetSearchWithin(LXD_SEARCH_BOOKS);
        packet.SetMaximumHits(c.maximum);
        LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
        list.SetQryPacket(&packet);
        list.UpdateList(true);
        EXPECT_EQ(c.limited, list.NumberOfResultsWasLimited()) << c.maximum;
        // Going backward the merge starts at the last of the results it counts.
        list.Reset(false);
        EXPECT_EQ(c.results, list.GetPosition()) << c.maximum;
    }
}

} // namespace
