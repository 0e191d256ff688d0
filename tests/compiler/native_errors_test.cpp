// Every problem of a "Tree.txt" line is reported with its running record number and ID, and the
// record is still appended; master HTML files that do not hold the line's article, and a missing
// "Tree.txt", stop the build.
#include <gtest/gtest.h>

#include "lxu/process.h"
#include "native_fixture.h"

namespace nativetest {
namespace {

using NativeErrorsTest = NativeBook;

const std::string kRoot = "0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root";

struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::vector<Msg> expected; // the paths of 133 are relative to the input folder here
};

const Case kCases[] = {
    {"first line not ID 1", {"0|2|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root"}, {M(8, L" 1", L" 2")}},
    {"first line not at level 0", {"1|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root"}, {M(8, L" 1", L" 1")}},
    {"a later level 0", {kRoot, "0|2|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(9, L" 2", L" 2")}},
    {"ID not a number", {kRoot, "1|x|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(10, L" 2", L" 0", L"x")}},
    {"ID repeated", {kRoot, "1|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(22, L" 2", L" 1")}},
    {"MO type unknown", {kRoot, "1|2|zz|text|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(24, L" 2", L" 2")}},
    {"ME outside the outline", {kRoot, "|2|me|text|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(24, L" 2", L" 2")}},
    {"media type unknown", {kRoot, "1|2|mc|zz|book|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(25, L" 2", L" 2")}},
    {"location unknown", {kRoot, "1|2|mc|text|disk|html|cover.htm|na|na||||0|1|english|1|Two"}, {M(26, L" 2", L" 2")}},
    {"empty format with book", {kRoot, "1|2|mc|text|book||cover.htm|na|na||||0|1|english|1|Two"}, {M(27, L" 2", L" 2")}},
    {"empty format with na", {kRoot, "1|2|mc|text|book|html|cover.htm|na|||||0|1|english|1|Two"}, {M(27, L" 2", L" 2")}},
    {"media database id 0", {kRoot, "1|2|me|photo|mediadb|jpg|0|na|na||||0|1|english|1|Two"}, {M(28, L" 2", L" 2")}},
    {"file missing", {kRoot, "1|2|mc|text|book|html|gone.htm|na|na||||0|1|english|1|Two"}, {M(133, L" 2", L" 2", L"gone.htm")}},
    {"hot spot missing", {kRoot, "1|2|mc|text|book|html|cover.htm|na|na|||gone.hot|0|1|english|1|Two"}, {M(133, L" 2", L" 2", L"gone.hot")}},
    {"sound without a picture", {kRoot, "1|2|me|sound|book|wav|bell.wav|na|na||||0|1|english|1|Two"}, {M(52, L" 2", L" 2")}},
    {"language unknown", {kRoot, "1|2|mc|text|book|html|cover.htm|na|na||||0|1|german|1|Two"}, {M(4, L" 2", L" 2")}},
    {"name empty", {kRoot, "1|2|mc|text|book|html|cover.htm|na|na||||0|1|english|1|"}, {M(5, L" 2", L" 2")}},
    {"several at once", {kRoot, "0|1|zz|zz|book|html|cover.htm|na|na||||0|1|german|1|"},
     {M(9, L" 2", L" 1"), M(22, L" 2", L" 1"), M(24, L" 2", L" 1"), M(25, L" 2", L" 1"), M(4, L" 2", L" 1"),
      M(5, L" 2", L" 1")}},
};

TEST_F(NativeErrorsTest, EveryBadLineIsReportedAndStillAppended) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Out());
        fs::create_directories(Out());
        host_.messages.clear();
        WriteTree(c.lines);
        ASSERT_TRUE(Build());
        EXPECT_TRUE(built);
        std::vector<Msg> expected = c.expected;
        for (Msg& m : expected)
            if (m.code == 133) m.third = In().wstring() + L"/" + *m.third;
        EXPECT_EQ(expected, host_.NonDebug());
        EXPECT_EQ(c.lines.size(), Records().size());
        CloseAllTablesFromPath(dir_.wstr());
    }
}

// The master HTML files hold the articles in tree order: an article out of order stops the
// build before its record, with the open parents' NUMCHILD left unwritten.
TEST_F(NativeErrorsTest, AMasterHtmlArticleOutOfOrderStopsTheBuild) {
    WriteTree({kRoot, "1|2|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Two",
               "2|5|mc|text|book|html|MasterHTML|na|na||||0|1|english|1|Five",
               "2|3|mc|text|book|html|MasterHTML|na|na||||0|1|english|1|Three"});
    ASSERT_TRUE(Build());
    EXPECT_FALSE(built);
    EXPECT_EQ((std::vector<Msg>{M(140, L" 3", L" 5")}), host_.NonDebug());
    const auto records = Records();
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(0u, records[0].numChild);
    EXPECT_EQ(0u, records[1].numChild);
}

TEST_F(NativeErrorsTest, NoMasterHtmlFileLeftStopsTheBuild) {
    WriteTree({kRoot, "1|3|mc|text|book|html|MasterHTML|na|na||||0|1|english|1|Three",
               "1|5|mc|text|book|html|MasterHTML|na|na||||0|1|english|1|Five",
               "1|8|mc|text|book|html|MasterHTML|na|na||||0|1|english|1|Eight"});
    ASSERT_TRUE(Build());
    EXPECT_FALSE(built);
    EXPECT_EQ((std::vector<Msg>{M(141, L" 4", L" 8")}), host_.NonDebug());
    EXPECT_EQ(3u, Records().size());
}

TEST_F(NativeErrorsTest, WithoutTreeTxtNothingIsWritten) {
    fs::remove(In() / "Tree.txt");
    ASSERT_TRUE(Build());
    EXPECT_FALSE(built);
    EXPECT_EQ((std::vector<Msg>{M(142, (In() / "Tree.txt").wstring())}), host_.NonDebug());
    EXPECT_TRUE(Records().empty());
}

} // namespace
} // namespace nativetest

namespace nativetest {
namespace {

// In update mode each line begins with its action, parent and child number; the first line
// needs neither ID 1 nor level 0, and an unknown action is reported before the line's ID is read.
TEST_F(NativeErrorsTest, UpdateLinesBeginWithTheirActionParentAndChildNumber) {
    updateSuffix_ = L"3";
    WriteTree({"add|1|2|0|7|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Added",
               "move|7|1|2|8|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Moved",
               "UPDATE|1|3|1|9|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Changed"});
    ASSERT_TRUE(Build());
    EXPECT_TRUE(built);
    EXPECT_EQ((std::vector<Msg>{M(49, L" 2", L" 7")}), host_.NonDebug());
    const auto records = Records();
    ASSERT_EQ(3u, records.size());
    const std::uint32_t expected[][5] = {{7, 1, 2, 1, 1}, {8, 7, 1, 2, 0}, {9, 1, 3, 3, 3}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], records[i].id);
        EXPECT_EQ(expected[i][1], records[i].parent);
        EXPECT_EQ(expected[i][2], records[i].childNum);
        EXPECT_EQ(expected[i][3], records[i].updateSeq);
        EXPECT_EQ(expected[i][4], static_cast<std::uint32_t>(records[i].updateAction));
    }
}

} // namespace
} // namespace nativetest
