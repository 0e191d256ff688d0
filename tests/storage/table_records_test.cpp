// Records: moves pass over marked records, deletion marks only what it reaches, packs on the
// object's end, writes reach the file before a handle is parked, record locks, transactions.
#include <unistd.h>

#include <filesystem>

#include "lxu/exception.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "table_fixture.h"

using namespace tabletest;

namespace {

const std::vector<FieldDecl> kFields = {{"ID", 'C', 4}, {"NAME", 'C', 10}};

std::uint32_t IdOf(LxdTable& table) {
    std::uint32_t id = 0;
    EXPECT_EQ(0, table.GetField("ID", id));
    return id;
}

class TableRecords : public ::testing::Test {
protected:
    // Records 1 to n with ID = record number; `marked` are deleted.
    void Fill(int n, std::initializer_list<int> marked) {
        table = CreateTable(folder.Path(L"recs"), kFields, {{"ID", "ID"}});
        for (int i = 1; i <= n; ++i) Append(*table, [i](LxdTable& t) { t.SetField("ID", std::uint32_t(i)); });
        for (int r : marked) ASSERT_EQ(0, table->DeleteRec(r));
        ASSERT_EQ(0, table->WriteRec());
    }

    TableFolder folder;
    std::unique_ptr<LxdTable> table;
};

TEST_F(TableRecords, EveryMovePassesOverMarkedRecords) {
    Fill(8, {1, 2, 3, 6});
    for (const char* tag : {static_cast<const char*>(nullptr), "ID", "NOSUCHTAG"}) {
        SCOPED_TRACE(tag ? tag : "record order");
        ASSERT_EQ(0, table->GotoFirstRec(tag));
        EXPECT_EQ(4u, IdOf(*table));
        ASSERT_EQ(0, table->GotoLastRec(tag));
        EXPECT_EQ(8u, IdOf(*table));
        // Counts unmarked records: from 4, three steps are 5, 7 and 8.
        ASSERT_EQ(0, table->GotoFirstRec(tag));
        ASSERT_EQ(0, table->SkipRecs(tag, 3));
        EXPECT_EQ(8u, IdOf(*table));
        ASSERT_EQ(0, table->SkipRecs(tag, -2));
        EXPECT_EQ(5u, IdOf(*table));
        EXPECT_EQ(-1, table->SkipRecs(tag, -2));
        ASSERT_EQ(0, table->GotoLastRec(tag));
        EXPECT_EQ(-1, table->SkipRecs(tag, 1));
        EXPECT_TRUE(table->IsEndOfFile());
    }
    // A marked record can be reached by number, but is reported.
    EXPECT_EQ(-1, table->GotoRec(2));
    EXPECT_EQ(2, table->CurrentRecNum());
    EXPECT_EQ(0, table->GotoRec(5));
    EXPECT_EQ(-1, table->GotoRec(99));
    EXPECT_EQ(8, table->NumRecs());
}

TEST_F(TableRecords, NothingToLandOnWhenEveryRecordIsMarked) {
    Fill(3, {1, 2, 3});
    EXPECT_EQ(-1, table->GotoFirstRec(nullptr));
    EXPECT_EQ(-1, table->GotoLastRec("ID"));
}

TEST_F(TableRecords, DeleteMarksOnlyARecordItReaches) {
    Fill(3, {});
    ASSERT_EQ(0, table->GotoRec(2));
    EXPECT_EQ(-1, table->DeleteRec(99));
    EXPECT_EQ(-1, table->DeleteRec(0));
    EXPECT_EQ(0, table->GotoRec(2)); // not marked by the failed deletes
    EXPECT_EQ(0, table->DeleteRec(-1));
    EXPECT_EQ(-1, table->GotoRec(2));
    EXPECT_EQ(0, table->GotoRec(3));
}

TEST_F(TableRecords, PackRemovesMarkedRecordsAndTheObjectsEndPacks) {
    Fill(5, {});
    EXPECT_EQ(0, table->PackFile(true)); // nothing deleted: nothing to do
    EXPECT_EQ(5, table->NumRecs());
    ASSERT_EQ(0, table->DeleteRec(1));
    ASSERT_EQ(0, table->PackFile(true));
    EXPECT_TRUE(table->IsTableOpen());
    EXPECT_EQ(4, table->NumRecs());
    ASSERT_EQ(0, table->DeleteRec(2));
    ASSERT_EQ(0, table->DeleteRec(4));
    table.reset();

    auto reopened = OpenTable(folder.Path(L"recs"));
    ASSERT_EQ(2, reopened->NumRecs());
    std::vector<std::uint32_t> ids;
    for (short r = reopened->GotoFirstRec("ID"); r == 0; r = reopened->SkipRecs("ID", 1)) ids.push_back(IdOf(*reopened));
    EXPECT_EQ((std::vector<std::uint32_t>{2, 4}), ids);
    EXPECT_EQ(0, reopened->Find(std::uint32_t(4), "ID", true)); // the index follows the pack
}

// Deletes the table's files when the reopen after a pack asks whether they are read-only.
std::wstring* g_vanishing = nullptr;
bool VanishOnCheck(const std::wstring& path) {
    if (g_vanishing && path == *g_vanishing) DeleteTable(path);
    return false;
}

TEST_F(TableRecords, PackWhoseReopenFailsIsNotSuccessAndTheEndStillCompletes) {
    std::wstring path = folder.Path(L"recs");
    g_vanishing = &path;
    auto previous = lxu::SetIsTableReadOnlyHook(VanishOnCheck);
    Fill(3, {2});
    try {
        short result = table->PackFile(true);
        EXPECT_EQ(-1, result);
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
    }
    EXPECT_FALSE(table->IsTableOpen());

    // The same inside the destructor: nothing leaves it.
    table.reset();
    Fill(3, {2});
    EXPECT_NO_THROW(table.reset());
    lxu::SetIsTableReadOnlyHook(previous);
    g_vanishing = nullptr;
}

TEST_F(TableRecords, ChangesReachTheFileWhenTheHandleIsParked) {
    Fill(2, {});
    ASSERT_EQ(0, table->GotoRec(1));
    ASSERT_EQ(0, table->SetField("NAME", std::wstring(L"changed")));
    ASSERT_EQ(0, table->GotoRec(2));
    ASSERT_EQ(0, table->DeleteRec(-1));
    ASSERT_EQ(0, table->CloseFile());
    ASSERT_EQ(1, ParkedUnder(folder.Path(L"recs")));
    EXPECT_EQ("changed   ", RawRecord(folder.Os("recs.dbf"), 1).substr(5, 10));
    EXPECT_EQ('*', RawRecord(folder.Os("recs.dbf"), 2)[0]);
}

TEST_F(TableRecords, RecordLocksBetweenObjects) {
    Fill(2, {});
    auto other = OpenTable(folder.Path(L"recs"));
    EXPECT_EQ(-1, NewTable()->LockRecord()); // no file
    ASSERT_EQ(0, table->GotoRec(1));
    ASSERT_EQ(0, other->GotoRec(1));
    EXPECT_EQ(0, table->LockRecord());
    EXPECT_EQ(50, other->LockRecord());
    EXPECT_EQ(0, table->UnlockRecord());
    EXPECT_EQ(0, other->LockRecord());
    EXPECT_EQ(0, other->UnlockRecord());
}

TEST_F(TableRecords, TransactionsCanFollowEachOther) {
    Fill(1, {});
    auto* codebase = dynamic_cast<LxdTableCodebase*>(table.get());
    ASSERT_NE(nullptr, codebase);
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(folder.Os("")); // the engine's log goes to the current folder
    ASSERT_EQ(0, codebase->StartTransaction());
    ASSERT_EQ(0, table->SetField("NAME", std::wstring(L"kept")));
    ASSERT_EQ(0, table->WriteRec());
    EXPECT_EQ(0, codebase->CommitTransaction());

    ASSERT_EQ(0, codebase->StartTransaction());
    ASSERT_EQ(0, table->SetField("NAME", std::wstring(L"undone")));
    ASSERT_EQ(0, table->WriteRec());
    EXPECT_EQ(0, codebase->CancelTransaction());
    std::filesystem::current_path(cwd);

    ASSERT_EQ(0, table->GotoRec(1));
    std::wstring name;
    EXPECT_EQ(0, table->GetField("NAME", name));
    EXPECT_EQ(L"kept", name);
}

} // namespace
