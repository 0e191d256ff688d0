// The update report table "updschedl" in a real library's data folder: the running report
// sequence of its rows (restarting with a new table, wrapping at 256), the walk by book name and
// then in writing order, a repeated name and sequence left out of the walk, the emptied texts at
// the end of the walk, and a deleted table leaving no file behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdUpdateSchedulingTable.h"
#include "install/UpdateTestReset.h"
#include "library_fixture.h"
#include "lxu/exception.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

struct Row {
    std::wstring name;
    std::uint8_t status = 0;
    std::uint8_t succeeded = 0;
    std::wstring isbn;
    std::uint32_t count = 0;

    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << '(' << std::string(row.name.begin(), row.name.end()) << ' ' << int(row.status) << ' '
         << int(row.succeeded) << ' ' << std::string(row.isbn.begin(), row.isbn.end()) << ' ' << row.count << ')';
}

class UpdateScheduling : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        lxd::update::ResetReportCounter();
        libtest::MakePrefsTable(DataFolder() / "preferences");
        bool started = false;
        library_ = Start(LXD_INIT_PREFERENCES, &started);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        lxd::update::ResetReportCounter();
        LibraryTest::TearDown();
    }

    fs::path TablePath() const { return DataFolder() / "updschedl"; }

    static bool Write(LxdUpdateSchedulingTable& table, const Row& row) {
        return table.SetStatus(row.name, row.status, row.succeeded, row.isbn, row.count);
    }
    // Every row of the walk, in its order.
    static std::vector<Row> Walk(LxdUpdateSchedulingTable& table) {
        std::vector<Row> rows;
        Row row;
        for (bool more = table.GetFirstRecord(row.name, row.status, row.succeeded, row.isbn, row.count); more;
             more = table.GetNextRecord(row.name, row.status, row.succeeded, row.isbn, row.count))
            rows.push_back(row);
        return rows;
    }
    // The stored REPORTSEQ of every record in record order, through the table layer.
    std::vector<int> StoredSequence() {
        std::vector<int> sequence;
        auto table = libtest::OpenTable(TablePath());
        if (!table) return {-1};
        for (std::int32_t rec = 1; rec <= table->NumRecs(); ++rec) {
            unsigned char value = 0;
            if (table->GotoRec(rec) != 0 || table->GetField(lxd::fld::REPORTSEQ, value) != 0) return {-2};
            sequence.push_back(value);
        }
        return sequence;
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(UpdateScheduling, RowsAreNumberedFromOneAfterANewTableAndWrapToZeroAtTheTwoHundredFiftySixth) {
    {
        LxdUpdateSchedulingTable table(library_.get());
        ASSERT_TRUE(table.CreateTable());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(Write(table, {L"Book", 1, 1, L"111", 0}));
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3}), StoredSequence());

    {
        // An opened table goes on with the process's counter; a new table starts it again.
        LxdUpdateSchedulingTable table(library_.get());
        ASSERT_TRUE(table.OpenTable());
        ASSERT_TRUE(Write(table, {L"Book", 1, 1, L"111", 0}));
    }
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), StoredSequence());

    {
        LxdUpdateSchedulingTable table(library_.get());
        ASSERT_TRUE(table.CreateTable());
        for (int i = 0; i < 256; ++i) ASSERT_TRUE(Write(table, {L"Book " + std::to_wstring(i), 1, 1, L"1", 0})) << i;
    }
    const std::vector<int> sequence = StoredSequence();
    ASSERT_EQ(256u, sequence.size());
    EXPECT_EQ(1, sequence[0]);
    EXPECT_EQ(255, sequence[254]);
    EXPECT_EQ(0, sequence[255]);
}

TEST_F(UpdateScheduling, TheWalkGivesRowsByNameThenInWritingOrderWithEveryField) {
    LxdUpdateSchedulingTable table(library_.get());
    ASSERT_TRUE(table.CreateTable());
    const std::vector<Row> written = {
        {L"Zoology", 2, 0, L"978-2", 7},
        {L"Anatomy", 1, 1, L"978-1", 0},
        {L"Zoology", 3, 1, L"978-2", 0xFFFFFFFF},
        {L"Anatomy", 4, 0, L"978-1", 1000000},
        {L"Botany", 0, 1, L"", 3},
    };
    for (const Row& row : written) ASSERT_TRUE(Write(table, row));
    EXPECT_EQ((std::vector<Row>{written[1], written[3], written[4], written[0], written[2]}), Walk(table));

    // The walk can be started again, and the table reopened gives the same rows.
    EXPECT_EQ(5u, Walk(table).size());
    LxdUpdateSchedulingTable reopened(library_.get());
    ASSERT_TRUE(reopened.OpenTable());
    EXPECT_EQ((std::vector<Row>{written[1], written[3], written[4], written[0], written[2]}), Walk(reopened));
}

TEST_F(UpdateScheduling, AWalkPastTheLastRowOrOverNoRowsFailsWithEmptyTexts) {
    LxdUpdateSchedulingTable table(library_.get());
    Row row{L"left", 9, 9, L"left", 9};
    // No table open yet.
    EXPECT_TRUE(table.IsTableEmpty());
    EXPECT_FALSE(table.GetFirstRecord(row.name, row.status, row.succeeded, row.isbn, row.count));
    EXPECT_FALSE(Write(table, {L"Book", 1, 1, L"1", 0}));

    ASSERT_TRUE(table.CreateTable());
    EXPECT_TRUE(table.IsTableEmpty());
    row = {L"left", 9, 9, L"left", 9};
    EXPECT_FALSE(table.GetFirstRecord(row.name, row.status, row.succeeded, row.isbn, row.count));
    EXPECT_EQ(L"", row.name);
    EXPECT_EQ(L"", row.isbn);

    ASSERT_TRUE(Write(table, {L"Book", 1, 1, L"978-1", 2}));
    EXPECT_FALSE(table.IsTableEmpty());
    ASSERT_TRUE(table.GetFirstRecord(row.name, row.status, row.succeeded, row.isbn, row.count));
    EXPECT_EQ((Row{L"Book", 1, 1, L"978-1", 2}), row);
    EXPECT_FALSE(table.GetNextRecord(row.name, row.status, row.succeeded, row.isbn, row.count));
    EXPECT_EQ(L"", row.name);
    EXPECT_EQ(L"", row.isbn);
}

TEST_F(UpdateScheduling, ANameWiderThanItsFieldIsRefusedAndNothingIsAppended) {
    LxdUpdateSchedulingTable table(library_.get());
    ASSERT_TRUE(table.CreateTable());
    EXPECT_TRUE(Write(table, {std::wstring(200, L'n'), 1, 1, L"1", 0}));
    EXPECT_FALSE(Write(table, {std::wstring(201, L'n'), 1, 1, L"1", 0}));
    EXPECT_EQ(1u, Walk(table).size());
}

TEST_F(UpdateScheduling, ARowRepeatingANameAndSequenceIsStoredButLeftOutOfTheWalk) {
    {
        LxdUpdateSchedulingTable table(library_.get());
        ASSERT_TRUE(table.CreateTable());
        // The 257th row of one book takes sequence 1 again.
        for (int i = 0; i < 257; ++i) ASSERT_TRUE(Write(table, {L"Book", 1, 1, L"1", std::uint32_t(i)})) << i;
        const std::vector<Row> rows = Walk(table);
        ASSERT_EQ(256u, rows.size());
        // Sequence 0 (the 256th row) sorts first, then 1 (the first row: the 257th is left out).
        EXPECT_EQ(255u, rows[0].count);
        EXPECT_EQ(0u, rows[1].count);
        EXPECT_EQ(254u, rows[255].count);
    }
    EXPECT_EQ(257u, StoredSequence().size());
}

TEST_F(UpdateScheduling, DeletingTheTableLeavesNoFileOfIt) {
    LxdUpdateSchedulingTable table(library_.get());
    EXPECT_FALSE(table.TableExists());
    ASSERT_TRUE(table.CreateTable());
    ASSERT_TRUE(Write(table, {L"Book", 1, 1, L"1", 0}));
    EXPECT_TRUE(table.TableExists());
    EXPECT_TRUE(fs::exists(DataFolder() / "updschedl.cdx"));

    EXPECT_TRUE(table.DeleteTable());
    EXPECT_FALSE(table.TableExists());
    for (const char* extension : {".dbf", ".cdx", ".fpt"})
        EXPECT_FALSE(fs::exists(DataFolder() / (std::string("updschedl") + extension))) << extension;
    // The object is closed: nothing is open to write to or walk.
    EXPECT_TRUE(table.IsTableEmpty());
    EXPECT_FALSE(Write(table, {L"Book", 1, 1, L"1", 0}));

    // A table never opened by this object is deleted as well; no table left, nothing to delete.
    {
        LxdUpdateSchedulingTable other(library_.get());
        ASSERT_TRUE(other.CreateTable());
    }
    LxdUpdateSchedulingTable fresh(library_.get());
    EXPECT_TRUE(fresh.DeleteTable());
    EXPECT_FALSE(fs::exists(DataFolder() / "updschedl.dbf"));
    EXPECT_TRUE(fresh.DeleteTable());
}

TEST_F(UpdateScheduling, OpeningAMissingTableRaisesTheTableLayersOpenFailure) {
    LxdUpdateSchedulingTable table(library_.get());
    try {
        table.OpenTable();
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
    }
    EXPECT_TRUE(table.IsTableEmpty());
    EXPECT_FALSE(table.SetStatus(L"Book", 1, 1, L"1", 0));
}

TEST(UpdateSchedulingWithoutLibrary, EveryOperationFails) {
    LxdUpdateSchedulingTable table(nullptr);
    EXPECT_FALSE(table.TableExists());
    EXPECT_FALSE(table.CreateTable());
    EXPECT_FALSE(table.OpenTable());
    EXPECT_TRUE(table.IsTableEmpty());
    EXPECT_FALSE(table.DeleteTable());
    EXPECT_FALSE(table.SetStatus(L"Book", 1, 1, L"1", 0));
}

} // namespace
