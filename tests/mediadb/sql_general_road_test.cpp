// The database road's whole list of a priority into the media table: what it stores and where it
// found the files, its reports and a cancel, delete and overwrite modes, and a row whose text
// does not fit.
#include <tuple>

#include "sql_fixture.h"

namespace sqltest {
namespace {

using mdbtest::ReadBytes;
using mdbtest::WriteMediaFile;
using Report = std::tuple<DWORD, DWORD, int>;

// The progress callback has no context argument, so its records live in globals, which SetUp must
// reset for each test.
std::vector<Report> g_reports;
Report g_cancelAt{~0u, 0, 0};

// Returning false asks the run to stop. The report is stored first, so the one that cancels is in
// the list too.
bool Record(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    g_reports.emplace_back(current, total, static_cast<int>(context));
    return Report{current, total, static_cast<int>(context)} != g_cancelAt;
}

class SqlGeneralRoad : public SqlFixture {
protected:
    void SetUp() override {
        WriteStandardLinks();
        g_reports.clear();
        // No expected report has this current value, so nothing is cancelled unless a test sets
        // another triple.
        g_cancelAt = {~0u, 0, 0};
        compiler_.SetProgressCallback(&Record);
    }
    // Each call uses a new table object over the same files on disk, and that object is gone
    // before the test reads the records. Only messages_ is cleared, so Sent() speaks of the last
    // run while g_reports keeps growing.
    bool Fill(bool overwrite = false, bool remove = false) {
        messages_.clear();
        auto table = Table();
        table->OverwriteMedia(overwrite);
        table->DeleteMedia(remove);
        return table->FillMediaTable();
    }
};

TEST_F(SqlGeneralRoad, StoresEveryLinkOfThePriority) {
    ASSERT_TRUE(Fill());
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(3, records);
    ASSERT_EQ(3u, items.size());
    // Row 4 has priority 2, while Table() asks for priority 1.
    EXPECT_EQ(0u, items.count(4));
    EXPECT_EQ(LXD_LOC_TABLE, items[1].location);
    EXPECT_EQ(LXD_MF_JPG, items[1].format);
    EXPECT_EQ(ReadBytes(Files() / "a.jpg"), items[1].data);
    // The 300,000 bytes of b.mov go to a file of their own named after the item id, and the record
    // holds just the relative path.
    EXPECT_EQ(LXD_LOC_FILE, items[2].location);
    EXPECT_EQ(LXD_MF_QUICK, items[2].format);
    EXPECT_EQ("data0001/00000002.mov", items[2].data);
    EXPECT_EQ(ReadBytes(Files() / "b.mov"), ReadBytes(Out() / "data0001" / "00000002.mov"));
    // A NULL folder is empty: row 3 never takes row 2's "VIDEO".
    EXPECT_EQ(ReadBytes(Files() / "jpg" / "c.jpg"), items[3].data);
    EXPECT_TRUE(Sent(1).empty());
    EXPECT_TRUE(Sent(176).empty());
    // One opening report, one for each of the three links, and a closing one of 4 out of 4.
    const std::vector<Report> expected = {{0, 0, 7}, {1, 3, 0}, {2, 3, 0}, {3, 3, 0}, {4, 4, 0}};
    EXPECT_EQ(expected, g_reports);
}

TEST_F(SqlGeneralRoad, ACancelEndsTheRunAsDone) {
    // This is the report for the second link. Only item 1 is stored afterwards, so a link is
    // reported before it is stored.
    g_cancelAt = {2, 3, 0};
    ASSERT_TRUE(Fill());
    auto items = ReadMedia();
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(1u, items.count(1));
}

TEST_F(SqlGeneralRoad, DeleteModeRemovesTheListedItemsAndAddsNone) {
    ASSERT_TRUE(Fill());
    AppendMedia({{50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
    // Item 5 is listed but was never stored, so it shows that this mode adds nothing; item 50 is
    // stored but not listed, so it has to survive.
    Insert({5, "jpg", "PHOTO", "a.jpg", 1});
    ASSERT_TRUE(fs::exists(Out() / "data0001" / "00000002.mov"));

    ASSERT_TRUE(Fill(false, true));
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(1, records); // packed
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("fifty", items[50].data);
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000002.mov"));
}

TEST_F(SqlGeneralRoad, OverwriteRewritesTheRecordAndLeavesItsOldFile) {
    ASSERT_TRUE(Fill());
    // At 2000 bytes this file fits into the table, so a change of location reveals whether the
    // record was rewritten.
    WriteMediaFile(Files() / "small.mov", 2000, 21);
    ASSERT_TRUE(Exec("UPDATE MediaLinks SET FileName = 'small.mov' WHERE MediaId = 2"));

    // Without overwrite the record stays as it is.
    ASSERT_TRUE(Fill());
    EXPECT_EQ(LXD_LOC_FILE, ReadMedia()[2].location);

    ASSERT_TRUE(Fill(true));
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(3, records);
    EXPECT_EQ(LXD_LOC_TABLE, items[2].location);
    EXPECT_EQ(ReadBytes(Files() / "small.mov"), items[2].data);
    EXPECT_TRUE(fs::exists(Out() / "data0001" / "00000002.mov"));
}

TEST_F(SqlGeneralRoad, ARowWithATextTooLongForItsBufferIsNotUsed) {
    Insert({5, "jpg", std::string(2000, 'F'), "a.jpg", 1});
    ASSERT_TRUE(Fill());
    auto items = ReadMedia();
    EXPECT_EQ(3u, items.size());
    EXPECT_EQ(0u, items.count(5));
    ASSERT_EQ(1u, Sent(176).size());
    EXPECT_EQ(L"5", Sent(176)[0].first);
    EXPECT_EQ(L"0", Sent(176)[0].second);
    // A text of 255 characters of three bytes each fits.
    std::string wide;
    // That makes 765 bytes of UTF-8, so the limit cannot be 255 bytes.
    for (int i = 0; i < 255; ++i)
        wide += "\xE2\x82\xAC";
    Insert({6, "jpg", wide, "a.jpg", 1});
    ASSERT_TRUE(Fill(true));
    EXPECT_EQ(ReadBytes(Files() / "a.jpg"), ReadMedia()[6].data);
    // Fill cleared the earlier messages: this one is row 5 refused again, and row 6 adds none.
    EXPECT_EQ(1u, Sent(176).size());
}

} // namespace
} // namespace sqltest
