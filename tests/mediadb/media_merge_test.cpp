// Merging one media database folder into another: the numbered data folders copied by name
// without replacing the target's files, the table copied whole into a target without one, and
// otherwise the source records whose ids the target lacks added to it, with progress reports.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <tuple>
#include <vector>

#include "library_fixture.h"
#include "LxdMergeMediaDB.h"
#include "lxu/dir_sizes.h"
#include "lxu/process.h"
#include "media_records.h"
#include "mediadb_env.h"

namespace {

namespace fs = std::filesystem;
using mdbtest::MediaRecord;
using Report = std::tuple<DWORD, DWORD, int>;

// Points at the running test's reports_ from SetUp to TearDown. The callback is a plain function
// without access to the fixture, so it reaches the list through this pointer and drops a report
// when the pointer is null.
std::vector<Report>* g_reports = nullptr;

// Keeps the context as an int so that expectations can be written as plain tuples such as {1, 3,
// 33}. The last two arguments are ignored.
bool Record(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    if (g_reports) g_reports->emplace_back(current, total, static_cast<int>(context));
    return true;
}

class MediaMergeTest : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        g_reports = &reports_;
    }
    void TearDown() override {
        g_reports = nullptr;
        // Source and target share one root, so one call closes the tables of both before the base
        // fixture is torn down.
        CloseAllTablesFromPath(Root().wstring());
        LibraryTest::TearDown();
    }
    fs::path Source() const { return Root() / "source"; }
    fs::path Target() const { return Root() / "target"; }
    // Each call makes a new merge over the same two folders, so two calls in one test are separate
    // runs. Their reports still pile up in the one reports_ list.
    LxdMergeMediaDB Merge() {
        LxdMergeMediaDB merge(Source().wstring(), Target().wstring());
        merge.SetCallback(Record, nullptr);
        return merge;
    }
    // The reports of one progress context.
    std::vector<Report> ReportsOf(int context) const {
        std::vector<Report> found;
        for (const Report& r : reports_)
            if (std::get<2>(r) == context) found.push_back(r);
        return found;
    }
    std::vector<Report> reports_;
};

MediaRecord Item(DWORD id, const std::string& data) {
    return {id, 2, 3, data, true, id * 10, id * 100};
}

TEST_F(MediaMergeTest, ATargetWithoutATableGetsTheWholeTable) {
    const std::vector<MediaRecord> records = {Item(1, "one"), {7, 22, 2, "data0001/00000007.ra"}};
    mdbtest::WriteMediaTable(Source() / "media", records);
    // A table that was let go can stay parked and open, so it is closed before its size is taken
    // from the files.
    CloseAllTablesFromPath(Source().wstring());
    const DWORD size = GetSizeOfTable((Source() / "media").wstring());
    ASSERT_GT(size, 0u);

    EXPECT_TRUE(Merge().MergeMediaDBTable()) << "the target folder is made";
    ASSERT_FALSE(reports_.empty());
    // Context 32 belongs to the whole-table copy: it starts at 0 and its total is the table's
    // size, not a number of records.
    EXPECT_EQ(Report(0, size, 32), reports_.front());
    auto read = mdbtest::ReadMediaTable(Target() / "media");
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ(records[0], read[0]);
    // The second record was written without its pair of ids and reads back with ids set to true,
    // so comparing the whole record would fail; id and viewdata are checked alone.
    EXPECT_EQ(7u, read[1].id);
    EXPECT_EQ("data0001/00000007.ra", read[1].viewdata);
}

TEST_F(MediaMergeTest, ASourceWithoutATableChangesNothingAndAMissingSourceFails) {
    fs::create_directories(Source());
    mdbtest::WriteMediaTable(Target() / "media", {Item(9, "nine")});
    CloseAllTablesFromPath(Target().wstring());
    const std::string before = mdbtest::ReadBytes(Target() / "media.dbf");

    EXPECT_TRUE(Merge().MergeMediaDBTable());
    EXPECT_TRUE(reports_.empty());
    EXPECT_EQ(before, mdbtest::ReadBytes(Target() / "media.dbf"));

    // An existing source folder without a table counts as success above; with the folder itself
    // gone, both halves of the merge must fail.
    fs::remove_all(Source());
    EXPECT_FALSE(Merge().MergeMediaDBTable());
    EXPECT_FALSE(Merge().CopyMediaFiles());
}

TEST_F(MediaMergeTest, OnlyTheRecordsTheTargetLacksAreAdded) {
    mdbtest::WriteMediaTable(Source() / "media", {Item(1, "S1"), Item(2, "S2"), Item(3, "S3")});
    // Ids 2 and 3 are in both tables with different contents, so an overwrite would show. Only 1
    // is new to the target.
    const std::vector<MediaRecord> own = {
        Item(2, "T2"), {3, 7, 2, "data0001/00000003.wav"}, Item(4, "T4"), Item(5, "T5")};
    mdbtest::WriteMediaTable(Target() / "media", own);
    CloseAllTablesFromPath(Root().wstring());

    ASSERT_TRUE(Merge().MergeMediaDBTable());
    // The reports count the source records gone through, not those added: three reports for a
    // single added record.
    EXPECT_EQ((std::vector<Report>{{1, 3, 33}, {2, 3, 33}, {3, 3, 33}}), reports_);
    auto read = mdbtest::ReadMediaTable(Target() / "media");
    std::vector<MediaRecord> expected;
    for (const MediaRecord& r : own)
        expected.push_back(mdbtest::AsRead(r));
    // The added record comes after all of the target's own, although its id is the lowest.
    expected.push_back(Item(1, "S1"));
    EXPECT_EQ(expected, read) << "the target's own 2 and 3 are kept as they were";
}

// A target that refuses every write: the merge that added nothing says so.
TEST_F(MediaMergeTest, ATargetThatCannotBeWrittenFailsTheMerge) {
    mdbtest::WriteMediaTable(Source() / "media", {Item(1, "S1"), Item(3, "S3")});
    mdbtest::WriteMediaTable(Target() / "media", {Item(2, "T2")});
    CloseAllTablesFromPath(Root().wstring());
    {
        // The inner scope ends the write refusal before the table is closed and read back.
        libtest::ReadOnlyTables readOnly;
        EXPECT_FALSE(Merge().MergeMediaDBTable());
    }
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_EQ(std::vector<DWORD>{2}, mdbtest::MediaIds(Target() / "media"));
}

// A target that fills up part way (files may not grow past a limit, in a child process): the
// merge stops at the first record it cannot add and says so; the records added before stay.
TEST_F(MediaMergeTest, ATargetThatFillsUpStopsTheMergeAndKeepsWhatWasAdded) {
    constexpr DWORD kItems = 600;
    std::vector<MediaRecord> items;
    for (DWORD id = 1; id <= kItems; ++id)
        items.push_back({id, 2, 3, ""});
    mdbtest::WriteMediaTable(Source() / "media", items);
    // The target's own id, 601, is not among the source's 1 to 600, so every source record is one
    // to add.
    mdbtest::WriteMediaTable(Target() / "media", {{kItems + 1, 2, 3, ""}});
    CloseAllTablesFromPath(Root().wstring());
    // The limit set below applies to each file by itself. Measuring from the largest one leaves
    // the existing files within it and gives that file 4096 more bytes, which 600 records must
    // outgrow.
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::directory_iterator(Target()))
        largest = std::max(largest, entry.file_size());

    // A lowered hard limit cannot be raised again by an ordinary process, so only a child takes it
    // on and the other tests keep writing freely.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process at the first write past the limit. Ignored, the
        // write fails with an error that the merge can notice.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{largest + 4096, largest + 4096};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(9);
        const bool merged = Merge().MergeMediaDBTable();
        // A merge that skipped the failed record and went on would end with a report of 600, so a
        // last report below that shows it stopped.
        const bool stopped = !reports_.empty() && std::get<0>(reports_.back()) < kItems;
        // _exit runs no destructors and no TearDown, so the tables are closed by hand first. It
        // also keeps the child from going on into the remaining tests.
        CloseAllTablesFromPath(Root().wstring());
        _exit(merged ? 2 : stopped ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "1: went on after a failed add, 2: reported success";

    const std::vector<DWORD> ids = mdbtest::MediaIds(Target() / "media");
    ASSERT_GT(ids.size(), 2u) << "some records were added before the target was full";
    ASSERT_LT(ids.size(), kItems + 1);
    EXPECT_EQ(kItems + 1, ids[0]);
    // The source ids start at 1 and the target's own record sits at index 0, so each added
    // record's id equals its index.
    for (std::size_t i = 1; i < ids.size(); ++i)
        EXPECT_EQ(i, ids[i]) << "the source's records in their order";
}

TEST_F(MediaMergeTest, DataFoldersAreCopiedInNumberOrderUpToTheFirstGapKeepingTheTargetsFiles) {
    // data0001 .. data000A (hexadecimal numbers), then a gap at data000B before data000C.
    const char* names[] = {"data0001", "data0002", "data0003", "data0004", "data0005", "data0006",
                           "data0007", "data0008", "data0009", "data000A", "data000C"};
    // Size and third argument differ for each folder, so a file copied from the wrong folder would
    // not compare equal.
    for (unsigned i = 0; i < std::size(names); ++i)
        mdbtest::WriteMediaFile(Source() / names[i] / "0000000A.jpg", 1000 + i, i + 1);
    mdbtest::WriteMediaFile(Source() / "data0001" / "sub" / "00000001.wav", 300, 50);
    libtest::WriteFile(Target() / "data0001" / "0000000A.jpg", "the target's own");

    ASSERT_TRUE(Merge().CopyMediaFiles());
    EXPECT_EQ("the target's own", mdbtest::ReadBytes(Target() / "data0001" / "0000000A.jpg"));
    EXPECT_EQ(mdbtest::ReadBytes(Source() / "data0001" / "sub" / "00000001.wav"),
              mdbtest::ReadBytes(Target() / "data0001" / "sub" / "00000001.wav"));
    // Starts at 1 because data0001 kept the target's own file; index 9 is data000A, the last
    // folder before the gap.
    for (unsigned i = 1; i < 10; ++i)
        EXPECT_EQ(mdbtest::ReadBytes(Source() / names[i] / "0000000A.jpg"),
                  mdbtest::ReadBytes(Target() / names[i] / "0000000A.jpg"))
            << names[i];
    EXPECT_FALSE(fs::exists(Target() / "data000B"));
    EXPECT_FALSE(fs::exists(Target() / "data000C"));

    const auto starts = ReportsOf(31);
    ASSERT_EQ(10u, starts.size());
    // 1300 is the picture's 1000 bytes plus 300 from the subfolder. The picture counts although
    // the target's file of that name is kept.
    EXPECT_EQ(Report(0, 1000 + 300, 31), starts[0]) << "each folder announced with its size";
    EXPECT_EQ(Report(0, 1009, 31), starts[9]);
}

TEST_F(MediaMergeTest, ASourceWithoutDataFoldersCopiesNothingAndAnUnmakeableTargetFails) {
    fs::create_directories(Source());
    EXPECT_TRUE(Merge().CopyMediaFiles());
    EXPECT_TRUE(fs::is_directory(Target()));
    EXPECT_TRUE(fs::is_empty(Target()));

    mdbtest::WriteMediaFile(Source() / "data0001" / "00000001.jpg", 10);
    fs::remove_all(Target());
    // A plain file at the target's path keeps the folder from being made, so both halves of the
    // merge must fail.
    libtest::WriteFile(Target(), "a file where the folder would be");
    EXPECT_FALSE(Merge().CopyMediaFiles());
    EXPECT_FALSE(Merge().MergeMediaDBTable());
}

} // namespace
