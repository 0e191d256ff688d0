// The check road over a book's outline and the media table, the size limits it reads, and the
// folder road in check mode: reports only, the table's files untouched.
#include "LxdLibrary.h"
#include "LxdMediaDBTable.h"
#include "lxu/ini.h"
#include "roads_fixture.h"

namespace roadstest {
namespace {

using mdbtest::ReadBytes;
using mdbtest::WriteMediaFile;

class CheckRoad : public RoadsFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetIniValue(env_.MediaCodesIni().wstring(), "GIF", "Min", "10"));
        ASSERT_TRUE(SetIniValue(env_.MediaCodesIni().wstring(), "GIF", "Max", "500"));
    }
};

// The size check, opened up for the test.
class SizeCheck : public LxdMediaDBTable {
public:
    using LxdMediaDBTable::CheckMediaFileSize;
};

TEST_F(CheckRoad, SizeLimitsOfAFormatSection) {
    SizeCheck table;
    struct Case {
        DWORD size;
        const wchar_t* section;
        bool accepted;
    } cases[] = {
        {10, L"GIF  ", true},  {500, L"GIF  ", true}, {9, L"GIF  ", false},         {501, L"GIF  ", false},
        {10, L"GIF", true},    {1, L"JPG  ", true},   {0xFFFFFFFF, L"JPG  ", true}, {0, L"JPG  ", false},
        {5, L"NOSUCH", false}, {0, L"NOSUCH", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.accepted, table.CheckMediaFileSize(c.size, c.section))
            << c.size << " in [" << c.section << "]";
}

// One good item in each slot, and one problem of each kind: missing from the table, stored
// empty, its data file missing, a data file reference leading out of the table's folder, a size
// out of the format's limits.
TEST_F(CheckRoad, ReportsEachProblemItemAndWritesNothing) {
    const wchar_t* names[] = {L"One", L"Two", L"Three", L"Four", L"Five", L"Six", L"Seven"};
    std::vector<sample::TreeRecord> tree;
    std::vector<sample::ViewRecord> viewdata;
    for (DWORD id = 1; id <= 7; ++id) {
        tree.push_back({id, 0, names[id - 1], 6, 2, 0, 0, id == 7 ? 0 : id});
        viewdata.push_back({id, "", 1, id == 7 ? BYTE(3) : BYTE(1), "", id == 7 ? ItemNumber(7) : "", 1,
                            id == 7 ? BYTE(1) : BYTE(0)});
    }
    WriteOutline(tree, viewdata);
    WriteMediaFile(Out() / "data0001" / "00000007.gif", 200, 3);
    WriteMediaFile(env_.Root() / "outside.bin", 200, 4);
    AppendMedia({
        {1, {LXD_LOC_TABLE, LXD_MF_GIF, std::string(100, '\0')}},
        {3, {LXD_LOC_TABLE, LXD_MF_GIF, ""}},
        {4, {LXD_LOC_FILE, LXD_MF_GIF, "data0001/00000004.gif"}},
        {5, {LXD_LOC_TABLE, LXD_MF_GIF, std::string(600, 'x')}},
        {6, {LXD_LOC_FILE, LXD_MF_GIF, "../outside.bin"}},
        {7, {LXD_LOC_FILE, LXD_MF_GIF, "data0001/00000007.gif"}},
    });
    const std::string before = TableFiles();

    EXPECT_TRUE(compiler_.CheckMediaFilesForBook());

    EXPECT_TRUE(before == TableFiles());
    ASSERT_EQ(5u, messages_.size());
    auto has = [&](int code, const std::wstring& first, const std::wstring& second,
                   const std::wstring& third) {
        for (const Message& m : messages_)
            if (m.code == code && m.first == first && m.second == second && m.third == third) return true;
        return false;
    };
    EXPECT_TRUE(has(156, L"2", L"Two", L""));
    EXPECT_TRUE(has(138, L"3", L"Three", L""));
    EXPECT_TRUE(has(157, L"4", L"Four", L"data0001/00000004.gif"));
    EXPECT_TRUE(has(139, L"5", L"600", L"GIF   (Five)"));
    EXPECT_TRUE(has(157, L"6", L"Six", L"../outside.bin"));
}

// The folder road in check mode over a table that lacks the outline's items: it reports the
// files it cannot find and adds nothing.
TEST_F(CheckRoad, FolderRoadInCheckModeOnlyReports) {
    WriteStandardOutline();
    WriteStandardMedia();
    fs::remove(MediaFolder() / "b.mov");
    AppendMedia({{50, {LXD_LOC_TABLE, LXD_MF_GIF, "fifty"}}});
    const std::string before = TableFiles();

    EXPECT_TRUE(compiler_.Build(LXD_FT_MEDIA, true, true, true, false, false));

    EXPECT_TRUE(before == TableFiles());
    EXPECT_EQ(1u, ReadMedia().size());
    auto missing = Sent(1);
    ASSERT_EQ(2u, missing.size()); // b.mov, and item 99 that the list lacks
    EXPECT_EQ(L"2", missing[0].second);
    EXPECT_EQ(L"99", missing[1].second);
    EXPECT_FALSE(fs::exists(Out() / "data0001"));
    EXPECT_FALSE(fs::exists(MediaFolder() / "TempDB"));
}

} // namespace
} // namespace roadstest
