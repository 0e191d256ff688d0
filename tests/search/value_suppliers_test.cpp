// The value suppliers a book hands out for tree- and id-valued query types: the template's values
// in the template's order, only those the book's value table has a row for.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LxdDOID.h"
#include "LxdQryHierarchicalDO.h"
#include "LxdQryHierarchicalDS.h"
#include "LxdQryIDDO.h"
#include "LxdQryIDDS.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "book_fixture.h"
#include "query_tables.h"
#include "search/LxdQryValueSuppliers.h"

namespace {

using namespace libtest;
using namespace qrytest;

constexpr eDSType kQueryValues = static_cast<eDSType>(11);

// The id value of a handed-out object (0 for null), the object deleted.
DWORD Id(LxdDO* object) {
    std::unique_ptr<LxdDO> owned(object);
    if (!owned) return 0;
    LxdDOID* id = owned->GetID(nullptr, false);
    return id ? id->GetID() : 0;
}

// The ids of a list of ancestors, root first ("" for none), the list deleted.
std::string Ids(LxuDOList* list) {
    std::unique_ptr<LxuDOList> owned(list);
    if (!owned) return "";
    std::string ids;
    for (std::size_t i = 0; i < owned->GetCount(); ++i) {
        LxdDOID* id = owned->GetAt(i)->GetID(nullptr, false);
        ids += (ids.empty() ? "" : " ") + (id ? std::to_string(id->GetID()) : std::string("?"));
    }
    return ids;
}

class ValueSuppliers : public OneBookTest {
protected:
    fs::path TemplateTable(const std::wstring& queryName) const {
        return DataFolder() / "Template" / "Classic" / "English" / queryName;
    }
    fs::path BookTable(const std::wstring& folder, const std::wstring& queryName) const {
        return BookFolder(folder) / queryName;
    }
    // The book's supplier of the query type, released when the test ends.
    template <class DS> DS* Supplier(LxdBook& book, const LxdQryTypeDO& type) {
        LxdDS* supplier = book.GetDS(type, nullptr);
        if (supplier) held_.push_back({&book, supplier});
        return dynamic_cast<DS*>(supplier);
    }
    void TearDown() override {
        for (auto& [book, supplier] : held_)
            EXPECT_TRUE(book->ReleaseDS(supplier));
        held_.clear();
        book2_.reset();
        OneBookTest::TearDown();
    }

    std::vector<std::pair<LxdBook*, LxdDS*>> held_;
    std::unique_ptr<LxdBook> book2_;
};

// Template tree: root 1 with children 2 and 5, node 2 with children 3 and 4.
const std::vector<TreeRow> kSubjects = {
    {1, 0, 1, 2, L"All"},  {2, 1, 1, 2, L"Animals"}, {3, 2, 1, 0, L"Cats"},
    {4, 2, 2, 0, L"Dogs"}, {5, 1, 2, 0, L"Plants"},
};

TEST_F(ValueSuppliers, TheTreeShowsTheNodesTheBookUses) {
    MakeTemplateTree(TemplateTable(L"SUBJECT"), kSubjects);
    // Book 1 uses nodes 1, 2 and 4; book 2 uses 1, 3 and 5 but not 3's parent 2.
    MakeBookValues(BookTable(L"B1", L"SUBJECT"), {1, 2, 4});
    AddBook({2, L"B2", L"222", L"Classic"});
    MakeBookValues(BookTable(L"B2", L"SUBJECT"), {5, 3, 1});
    book2_ = Open(2);
    const LxdQryTypeDO subject(LXD_QRY_SUBJECT);
    auto* one = Supplier<LxdQryHierarchicalDS>(*book_, subject);
    auto* two = Supplier<LxdQryHierarchicalDS>(*book2_, subject);
    ASSERT_NE(nullptr, one);
    ASSERT_NE(nullptr, two);

    struct Case {
        LxdQryHierarchicalDS* tree;
        const char* op; // "child", "next" or "prev"
        DWORD node;
        DWORD n;
        std::string expected; // the child's id, or the leaf's ancestors; "" for null
    } const cases[] = {
        {one, "child", 1, 1, "2"},
        {one, "child", 1, 2, ""}, // node 5 is not used
        {one, "child", 2, 1, "4"},
        {one, "child", 2, 2, ""},
        {one, "child", 1, 0, ""},
        {one, "child", 4, 1, ""},
        {one, "child", 5, 1, ""},
        {one, "next", 4, 0, ""}, // past node 5 to the end of the tree
        {one, "next", 1, 0, "1 2 4"},
        {one, "next", 2, 0, "1 2 4"},
        {one, "next", 3, 0, ""},
        {one, "prev", 4, 0, ""},
        {two, "child", 1, 1, "5"},
        {two, "child", 2, 1, ""}, // the template has children of 2, but 2 is not used
        {two, "next", 3, 0, "1 5"},
        {two, "next", 2, 0, ""},
        {two, "prev", 5, 0, "1 2 3"},
        {two, "prev", 3, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tree == one ? "book 1, " : "book 2, ") << c.op << " of " << c.node << " "
                                        << c.n);
        LxdQryHierarchicalDO node(c.node);
        const std::string op = c.op;
        if (op == "child") {
            const DWORD id = Id(c.tree->GetChild(node, c.n));
            EXPECT_EQ(c.expected, id ? std::to_string(id) : "");
        } else {
            EXPECT_EQ(c.expected, Ids(op == "next" ? c.tree->GetNextLeaf(node) : c.tree->GetPrevLeaf(node)));
        }
    }

    // The objects are the template's tree values, with their names.
    std::unique_ptr<LxdDO> root(one->GetRoot());
    ASSERT_NE(nullptr, dynamic_cast<LxdQryHierarchicalDO*>(root.get()));
    EXPECT_EQ(L"All", root->GetName(0));
    LxdQryHierarchicalDO animals(2);
    std::unique_ptr<LxdDO> dogs(one->GetChild(animals, 1));
    ASSERT_NE(nullptr, dogs);
    EXPECT_EQ(L"Dogs", dogs->GetName(0));
    EXPECT_EQ(L"000000004", dogs->GetQueryData());

    // Nothing changes through it.
    EXPECT_FALSE(one->AddChild(*root, *dogs, 1));
    EXPECT_FALSE(one->DeleteChild(*root, 1));
    EXPECT_FALSE(one->Delete(2));
    EXPECT_EQ(2u, Id(one->GetChild(*root, 1)));
    EXPECT_EQ(3, RecordCount(BookTable(L"B1", L"SUBJECT")));
    EXPECT_EQ(5, RecordCount(TemplateTable(L"SUBJECT")));
}

// Template id list (by name) A 3, B 7, C 9; the book uses 3 and 9.
class IdValues : public ValueSuppliers {
protected:
    void SetUp() override {
        ValueSuppliers::SetUp();
        MakeTemplateIds(TemplateTable(L"MEDIA"), {{9, L"C"}, {3, L"A"}, {7, L"B"}});
        MakeBookValues(BookTable(L"B1", L"MEDIA"), {9, 3});
        list_ = Supplier<LxdQryIDDS>(*book_, LxdQryTypeDO(LXD_QRY_MEDIA));
        ASSERT_NE(nullptr, list_);
    }
    LxdQryIDDS* list_ = nullptr;
};

TEST_F(IdValues, TheListShowsTheValuesTheBookUsesInNameOrder) {
    std::unique_ptr<LxdDO> start(list_->GetStart());
    auto* first = dynamic_cast<LxdQryIDDO*>(start.get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(3u, first->GetQueryID());
    EXPECT_EQ(L"A", first->GetName(0));
    EXPECT_EQ(L"LQMED3", first->GetQueryData());

    struct Case {
        const char* op;
        DWORD from; // the query id the step starts from
        DWORD expected;
    } const cases[] = {
        {"next", 3, 9}, {"next", 9, 0}, {"next", 7, 9}, {"previous", 9, 3}, {"previous", 3, 0}, {"previous", 7, 3},
        // An id the template lacks has no place in the list.
        {"next", 8, 0}, {"previous", 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.op << " of " << c.from);
        LxdQryIDDO from(static_cast<int>(c.from));
        EXPECT_EQ(c.expected, Id(std::string(c.op) == "next" ? list_->GetNext(from) : list_->GetPrevious(from)));
        EXPECT_EQ(c.from, from.GetQueryID()) << "the given object is left as it was";
    }

    // Each step starts from the object it is given, wherever the last call left the list.
    EXPECT_EQ(9u, Id(list_->GetEnd()));
    EXPECT_EQ(9u, Id(list_->GetNext(*first)));
    EXPECT_EQ(9u, Id(list_->GetNext(*first)));
    std::unique_ptr<LxdDO> end(list_->GetEnd());
    EXPECT_EQ(3u, Id(list_->GetPrevious(*end)));

    // Objects of other classes have no place in it.
    LxdQryStringDO text(L"A");
    LxdQryHierarchicalDO node(3);
    EXPECT_EQ(nullptr, list_->GetNext(text));
    EXPECT_EQ(nullptr, list_->GetPrevious(node));
    LxdQryIDDO none;
    EXPECT_EQ(nullptr, list_->GetNext(none));
}

TEST_F(IdValues, ByNameTheFirstUsedValueAtOrAfterTheText) {
    struct Case {
        const wchar_t* text;
        DWORD expected;
    } const cases[] = {
        {L"A", 3}, {L"a", 3}, {L"B", 9}, {L"b", 9}, {L"", 3}, {L"BB", 9}, {L"C", 9},
        // After every name the template's last entry is taken.
        {L"Z", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Id(list_->GetByString(c.text, 5, 1, false)))
            << testing::PrintToString(std::wstring(c.text));
    LxdQryIDDO named(7);
    named.SetName(L"B");
    EXPECT_EQ(9u, Id(list_->GetByDO(&named, 0, 0)));
}

TEST_F(IdValues, NoCountsNoNumbersNoIterationNoWrites) {
    DWORD first = 7, second = 7;
    EXPECT_EQ(0u, list_->GetNumOfResults(first, second));
    EXPECT_EQ(0u, first);
    EXPECT_EQ(0u, second);
    EXPECT_EQ(nullptr, list_->GetByNumber(1));
    EXPECT_EQ(0u, list_->GetPosition());
    EXPECT_FALSE(list_->SupportsIterating());
    EXPECT_EQ(nullptr, list_->DoIteration());
    LxdQryIDDO seven(7);
    EXPECT_EQ(nullptr, list_->ResultOfLastIteration(LxdListDS::IR_DONE, &seven));
    EXPECT_FALSE(list_->SaveDO(&seven));
    EXPECT_TRUE(list_->AddDO(seven));
    EXPECT_TRUE(list_->DeleteDO(seven));
    EXPECT_EQ(2, RecordCount(BookTable(L"B1", L"MEDIA")));
    EXPECT_EQ(9u, Id(list_->GetByString(L"B", 0, 0, true))) << "7 is still not used";
}

TEST_F(IdValues, DeleteTakesAValueOutOfTheBookWhateverItsCount) {
    LxdQryIDDO nine(9), seven(7);
    EXPECT_FALSE(list_->Delete(seven)) << "not used";
    EXPECT_TRUE(list_->Delete(nine));
    EXPECT_EQ(3u, Id(list_->GetEnd()));
    EXPECT_EQ(0u, Id(list_->GetByString(L"B", 0, 0, true)));
    EXPECT_FALSE(list_->Delete(nine));
    // The row is gone from the file, not only marked.
    EXPECT_EQ(1, RecordCount(BookTable(L"B1", L"MEDIA")));
    LxdQryIDDO three(3);
    EXPECT_TRUE(list_->Delete(three));
    EXPECT_EQ(nullptr, list_->GetStart());
    EXPECT_EQ(nullptr, list_->GetEnd());
}

TEST_F(ValueSuppliers, AnEmptyBookOrTemplateShowsNothing) {
    MakeTemplateIds(TemplateTable(L"MEDIA"), {{3, L"A"}});
    MakeBookValues(BookTable(L"B1", L"MEDIA"), {});
    auto* list = Supplier<LxdQryIDDS>(*book_, LxdQryTypeDO(LXD_QRY_MEDIA));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(nullptr, list->GetStart());
    EXPECT_EQ(nullptr, list->GetEnd());
    EXPECT_EQ(nullptr, list->GetByString(L"A", 0, 0, true));

    // A template table that cannot be opened leaves the suppliers without entries.
    LxdQryIDDS ids(kQueryValues);
    EXPECT_TRUE(ids.CreateTagListDS((BookFolder(L"B1") / "nothing").wstring(), LXD_DB_CODEBASE));
    EXPECT_EQ(nullptr, ids.GetStart());
    LxdQryIDDO three(3);
    EXPECT_EQ(nullptr, ids.GetNext(three));
    EXPECT_EQ(nullptr, ids.GetByString(L"A", 0, 0, true));
    EXPECT_FALSE(ids.Delete(three));
    LxdQryHierarchicalDS tree(kQueryValues);
    EXPECT_TRUE(tree.CreateHierarchicalDS((BookFolder(L"B1") / "nothing").wstring(), LXD_DB_CODEBASE));
    EXPECT_EQ(nullptr, tree.GetRoot());
    LxdQryHierarchicalDO root(1);
    EXPECT_EQ(nullptr, tree.GetChild(root, 1));
    EXPECT_EQ(nullptr, tree.GetNextLeaf(root));
}

TEST(ValueSupplierKinds, TreeAndIdTypesGetTheirSuppliers) {
    for (int type = 0; type <= 9; ++type) {
        SCOPED_TRACE(type);
        const auto impType = static_cast<eQryImpType>(type);
        std::unique_ptr<LxdDS> made(lxd::qry::NewValueSupplier(kQueryValues, impType, L"/nowhere"));
        if (type == 2)
            EXPECT_NE(nullptr, dynamic_cast<LxdQryHierarchicalDS*>(made.get()));
        else if (type == 3 || type == 4)
            EXPECT_NE(nullptr, dynamic_cast<LxdQryIDDS*>(made.get()));
        else
            EXPECT_EQ(nullptr, made);
        if (made) {
            EXPECT_EQ(kQueryValues, made->GetDSType());
        }
    }
}

}  // namespace
