// The tag list over a real table: the nearest-entry search, numbers and positions, the walk's
// guard against a moved table, and the neighbour memory across deletions.
#include "LxdListDS.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

// In the order of the caseless NAME tag: 2 "abc def", 3 "ABCD", 4 "Apple", 5 "mango", 1 "Zebra".
const std::vector<Row> kNames = {
    {1, L"Zebra"}, {2, L"abc def"}, {3, L"ABCD"}, {4, L"Apple"}, {5, L"mango"},
};
const std::vector<DWORD> kNameOrder = {2, 3, 4, 5, 1};

class TagList : public testing::Test {
protected:
    void Open(const std::wstring& name, const std::vector<Row>& rows, const char* tag = lxd::tag::NAME) {
        table = CreateRecords(folder.Path(name), rows).release();
        list.SetTable(table, LXD_DO_NONE);
        list.SetTag(tag);
    }
    // The id handed out by one call on the list.
    DWORD Id(LxdDO* handedOut) { return Take(handedOut); }

    TableFolder folder;
    KindStandIn books{LXD_DO_BOOK, &MakeRecord<LXD_DO_BOOK>};
    LxdTagListDS list{LXD_DS_NONE};
    LxdTable* table = nullptr; // owned by the list
    RecordDO any;
};

TEST_F(TagList, ASearchTextLandsOnTheNearestEntryAfterCleaning) {
    Open(L"names", kNames);
    struct Case {
        const wchar_t* text;
        bool toLast;
        DWORD id; // 0: null
    } const cases[] = {
        {L"abc", false, 2},
        {L"<b>A</b>b&amp;c!", false, 2},
        {L"  abcd", false, 3},
        {L"\u00c1pple", false, 4}, // accents are made plain
        {L"b", false, 5},          // no entry starts with B: the next greater one
        {L"0", false, 2},          // before every entry: the first
        {L"zz", false, 0},         // after every entry
        {L"zz", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.toLast);
        EXPECT_EQ(c.id, Id(list.GetByString(c.text, 0, 0, c.toLast)));
    }
    RecordDO probe;
    probe.SetName(L"MANGO!");
    EXPECT_EQ(5u, Id(list.GetByDO(&probe, 0, 0)));
    EXPECT_EQ(nullptr, list.GetByDO(nullptr, 0, 0));
}

TEST_F(TagList, NumbersAndPositionsAgreeForEveryEntry) {
    std::vector<Row> rows;
    for (DWORD id = 1; id <= 23; ++id) rows.push_back({id, L"n"});
    for (const char* tag : {lxd::tag::NAME, lxd::tag::ID}) {
        SCOPED_TRACE(tag);
        Open(std::wstring(L"numbers") + (tag == lxd::tag::ID ? L"1" : L"2"), tag == lxd::tag::ID ? rows : kNames, tag);
        const DWORD count = list.GetNumRecs();
        for (DWORD k = 1; k <= count; ++k) {
            std::unique_ptr<LxdDO> entry = Own(list.GetByNumber(static_cast<std::int32_t>(k)));
            ASSERT_NE(nullptr, entry) << k;
            if (tag == lxd::tag::NAME) {
                EXPECT_EQ(kNameOrder[k - 1], IdOf(entry.get()));
            }
            EXPECT_EQ(k, list.GetPosition()) << k;
        }
        EXPECT_EQ(nullptr, Own(list.GetByNumber(static_cast<std::int32_t>(count) + 1)));
        EXPECT_EQ(nullptr, Own(list.GetByNumber(0)));
        EXPECT_EQ(nullptr, Own(list.GetByNumber(-3)));
        DWORD a = 9, b = 9;
        EXPECT_EQ(count, list.GetNumOfResults(a, b));
        EXPECT_EQ(0u, a + b);
    }
}

TEST_F(TagList, WalksInTagOrderAndStopsWhenTheTableWasMoved) {
    Open(L"names", kNames);
    std::vector<DWORD> seen;
    for (LxdDO* o = list.GetStart(); o; o = list.GetNext()) seen.push_back(Take(o));
    EXPECT_EQ(kNameOrder, seen);
    EXPECT_EQ(1u, Id(list.GetEnd()));
    EXPECT_EQ(5u, Id(list.GetPrevious(any)));

    struct Mover {
        const char* what;
        void (*move)(LxdTagListDS&, LxdTable&);
    } const movers[] = {
        {"another user", [](LxdTagListDS&, LxdTable& t) { t.GotoRec(1); }},
        {"a seek by id", [](LxdTagListDS& l, LxdTable&) { LxdDOID id(1); Take(l.GetDO(&id)); }},
    };
    for (const Mover& m : movers) {
        SCOPED_TRACE(m.what);
        ASSERT_EQ(2u, Id(list.GetStart()));
        m.move(list, *table);
        EXPECT_EQ(nullptr, list.GetNext());
        EXPECT_EQ(nullptr, list.GetPrevious());
    }

    ASSERT_EQ(3u, Id(list.GetByNumber(2)));
    RecordDO stranger;
    stranger.id = std::make_unique<LxdDOID>(77);
    EXPECT_FALSE(list.DeleteDO(stranger));
    EXPECT_EQ(4u, Id(list.GetNext())) << "a failed DeleteDO puts the table back";
    EXPECT_EQ(5u, list.GetNumRecs());
}

TEST_F(TagList, ADeletionPacksAtOnceAndTheWalkGoesOnFromTheNeighbours) {
    struct Case {
        const char* what;
        std::int32_t number; // the entry deleted
        bool forward;
        DWORD expected; // 0: null
    } const cases[] = {
        {"next after a middle entry", 2, true, 4},
        {"previous before a middle entry", 2, false, 2},
        {"next after the last entry", 5, true, 0},
        {"previous before the last entry", 5, false, 5},
        {"previous before the first entry", 1, false, 0},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(L"walk" + std::to_wstring(++round), kNames);
        std::unique_ptr<LxdDO> victim = Own(list.GetByNumber(c.number));
        ASSERT_NE(nullptr, victim);
        ASSERT_TRUE(list.Delete(*victim));
        EXPECT_EQ(4u, list.GetNumRecs()) << "packed at once";
        EXPECT_EQ(c.expected, Id(c.forward ? list.GetNext() : list.GetPrevious()));
    }
    // Deleting by object finds its record first.
    Open(L"byobject", kNames);
    RecordDO byID;
    byID.id = std::make_unique<LxdDOID>(4);
    ASSERT_TRUE(list.DeleteDO(byID));
    EXPECT_EQ(5u, Id(list.GetNext()));
    EXPECT_EQ(3u, Id(list.GetPrevious()));
}

TEST_F(TagList, OnlyTheNotesTableAnnouncesADeletionToTheObject) {
    for (const wchar_t* name : {L"annotation", L"notes"}) {
        SCOPED_TRACE(name);
        Open(name, kNames);
        RecordDO::deletionsAnnounced = 0;
        std::unique_ptr<LxdDO> first = Own(list.GetStart());
        ASSERT_TRUE(list.Delete(*first));
        EXPECT_EQ(std::wstring(name) == L"annotation" ? 1 : 0, RecordDO::deletionsAnnounced);
    }
}

TEST_F(TagList, KeyedReadsAndWritesAndAnEmptyTable) {
    Open(L"keys", kNames, lxd::tag::ID);
    EXPECT_TRUE(list.SeekKey(4));
    EXPECT_FALSE(list.SeekKey(40));
    EXPECT_EQ(3u, Id(list.GetByKey(3)));
    EXPECT_EQ(nullptr, list.GetByKey(30));

    RecordDO renamed;
    renamed.SetName(L"Renamed");
    EXPECT_TRUE(list.SaveDOByKey(&renamed, 3));
    EXPECT_FALSE(list.SaveDOByKey(&renamed, 30));
    EXPECT_FALSE(list.SaveDOByKey(nullptr, 3));
    std::unique_ptr<LxdDO> three = Own(list.GetByKey(3));
    ASSERT_NE(nullptr, three);
    EXPECT_EQ(L"Renamed", three->GetHtmlName(0));
    EXPECT_EQ(4u, Id(list.GetNext())) << "a keyed read is a walk's current record";

    static_cast<RecordDO*>(three.get())->SetName(L"Again");
    EXPECT_TRUE(list.SaveDO(three.get()));
    RecordDO unknown;
    EXPECT_FALSE(list.SaveDO(&unknown));
    EXPECT_FALSE(list.SaveDO(nullptr));

    Open(L"keystext", kNames, lxd::tag::NAME);
    EXPECT_EQ(4u, Id(list.GetByKeyString(L"APPLE")));
    EXPECT_EQ(nullptr, list.GetByKeyString(L"apple")) << "the key is taken as it is";
    std::wstring key = L"MANGO";
    EXPECT_TRUE(list.SaveDOByKeyString(&renamed, &key));
    EXPECT_TRUE(list.SaveDOByKeyString(&renamed, nullptr)) << "no key: the current record";
    key = L"KIWI";
    EXPECT_FALSE(list.SaveDOByKeyString(&renamed, &key));

    Open(L"empty", {});
    EXPECT_EQ(nullptr, list.GetStart());
    EXPECT_EQ(nullptr, list.GetEnd());
    EXPECT_EQ(nullptr, list.GetByString(L"a", 0, 0, true));
    EXPECT_EQ(nullptr, list.GetByNumber(1));
}

} // namespace

// A filtered tag holds fewer entries than the table has records: numbers and positions count the
// tag's own entries, so every entry is reached and nothing past the last.
TEST_F(TagList, NumbersCountTheEntriesOfAFilteredTag) {
    std::unique_ptr<LxdTable> made(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    made->AddField(lxd::fld::ID, 'C', 4, 0);
    made->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    made->AddField(lxd::fld::NAME, 'C', 80, 0);
    made->AddField(lxd::fld::NAMESORT, 'C', 80, 0);
    made->AddIndex(lxd::tag::ID, "ID", ".NOT. DELETED()", false, false, false);
    ASSERT_EQ(0, made->InitFile(folder.Path(L"filtered"), true, false, false, true));
    for (DWORD id = 1; id <= 12; ++id) {
        RecordDO record;
        record.SetName(L"n");
        ASSERT_EQ(0, made->StartAppend());
        made->Blank();
        made->SetField(lxd::fld::ID, id);
        record.SaveData(made.get());
        ASSERT_EQ(0, made->Append());
    }
    for (std::int32_t marked : {2, 5, 6, 11}) ASSERT_EQ(0, made->DeleteRec(marked));
    table = made.release();
    list.SetTable(table, LXD_DO_NONE);
    list.SetTag(lxd::tag::ID);
    const std::vector<DWORD> kept = {1, 3, 4, 7, 8, 9, 10, 12};
    for (DWORD k = 1; k <= kept.size(); ++k) {
        std::unique_ptr<LxdDO> entry = Own(list.GetByNumber(static_cast<std::int32_t>(k)));
        ASSERT_NE(nullptr, entry) << k;
        EXPECT_EQ(kept[k - 1], IdOf(entry.get())) << k;
        EXPECT_EQ(k, list.GetPosition()) << k;
    }
    EXPECT_EQ(nullptr, Own(list.GetByNumber(static_cast<std::int32_t>(kept.size()) + 1)));
}
