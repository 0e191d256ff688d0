// The book check stage over a book compiled by the compiler's own stages: the checker's switches
// as the stage hands them on, and the update packet's tables in update mode.
#include <gtest/gtest.h>

#include "compiled_book_fixture.h"

namespace lxdtest {
namespace {

namespace f = lxd::fld;
using Ids = std::vector<DWORD>;

class BookCheckStage : public CompiledBookTest {};

TEST_F(BookCheckStage, EverySwitchOffStillWalksTheBookAndChangesNoList) {
    auto compiler = Compiled();
    EXPECT_TRUE(compiler->CheckBookTables(false, false, false, false, false, false, false));
    // The whole sequence is compared, so a single finding between 37 and 150, or a repeat of
    // either, fails the test.
    EXPECT_EQ((std::vector<int>{37, 150}), recorder.Codes());
    EXPECT_EQ(Ids{}, IdList(12, f::REFLIST));
    EXPECT_EQ(Ids{}, IdList(7, f::EMBEDLIST));
}

TEST_F(BookCheckStage, FirstSwitchFillsReferenceListsSecondTheEmbeddedLists) {
    struct Case {
        bool s1, s2;
        Ids refList12, embedList7;
    };
    // Both rows have s1 on, so the reference list of 12 is {7} each time; s2 alone takes the
    // embedded list of 7 from empty to {12}. The row with s2 off runs first, so its empty list is
    // read before a row has filled it.
    for (const Case& c : {Case{true, false, {7}, {}}, Case{true, true, {7}, {12}}}) {
        SCOPED_TRACE(testing::Message() << c.s1 << c.s2);
        auto compiler = Compiled();
        EXPECT_TRUE(compiler->CheckBookTables(c.s1, c.s2, false, false, false, false, false));
        EXPECT_EQ(c.refList12, IdList(12, f::REFLIST));
        EXPECT_EQ(c.embedList7, IdList(7, f::EMBEDLIST));
        EXPECT_EQ(Ids{2}, IdList(6, f::REFLIST));
        EXPECT_EQ(37, recorder.Codes().front());
        EXPECT_EQ(150, recorder.Codes().back());
        // Messages add up in the recorder; clearing them here lets front() and back() of the next
        // row see that row's check alone.
        Done(compiler);
    }
}

TEST_F(BookCheckStage, AnEmbeddedObjectTheTreeLacksIsReportedWithItsArticle) {
    // The article must be rewritten before Compiled(), whose stages read it. It embeds 12, which
    // the tree has, and 99, which it lacks.
    libtest::WriteFile(In() / "ch7.htm", "<p>An emu walks.</p>\r\n<!EMBEDDED=12>\r\n<!EMBEDDED=99>\r\n");
    auto compiler = Compiled();
    // The checker reports what it finds; only a cancel makes the check fail.
    EXPECT_TRUE(compiler->CheckBookTables(false, false, false, false, true, false, false));
    // Exactly one entry is expected, so embedding 12 raises no message 80. The first text names
    // the article, the second the object that was not found.
    EXPECT_EQ((std::vector<std::optional<std::wstring>>{L"7"}), Firsts(80));
    for (const RecordedMessage& m : recorder.messages) {
        if (m.code == 80) {
            EXPECT_EQ(std::optional<std::wstring>(L"99"), m.second);
        }
    }
}

TEST_F(BookCheckStage, InUpdateModeTheCheckRunsOverThePacketsTables) {
    auto compiler = Compiled(L"3");
    // With tree3.dbf there and no tree.dbf, the lists read below can come from the packet's tree
    // alone.
    ASSERT_TRUE(fs::exists(Out() / "tree3.dbf"));
    ASSERT_FALSE(fs::exists(Out() / "tree.dbf"));
    EXPECT_TRUE(compiler->CheckBookTables(true, false, false, false, false, false, false));
    EXPECT_EQ(Ids{7}, IdList(12, f::REFLIST)) << "written into the packet's tree";
    EXPECT_EQ(Ids{2}, IdList(6, f::REFLIST));
    EXPECT_EQ(37, recorder.Codes().front());
    EXPECT_EQ(150, recorder.Codes().back());
}

TEST_F(BookCheckStage, BeforeCreateBookTheCheckFails) {
    auto compiler = Compiler(In());
    // All switches are on, yet not even the opening 37 is sent: the check gives up before it
    // reports anything.
    EXPECT_FALSE(compiler->CheckBookTables(true, true, true, true, true, true, true));
    EXPECT_TRUE(recorder.Codes().empty());
}

} // namespace
} // namespace lxdtest
