// Changing a tree through the tree supplier: inserting one child or a batch of siblings, deleting
// subtrees, moving nodes; child numbers stay contiguous, and failed changes leave the tree as it
// was.
#include "LxdTableCodebase.h"
#include "tree_fixture.h"

using namespace treetest;

namespace {

// 1 (root): 2, 3, 4; 2: 5, 6; 6: 9.
const std::vector<Node> kTree = {{1, 0, L"Root"}, {2, 1, L"A"},  {3, 1, L"B"}, {4, 1, L"C"},
                                 {5, 2, L"A1"},   {6, 2, L"A2"}, {9, 6, L"A2a"}};

// A new child that carries its place, as a tree object must before it is added.
Article Child(DWORD id, DWORD parent, DWORD position, const wchar_t* name = L"New") {
    Article child;
    if (id) child.SetId(id);
    LxdLocalMOID parentId(parent);
    child.SetParentID(parentId);
    child.SetChildNum(position);
    child.SetName(name);
    return child;
}

class TreeEdit : public TreeTest {};

TEST_F(TreeEdit, AddChildShiftsTheLaterSiblings) {
    struct Case {
        DWORD position;
        std::vector<DWORD> order;
    } const cases[] = {{1, {20, 2, 3, 4}}, {2, {2, 20, 3, 4}}, {4, {2, 3, 4, 20}}};
    for (const Case& c : cases) {
        Build(kTree);
        Article root = Ref(1), child = Child(20, 1, c.position);
        ASSERT_TRUE(ds->AddChild(root, child, c.position)) << c.position;
        const auto shape = Shape();
        EXPECT_EQ(c.order, ChildrenOf(shape, 1)) << c.position;
        EXPECT_EQ(4u, shape.at(1).numChild);
        EXPECT_EQ(0u, shape.at(20).numChild);
        ExpectContiguous(shape);
        EXPECT_EQ(0u, root.GetNumberOfChildren()); // the objects passed in keep their fields
    }
}

TEST_F(TreeEdit, AddChildGivesATakenOrMissingIdANewOne) {
    struct Case {
        DWORD ownId; // 0: the child has no id
        DWORD expected;
    } const cases[] = {{3, 10}, {0, 10}, {0xFFFFFFFF, 10}, {42, 42}};
    for (const Case& c : cases) {
        Build(kTree);
        Article parent = Ref(4), child = Child(c.ownId, 4, 1);
        ASSERT_TRUE(ds->AddChild(parent, child, 1)) << c.ownId;
        EXPECT_EQ(c.expected, child.Id()) << c.ownId;
        EXPECT_EQ(std::vector<DWORD>{c.expected}, ChildrenOf(Shape(), 4)) << c.ownId;
    }
}

TEST_F(TreeEdit, RefusedInsertionsChangeNothing) {
    struct Case {
        const char* what;
        DWORD parent, position;
    } const cases[] = {{"position 0", 1, 0}, {"beyond NUMCHILD + 1", 1, 5}, {"missing parent", 77, 1}};
    for (const Case& c : cases) {
        Build(kTree);
        const auto before = Shape();
        Article parent = Ref(c.parent), child = Child(20, c.parent, c.position);
        EXPECT_FALSE(ds->AddChild(parent, child, c.position)) << c.what;
        std::int32_t last = 0;
        if (c.position == 0) {
            EXPECT_FALSE(ds->AddChildAndChangeChildNumbers(parent, child, 0, 1, last)) << c.what;
        }
        const auto after = Shape();
        EXPECT_EQ(before.size(), after.size()) << c.what;
        for (const auto& [id, s] : before)
            EXPECT_EQ(s.childNum, after.at(id).childNum) << c.what << " " << id;
    }
    Build(kTree);
    Article root = Ref(1), child = Child(20, 1, 1);
    std::int32_t negative = -1;
    EXPECT_FALSE(ds->AddChildAndChangeChildNumbers(root, child, 1, 1, negative));
    std::int32_t last = 0;
    EXPECT_FALSE(ds->AddChildAndChangeChildNumbers(root, child, 1, -1, last));
}

// A tree table whose appends fail after the siblings were renumbered.
template <bool FailStart> class RefusingAppends : public LxdTableCodebase {
public:
    short StartAppend() override { return FailStart ? -1 : LxdTableCodebase::StartAppend(); }
    short Append() override { return FailStart ? LxdTableCodebase::Append() : -1; }
};

template <bool FailStart> void ExpectFailedAppendLeavesTheTree(const std::wstring& path, bool batch) {
    auto* table = new RefusingAppends<FailStart>;
    ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
    TreeDS ds;
    ds.SetTable(table, LXD_DO_NONE);
    const auto before = ReadAll(*table);
    Article root;
    root.SetId(1);
    root.SetNumberOfChildren(3);
    Article child = Child(20, 1, 1);
    std::int32_t last = 0;
    EXPECT_FALSE(batch ? ds.AddChildAndChangeChildNumbers(root, child, 1, 2, last) : ds.AddChild(root, child, 1));
    EXPECT_EQ(0, last);
    const auto after = ReadAll(*table);
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [id, s] : before) {
        EXPECT_EQ(s.childNum, after.at(id).childNum) << id;
        EXPECT_EQ(s.numChild, after.at(id).numChild) << id;
    }
}

TEST_F(TreeEdit, FailedAppendPutsTheNumbersBack) {
    for (bool batch : {false, true}) {
        Build(kTree);
        ds.reset(); // the file is used by the refusing table alone
        ExpectFailedAppendLeavesTheTree<true>(path, batch);
        ExpectFailedAppendLeavesTheTree<false>(path, batch);
    }
}

TEST_F(TreeEdit, BatchInsertAsTheUpdaterRunsItLeavesNoGaps) {
    // The root has A1..A5; the packet adds X after A2 and Y after A4, placed last one first.
    Build({{1, 0, L"Root"}, {11, 1, L"A1"}, {12, 1, L"A2"}, {13, 1, L"A3"}, {14, 1, L"A4"}, {15, 1, L"A5"}});
    std::unique_ptr<LxdDO> root = Load(1);
    struct Addition {
        DWORD id, position;
    } const additions[] = {{31, 5}, {30, 3}}; // Y after A4 (4 + 1), X after A2 (2 + 1)
    std::int32_t last = 0, pending = 2;
    for (const Addition& a : additions) {
        UpdateRecord record;
        record.SetId(a.id);
        ASSERT_TRUE(ds->AddChildAndChangeChildNumbers(*root, record, a.position, pending--, last));
    }
    EXPECT_EQ(3, last);
    // The caller brings the root's NUMCHILD up to date.
    ASSERT_EQ(0, ds->Table()->Find(DWORD(1), lxd::tag::ID, true));
    ds->Table()->SetField(lxd::fld::NUMCHILD, DWORD(7));
    ds->Table()->WriteRec();
    const auto shape = Shape();
    EXPECT_EQ((std::vector<DWORD>{11, 12, 30, 13, 14, 31, 15}), ChildrenOf(shape, 1));
    ExpectContiguous(shape);
    EXPECT_EQ(1u, shape.at(30).parent);
}

TEST_F(TreeEdit, DeleteRemovesTheSubtreeAndClosesTheGap) {
    Build(kTree);
    Article root = Ref(1), a = Ref(2);
    ASSERT_TRUE(ds->DeleteChild(root, 1)); // A with A1, A2 and A2a
    auto shape = Shape();
    EXPECT_EQ((std::vector<DWORD>{3, 4}), ChildrenOf(shape, 1));
    EXPECT_EQ(2u, shape.at(1).numChild);
    for (DWORD gone : {2u, 5u, 6u, 9u}) EXPECT_EQ(0u, shape.count(gone)) << gone;
    ExpectContiguous(shape);

    Build(kTree);
    ASSERT_TRUE(ds->DeleteChild(a, 1)); // a leaf before its sibling
    shape = Shape();
    EXPECT_EQ(std::vector<DWORD>{6}, ChildrenOf(shape, 2));
    EXPECT_EQ(1u, shape.at(6).childNum);
    ExpectContiguous(shape);
    EXPECT_FALSE(ds->DeleteChild(a, 2));
    EXPECT_FALSE(ds->Delete(77));
}

TEST_F(TreeEdit, DeletingTheRootDeletesTheWholeTreeAndSucceeds) {
    Build(kTree);
    EXPECT_TRUE(ds->Delete(1));
    EXPECT_TRUE(Shape().empty());
    EXPECT_EQ(nullptr, ds->GetRoot());
}

TEST_F(TreeEdit, DeleteStopsAtAMissingChild) {
    Build({{1, 0, L"Root"}, {2, 1, L"A"}, {3, 1, L"B"}});
    // The root claims a third child that is not there.
    ASSERT_EQ(0, ds->Table()->Find(DWORD(1), lxd::tag::ID, true));
    ds->Table()->SetField(lxd::fld::NUMCHILD, DWORD(3));
    ds->Table()->WriteRec();
    EXPECT_FALSE(ds->Delete(1));
    EXPECT_EQ(3u, Shape().size());
}

TEST_F(TreeEdit, MoveRenumbersTheSiblingsBetween) {
    Build({{1, 0, L"Root"}, {2, 1, L"A"}, {3, 1, L"B"}, {4, 1, L"C"}, {5, 1, L"D"}});
    struct Case {
        DWORD id, position;
        bool moved;
        std::vector<DWORD> order;
    } const cases[] = {
        {2, 4, true, {3, 4, 5, 2}}, // the first to the end
        {2, 1, true, {2, 3, 4, 5}}, // and back
        {4, 2, true, {2, 4, 3, 5}},
        {4, 2, false, {2, 4, 3, 5}}, // its own position
        {3, 0, false, {2, 4, 3, 5}},
        {3, 5, false, {2, 4, 3, 5}}, // beyond NUMCHILD
        {1, 1, false, {2, 4, 3, 5}}, // the root has no siblings
    };
    for (const Case& c : cases) {
        std::unique_ptr<LxdDO> node = Load(c.id);
        EXPECT_EQ(c.moved, ds->MoveDO(node.get(), c.position)) << c.id << " to " << c.position;
        const auto shape = Shape();
        EXPECT_EQ(c.order, ChildrenOf(shape, 1)) << c.id << " to " << c.position;
        ExpectContiguous(shape);
        if (c.moved) {
            EXPECT_EQ(c.position, dynamic_cast<Article&>(*node).GetChildNum()); // reloaded
        }
    }
    EXPECT_FALSE(ds->MoveDO(nullptr, 1));
}

TEST_F(TreeEdit, SaveWritesTheObjectIntoItsRecord) {
    Build(kTree);
    std::unique_ptr<LxdDO> node = Load(3);
    node->SetName(L"Renamed");
    EXPECT_TRUE(ds->SaveDO(node.get()));
    EXPECT_EQ(L"Renamed", Load(3)->GetName(0));
    Article missing = Ref(77);
    EXPECT_FALSE(ds->SaveDO(&missing));
    EXPECT_FALSE(ds->SaveDO(nullptr));
}

} // namespace
