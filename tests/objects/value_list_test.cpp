// The key-value list: the records of one key value in tag order, its cached count across its own
// additions and deletions, two-part keys, and a value without records.
#include "LxdListDS.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

// Book numbers of records 1-6: book 7 owns 1, 3 and 5.
const std::vector<Row> kEntries = {
    {1, L"a", LXD_DO_BOOK, 7}, {2, L"b", LXD_DO_BOOK, 3}, {3, L"c", LXD_DO_BOOK, 7},
    {4, L"d", LXD_DO_BOOK, 9}, {5, L"e", LXD_DO_BOOK, 7}, {6, L"f", LXD_DO_BOOK, 3},
};

class ValueList : public testing::Test {
protected:
    void Open(const std::wstring& name, DWORD book, const char* tag = lxd::tag::BOOKID, DWORD second = LxdTagValueListDS::kNone) {
        table = CreateRecords(folder.Path(name), kEntries).release();
        list.SetTable(table, LXD_DO_NONE);
        list.SetTag(tag);
        list.SetKey(book, LxdTagValueListDS::VALUE_DWORD, second);
    }
    DWORD Count() {
        DWORD a = 5, b = 5;
        const DWORD n = list.GetNumOfResults(a, b);
        EXPECT_EQ(0u, a + b);
        return n;
    }
    // A count made afresh, forgetting the cached one.
    DWORD FreshCount(DWORD book) {
        list.SetKey(book, LxdTagValueListDS::VALUE_DWORD);
        return Count();
    }
    std::vector<DWORD> Forward() {
        std::vector<DWORD> ids;
        for (LxdDO* o = list.GetStart(); o; o = list.GetNext()) ids.push_back(Take(o));
        return ids;
    }

    TableFolder folder;
    KindStandIn books{LXD_DO_BOOK, &MakeRecord<LXD_DO_BOOK>};
    LxdTagValueListDS list{LXD_DS_NONE};
    LxdTable* table = nullptr; // owned by the list
};

TEST_F(ValueList, WalksOnlyTheRecordsOfItsValue) {
    Open(L"entries", 7);
    EXPECT_EQ((std::vector<DWORD>{1, 3, 5}), Forward());
    EXPECT_EQ(5u, Take(list.GetEnd()));
    EXPECT_EQ(3u, Take(list.GetPrevious()));
    EXPECT_EQ(1u, Take(list.GetPrevious()));
    EXPECT_EQ(nullptr, list.GetPrevious()) << "not past the value's first record";
    EXPECT_EQ(3u, Count());
    EXPECT_EQ(1u, list.GetCurrentID()) << "counting puts the table back";
    EXPECT_EQ(5u, Take(list.GetByNumber(5))) << "numbers count over the whole tag";
}

TEST_F(ValueList, ItsCountStaysTrueAcrossItsOwnAdditionsAndDeletions) {
    Open(L"entries", 7);
    ASSERT_EQ(3u, Count());
    RecordDO added;
    added.SetName(L"g");
    added.bookID = 7;
    ASSERT_TRUE(list.AddDO(added));
    EXPECT_EQ(7u, added.IdValue());
    EXPECT_EQ(4u, Count());
    EXPECT_EQ(4u, FreshCount(7));

    ASSERT_EQ(1u, Take(list.GetStart()));
    std::unique_ptr<LxdDO> second = Own(list.GetNext());
    ASSERT_EQ(3u, IdOf(second.get()));
    ASSERT_TRUE(list.Delete(*second));
    EXPECT_EQ(3u, Count());
    EXPECT_EQ(5u, Take(list.GetNext())) << "the walk goes on from the deleted record's follower";
    EXPECT_EQ(3u, FreshCount(7));

    // Deleting the first record renumbers what follows; the list finds its first record again.
    std::unique_ptr<LxdDO> first = Own(list.GetStart());
    ASSERT_TRUE(list.Delete(*first));
    EXPECT_EQ(nullptr, list.GetPrevious());
    EXPECT_EQ((std::vector<DWORD>{5, 7}), Forward());
    EXPECT_EQ(2u, Count());
    EXPECT_EQ(2u, FreshCount(7));
    EXPECT_EQ(2u, FreshCount(3));
}

TEST_F(ValueList, AValueWithoutRecordsGivesNothing) {
    Open(L"entries", 8);
    EXPECT_EQ(nullptr, list.GetStart());
    EXPECT_EQ(nullptr, list.GetEnd());
    EXPECT_EQ(nullptr, list.GetNext());
    EXPECT_EQ(0u, Count());
    list.SetKey(7, 0);
    EXPECT_FALSE(list.SeekValue(true)) << "an unknown value kind seeks nothing";
}

TEST_F(ValueList, ATwoPartKeyMatchesBothParts) {
    Open(L"entries", 7, lxd::tag::FULLMOID, 3);
    EXPECT_EQ((std::vector<DWORD>{3}), Forward());
    EXPECT_EQ(1u, Count());
}

TEST(SeqList, WalksRecordOrderAndDeletesTheCurrentRecord) {
    TableFolder folder;
    KindStandIn books{LXD_DO_BOOK, &MakeRecord<LXD_DO_BOOK>};
    LxdSeqListDS list(LXD_DS_NONE);
    list.SetTable(CreateRecords(folder.Path(L"seq"), kEntries).release(), LXD_DO_NONE);
    RecordDO any;
    std::vector<DWORD> seen;
    for (LxdDO* o = list.GetStart(); o; o = list.GetNext(any)) seen.push_back(Take(o));
    EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 4, 5, 6}), seen);
    EXPECT_EQ(6u, Take(list.GetEnd()));
    EXPECT_EQ(5u, Take(list.GetPrevious(any)));
    for (std::int32_t n : {1, 4, 6}) {
        EXPECT_EQ(static_cast<DWORD>(n), Take(list.GetByNumber(n)));
        EXPECT_EQ(static_cast<DWORD>(n), list.GetPosition());
    }
    EXPECT_EQ(nullptr, list.GetByNumber(7));
    EXPECT_EQ(nullptr, list.GetByNumber(0));

    std::unique_ptr<LxdDO> third = Own(list.GetByNumber(3));
    static_cast<RecordDO*>(third.get())->SetName(L"third");
    EXPECT_TRUE(list.SaveDO(third.get()));
    EXPECT_TRUE(list.Delete(*third));
    EXPECT_EQ((std::vector<DWORD>{1, 2, 4, 5, 6}), [&] {
        std::vector<DWORD> ids;
        for (LxdDO* o = list.GetStart(); o; o = list.GetNext(any)) ids.push_back(Take(o));
        return ids;
    }());
}

} // namespace
