// The tree build's outline: PARENTID, CHILDNUM and NUMCHILD worked out in one pass from the
// items' levels, level jumps, records outside the outline and a host that cancels.
#include "tree_table_fixture.h"

namespace {

using treetest::Item;
using treetest::TreeBuild;
using treetest::TreeRow;

// Stands for both the parent and the child number of a record that has no place in the outline.
constexpr DWORD kOut = 0xFFFFFFFF;

// The vectors run in parallel: entry i belongs to the record with ID i + 1, so a parent of 2 means
// entry 1.
struct OutlineCase {
    const char* what;
    std::vector<int> levels;
    std::vector<DWORD> parents, childNums, numChildren;
    std::size_t jumps; // messages 23
    // Found by GoogleTest through the argument's type, so a failure shows the case's words instead
    // of its raw bytes.
    friend void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.what; }
};

// In the first case, levels {0, 1, 2, 2, 1} put record 2 under 1, records 3 and 4 under 2 as
// children 1 and 2, and record 5 under 1 as its second child. In {0, 1, 3, 3, 1} record 3 skips a
// level and hangs under record 2 with one message; record 4 on the same level joins it without
// another. In {0, 1, 2, 1, 3} the last record goes to record 4, since record 3's branch is closed.
const OutlineCase kOutlines[] = {
    {"levels step by one", {0, 1, 2, 2, 1}, {0, 1, 2, 2, 1}, {1, 1, 1, 2, 2}, {2, 2, 0, 0, 0}, 0},
    {"the root alone", {0}, {0}, {1}, {0}, 0},
    {"a jump: the jumped records hang under the open record",
     {0, 1, 3, 3, 1},
     {0, 1, 2, 2, 1},
     {1, 1, 1, 2, 2},
     {2, 2, 0, 0, 0},
     1},
    {"a level between the jump's ends joins the jumped records",
     {0, 1, 3, 2, 1},
     {0, 1, 2, 2, 1},
     {1, 1, 1, 2, 2},
     {2, 2, 0, 0, 0},
     1},
    {"a jump after a closed branch takes nothing of that branch",
     {0, 1, 2, 1, 3},
     {0, 1, 2, 1, 4},
     {1, 1, 1, 2, 1},
     {2, 1, 0, 1, 0},
     1},
    {"a record deeper than the jumped one is its child",
     {0, 2, 3, 1},
     {0, 1, 2, 1},
     {1, 1, 1, 2},
     {2, 1, 0, 0},
     1},
    {"level 256 lies outside and takes no place",
     {0, 1, 256, 1},
     {0, 1, kOut, 1},
     {1, 1, kOut, 2},
     {2, 0, kOut, 0},
     0},
    {"a negative level lies outside", {0, -1, 1}, {0, kOut, 1}, {1, kOut, 1}, {1, kOut, 0}, 0},
};

class OutlineTest : public TreeBuild, public testing::WithParamInterface<OutlineCase> {};

TEST_P(OutlineTest, ParentsPositionsAndChildCounts) {
    const OutlineCase& c = GetParam();
    ASSERT_TRUE(Build(treetest::ItemsOnLevels(c.levels)));
    const std::vector<TreeRow> rows = TreeRows();
    // An ASSERT, as a different number of records would make the comparisons below meaningless.
    ASSERT_EQ(c.levels.size(), rows.size());
    std::vector<DWORD> parents, childNums, numChildren;
    for (const TreeRow& r : rows) {
        parents.push_back(r.parent);
        childNums.push_back(r.childNum);
        numChildren.push_back(r.numChild);
    }
    EXPECT_EQ(c.parents, parents);
    EXPECT_EQ(c.childNums, childNums);
    EXPECT_EQ(c.numChildren, numChildren);
    const auto jumps = host_.Of(23);
    ASSERT_EQ(c.jumps, jumps.size());
    // The message passes two texts and leaves the third null, which is not the same as empty.
    if (!jumps.empty()) {
        EXPECT_TRUE(jumps[0].has_first && jumps[0].has_second && !jumps[0].has_third);
    }
    // Records outside the outline have their viewdata record too.
    EXPECT_EQ(c.levels.size(), ViewRows().size());
}

// GoogleTest allows only letters, digits and underscores in these names, so the index is used and
// not the case's words.
INSTANTIATE_TEST_SUITE_P(Levels, OutlineTest, testing::ValuesIn(kOutlines),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The jump's message names the running record number and the ID of the jumped record.
TEST_F(TreeBuild, AJumpIsReportedWithTheRecordNumberAndId) {
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1, 3});
    // An ID other than the running number 3 shows which of the two texts is which.
    items[2].id = 42;
    ASSERT_TRUE(Build(items));
    const auto jumps = host_.Of(23);
    ASSERT_EQ(1u, jumps.size());
    EXPECT_EQ(L" 3", jumps[0].first);
    EXPECT_EQ(L" 42", jumps[0].second);
}

TEST_F(TreeBuild, EveryRecordCarriesItsItemsFieldsAndTheBuildsConstants) {
    std::vector<Item> items = treetest::ItemsOnLevels({0, 1});
    items[1].moType = LXD_MO_ME;
    items[1].mediaType = 2;
    items[1].htmlLevel = 3;
    items[1].name = L"Picture & Co";
    ASSERT_TRUE(Build(items));
    const std::vector<TreeRow> rows = TreeRows();
    ASSERT_EQ(2u, rows.size());
    const TreeRow& r = rows[1];
    EXPECT_EQ(2u, r.id);
    EXPECT_EQ(LXD_MO_ME, r.moType);
    EXPECT_EQ(2, r.mediaType);
    EXPECT_EQ(3, r.htmlLevel);
    EXPECT_EQ(L"Picture & Co", r.name);
    EXPECT_EQ(4, r.doType);
    EXPECT_EQ(99, r.paragraph);
    EXPECT_EQ(LXD_LANG_ENGLISH, r.language);
    EXPECT_EQ(1, r.version);
    EXPECT_EQ(0u, r.mediaDbId);
    // The filters of the UMDBID and MEDIA tags ask for the character '0', so a record with this
    // byte is not in either of them.
    EXPECT_EQ(1, r.duplicate) << "the byte 1, not the character";
}

// Progress: (0, 0, 6) first, (r, 0, 0) before each item, (r, r, 0) at the end.
TEST_F(TreeBuild, ProgressIsReportedBeforeEveryItemAndAtTheEnd) {
    ASSERT_TRUE(Build(treetest::ItemsOnLevels({0, 1})));
    // Two items give (0, 0, 6), (1, 0, 0), (2, 0, 0) and (3, 3, 0): the closing report counts one
    // past the last item.
    ASSERT_EQ(4u, host_.progress.size());
    EXPECT_EQ(6, host_.progress[0].context);
    EXPECT_EQ(0u, host_.progress[0].current);
    EXPECT_EQ(1u, host_.progress[1].current);
    EXPECT_EQ(2u, host_.progress[2].current);
    EXPECT_EQ(0u, host_.progress[2].total);
    EXPECT_EQ(3u, host_.progress[3].current);
    EXPECT_EQ(3u, host_.progress[3].total);
}

TEST_F(TreeBuild, AHostThatCancelsBeforeTheThirdRecordKeepsTwoWithTheOutlineClosed) {
    // Says no only to the report made before the third item, so two records are complete by then.
    host_.answer = [](DWORD current, int context) { return !(context == 0 && current == 3); };
    EXPECT_FALSE(Build(treetest::ItemsOnLevels({0, 1, 1, 1})));
    // A cancel is announced with message 155, and the build returns false.
    EXPECT_EQ(1u, host_.Of(155).size());
    const std::vector<TreeRow> rows = TreeRows();
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ(1u, rows[0].numChild) << "the open parent gets its count";
    EXPECT_EQ(0u, rows[1].numChild);
    EXPECT_EQ(2u, ViewRows().size());
}

TEST_F(TreeBuild, AnEmptySourceWritesNothing) {
    // A source without items is no failure: the tables are created and stay empty.
    EXPECT_TRUE(Build({}));
    EXPECT_TRUE(TreeRows().empty());
    EXPECT_TRUE(ViewRows().empty());
}

TEST_F(TreeBuild, WithoutAContentSourceOrATableNothingIsBuilt) {
    CreateTables();
    // The tables exist, but SetBookContent was not called.
    EXPECT_FALSE(Tree().BuildTables(dir_.wstr(), Out().wstring()));
    treetest::ListContent content(treetest::ItemsOnLevels({0}));
    LxdTreeTable unmade;
    unmade.SetBookContent(&content);
    // Here the source is set, but the object has had neither Init nor CreateTable.
    EXPECT_FALSE(unmade.BuildTables(dir_.wstr(), Out().wstring()));
    tree_.reset();
    EXPECT_TRUE(TreeRows().empty());
    // The refusal comes before the opening (0, 0, 6) report.
    EXPECT_TRUE(host_.progress.empty());
}

// A reading step that asks to fail the build: the records so far stay, the open parents keep
// NUMCHILD 0.
class FailingAtThirdTree : public LxdTreeTable {
protected:
    eLoopAction GetFieldsForCurrentRecord() override {
        // The base reads first, because it is what brings m_id up to the current item.
        const eLoopAction action = LxdTreeTable::GetFieldsForCurrentRecord();
        return m_id == 3 ? LXD_LOOP_FAIL : action;
    }
};

class FailingBuild : public TreeBuild {
    std::unique_ptr<LxdTreeTable> MakeTree() override { return std::make_unique<FailingAtThirdTree>(); }
};

TEST_F(FailingBuild, AFailedReadEndsTheBuildWithTheOutlineOpen) {
    EXPECT_FALSE(Build(treetest::ItemsOnLevels({0, 1, 1})));
    const std::vector<TreeRow> rows = TreeRows();
    // The record on which the read fails is not written.
    ASSERT_EQ(2u, rows.size());
    // A cancelled build closes the outline and would give 1 here; a failed one skips that step and
    // sends no message 155.
    EXPECT_EQ(0u, rows[0].numChild);
    EXPECT_TRUE(host_.Of(155).empty());
}

} // namespace
