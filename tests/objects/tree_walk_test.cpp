// Reading a tree through the tree supplier: root, children, ancestors, leaves in reading order,
// a damaged table that would make a walk loop, and the child walker.
#include "tree_fixture.h"

using namespace treetest;

namespace {

// 1: 2, 3, 4; 2: 5, 6; 6: 9, 10. Leaves in reading order: 5, 9, 10, 3, 4.
const std::vector<Node> kTree = {{1, 0, L"Root"}, {2, 1, L"A"},   {3, 1, L"B"},    {4, 1, L"C"},
                                 {5, 2, L"A1"},   {6, 2, L"A2"},  {9, 6, L"A2a"},  {10, 6, L"A2b"}};

class TreeWalk : public TreeTest {};

TEST_F(TreeWalk, RootChildrenAndLeaves) {
    Build(kTree);
    EXPECT_EQ(1u, IdOf(objtest::Own(ds->GetRoot()).get()));
    Article a = Ref(2);
    EXPECT_EQ(6u, IdOf(objtest::Own(ds->GetChild(a, 2)).get()));
    EXPECT_EQ(nullptr, objtest::Own(ds->GetChild(a, 3)));
    Article none;
    EXPECT_EQ(nullptr, objtest::Own(ds->GetChild(none, 1))); // no id

    struct Case {
        DWORD id;
        bool last;
        DWORD leaf; // 0: null
    } const cases[] = {{1, false, 5}, {1, true, 4}, {2, true, 10}, {6, false, 9}, {3, true, 3}, {77, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.leaf, IdOf(objtest::Own(ds->GetLeaf(c.id, c.last)).get())) << c.id << " " << c.last;
}

TEST_F(TreeWalk, RootOfAnEmptyTableIsNull) {
    Build({});
    EXPECT_EQ(nullptr, objtest::Own(ds->GetRoot()));
}

TEST_F(TreeWalk, AncestorsRunFromTheRootToACopyOfTheObject) {
    Build(kTree);
    Article leaf = Ref(10), root = Ref(1), missing = Ref(77);
    LxuDOList* list = ds->GetAncestors(leaf);
    ASSERT_NE(nullptr, list);
    EXPECT_NE(static_cast<LxdDO*>(&leaf), list->GetLast()); // a copy
    EXPECT_EQ((std::vector<DWORD>{1, 2, 6, 10}), Ids(list));
    EXPECT_EQ(std::vector<DWORD>{1}, Ids(ds->GetAncestors(root)));
    EXPECT_EQ(nullptr, ds->GetAncestors(missing));
}

TEST_F(TreeWalk, NextAndPreviousLeafFollowReadingOrder) {
    Build(kTree);
    struct Case {
        DWORD from;
        std::vector<DWORD> next, previous; // empty: null
    } const cases[] = {
        {5, {1, 2, 6, 9}, {}},             // the first leaf has no previous one
        {9, {1, 2, 6, 10}, {1, 2, 5}},
        {10, {1, 3}, {1, 2, 6, 9}},        // climbing two levels
        {3, {1, 4}, {1, 2, 6, 10}},
        {4, {}, {1, 3}},                   // the last leaf has no next one
        {2, {1, 2, 5}, {1, 2, 6, 10}},     // a node with children: its first / last leaf
        {1, {1, 2, 5}, {1, 4}},
    };
    for (const Case& c : cases) {
        Article from = Ref(c.from);
        EXPECT_EQ(c.next, Ids(ds->GetNextLeaf(from))) << c.from;
        EXPECT_EQ(c.previous, Ids(ds->GetPrevLeaf(from))) << c.from;
    }
    Article missing = Ref(77);
    EXPECT_EQ(nullptr, ds->GetNextLeaf(missing));
    EXPECT_EQ(nullptr, ds->GetPrevLeaf(missing));
}

TEST_F(TreeWalk, SearchResultFetchedAgainKeepsScoreAndHandler) {
    Build(kTree);
    auto* handler = reinterpret_cast<LxdQryHandler*>(0x1234);
    Article found = Ref(6);
    found.SetScore(87);
    found.SetQryHandler(handler);
    auto again = objtest::Own(ds->GetDO(&found));
    auto& article = dynamic_cast<Article&>(*again);
    EXPECT_EQ(87, article.GetScore());
    EXPECT_EQ(handler, article.GetQryHandler());
    EXPECT_EQ(L"A2", article.GetName(0));
    EXPECT_EQ(handler, dynamic_cast<Article&>(*objtest::Own(ds->GetChild(found, 1))).GetQryHandler());
    EXPECT_EQ(nullptr, objtest::Own(ds->GetDO(static_cast<LxdDO*>(nullptr))));
}

TEST_F(TreeWalk, ANodeAmongItsOwnDescendantsEndsTheWalks) {
    // 2 claims to be its own child and its own parent.
    Build({{1, 0, L"Root"}, {2, 1, L"A"}});
    ASSERT_EQ(0, ds->Table()->Find(DWORD(2), lxd::tag::ID, true));
    ds->Table()->SetField(lxd::fld::PARENTID, DWORD(2));
    ds->Table()->SetField(lxd::fld::CHILDNUM, DWORD(1));
    ds->Table()->SetField(lxd::fld::NUMCHILD, DWORD(1));
    ds->Table()->WriteRec();
    Article node = Ref(2);
    EXPECT_EQ(nullptr, objtest::Own(ds->GetLeaf(2, false)));
    EXPECT_EQ(nullptr, ds->GetAncestors(node));
    EXPECT_EQ(nullptr, ds->GetNextLeaf(node));
    EXPECT_FALSE(ds->Delete(2));
}

TEST_F(TreeWalk, ChildWalkerStandsOnEachChildThenLetsTheTableGo) {
    Build(kTree);
    ds.reset();
    struct Case {
        DWORD parent;
        std::vector<DWORD> children;
    } const cases[] = {{1, {2, 3, 4}}, {6, {9, 10}}, {3, {}}, {77, {}}};
    for (const Case& c : cases) {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
        LxdTreeChildIterator walker;
        walker.Init(table.release(), c.parent);
        std::vector<DWORD> seen;
        for (LxdTable* at = walker.GetNext(); at; at = walker.GetNext()) {
            DWORD id = 0;
            at->GetField(lxd::fld::ID, id);
            seen.push_back(id);
        }
        EXPECT_EQ(c.children, seen) << c.parent;
        EXPECT_EQ(nullptr, walker.GetNext()) << c.parent;
    }
    LxdTreeChildIterator unset;
    EXPECT_EQ(nullptr, unset.GetNext());
    LxdTreeChildIterator noTable;
    noTable.Init(static_cast<LxdTable*>(nullptr), 1);
    EXPECT_EQ(nullptr, noTable.GetNext());
}

} // namespace
