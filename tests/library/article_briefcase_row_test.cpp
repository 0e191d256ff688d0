// An article kept in the briefcase: the row names the book and the article, and the article
// object given the library reads its record from that book's tree.
#include <gtest/gtest.h>

#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "cases_fixture.h"
#include "storage/LxdFieldNames.h"
#include "tests/objects/tree_fixture.h"

namespace libtest {
namespace {

// An article object that came from a library-level supplier.
class KeptArticle : public LxdLQMediaDO {
public:
    explicit KeptArticle(LxdLibrary* library) { m_library = library; }
    LxdBook* Book() const { return m_book; }
};

class ArticleInBriefcase : public CasesTest {
protected:
    void SetUp() override {
        CasesTest::SetUp();
        MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
        auto tree = treetest::CreateTreeTable((BooksFolder() / "B1" / "tree").wstring());
        treetest::AddNodes(*tree, {{1, 0, L"Root"}, {2, 1, L"Chapter", 0, 9, 31}});
        tree->FlushFile();
        tree.reset();
        OpenWithCases();
        // Row 5 keeps article 2 of book 1; row 6 names a book the library does not have.
        MakeBriefcase({{5, 1, 3, 0, LXD_DO_LQMEDIA, 1, 2, L"Kept"}, {6, 1, 4, 0, LXD_DO_LQMEDIA, 9, 2, L"Lost"}});
    }
    std::unique_ptr<LxdTable> RowOf(DWORD id) {
        auto table = OpenTable(Briefcase());
        EXPECT_NE(nullptr, table);
        if (table) {
            EXPECT_EQ(0, table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true));
        }
        return table;
    }
};

TEST_F(ArticleInBriefcase, TheRowNamesTheBookAndTheArticleWhoseTreeRecordIsRead) {
    auto row = RowOf(5);
    ASSERT_NE(nullptr, row);
    KeptArticle article(library_.get());
    ASSERT_TRUE(article.LoadData(row.get()));
    ASSERT_NE(nullptr, article.GetID(nullptr, false));
    EXPECT_EQ(2u, article.GetID(nullptr, false)->GetID());
    ASSERT_NE(nullptr, article.GetBinderID());
    EXPECT_EQ(5u, article.GetBinderID()->GetID());
    LxdBookID one(1);
    EXPECT_EQ(library_->GetBook(&one), article.Book());
    EXPECT_EQ(L"Chapter", article.GetName(0)) << "the name is the tree record's";
    EXPECT_EQ(3u, article.GetChildNum()) << "the place is the row's";
    EXPECT_EQ(9, article.GetState().mediaType);
    EXPECT_EQ(31u, article.GetState().mediaDBID);
    ASSERT_NE(nullptr, article.GetState().bookID);
    EXPECT_EQ(1u, article.GetState().bookID->GetID());
}

TEST_F(ArticleInBriefcase, ARowOfABookThatIsNotAvailableLoadsFromTheRowAlone) {
    LxdBookID one(1);
    ASSERT_NE(nullptr, library_->GetBook(&one));
    library_->GetBook(&one)->SetIsAvailable(false);
    auto row = RowOf(5);
    ASSERT_NE(nullptr, row);
    KeptArticle article(library_.get());
    ASSERT_TRUE(article.LoadData(row.get()));
    EXPECT_EQ(2u, article.GetIDasDWORD());
    EXPECT_EQ(L"Kept", article.GetName(0)) << "the name is the row's";
    EXPECT_EQ(3u, article.GetChildNum());
    EXPECT_EQ(0, article.GetState().mediaType) << "the type fields keep their defaults";
    EXPECT_EQ(0u, article.GetState().mediaDBID);
    EXPECT_EQ(1, article.GetState().htmlLevel);
}

TEST_F(ArticleInBriefcase, ARowOfABookTheLibraryLacksDoesNotLoad) {
    auto row = RowOf(6);
    ASSERT_NE(nullptr, row);
    KeptArticle article(library_.get());
    EXPECT_FALSE(article.LoadData(row.get()));
    EXPECT_EQ(nullptr, article.Book());
}

} // namespace
} // namespace libtest
