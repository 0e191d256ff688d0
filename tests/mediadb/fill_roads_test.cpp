// The folder road of the media-database compiler over a book's outline: adding, keeping,
// replacing and deleting items, the list and media folder it needs, where it looks for files,
// and a cancel from the host.
#include <fstream>

#include "LxdLibrary.h"
#include "roads_fixture.h"

namespace roadstest {
namespace {

using mdbtest::ReadBytes;
using mdbtest::WriteMediaFile;

// Each test here runs the compiler on a small book, then reads the media table and the output
// folder back to see what the run left. One test often runs it twice: the first run makes the
// state that the second must keep, replace or delete.
class FillRoads : public RoadsFixture {
protected:
    void SetUp() override {
        WriteStandardOutline();
        WriteStandardMedia();
    }
    // Clearing the messages first makes each count from Sent belong to the latest run alone.
    // Build's second argument picks the folder road, and the third, false here, leaves check mode
    // off so that the run really writes.
    bool FromFolder(bool keep, bool overwrite, bool remove) {
        messages_.clear();
        return compiler_.Build(LXD_FT_MEDIA, true, false, keep, overwrite, remove);
    }
    std::string File(const char* relative) const { return ReadBytes(Out() / relative); }
};

TEST_F(FillRoads, NewTableGetsEveryItemOfTheOutlineOnce) {
    ASSERT_TRUE(FromFolder(false, false, false));

    int records = 0;
    auto items = ReadMedia(&records);
    // The map holds one entry per item number and would hide a doubled record; the raw record
    // count would show it.
    EXPECT_EQ(3, records);
    ASSERT_EQ(3u, items.size());
    // Size decides where an item is kept: the 300000 bytes of a.jpg go to a data file and the
    // record holds only its relative path, while smaller media sit in the record itself.
    EXPECT_EQ(LXD_LOC_FILE, items[1].location);
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(ReadBytes(MediaFolder() / "a.jpg"), File("data0001/00000001.jpg"));
    EXPECT_EQ(LXD_LOC_TABLE, items[2].location);
    EXPECT_EQ(LXD_MF_QUICK, items[2].format);
    EXPECT_EQ(ReadBytes(MediaFolder() / "b.mov"), items[2].data);
    // Item 99 is not listed: the default file of the slot's format stands in.
    EXPECT_EQ(LXD_MF_WAV, items[99].format);
    EXPECT_EQ(ReadBytes(Defaults() / "default.wav"), items[99].data);
    // Falling back on the default file is reported once for item 99, yet the run still succeeds
    // and sends no 230.
    ASSERT_EQ(1u, Sent(176).size());
    EXPECT_EQ(L"99", Sent(176)[0].first);
    EXPECT_EQ(L"0", Sent(176)[0].second);
    EXPECT_TRUE(Sent(230).empty());
    EXPECT_FALSE(fs::exists(MediaFolder() / "TempDB"));
    EXPECT_TRUE(fs::exists(MediaTable().string() + ".cdx"));
}

TEST_F(FillRoads, KeepingTheTableAddsOnlyMissingItems) {
    // Item 1 is seeded with another format and other bytes than the list gives, so rewriting it
    // would show. Item 50 is outside the outline.
    AppendMedia({{1, {LXD_LOC_TABLE, LXD_MF_GIF, "old one"}}, {50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
    ASSERT_TRUE(FromFolder(true, false, false));

    auto items = ReadMedia();
    // Four are the seeded 1 and 50 plus the added 2 and 99.
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("old one", items[1].data);
    EXPECT_EQ(LXD_MF_GIF, items[1].format);
    EXPECT_EQ("fifty", items[50].data);
    EXPECT_EQ(ReadBytes(MediaFolder() / "b.mov"), items[2].data);
    EXPECT_EQ(LXD_MF_WAV, items[99].format);
    // Item 1 was skipped before its file was copied; otherwise a.jpg would have left a data file
    // that no record refers to.
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000001.jpg"));
}

TEST_F(FillRoads, OverwriteReplacesItemsAndRemovesTheirOldFiles) {
    ASSERT_TRUE(FromFolder(false, false, false));
    // At 1000 bytes the new picture fits in the table, so item 1 moves from a data file into its
    // record and the old file has to go.
    WriteMediaFile(MediaFolder() / "a.jpg", 1000, 7);
    WriteMediaFile(MediaFolder() / "c.wav", 800, 8);
    // Item 99 is listed this time because an overwrite does not fall back on a default for an
    // unlisted item: it fails, as FailedOverwriteLeavesTheItemAndStopsTheRoad shows for item 1.
    WriteList("1|jpg|a.jpg\r\n2|quick|b.mov\r\n99|wav|c.wav\r\n");

    ASSERT_TRUE(FromFolder(true, true, false));
    auto items = ReadMedia();
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(LXD_LOC_TABLE, items[1].location);
    EXPECT_EQ(ReadBytes(MediaFolder() / "a.jpg"), items[1].data);
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000001.jpg"));
    EXPECT_EQ(ReadBytes(MediaFolder() / "c.wav"), items[99].data);
}

TEST_F(FillRoads, OverwriteKeepsANewDataFileAtTheOldPlace) {
    ASSERT_TRUE(FromFolder(false, false, false));
    // 250000 bytes still call for a data file, and with number and format unchanged its name is
    // the same as before. Removing the old file by name after the copy would delete the new one.
    WriteMediaFile(MediaFolder() / "a.jpg", 250000, 9);
    WriteList("1|jpg|a.jpg\r\n2|quick|b.mov\r\n99|wav|default.wav\r\n");
    fs::copy_file(Defaults() / "default.wav", MediaFolder() / "default.wav");

    ASSERT_TRUE(FromFolder(true, true, false));
    auto items = ReadMedia();
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(ReadBytes(MediaFolder() / "a.jpg"), File("data0001/00000001.jpg"));
}

// A replacement whose data file cannot be placed (a folder stands at its name) leaves the old
// data file where it was.
TEST_F(FillRoads, OverwriteWhoseCopyFailsKeepsTheOldFile) {
    ASSERT_TRUE(FromFolder(false, false, false));
    const std::string before = File("data0001/00000001.jpg");
    ASSERT_EQ(300000u, before.size());
    WriteMediaFile(MediaFolder() / "a.gif", 250000, 13);
    WriteMediaFile(MediaFolder() / "c.wav", 800, 8);
    WriteList("1|gif|a.gif\r\n2|quick|b.mov\r\n99|wav|c.wav\r\n");
    // The format changes from jpg to gif, so the new file's name differs from the old one's, and a
    // folder at that name makes the copy fail.
    fs::create_directories(Out() / "data0001" / "00000001.gif");

    // A failed copy is reported as message 2 but does not fail the run.
    EXPECT_TRUE(FromFolder(true, true, false));
    EXPECT_FALSE(Sent(2).empty());
    EXPECT_EQ(before, File("data0001/00000001.jpg"));
}

TEST_F(FillRoads, FailedOverwriteLeavesTheItemAndStopsTheRoad) {
    ASSERT_TRUE(FromFolder(false, false, false));
    const std::string before = File("data0001/00000001.jpg");
    WriteList("2|quick|b.mov\r\n");

    EXPECT_FALSE(FromFolder(true, true, false));
    auto items = ReadMedia();
    EXPECT_EQ(LXD_LOC_FILE, items[1].location);
    EXPECT_EQ("data0001/00000001.jpg", items[1].data);
    EXPECT_EQ(before, File("data0001/00000001.jpg"));
    // Item 99 is unlisted as well, so a single report, for item 1, shows that the road stopped
    // there.
    ASSERT_EQ(1u, Sent(176).size());
    EXPECT_EQ(L"1", Sent(176)[0].first);
    EXPECT_EQ(1u, Sent(230).size());
}

TEST_F(FillRoads, DeleteModeRemovesTheOutlinesItemsWithTheirFiles) {
    ASSERT_TRUE(FromFolder(false, false, false));
    AppendMedia({{50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});

    ASSERT_TRUE(FromFolder(true, false, true));
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(1, records); // packed: no marked records left
    ASSERT_EQ(1u, items.size());
    // Deleting follows the outline, so an item that the outline does not use survives.
    EXPECT_EQ("fifty", items[50].data);
    EXPECT_FALSE(fs::exists(Out() / "data0001" / "00000001.jpg"));
}

TEST_F(FillRoads, FolderRoadEndsEarlyWithoutItsFolders) {
    AppendMedia({{50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
    fs::remove(MediaFolder() / "mediadb.txt");

    // The run itself succeeds and rebuilds the index; the records stay as they were.
    EXPECT_TRUE(FromFolder(true, false, false));
    ASSERT_EQ(1u, Sent(142).size());
    EXPECT_EQ((MediaFolder() / "mediadb.txt").wstring(), Sent(142)[0].first);
    int records = 0;
    auto items = ReadMedia(&records);
    EXPECT_EQ(1, records);
    EXPECT_EQ("fifty", items[50].data);

    // A list table that cannot be made fails the run.
    const std::string before = TableFiles();
    WriteStandardMedia();
    // A plain file named TempDB keeps the folder for the list table from being made.
    std::ofstream(MediaFolder() / "TempDB") << "in the way";
    EXPECT_FALSE(FromFolder(true, false, false));
    ASSERT_EQ(1u, Sent(31).size());
    EXPECT_EQ((MediaFolder() / "TempDB" / "mediadb").wstring(), Sent(31)[0].first);
    EXPECT_EQ(1u, Sent(230).size());
    // The snapshot dates from after the first run, which rebuilt the index, so any difference
    // would come from this failed run.
    EXPECT_TRUE(before == TableFiles());

    fs::remove_all(MediaFolder());
    EXPECT_FALSE(FromFolder(true, false, false));
    ASSERT_EQ(1u, Sent(219).size());
    EXPECT_EQ(MediaFolder().wstring(), Sent(219)[0].first);
    EXPECT_EQ(1u, Sent(230).size());
    EXPECT_TRUE(before == TableFiles());
}

// A file missing beside the list is looked for in the media folder's type and format folders,
// never in the configured media files folder or the working folder.
TEST_F(FillRoads, SecondPathLiesBelowTheMediaFolder) {
    WriteOutline({{1, 0, L"One", 6, 2, 0, 0, 7}, {2, 0, L"Two", 6, 2, 0, 0, 8}},
                 {{1, "", 2, 1}, {2, "", 2, 1}});
    WriteList("7|jpg|c.jpg\r\n8|jpg|d.jpg\r\n");
    WriteMediaFile(MediaFolder() / "PHOTO" / "jpg" / "c.jpg", 900, 11);
    const fs::path elsewhere = env_.Root() / "elsewhere";
    // The file lies here both directly and under the type and format folders, so a search of the
    // configured or working folder in either layout would find it and item 8 would not get the
    // default.
    WriteMediaFile(elsewhere / "d.jpg", 900, 12);
    WriteMediaFile(elsewhere / "PHOTO" / "jpg" / "d.jpg", 900, 12);
    env_.WriteCompilerIni(elsewhere, Defaults());
    const fs::path before = fs::current_path();
    fs::current_path(elsewhere);

    const bool built = FromFolder(false, false, false);
    // The working folder belongs to the whole process. It is restored before the assertion, which
    // could leave the test early and strand later tests in the wrong folder.
    fs::current_path(before);
    ASSERT_TRUE(built);
    auto items = ReadMedia();
    EXPECT_EQ(ReadBytes(MediaFolder() / "PHOTO" / "jpg" / "c.jpg"), items[7].data);
    EXPECT_EQ(ReadBytes(Defaults() / "default.jpg"), items[8].data);
    auto missing = Sent(1);
    ASSERT_EQ(1u, missing.size());
    // The report gives the outline record, 2, and then its media item, 8.
    EXPECT_EQ(L"2", missing[0].first);
    EXPECT_EQ(L"8", missing[0].second);
    const std::wstring second = (MediaFolder() / "PHOTO" / "jpg" / "d.jpg").wstring();
    // Without this check a shorter text would make the unsigned subtraction below wrap, and substr
    // would throw.
    ASSERT_GE(missing[0].third.size(), second.size());
    EXPECT_EQ(second, missing[0].third.substr(missing[0].third.size() - second.size()));
}

// The walk's reports (those over the outline's six records) and a cancel at one record.
DWORD g_cancelAt = 0;
std::vector<std::vector<DWORD>> g_walkReports;
// Returning false asks for the cancel. Only reports with a total of 6 are recorded, which sets the
// walk apart from other progress.
bool CancelAtRecord(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t,
                    std::wstring*) {
    if (total == 6) g_walkReports.push_back({current, total, static_cast<DWORD>(context)});
    return !(context == 0 && total == 6 && current == g_cancelAt);
}

TEST_F(FillRoads, HostCancelEndsTheRoadAsDone) {
    g_cancelAt = 2;
    g_walkReports.clear();
    compiler_.SetProgressCallback(&CancelAtRecord);
    ASSERT_TRUE(FromFolder(false, false, false));
    // Record 1 passes, record 2 is refused, and the closing report jumps to 6 of 6, so records 3
    // to 5 are never reported.
    const std::vector<std::vector<DWORD>> reports = {{0, 6, 7}, {1, 6, 0}, {2, 6, 0}, {6, 6, 0}};
    EXPECT_EQ(reports, g_walkReports);

    auto items = ReadMedia();
    // What was added before the cancel stays in the table; items 2 and 99 were not reached.
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(1u, items.count(1));
    EXPECT_TRUE(Sent(230).empty());
    EXPECT_FALSE(fs::exists(MediaFolder() / "TempDB"));
    EXPECT_TRUE(fs::exists(MediaTable().string() + ".cdx"));
}

} // namespace
} // namespace roadstest
