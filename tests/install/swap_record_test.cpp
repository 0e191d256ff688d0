// The disk-swap row and its table: the planning rules between statuses, actions and sizes, and
// how one record reads and writes both variants of the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "LxdSwapDO.h"
#include "LxdSwapTable.h"
#include "LxdTable.h"
#include "library_fixture.h"

namespace {

namespace fs = std::filesystem;

// An action no rule sets, to see which calls leave the action as it was.
constexpr auto kUntouched = static_cast<eBookChange>(99);

// A fresh row with the given stored status and the marker action 99. Taking an int lets callers
// loop over plain numbers; an action other than 99 afterwards was set by the call under test.
LxdSwapDO WithStatus(int status) {
    LxdSwapDO row;
    row.SetInstallStatus(static_cast<eBookInstallStatus>(status));
    row.SetInstallAction(kUntouched);
    return row;
}

// SetDesiredInstallStatus(`wish`) on a row of each stored status 0 to 8 sets `actions[status]`;
// -1 leaves the action as it was.
template <class Wish>
void ExpectActions(Wish wish, const int (&actions)[9]) {
    // Each status gets its own row because the call overwrites the action, so one row could not
    // serve for two checks.
    for (int status = 0; status <= 8; ++status) {
        LxdSwapDO row = WithStatus(status);
        // The type of `wish` selects the overload: an eBookChange is read as an action, an
        // eBookInstallStatus as a status. This is why the callers cast their plain numbers before
        // passing them in.
        row.SetDesiredInstallStatus(wish);
        const int expected = actions[status] < 0 ? kUntouched : actions[status];
        EXPECT_EQ(expected, row.GetInstallAction()) << "wish " << wish << ", status " << status;
    }
}

// Rows: the wish (an action); columns: the stored status 0 to 8.
TEST(SwapRecordRules, ActionFromAWish) {
    // Stored statuses 1 and 4 are the up-to-date full and compact installs, 7 is not installed.
    // Wishing for full (2) therefore keeps status 1 (action 1), upgrades 4 (action 6) and installs
    // anew for the rest of 2 to 7. Removal (4) on status 7 turns into keep, as nothing is
    // installed. Statuses 0 and 8 react to the keep wish alone.
    struct Case {
        int wish;
        int actions[9];
    } cases[] = {
        {0, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {1, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {2, {-1, 1, 2, 2, 6, 2, 2, 2, -1}},
        {3, {-1, 5, 3, 3, 1, 3, 3, 3, -1}},
        {4, {-1, 4, 4, 4, 4, 4, 4, 1, -1}},
        {5, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) ExpectActions(static_cast<eBookChange>(c.wish), c.actions);
}

// Rows: the wished status; columns: the stored status 0 to 8.
TEST(SwapRecordRules, ActionFromAWishedStatus) {
    // Stricter than the table for actions: apart from wished status 0, which sets keep everywhere,
    // just the stored statuses 1, 4 and 7 get an action. Wished full (1) on stored compact (4)
    // gives 6, while on stored 2 the action stays 99. The wished statuses 2, 3, 5, 6 and 7 all act
    // as a removal.
    struct Case {
        int wished;
        int actions[9];
    } cases[] = {
        {0, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {1, {-1, 1, -1, -1, 6, -1, -1, 2, -1}},
        {4, {-1, 5, -1, -1, 1, -1, -1, 3, -1}},
        {2, {-1, 4, -1, -1, 4, -1, -1, 1, -1}},
        {3, {-1, 4, -1, -1, 4, -1, -1, 1, -1}},
        {5, {-1, 4, -1, -1, 4, -1, -1, 1, -1}},
        {6, {-1, 4, -1, -1, 4, -1, -1, 1, -1}},
        {7, {-1, 4, -1, -1, 4, -1, -1, 1, -1}},
        {8, {-1, -1, -1, -1, -1, -1, -1, -1, -1}},
    };
    for (const Case& c : cases) ExpectActions(static_cast<eBookInstallStatus>(c.wished), c.actions);
}

// The status each action leads to, and for every stored status a wish followed through the rules
// ends in the wished stand.
TEST(SwapRecordRules, PlannedStatusFollowsTheAction) {
    // Keep (1) returns the stored 5. Both ways to full (2 and 6) lead to 1, both ways to compact
    // (3 and 5) to 4, and removal (4) to 7; actions 0 and 7 give status 0.
    const int expected[] = {0, 5, 1, 4, 7, 4, 1, 0}; // actions 0-7, stored status 5
    for (int action = 0; action <= 7; ++action) {
        LxdSwapDO row = WithStatus(5);
        row.SetInstallAction(static_cast<eBookChange>(action));
        EXPECT_EQ(expected[action], row.GetDesiredInstallStatus()) << "action " << action;
    }
    struct Wish {
        eBookChange wish;
        eBookInstallStatus stand;
    } wishes[] = {{LXD_CHANGE_INSTALL_FULL, LXD_INSTALL_FULL},
                  {LXD_CHANGE_INSTALL_COMPACT, LXD_INSTALL_COMPACT},
                  {LXD_CHANGE_REMOVE, LXD_INSTALL_NOT_INSTALLED}};
    // Starts at 1 and stops at 7 because statuses 0 and 8 ignore these three wishes. An example of
    // the round trip: stored 4 with the full wish gets action 6, and action 6 leads to status 1.
    for (int status = 1; status <= 7; ++status) {
        for (const Wish& w : wishes) {
            LxdSwapDO row = WithStatus(status);
            row.SetDesiredInstallStatus(w.wish);
            EXPECT_EQ(w.stand, row.GetDesiredInstallStatus()) << "status " << status << ", wish " << w.wish;
        }
    }
}

TEST(SwapRecordRules, SizesOfStatusesAndActions) {
    LxdSwapDO row;
    // Four different values, so a result taken from the wrong field shows up.
    row.SetSizes(/*compact*/ 300, /*full*/ 1000, /*viewdata*/ 500, /*data folders*/ 200);
    // Statuses 1 to 3 count as full, 4 to 6 as compact, and 0, 7 and 8 take no space.
    const DWORD sizes[] = {0, 1000, 1000, 1000, 300, 300, 300, 0, 0};
    for (int status = 0; status <= 8; ++status)
        EXPECT_EQ(sizes[status], row.GetSize(static_cast<eBookInstallStatus>(status))) << "status " << status;
    // Signed changes of disk space: 5 goes from full to compact, 300 - 1000 = -700, and 6 goes the
    // other way, +700. Installing counts the whole size, whatever is already there.
    const float changes[] = {0, 0, 1000, 300, -300, -700, 700, 0};
    for (int action = 0; action <= 7; ++action)
        EXPECT_EQ(changes[action], row.GetChangeSize(static_cast<eBookChange>(action))) << "action " << action;
    // Removal frees the compact size whatever the status.
    LxdSwapDO full = WithStatus(LXD_INSTALL_FULL);
    full.SetSizes(300, 1000, 0, 0);
    EXPECT_EQ(-300.0f, full.GetChangeSize(LXD_CHANGE_REMOVE));
    DWORD compact = 0, whole = 0;
    row.GetSizes(compact, whole);
    EXPECT_EQ(300u, compact);
    EXPECT_EQ(1000u, whole);
    EXPECT_EQ(300u, row.GetCompactSize());
    EXPECT_EQ(500u, row.GetSizeOfViewData());
}

// Media folders of more than 10 MiB stay on the disk unless the plan has no disk.
TEST(SwapRecordRules, FullSizeLeavesLargeMediaOnTheDisk) {
    // The limit itself still counts as small: 0xA00000 is exactly 10 MiB and stays in the full
    // size, one byte more is taken off. With `cdless` set the same media is counted in again.
    struct Case {
        DWORD dataFolders;
        bool cdless;
        DWORD size;
        bool mediaIncluded;
    } cases[] = {
        {0xA00000, false, 0x3000000, true},
        {0xA00001, false, 0x3000000 - 0xA00001, false},
        {0xA00001, true, 0x3000000, true},
        {0, false, 0x3000000, true},
    };
    for (const Case& c : cases) {
        LxdSwapDO row;
        row.SetSizes(0x100000, 0x3000000, 0, c.dataFolders);
        // The second call must give the same answer, which shows that the media size is not
        // subtracted from the stored full size.
        for (int call = 0; call < 2; ++call) {
            // Starts as the opposite of the expected value, so a call that leaves the flag
            // unwritten fails.
            bool included = !c.mediaIncluded;
            EXPECT_EQ(c.size, row.GetFullSize(c.cdless, included)) << c.dataFolders << " call " << call;
            EXPECT_EQ(c.mediaIncluded, included) << c.dataFolders;
        }
    }
    // Sizes that do not add up never give a size below 0.
    LxdSwapDO odd;
    // 11 MiB of media against a full size of 10 MiB: the plain unsigned subtraction would wrap to
    // nearly 4 GiB.
    odd.SetSizes(0, 0xA00000, 0, 0xB00000);
    bool included = true;
    EXPECT_EQ(0u, odd.GetFullSize(false, included));
}

TEST(SwapRecordRules, CopiesCarryEveryField) {
    LxdSwapDO row;
    row.SetName(L"Atlas");
    row.SetISBN(L"0-1");
    row.SetDiskName(L"Disk 2");
    row.SetDiskNumber(2);
    row.SetRowNumber(7);
    row.SetVersion(9);
    row.SetInstallStatus(LXD_INSTALL_COMPACT);
    row.SetInstallAction(LXD_CHANGE_COMPACT_TO_FULL);
    // The media size is above the 10 MiB limit and above the full size of 2, so the copy's full
    // size is 0. Had the copy lost it, the result would be 2.
    row.SetSizes(1, 2, 3, 0xB00000);
    std::unique_ptr<LxdSwapDO> copy(row.clone());
    EXPECT_EQ(LXD_DO_SWAP, copy->GetDOType());
    EXPECT_EQ(10, copy->GetDSType());
    EXPECT_EQ(L"Atlas", copy->GetName(0));
    EXPECT_EQ(L"0-1", copy->GetISBN());
    EXPECT_EQ(L"Disk 2", copy->GetDiskName());
    EXPECT_EQ(2, copy->GetDiskNumber());
    EXPECT_EQ(7u, copy->GetRowNumber());
    EXPECT_EQ(9, copy->GetVersion());
    EXPECT_EQ(LXD_INSTALL_COMPACT, copy->GetInstallStatus());
    EXPECT_EQ(LXD_CHANGE_COMPACT_TO_FULL, copy->GetInstallAction());
    EXPECT_EQ(3u, copy->GetSizeOfViewData());
    bool included = true;
    EXPECT_EQ(0u, copy->GetFullSize(false, included)); // the data-folders size came along
}

// Builds either variant of the table in its own folder, appends rows and reads the table back as
// dump text.
class SwapTableTest : public libtest::LibraryTest {
protected:
    fs::path Make(const char* name, bool hardDisk) {
        const fs::path path = Root() / name / "swap";
        fs::create_directories(path.parent_path());
        LxdSwapTable table;
        table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        EXPECT_TRUE(hardDisk ? table.CreateTable() : table.CreateTableForCD());
        return path;
    }

    // One row with a value in every field that either variant stores. The full size has its top
    // bit set, so it survives only if treated as unsigned, and the media size is one byte over the
    // limit that GetFullSize applies.
    static LxdSwapDO Sample() {
        LxdSwapDO row;
        row.SetName(L"The Road Atlas");
        row.SetISBN(L"0-7-X");
        row.SetDiskName(L"Atlas 2");
        row.SetDiskNumber(2);
        row.SetRowNumber(5);
        row.SetVersion(0x1234);
        row.SetInstallStatus(LXD_INSTALL_COMPACT_DISK_NEWER);
        row.SetInstallAction(LXD_CHANGE_INSTALL_FULL);
        row.SetSizes(0x01020304, 0xF0E0D0C0, 77, 0xA00001);
        return row;
    }

    // The order matters: the append is started, the new record blanked, the row's fields written,
    // and only then is the record added. Blanking after SaveData would wipe the fields.
    static void Append(LxdTable& table, LxdSwapDO& row) {
        ASSERT_EQ(0, table.StartAppend());
        table.Blank();
        ASSERT_TRUE(row.SaveData(&table));
        ASSERT_EQ(0, table.Append());
    }

    // Reads the dump in binary mode, so line ends are compared exactly as written. Both callers
    // release their own open table first.
    static std::string Dump(const fs::path& path) {
        LxdSwapTable table;
        table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        const fs::path out = path.parent_path() / "dump.txt";
        EXPECT_TRUE(table.DumpTable(out.wstring(), false));
        std::ifstream in(out, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(SwapTableTest, TheHardDiskVariantKeepsStatusActionAndRowNumber) {
    const fs::path path = Make("hd", true);
    auto table = libtest::OpenTable(path);
    ASSERT_TRUE(table);
    LxdSwapDO written = Sample();
    Append(*table, written);
    ASSERT_EQ(0, table->GotoFirstRec(nullptr));
    LxdSwapDO read;
    ASSERT_TRUE(read.LoadData(table.get()));
    EXPECT_EQ(L"The Road Atlas", read.GetName(0));
    EXPECT_EQ(L"0-7-X", read.GetISBN());
    EXPECT_EQ(L"Atlas 2", read.GetDiskName());
    EXPECT_EQ(2, read.GetDiskNumber());
    EXPECT_EQ(5u, read.GetRowNumber());
    // The sample's version 0x1234 has no place in this variant, so a new object keeps 0.
    EXPECT_EQ(0, read.GetVersion());
    EXPECT_EQ(LXD_INSTALL_COMPACT_DISK_NEWER, read.GetInstallStatus());
    EXPECT_EQ(LXD_CHANGE_INSTALL_FULL, read.GetInstallAction());
    DWORD compact = 0, full = 0;
    read.GetSizes(compact, full);
    EXPECT_EQ(0x01020304u, compact);
    EXPECT_EQ(0xF0E0D0C0u, full);
    EXPECT_EQ(77u, read.GetSizeOfViewData());
    bool included = true;
    // The media size has no getter used here; it shows through the full size, which drops by
    // 0xA00001 because that is over the limit.
    EXPECT_EQ(0xF0E0D0C0u - 0xA00001u, read.GetFullSize(false, included));
    // Both start with values other than the expected ones, so a field that is not read cannot
    // pass.
    unsigned char copyMedia = 0xFF, doType = 0;
    table->GetField("COPYMEDIA", copyMedia);
    table->GetField("DOTYPE", doType);
    EXPECT_EQ(0, copyMedia);
    EXPECT_EQ(LXD_DO_SWAP, doType);
    std::wstring sortName;
    table->GetField("NAMESORT", sortName);
    EXPECT_EQ(L"the road atlas", sortName);
    table.reset();
    EXPECT_EQ("ISBN\tFULL\tCOMPACT\tCOPYMEDIA\tVIEWDATA\tDATASUBDIRS\tSTATUS\tACTION\tNAME\tDISK\tDISK#\tROW#\t\n\n"
              "0-7-X\t4041265344\t16909060\t0\t77\t10485761\t6\t2\tThe Road Atlas\tAtlas 2\t2\t5\n",
              Dump(path));
}

TEST_F(SwapTableTest, TheDiskVariantKeepsTheVersionInstead) {
    const fs::path path = Make("cd", false);
    auto table = libtest::OpenTable(path);
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->IsFieldInTable("INSTACTION"));
    EXPECT_FALSE(table->IsFieldInTable("INSTSTATUS"));
    LxdSwapDO written = Sample();
    Append(*table, written);
    ASSERT_EQ(0, table->GotoFirstRec(nullptr));
    LxdSwapDO read;
    ASSERT_TRUE(read.LoadData(table.get()));
    EXPECT_EQ(0x1234, read.GetVersion());
    // The sample had status 6, action 2 and row number 5; none of them comes back from this
    // variant.
    EXPECT_EQ(LXD_INSTALL_NONE, read.GetInstallStatus());
    EXPECT_EQ(LXD_CHANGE_NONE, read.GetInstallAction());
    EXPECT_EQ(0u, read.GetRowNumber());
    EXPECT_EQ(L"0-7-X", read.GetISBN());
    EXPECT_EQ(77u, read.GetSizeOfViewData());
    // A row loaded from a hard-disk table keeps a version already in the object: the variant
    // decides what is read, nothing is reset.
    const fs::path hd = Make("hd", true);
    auto hdTable = libtest::OpenTable(hd);
    LxdSwapDO other = Sample();
    Append(*hdTable, other);
    ASSERT_EQ(0, hdTable->GotoFirstRec(nullptr));
    ASSERT_TRUE(read.LoadData(hdTable.get()));
    EXPECT_EQ(0x1234, read.GetVersion());
    EXPECT_EQ(LXD_INSTALL_COMPACT_DISK_NEWER, read.GetInstallStatus());
    table.reset();
    const std::string dump = Dump(path);
    // VERSION stands where the hard-disk dump has STATUS and ACTION; 4660 in the row is 0x1234.
    const std::string titles = "ISBN\tFULL\tCOMPACT\tCOPYMEDIA\tVIEWDATA\tDATASUBDIRS\tVERSION\tNAME\tDISK\tDISK#\tROW#\t\n\n";
    // A disk's row never writes ROWNUM: whatever the blank record holds is dumped.
    EXPECT_TRUE(dump.starts_with(titles + "0-7-X\t4041265344\t16909060\t0\t77\t10485761\t4660\tThe Road Atlas\tAtlas 2\t2\t"))
        << dump;
}

// The ISBN and ROWNUMBER keys are unique and ROWNUM is found by its binary value; titles sort
// without regard to case.
TEST_F(SwapTableTest, TagsFindRowsByIsbnRowNumberAndTitle) {
    const fs::path path = Make("hd", true);
    auto table = libtest::OpenTable(path);
    ASSERT_TRUE(table);
    // 0x41 and 0x61 are one letter in two cases when read as ASCII, and 0x4100 is the byte 0x41
    // one place higher. Keys compared as text could confuse them; compared as numbers they stay
    // apart.
    const std::pair<const wchar_t*, DWORD> rows[] = {{L"beta", 0x41}, {L"Alpha", 0x61}, {L"gamma", 0x4100}};
    for (auto [title, number] : rows) {
        LxdSwapDO row;
        row.SetName(title);
        // The title doubles as ISBN, which keeps that key unique and lets the lookups below name
        // the row they found.
        row.SetISBN(title);
        row.SetRowNumber(number);
        Append(*table, row);
    }
    std::wstring name;
    ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(0x61), "ROWNUMBER", true));
    table->GetField("ISBN", name);
    EXPECT_EQ(L"Alpha", name);
    ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(0x4100), "ROWNUMBER", true));
    table->GetField("ISBN", name);
    EXPECT_EQ(L"gamma", name);
    // In title order the first row is "Alpha", although "beta" was appended first.
    ASSERT_EQ(0, table->GotoFirstRec("NAME"));
    table->GetField("ISBN", name);
    EXPECT_EQ(L"Alpha", name);
    // The tag is passed again so that the step follows the titles: in record order the row after
    // "Alpha" would be "gamma".
    table->SkipRecs("NAME", 1);
    table->GetField("ISBN", name);
    EXPECT_EQ(L"beta", name);
}

} // namespace
