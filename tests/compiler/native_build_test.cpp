// The sample native book compiled into its tree and viewdata tables: the outline, the contents
// in each of their places, the data folder, the dumps, and the same book with "Tree.txt" in a
// folder of its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "native_fixture.h"

namespace nativetest {
namespace {

using NativeBuildTest = NativeBook;

constexpr std::uint32_t kOutside = 0xFFFFFFFF;

// What every build of the sample book must hold, whatever folder "Tree.txt" was read from.
void ExpectSampleRecords(const fs::path& in, const std::vector<Record>& records) {
    struct Row {
        std::uint32_t id, parent, childNum, numChild;
        int location, location2;
    };
    const Row rows[] = {
        {1, 0, 1, 2, 3, 0},
        {2, 1, 1, 3, 3, 0},
        {3, 2, 1, 0, 3, 0},
        {4, 2, 2, 0, 2, 0},
        {7, 2, 3, 0, 3, 3},
        {5, 1, 2, 0, 3, 0},
        {6, kOutside, kOutside, kOutside, 3, 0},
        {999999997, kOutside, kOutside, kOutside, 3, 0},
        {999999998, kOutside, kOutside, kOutside, 3, 0},
    };
    ASSERT_EQ(std::size(rows), records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        SCOPED_TRACE("record " + std::to_string(r.id));
        EXPECT_EQ(rows[i].id, r.id);
        EXPECT_EQ(rows[i].parent, r.parent);
        EXPECT_EQ(rows[i].childNum, r.childNum);
        EXPECT_EQ(rows[i].numChild, r.numChild);
        EXPECT_EQ(rows[i].location, r.location);
        EXPECT_EQ(rows[i].location2, r.location2);
    }
    // Article files are taken as they are; master HTML articles get their header cleaned.
    EXPECT_EQ(ReadBytes(in / "cover.htm"), records[0].viewdata);
    EXPECT_EQ(ReadBytes(in / "ch1.htm"), records[1].viewdata);
    EXPECT_EQ("<P>Section</p>\r\n", records[2].viewdata);
    EXPECT_EQ("data0001/00000004.gif", records[3].viewdata);
    EXPECT_EQ(L"<!title=picture caption><!>\r\n<P>A picture and its company.</p>\r\n", records[3].caption);
    EXPECT_EQ(L"Picture & Co", records[3].name);
    EXPECT_EQ(ReadBytes(in / "bell.wav"), records[4].viewdata);
    EXPECT_EQ(7, records[4].format);
    EXPECT_EQ(ReadBytes(in / "bell.gif"), records[4].viewdata2);
    EXPECT_EQ(1, records[4].format2);
    EXPECT_EQ(L"A bell ringing once", records[4].caption);
    EXPECT_EQ(ReadBytes(in / "bell.hot"), records[4].hotSpot);
    // The line after the bell has no second content, caption or hot spot of its own.
    EXPECT_EQ("<P>Chapter two</p>\r\n", records[5].viewdata);
    EXPECT_EQ(L"Chapter 2 | part", records[5].name);
    EXPECT_EQ("", records[5].viewdata2);
    EXPECT_EQ(L"", records[5].caption);
    EXPECT_EQ("", records[5].hotSpot);
    EXPECT_EQ(ReadBytes(in / "pic6.gif"), records[6].viewdata);
    EXPECT_EQ(L"", records[6].name);
}

TEST_F(NativeBuildTest, TheSampleBookCompilesIntoItsTables) {
    ASSERT_TRUE(Build());
    EXPECT_TRUE(built);
    EXPECT_EQ(std::vector<Msg>{}, host_.NonDebug());
    for (int code : host_.DebugCodes()) EXPECT_TRUE(code == 14 || code == 15 || code == 21) << code;
    ExpectSampleRecords(In(), Records());
    // The large picture was copied whole; the book has no other media file.
    EXPECT_EQ(ReadBytes(In() / "pic4.gif"), ReadBytes(Out() / "data0001" / "00000004.gif"));
    std::vector<std::string> dataFiles;
    for (const auto& entry : fs::directory_iterator(Out() / "data0001"))
        dataFiles.push_back(entry.path().filename().string());
    EXPECT_EQ(std::vector<std::string>{"00000004.gif"}, dataFiles);
    EXPECT_FALSE(fs::exists(Out() / "data0002"));
}

TEST_F(NativeBuildTest, TheDumpsEqualTheGoldenOnes) {
    ASSERT_TRUE(Build());
    ASSERT_TRUE(built);
    const auto [tree, viewdata] = Dumps();
    const fs::path golden = fs::path(LXD_SOURCE_DIR) / "tests" / "compiler" / "golden";
    // LXD_WRITE_GOLDEN=1 writes the dumps as the new golden files.
    if (std::getenv("LXD_WRITE_GOLDEN")) {
        WriteFile(golden / "native_tree.dump", tree);
        WriteFile(golden / "native_viewdata.dump", viewdata);
    }
    EXPECT_EQ(ReadBytes(golden / "native_tree.dump"), tree);
    EXPECT_EQ(ReadBytes(golden / "native_viewdata.dump"), viewdata);
}

// "Tree.txt" is read from the content source's folder; the files it names and "FileList.txt"
// from the build's input folder.
TEST_F(NativeBuildTest, TreeTxtInAFolderOfItsOwnGivesTheSameRecords) {
    const fs::path treeFolder = dir_.path() / "tree-only";
    fs::create_directories(treeFolder);
    fs::rename(In() / "Tree.txt", treeFolder / "Tree.txt");
    ASSERT_TRUE(Build(treeFolder));
    EXPECT_TRUE(built);
    EXPECT_EQ(std::vector<Msg>{}, host_.NonDebug());
    ExpectSampleRecords(In(), Records());
}

// A slot whose location is "na" or unknown still lets the rest of the line be read; a caption
// file that cannot be read leaves the caption empty; nothing of one line reaches the next.
TEST_F(NativeBuildTest, EveryLineStartsFromAnEmptyRecord) {
    WriteTree({"0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root",
               "1|2|me|sound|book|wav|bell.wav|book|gif|bell.gif|Caption|bell.hot|0|0|english|1|Bell",
               "1|3|me|photo|na|na||na|na||||4|5|english|2|No content",
               "1|4|me|photo|disk|gif|pic6.gif|na|na||Kept||0|0|english|1|Unknown place",
               "1|5|me|photo|book|gif|pic6.gif|na|na||..\\captions\\none.htm||0|0|english|1|No caption"});
    ASSERT_TRUE(Build());
    EXPECT_TRUE(built);
    const std::wstring missingCaption = In().wstring() + L"/../captions/none.htm";
    EXPECT_EQ((std::vector<Msg>{M(26, L" 4", L" 4"), M(133, L" 5", L" 5", missingCaption)}), host_.NonDebug());
    const auto records = Records();
    ASSERT_EQ(5u, records.size());
    EXPECT_EQ(3, records[1].location2);
    for (std::size_t i : {2, 3, 4}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, records[i].location2);
        EXPECT_EQ("", records[i].viewdata2);
        EXPECT_EQ("", records[i].hotSpot);
    }
    EXPECT_EQ(0, records[2].location);
    EXPECT_EQ(L"No content", records[2].name);
    EXPECT_EQ(L"", records[2].caption);
    EXPECT_EQ(0, records[3].location);
    EXPECT_EQ(L"Unknown place", records[3].name);
    EXPECT_EQ(L"Kept", records[3].caption);
    EXPECT_EQ(3, records[4].location);
    EXPECT_EQ(L"", records[4].caption);
}

// Where each slot's content goes, by its location and, for files of the book, by their size.
TEST_F(NativeBuildTest, EachLocationPlacesItsContent) {
    WriteFile(In() / "edge.gif", std::string(200000, 'e'));
    WriteTree({"0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root",
               "1|2|me|photo|book|gif|edge.gif|book|gif|pic4.gif|||0|0|english|1|Sizes",
               "1|3|me|photo|mediadb|jpg|42|internet|gif|ignored|||0|0|english|1|Elsewhere",
               "1|4|me|photo|book|gif|" + In().string() + "/pic6.gif|na|na||||0|0|english|1|Absolute"});
    ASSERT_TRUE(Build());
    EXPECT_TRUE(built);
    EXPECT_EQ(std::vector<Msg>{}, host_.NonDebug());
    const auto records = Records();
    ASSERT_EQ(4u, records.size());
    EXPECT_EQ(3, records[1].location);
    EXPECT_EQ(std::string(200000, 'e'), records[1].viewdata);
    EXPECT_EQ(2, records[1].location2);
    EXPECT_EQ("data0001/00000002.gif", records[1].viewdata2);
    EXPECT_EQ(1, records[2].location);
    EXPECT_EQ(42u, records[2].mediaDbId);
    EXPECT_EQ(4, records[2].location2);
    EXPECT_EQ("4294967295", records[2].viewdata2);
    EXPECT_EQ(3, records[3].location);
    EXPECT_EQ(ReadBytes(In() / "pic6.gif"), records[3].viewdata);
}

} // namespace
} // namespace nativetest
