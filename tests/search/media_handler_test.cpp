// The media query handler on a real book: the media-index update over the tree and the "MEDIA"
// query table, and media searches through the book's query result supplier.
#include <gtest/gtest.h>

#include <algorithm>

#include "LxdBookAttribs.h"
#include "LxdMediaDBDO.h"
#include "LxdMediaDO.h"
#include "LxdQryHandlerMedia.h"
#include "LxdQryHandlerVerity.h"
#include "LxdQryIDDO.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "lxu/exception.h"
#include "lxu/process.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;
using arttest::TreeRow;

// kMap is also the highest type TypeRows writes, so raising it adds rows to every table of these
// tests.
constexpr BYTE kPicture = 4, kSound = 5, kMap = 12, kMediaItem = 3;
// The bit that sets media-database keys apart from the book's own ids: item 5 is stored as
// 0x80000005, record 5 as 5.
constexpr DWORD kMediaDB = 0x80000000u;

// The outline with its media items: two records (4 and 6) show the media-database item 5, and
// the book's own item 5 is another object; 8 is of a type the "MEDIA" table has no row for.
std::vector<TreeRow> Gallery() {
    return {{1, 0, L"Book"},
            {2, 1, L"Alpha"},
            {3, 2, L"Cat", kPicture, kMediaItem},
            {4, 2, L"Dog", kPicture, kMediaItem, 0, 0, 5},
            {5, 1, L"Fox", kPicture, kMediaItem},
            {6, 1, L"Dog again", kPicture, kMediaItem, 0, 0, 5},
            {7, 2, L"Song", kSound, kMediaItem},
            {8, 2, L"Tune", 100, kMediaItem},
            {9, 2, L"Map of Rome", kMap, kMediaItem},
            {10, 2, L"Map of Oslo", kMap, kMediaItem},
            {11, 1, L"Map of Lima", kMap, kMediaItem}};
}

// One row for each type from 1 to 12, empty unless given. A given row of a higher type is dropped,
// and of two rows for one type the first wins.
std::vector<MediaRow> TypeRows(std::vector<MediaRow> given) {
    std::vector<MediaRow> rows;
    for (DWORD type = 1; type <= kMap; ++type) {
        auto it = std::find_if(given.begin(), given.end(), [&](const MediaRow& r) { return r.type == type; });
        rows.push_back(it != given.end() ? *it : MediaRow{type});
    }
    return rows;
}

// Expected bytes come from another packer than the one that writes the tables, so the two check
// each other.
std::string Packed(std::initializer_list<DWORD> keys) { return arttest::PackedIds(keys); }

// Each test starts from the Gallery tree but without a "MEDIA" table; the test writes the one it
// needs before it updates or searches.
class MediaHandler : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        WriteBook(Gallery(), {});
    }
    void TearDown() override {
        // The supplier came from the book and owns a handler that may be registered with the
        // control, so it goes while both still exist.
        query_.reset();
        MediaBookTest::TearDown();
    }

    // The media-index update as the compiler runs it: every gallery article of the tree, in order.
    void UpdateMediaIndex(const std::vector<DWORD>& only = {}) {
        // The handler needs its table before BeginUpdate, and the lists and marks are checked only
        // after EndUpdate.
        LxdQryHandlerMedia handler(&Book());
        handler.SetTable(Book().GetTreeTable(false), true);
        ASSERT_TRUE(handler.BeginUpdate(0, 0, false));
        for (const TreeRow& row : Gallery()) {
            // An empty list means every record; otherwise the update sees just the named ones, as
            // if the tree held no other media.
            if (!only.empty() && std::find(only.begin(), only.end(), row.id) == only.end()) continue;
            std::unique_ptr<LxdDO> object(Book().CreateDObyID(row.id));
            ASSERT_NE(nullptr, object) << row.id;
            auto& media = dynamic_cast<LxdMediaDO&>(*object);
            if (media.AppearsInMediaGallery()) {
                EXPECT_TRUE(handler.AddDocument(media)) << row.id;
            }
        }
        EXPECT_TRUE(handler.EndUpdate(true));
    }

    // The results of the packet on a new supplier of the book (kept in query_).
    std::vector<DWORD> Search(const LxdQryPacket& given) {
        // Works on a copy, so the caller's packet and its cursor stay as they were. Storing the
        // new supplier deletes the previous one together with its handler.
        LxdQryPacket packet(given);
        query_ = QuerySupplier();
        EXPECT_TRUE(query_->SetQueryPacket(packet));
        return WalkForward(*query_);
    }

    // Outlives Search so that a test can go on to ask for the handler, single results or the
    // backward walk.
    std::unique_ptr<LxdQueryDS> query_;
};

TEST_F(MediaHandler, UpdateListsEachMediaObjectOnceUnderItsFirstRecord) {
    // The stale keys, and a COUNT of 7 over a single key, must be gone after the update.
    WriteMediaTable(MediaTablePath(), TypeRows({{kPicture, {99, 98}}, {kMap, {1}, 7}}));
    UpdateMediaIndex();
    std::map<DWORD, StoredMediaRow> rows = ReadMediaTable(MediaTablePath());
    ASSERT_EQ(12u, rows.size());
    // Little-endian keys in the order added; the media-database item has the top bit, the book's
    // own item 5 does not; record 6 shows item 5 again and adds nothing.
    EXPECT_EQ(Packed({3, kMediaDB | 5, 5}), rows[kPicture].idList);
    EXPECT_EQ(3u, rows[kPicture].count);
    EXPECT_EQ(Packed({7}), rows[kSound].idList);
    EXPECT_EQ(1u, rows[kSound].count);
    // Map items are not in the gallery: their row is emptied by the update like every other.
    for (DWORD type : {DWORD(1), DWORD(kMap)}) {
        EXPECT_EQ("", rows[type].idList) << type;
        EXPECT_EQ(0u, rows[type].count) << type;
    }
    for (const auto& [type, row] : rows) EXPECT_EQ(3, row.location) << type;

    // The book's tables are closed first, so the marks are read from the files through a table of
    // the test's own.
    CloseAllTablesFromPath(BookDir().wstring());
    const std::map<DWORD, BYTE> marks = ReadDuplicateMarks(TreePath());
    // '0' marks the record that stands for a listed object: 3, 4, 5 and 7. Record 6 repeats the
    // object of 4, and 9 to 11 are maps, so they hold 1.
    const std::map<DWORD, BYTE> expected = {{1, 1}, {2, 1}, {3, '0'}, {4, '0'}, {5, '0'}, {6, 1},
                                            {7, '0'}, {8, 1},  {9, 1},   {10, 1},  {11, 1}};
    EXPECT_EQ(expected, marks) << "8 has a type above the table's largest and stays out";
}

TEST_F(MediaHandler, AnUpdateStartsFromCleanListsAndMarks) {
    WriteMediaTable(MediaTablePath(), TypeRows({}));
    UpdateMediaIndex();
    // The second run sees only record 7, so the picture keys and the '0' marks of 3, 4 and 5 left
    // by the first run must disappear.
    UpdateMediaIndex({7});
    std::map<DWORD, StoredMediaRow> rows = ReadMediaTable(MediaTablePath());
    EXPECT_EQ("", rows[kPicture].idList);
    EXPECT_EQ(0u, rows[kPicture].count);
    EXPECT_EQ(Packed({7}), rows[kSound].idList);
    CloseAllTablesFromPath(BookDir().wstring());
    for (const auto& [id, mark] : ReadDuplicateMarks(TreePath())) EXPECT_EQ(id == 7 ? '0' : 1, mark) << id;
}

TEST_F(MediaHandler, MediaSearchGivesTheTypesArticlesOnAFullTextBook) {
    // Maps are not gallery items, yet the search returns 9 to 11: it relies on the stored list and
    // does not ask the gallery again.
    WriteMediaTable(MediaTablePath(), TypeRows({{kPicture, {3, 5}}, {kMap, {9, 10, 11}}}));
    // The book's own engine is full text; the packet's media flag alone brings in the media
    // handler checked below.
    ASSERT_EQ(LXD_QUERY_ENGINE_FULL_TEXT, Book().GetQueryEngineType());
    EXPECT_EQ((std::vector<DWORD>{9, 10, 11}), Search(MediaPacket({kMap})));
    EXPECT_NE(nullptr, dynamic_cast<LxdQryHandlerMedia*>(query_->GetQryHandler()));
    EXPECT_EQ((std::vector<DWORD>{11, 10, 9}), WalkBackward(*query_));
    // All three results are known at once, so done and to do are equal.
    DWORD done = 0, toDo = 0;
    EXPECT_EQ(3u, query_->GetNumOfResults(done, toDo));
    EXPECT_EQ(3u, done);
    EXPECT_EQ(3u, toDo);

    // Numbers count from 1, so 2 is the middle of {9, 10, 11}.
    std::unique_ptr<LxdDO> second(query_->GetByNumber(2));
    ASSERT_NE(nullptr, second);
    auto& media = dynamic_cast<LxdMediaDO&>(*second);
    EXPECT_EQ(10u, media.GetIDasDWORD());
    EXPECT_EQ(0, media.GetScore());
    EXPECT_EQ(query_->GetQryHandler(), media.GetQryHandler());
    EXPECT_EQ(LXD_SORTING_BY_NAME, media.GetSortingOrder());

    // A type asked twice lists its articles once; two types bring both lists.
    EXPECT_EQ((std::vector<DWORD>{9, 10, 11}), Search(MediaPacket({kMap, kMap})));
    // The order across types is not fixed here, so the ids are sorted before they are compared.
    std::vector<DWORD> both = Search(MediaPacket({kMap, kPicture, kMap}));
    std::sort(both.begin(), both.end());
    EXPECT_EQ((std::vector<DWORD>{3, 5, 9, 10, 11}), both);
}

// The compiler's road: the update lists and marks, the tree's media tag then shows each media
// object once, and a search hands the media-database item out joined to its first article.
TEST_F(MediaHandler, AnUpdatedIndexIsSearchedByTypeAndName) {
    // The book lets go of the tree and its tables are closed before the tags are added; the book
    // opened afterwards works with the new tags.
    book_.reset();
    CloseAllTablesFromPath(BookDir().wstring());
    AddMediaTags(TreePath());
    book_ = Open(1);
    WriteMediaTable(MediaTablePath(), TypeRows({}));
    UpdateMediaIndex();
    CloseAllTablesFromPath(MediaTablePath().wstring());

    // In order of the lowered names: "cat" is record 3, "dog" is media-database item 5 and "fox"
    // is the book's record 5. The two 5s are different objects, since the walk reports an id
    // without the top bit.
    EXPECT_EQ((std::vector<DWORD>{3, 5, 5}), Search(MediaPacket({kPicture})));
    std::unique_ptr<LxdDO> item(query_->GetByNumber(2));
    auto* joined = dynamic_cast<LxdMediaDBDO*>(item.get());
    ASSERT_NE(nullptr, joined) << "the key with the top bit names media-database item 5";
    ASSERT_NE(nullptr, joined->GetMediaDO());
    EXPECT_EQ(4u, joined->GetMediaDO()->GetIDasDWORD()) << "shown first by record 4";

    // A result of score 0 is found again by its name.
    std::unique_ptr<LxdDO> fox(query_->GetByNumber(3));
    std::unique_ptr<LxdDO> found(query_->GetByDO(fox.get(), 0, 0));
    ASSERT_NE(nullptr, found);
    EXPECT_TRUE(found->IsSameDO(*fox));
    std::unique_ptr<LxdDO> cat(query_->GetByString(L"cat", 0, 0, false));
    ASSERT_NE(nullptr, cat);
    EXPECT_EQ(3u, dynamic_cast<LxdMediaDO&>(*cat).GetIDasDWORD());
}

// The smaller of COUNT and the stored keys decides. With 12 bytes, that is three keys, COUNT 5
// gives three results, COUNT 2 the first two and COUNT 0 none.
TEST_F(MediaHandler, StoredListsAreReadNoFurtherThanTheirBytes) {
    struct Case {
        std::optional<DWORD> count;
        std::vector<DWORD> expected;
    };
    const Case cases[] = {{5, {9, 10, 11}}, {2, {9, 10}}, {0, {}}, {std::nullopt, {9, 10, 11}}};
    for (const Case& c : cases) {
        // The last supplier and the open tables are let go before the table is written anew, so
        // each case reads its own COUNT.
        query_.reset();
        CloseAllTablesFromPath(BookDir().wstring());
        WriteMediaTable(MediaTablePath(), TypeRows({{kMap, {9, 10, 11}, c.count}}));
        EXPECT_EQ(c.expected, Search(MediaPacket({kMap}))) << "COUNT " << c.count.value_or(3);
    }
}

TEST_F(MediaHandler, ItemsWithoutAMediaTypeBringNothing) {
    WriteMediaTable(MediaTablePath(), TypeRows({{kMap, {9, 10, 11}}}));
    LxdQryTypeDO type;
    LxdQryStringDO word(L"maps");
    LxdQryIDDO map(kMap);
    // All three items share a query type without a kind, so it is the value that counts: null and
    // a string bring nothing, while the id value 12 finds the maps.
    LxdQryData noValue(nullptr, &type, 0, false), text(&word, &type, '|', false), media(&map, &type, '|', false);

    LxdQryPacket packet = MediaPacket({});
    EXPECT_EQ(std::vector<DWORD>{}, Search(packet)) << "no items";
    packet.Add(&noValue);
    EXPECT_EQ(std::vector<DWORD>{}, Search(packet)) << "an item without a value";
    packet.Add(&text);
    packet.Add(&media);
    // The two useless items ahead of the map item are passed over and do not stop the search.
    EXPECT_EQ((std::vector<DWORD>{9, 10, 11}), Search(packet));
    EXPECT_EQ(std::vector<DWORD>{}, Search(MediaPacket({40}))) << "a type without a row";
}

TEST_F(MediaHandler, ABookWithoutAMediaTableRaisesTheSetUpFailure) {
    // No "MEDIA" table is written, so SetQueryPacket throws instead of returning false. The
    // supplier stands outside the try block because it is asked once more afterwards and must then
    // answer with no result.
    std::unique_ptr<LxdQueryDS> query = QuerySupplier();
    LxdQryPacket packet = MediaPacket({kMap});
    try {
        query->SetQueryPacket(packet);
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_MEDIA_QUERY_TABLE_MISSING, e.GetType());
        EXPECT_EQ(L"", e.GetText());
    }
    EXPECT_EQ(nullptr, query->GetStart());
}

TEST_F(MediaHandler, ASecondPacketReplacesTheHandlerAndTheSortingOrder) {
    WriteMediaTable(MediaTablePath(), TypeRows({{kPicture, {3, 5}}, {kMap, {9, 10, 11}}}));
    // The control is set before the first packet, since registration is what the checks below look
    // at.
    LxdQryControlVerity& control = LibraryControl();
    std::unique_ptr<LxdQueryDS> query = QuerySupplier();
    LxdQryPacket first = MediaPacket({kMap}, LXD_SORTING_BY_SCORE);
    ASSERT_TRUE(query->SetQueryPacket(first));
    LxdQryHandler* handler = query->GetQryHandler();
    ASSERT_TRUE(control.IsHandlerRegistered(handler));
    // This result is held across the second packet and so outlives the handler it points to. From
    // then on the old handler pointer serves only as a value to look up and must not be followed.
    std::unique_ptr<LxdDO> kept(query->GetStart());
    auto& result = dynamic_cast<LxdMediaDO&>(*kept);
    EXPECT_EQ(handler, result.GetQryHandler());
    EXPECT_EQ(LXD_SORTING_BY_SCORE, result.GetSortingOrder());

    LxdQryPacket second = MediaPacket({kPicture}, LXD_SORTING_BY_MEDIA_TYPE);
    ASSERT_TRUE(query->SetQueryPacket(second));
    EXPECT_FALSE(control.IsHandlerRegistered(handler)) << "a result found before can tell its handler is gone";
    EXPECT_TRUE(control.IsHandlerRegistered(query->GetQryHandler()));
    std::unique_ptr<LxdDO> now(query->GetStart());
    EXPECT_EQ(LXD_SORTING_BY_MEDIA_TYPE, dynamic_cast<LxdMediaDO&>(*now).GetSortingOrder());
    EXPECT_EQ((std::vector<DWORD>{3, 5}), WalkForward(*query));
    // The pointer is saved before the reset, because the supplier can no longer be asked for it
    // afterwards.
    LxdQryHandler* last = query->GetQryHandler();
    query.reset();
    EXPECT_FALSE(control.IsHandlerRegistered(last)) << "the supplier deletes its handler";
}

} // namespace
