// The supplier base over real tables: new ids, the object kind of loaded records, finding by id,
// opening by name, appends that the table refuses, and reference counts.
#include "LxdListDS.h"
#include "LxdTableCodebase.h"
#include "lxu/exception.h"
#include "objects_fixture.h"

using namespace objtest;

namespace {

// A table whose appends can be refused.
class RefusingTable : public LxdTableCodebase {
public:
    short StartAppend() override { return refuseStart ? -1 : LxdTableCodebase::StartAppend(); }
    short Append() override { return refuseAppend ? 50 : LxdTableCodebase::Append(); }
    bool refuseStart = false;
    bool refuseAppend = false;
};

class Suppliers : public testing::Test {
protected:
    // A tag list over a new records table; kind 1 and 4 records are RecordDO objects.
    LxdTagListDS& Over(const std::vector<Row>& rows, eDOType fixedKind = LXD_DO_NONE) {
        table = CreateRecords(folder.Path(L"records"), rows).release();
        list.SetTable(table, fixedKind);
        list.SetTag(lxd::tag::ID);
        return list;
    }
    TableFolder folder;
    KindStandIn books{LXD_DO_BOOK, &MakeRecord<LXD_DO_BOOK>};
    KindStandIn articles{LXD_DO_LQMEDIA, &MakeRecord<LXD_DO_LQMEDIA>};
    LxdTagListDS list{LXD_DS_NONE};
    LxdTable* table = nullptr; // owned by the list
};

std::vector<Row> WithIds(std::initializer_list<DWORD> ids) {
    std::vector<Row> rows;
    for (DWORD id : ids) rows.push_back({id, L"r"});
    return rows;
}

TEST_F(Suppliers, NewIdsFollowTheHighestAndFillTheFirstGapWhenTheHighestIsTaken) {
    struct Case {
        std::initializer_list<DWORD> ids;
        DWORD expected;
    } const cases[] = {
        {{}, 1}, {{1, 2, 7}, 8}, {{7, 1, 2}, 8}, {{1, 2, 4, 0xFFFFFFFF}, 3}, {{1, 2, 3, 0xFFFFFFFF}, 4}, {{0xFFFFFFFF}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected);
        LxdTagListDS& supplier = Over(WithIds(c.ids));
        EXPECT_EQ(c.expected, supplier.GetNewID());
        supplier.SetTable(nullptr, LXD_DO_NONE);
        CloseAllTablesFromPath(folder.Path(L"records"));
    }
    EXPECT_EQ(0u, list.GetNewID()) << "no table";
}

TEST_F(Suppliers, AddingKeepsAFreeIdAndReplacesATakenOrMissingOne) {
    LxdTagListDS& supplier = Over(WithIds({1, 2, 7}));
    struct Case {
        const wchar_t* what;
        bool hasID;
        DWORD given, stored;
    } const cases[] = {{L"taken", true, 2, 8}, {L"free", true, 5, 5}, {L"none", false, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordDO record;
        record.SetName(c.what);
        if (c.hasID) record.id = std::make_unique<LxdDOID>(c.given);
        ASSERT_TRUE(supplier.AddDO(record));
        EXPECT_EQ(c.stored, record.IdValue());
        LxdDOID id(c.stored);
        std::unique_ptr<LxdDO> loaded = Own(supplier.GetDO(&id));
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(c.what, loaded->GetHtmlName(0));
    }
    EXPECT_EQ(6u, supplier.GetNumRecs());
}

TEST_F(Suppliers, TheFixedKindOrEachRecordsKindDecidesTheClass) {
    LxdTagListDS& supplier = Over({{1, L"book", LXD_DO_BOOK}, {2, L"kind 13", static_cast<eDOType>(13)}});
    LxdDOID book(1), thirteen(2), missing(3);
    std::unique_ptr<LxdDO> loaded = Own(supplier.GetDO(&book));
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ(LXD_DO_BOOK, loaded->GetDOType());
    EXPECT_EQ(nullptr, Own(supplier.GetDO(&thirteen)));
    EXPECT_EQ(nullptr, Own(supplier.GetDO(missing)));
    EXPECT_EQ(nullptr, Own(supplier.GetDO(nullptr)));
    EXPECT_FALSE(supplier.FindDO(nullptr));
    EXPECT_TRUE(supplier.FindDO(&thirteen));

    supplier.SetDOType(LXD_DO_LQMEDIA);
    for (LxdDOID* id : {&book, &thirteen}) {
        std::unique_ptr<LxdDO> article = Own(supplier.GetDO(id));
        ASSERT_NE(nullptr, article);
        EXPECT_EQ(LXD_DO_LQMEDIA, article->GetDOType());
        EXPECT_EQ(id->GetID(), IdOf(article.get()));
    }
}

TEST_F(Suppliers, OpeningByNameRaisesForAMissingFileAndALaterOpenReplacesTheTable) {
    CreateRecords(folder.Path(L"records"), WithIds({4})).reset();
    LxdSeqListDS supplier(LXD_DS_NONE);
    EXPECT_FALSE(supplier.SetTable(folder.Path(L"records"), static_cast<eDBType>(2), false, LXD_DO_NONE, true));
    try {
        supplier.SetTable(folder.Path(L"missing"), LXD_DB_CODEBASE, false, LXD_DO_NONE, true);
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
    }
    EXPECT_EQ(0u, supplier.GetNumRecs());
    ASSERT_TRUE(supplier.SetTable(folder.Path(L"records"), LXD_DB_CODEBASE, false, LXD_DO_BOOK, true));
    EXPECT_EQ(LXD_DO_BOOK, supplier.GetDOType());
    EXPECT_EQ(4u, Take(supplier.GetStart()));
}

TEST_F(Suppliers, AnAppendTheTableRefusesIsNotReportedAsAdded) {
    auto* refusing = new RefusingTable;
    {
        std::unique_ptr<LxdTable> made = CreateRecords(folder.Path(L"records"), {{1, L"first"}});
    }
    ASSERT_EQ(0, refusing->InitFile(folder.Path(L"records"), false, false, false, true));
    LxdSeqListDS supplier(LXD_DS_NONE);
    supplier.SetTable(refusing, LXD_DO_NONE);
    ASSERT_EQ(1u, Take(supplier.GetStart()));

    RecordDO record;
    record.SetName(L"second");
    refusing->refuseStart = true;
    EXPECT_FALSE(supplier.AddDO(record));
    std::wstring name;
    refusing->GetField(lxd::fld::NAME, name);
    EXPECT_EQ(L"first", name) << "a refused start leaves the current record alone";
    refusing->refuseStart = false;
    refusing->refuseAppend = true;
    EXPECT_FALSE(supplier.AddDO(record));
    refusing->refuseAppend = false;
    record.refuseSave = true;
    EXPECT_FALSE(supplier.AddDO(record)) << "a record whose values the table cannot take";
    EXPECT_EQ(1u, supplier.GetNumRecs());
    record.refuseSave = false;
    EXPECT_TRUE(supplier.AddDO(record));
    EXPECT_EQ(2u, supplier.GetNumRecs());
}

TEST(SupplierCounts, ReferenceCountsNeverWrapBelowZero) {
    LxdSeqListDS supplier(LXD_DS_NONE);
    EXPECT_TRUE(supplier.IsRefCountEqualZero());
    supplier.IncRefCount();
    supplier.IncRefCount();
    supplier.DecRefCount();
    EXPECT_FALSE(supplier.IsRefCountEqualZero());
    supplier.DecRefCount();
    supplier.DecRefCount();
    EXPECT_TRUE(supplier.IsRefCountEqualZero());
    supplier.IncRefCount();
    EXPECT_FALSE(supplier.IsRefCountEqualZero());
}

} // namespace
