// The media-database compiler's runs on the database road over a book's outline (items 1, 2 and
// 99): a new table, adding to, overwriting and deleting from an existing one, an unreachable
// database, and a check that writes nothing.
#include <set>

#include "LxdLibrary.h"
#include "sql_fixture.h"

namespace sqltest {
namespace {

using mdbtest::ReadBytes;
using mdbtest::WriteMediaFile;

// Each test starts from the same outline and links, with item 1's source file in place. Tests then
// differ in what the table holds and which run they start.
class SqlCompiler : public SqlFixture {
protected:
    void SetUp() override {
        WriteStandardOutline();
        WriteStandardLinks();
        WriteMediaFile(Files() / "a.jpg", 300000, 31);
        compiler_.SetPriorityId(1);
    }
    // The table holding 1 (its 300,000 bytes in data0001) and 50.
    void WriteExistingTable() {
        // The table's copy of item 1 is written with seed 32 and its source a.jpg with seed 31.
        // Both have 300,000 bytes, so only the content tells whether a run replaced the file. Item
        // 50 is not in the outline and must survive every run.
        AppendMedia({{1, {LXD_LOC_FILE, LXD_MF_JPG, "data0001/00000001.jpg"}},
                     {50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
        WriteMediaFile(Out() / "data0001" / "00000001.jpg", 300000, 32);
        // Clearing the log here leaves a test with only the messages of its own run.
        messages_.clear();
    }
    std::string Data(const char* relative) const { return ReadBytes(Out() / relative); }
};

TEST_F(SqlCompiler, ANewTableGetsEachItemOfTheOutlineOnce) {
    ASSERT_TRUE(compiler_.Build(LXD_FT_MEDIA, false, false, false, false, false));
    int records = 0;
    auto items = ReadMedia(&records);
    // Six outline records name three items, 1, 2 and 99. Item 1 is named by records 1 and 5 but is
    // stored once.
    EXPECT_EQ(3, records);
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(ReadBytes(Files() / "a.jpg"), Data("data0001/00000001.jpg"));
    EXPECT_EQ("data0001/00000002.mov", items[2].data);
    // Item 99 gets the bytes of default.wav inside its record, and a single message 176 names it.
    EXPECT_EQ(LXD_MF_WAV, items[99].format);
    EXPECT_EQ(ReadBytes(Defaults() / "default.wav"), items[99].data);
    ASSERT_EQ(1u, Sent(176).size());
    EXPECT_EQ(L"99", Sent(176)[0].first);
    EXPECT_TRUE(fs::exists(MediaTable().string() + ".cdx"));
}

TEST_F(SqlCompiler, AddingKeepsWhatTheTableHolds) {
    WriteExistingTable();
    // These are the seed 32 bytes. They must be unchanged after the run, although the linked a.jpg
    // has different content.
    const std::string old = Data("data0001/00000001.jpg");
    compiler_.AddToExistingDB();
    EXPECT_TRUE(Sent(230).empty());
    auto items = ReadMedia();
    // The two existing items, 1 and 50, are joined by 2 and 99.
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("fifty", items[50].data);
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(old, Data("data0001/00000001.jpg"));
    EXPECT_EQ(LXD_MF_QUICK, items[2].format);
    EXPECT_EQ(LXD_MF_WAV, items[99].format);
}

TEST_F(SqlCompiler, OverwritingReplacesTheFileAndAFailedConnectKeepsIt) {
    WriteExistingTable();
    // A third seed makes the new source differ from both a.jpg and the copy already in data0001,
    // so the comparison below can only succeed if a2.jpg was copied.
    WriteMediaFile(Files() / "a2.jpg", 300000, 33);
    ASSERT_TRUE(Exec("UPDATE MediaLinks SET FileName = 'a2.jpg' WHERE MediaId = 1"));
    compiler_.OverwriteExistingDB();
    EXPECT_TRUE(Sent(230).empty());
    auto items = ReadMedia();
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    // The new copy took the old file's name and is not removed as the old one.
    EXPECT_EQ(ReadBytes(Files() / "a2.jpg"), Data("data0001/00000001.jpg"));
    EXPECT_EQ("fifty", items[50].data);

    // The log is cleared after the connection is changed, so the single 175 and 230 belong to the
    // second run. That run must leave the record and file from the first one in place.
    WriteRefusedConnection();
    messages_.clear();
    compiler_.OverwriteExistingDB();
    EXPECT_EQ(1u, Sent(175).size());
    EXPECT_EQ(1u, Sent(230).size());
    items = ReadMedia();
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(ReadBytes(Files() / "a2.jpg"), Data("data0001/00000001.jpg"));
}

TEST_F(SqlCompiler, DeletingRemovesTheOutlinesItemsWithTheirFiles) {
    WriteExistingTable();
    // The existing table has no item 2, so adding first gives the deletion a second data file to
    // remove.
    compiler_.AddToExistingDB();
    ASSERT_TRUE(fs::exists(Out() / "data0001" / "00000002.mov"));
    compiler_.DeleteFromExistingDB();
    int records = 0;
    auto items = ReadMedia(&records);
    // The count includes records that are only marked as deleted, so 1 shows that the others have
    // left the file itself.
    EXPECT_EQ(1, records);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ("fifty", items[50].data);
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000001.jpg"));
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000002.mov"));
}

TEST_F(SqlCompiler, ACheckReportsMissingFilesAndWritesNothing) {
    // Only item 50 is appended, with its data in the record. WriteExistingTable would create
    // data0001 and so defeat the last check.
    AppendMedia({{50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
    fs::remove(Files() / "a.jpg");
    const std::string before = TableFiles();
    messages_.clear();
    ASSERT_TRUE(compiler_.Build(LXD_FT_MEDIA, false, true, true, false, false));
    EXPECT_EQ(before, TableFiles());
    // Item 1's file is gone and 99 has none; item 2's is there.
    std::set<std::wstring> missing;
    // The second text of message 1 is the item's id. The set folds repeats, so an item reported
    // more than once still counts once.
    for (const roadstest::Message& m : Sent(1))
        missing.insert(m.second);
    EXPECT_EQ((std::set<std::wstring>{L"1", L"99"}), missing);
    EXPECT_FALSE(fs::exists(Out() / "data0001"));
}

} // namespace
} // namespace sqltest
