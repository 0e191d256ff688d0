// The native content source and the media count over the sample book's "Tree.txt".
#include <gtest/gtest.h>

#include <memory>

#include "LxdFactory.h"
#include "LxdLqTreeTable.h"
#include "native_fixture.h"

namespace nativetest {
namespace {

using CountMediaTest = NativeBook;

TEST(NativeContentSource, TellsWhereTreeTxtLiesAndAnswersNeutrally) {
    std::unique_ptr<LxdBookContent> made(LxdFactory().CreateBookContent(LXD_BC_INPUT_NATIVE));
    auto* native = dynamic_cast<LxdLQBookContent*>(made.get());
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(0, native->GetKind());
    for (const std::wstring folder : {L"/books/in", L"/books/in/"}) {
        native->SetInputDir(folder);
        EXPECT_EQ(L"/books/in/Tree.txt", native->GetTreeFileName());
    }
    std::wstring path = L"unchanged";
    EXPECT_FALSE(native->LoadContent());
    EXPECT_FALSE(native->NextItem());
    EXPECT_FALSE(native->GetNextUnusedItem(path));
    EXPECT_EQ(-1, native->GetLevel());
    EXPECT_EQ(0xFFFFFFFFu, native->GetID());
    EXPECT_EQ(LXD_LOC_UNDEF, native->GetLocation());
    EXPECT_EQ(L"", native->GetViewData());

    EXPECT_EQ(nullptr, LxdFactory().CreateBookContent(eBCInputType{2}));
    EXPECT_EQ(nullptr, LxdFactory().CreateBookContent(eBCInputType{7}));
}

TEST_F(CountMediaTest, CountsTheSampleBookByMediaType) {
    ASSERT_TRUE(Count());
    const std::vector<Msg> expected = {
        M(50, L"PHOTO", L"2"),
        M(50, L"SOUND", L"1"),
        M(50, L"TEXT ", L"6"),
    };
    // The types come in code order: sound 4, photo 6, text 9.
    EXPECT_EQ((std::vector<Msg>{expected[1], expected[0], expected[2]}), host_.NonDebug());
    EXPECT_EQ(std::vector<int>{21}, host_.DebugCodes());
    ASSERT_GE(host_.progress.size(), 2u);
    EXPECT_EQ((ProgressReport{0, 0, 10}), host_.progress.front());
    EXPECT_EQ((ProgressReport{10, 10, 0}), host_.progress.back());
    EXPECT_EQ(11u, host_.progress.size()); // the start, nine lines, the end
}

// Only the first four fields count, read from the line's start in update mode too; an unknown
// media type is reported with the line's number and ID, and counted as undefined.
TEST_F(CountMediaTest, ReportsAnUnknownMediaTypeAndCountsItAsUndefined) {
    WriteTree({"0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Root",
               "1|2|mc|zz|book|html|cover.htm|na|na||||0|1|english|1|Odd",
               "1|3|mc|TEXT"});
    ASSERT_TRUE(Count());
    EXPECT_EQ((std::vector<Msg>{M(25, L" 2", L" 2"), M(50, L"UNDEF", L"1"), M(50, L"TEXT ", L"2")}),
              host_.NonDebug());
}

TEST_F(CountMediaTest, WithoutTreeTxtReportsItsPathAndFails) {
    fs::remove(In() / "Tree.txt");
    EXPECT_FALSE(Count());
    EXPECT_EQ((std::vector<Msg>{M(142, (In() / "Tree.txt").wstring())}), host_.NonDebug());
}

TEST_F(CountMediaTest, AHostCancelStopsTheCount) {
    host_.cancelAt = 3;
    EXPECT_FALSE(Count());
    EXPECT_TRUE(host_.NonDebug().empty());
}

TEST(NativeCountWithoutSource, FailsWithoutTheNativeSource) {
    LxdLqTreeTable tree;
    tree.Init(L"", LXD_DB_CODEBASE, nullptr);
    EXPECT_FALSE(tree.CountMedia());
}

} // namespace
} // namespace nativetest
