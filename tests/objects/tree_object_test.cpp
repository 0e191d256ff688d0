// Tree records: loading and saving the tree fields, the parent id's class, the root test, and
// the host's root object.
#include <typeinfo>

#include "objects_fixture.h"

using namespace objtest;

namespace {

// A tree record whose id is read from ID.
class TreeDO : public LxdHierarchicalDO {
public:
    explicit TreeDO(eDOType kind) { m_doType = kind; }
    TreeDO(const TreeDO& other) : LxdHierarchicalDO(other), id(other.id ? other.id->clone() : nullptr) {}
    TreeDO* clone() const override { return new TreeDO(*this); }
    LxdDOID* GetID(std::wstring*, bool) override { return id.get(); }
    bool LoadData(LxdTable* table) override {
        DWORD value = 0;
        table->GetField(lxd::fld::ID, value);
        id = std::make_unique<LxdDOID>(value);
        return LxdHierarchicalDO::LoadData(table);
    }
    std::unique_ptr<LxdDOID> id;
};

class TreeObjects : public testing::Test {
protected:
    void SetUp() override {
        table.reset(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD})
            table->AddField(field, 'C', 4, 0);
        table->AddField(lxd::fld::NAME, 'C', 40, 0);
        ASSERT_EQ(0, table->InitFile(folder.Path(L"tree"), true, false, false, true));
    }
    // Appends a record and leaves the table on it.
    void Add(DWORD id, DWORD parent, DWORD childNum, DWORD children) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, id);
        table->SetField(lxd::fld::PARENTID, parent);
        table->SetField(lxd::fld::CHILDNUM, childNum);
        table->SetField(lxd::fld::NUMCHILD, children);
        table->SetField(lxd::fld::NAME, std::wstring(L"node"));
        ASSERT_EQ(0, table->Append());
    }
    DWORD Read(const char* field) {
        DWORD value = 0;
        EXPECT_EQ(0, table->GetField(field, value));
        return value;
    }
    TableFolder folder;
    std::unique_ptr<LxdTable> table;
};

TEST_F(TreeObjects, LoadingSetsTheTreeFieldsCollapseStatusAndRoot) {
    struct Case {
        DWORD id, parent, childNum, children;
        eCollapseStatus status;
        bool root;
    } const cases[] = {
        {1, 0, 1, 3, LXD_COLLAPSE_HAS_CHILDREN, true},
        {1, 5, 2, 0, LXD_COLLAPSE_NO_CHILDREN, false},
        {2, 0, 1, 0, LXD_COLLAPSE_NO_CHILDREN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << "/" << c.parent);
        Add(c.id, c.parent, c.childNum, c.children);
        TreeDO node(LXD_DO_BINDER);
        ASSERT_TRUE(node.LoadData(table.get()));
        EXPECT_EQ(c.children, node.GetNumberOfChildren());
        EXPECT_EQ(c.childNum, node.GetChildNum());
        ASSERT_NE(nullptr, node.GetParentID());
        EXPECT_EQ(c.parent, node.GetParentID()->GetID());
        EXPECT_EQ(c.status, node.GetCollapseStatus());
        EXPECT_EQ(c.root, node.IsRoot());
    }
}

TEST_F(TreeObjects, TheParentIdClassFollowsTheObjectsOwnKind) {
    struct Case {
        eDOType kind;
        const std::type_info& type;
    } const cases[] = {
        {LXD_DO_BOOK, typeid(LxdBookID)},          {LXD_DO_BINDER, typeid(LxdBinderID)},
        {LXD_DO_BOOKSHELF, typeid(LxdBookShelfID)}, {LXD_DO_LQMEDIA, typeid(LxdLocalMOID)},
        {LXD_DO_LQMEDIA_UPDATE, typeid(LxdLocalMOID)}, {LXD_DO_ANNOTATION, typeid(LxdDOID)},
    };
    Add(4, 3, 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TreeDO node(c.kind);
        node.LoadData(table.get());
        EXPECT_EQ(c.type, typeid(*node.GetParentID()));
        TreeDO copy(node);
        ASSERT_NE(node.GetParentID(), copy.GetParentID()) << "the copy makes its own parent id";
        EXPECT_EQ(c.type, typeid(*copy.GetParentID()));
        EXPECT_EQ(3u, copy.GetParentID()->GetID());
    }
}

TEST_F(TreeObjects, SavingWritesParentIdOnlyWhenThereIsOne) {
    Add(7, 9, 2, 4);
    TreeDO fresh(LXD_DO_BINDER);
    EXPECT_FALSE(fresh.IsRoot());
    fresh.SetChildNum(5);
    ASSERT_TRUE(fresh.SaveData(table.get()));
    ASSERT_EQ(0, table->WriteRec());
    EXPECT_EQ(9u, Read(lxd::fld::PARENTID)) << "a fresh object has no parent id to write";
    EXPECT_EQ(5u, Read(lxd::fld::CHILDNUM));
    EXPECT_EQ(0u, Read(lxd::fld::NUMCHILD));

    auto given = std::make_unique<LxdBinderID>(12);
    fresh.SetParentID(*given);
    given.reset();
    ASSERT_NE(nullptr, fresh.GetParentID());
    ASSERT_TRUE(fresh.SaveData(table.get()));
    ASSERT_EQ(0, table->WriteRec());
    EXPECT_EQ(12u, Read(lxd::fld::PARENTID));
}

TEST(RootObject, IsNeverComparableAndKeepsItsPercentageInCopies) {
    LxdRootDO root;
    EXPECT_EQ(0, root.GetPercentageComplete());
    root.SetPercentageComplete(40);
    root.SetName(L"root");
    RecordDO record;
    record.SetName(L"root");
    EXPECT_EQ(LXD_CMP_NOT_COMPARABLE, root.Compare(record));
    std::unique_ptr<LxdRootDO> copy(root.clone());
    EXPECT_EQ(40, copy->GetPercentageComplete());
    EXPECT_EQ(LXD_CMP_NOT_COMPARABLE, root.Compare(*copy));
    EXPECT_TRUE(root.IsSameDO(*copy));
}

} // namespace
