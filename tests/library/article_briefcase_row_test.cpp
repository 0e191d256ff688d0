// An article kept in the briefcase: the row names the book and the article, and the article
// object given the library reads its record from that book's tree.
#include <gtest/gtest.h>

#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdLibrary.h"
#include "LxdTableCodebase.h"
#include "cases_fixture.h"
#include "storage/LxdFieldNames.h"
#include "tests/objects/tree_fixture.h"

namespace libtest {
namespace {

// An article object that came from a library-level supplier.
class KeptArticle : public LxdLQMediaDO {
public:
    explicit KeptArticle(LxdLibrary* library) { Init(library); }
    LxdBook* Book() const { return m_book; }
    using LxdLQMediaDO::ReloadDO;
    LxdLQMediaState& State() { return m_lq; }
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

// The update form of an article kept in the briefcase is loaded from the book's tree record.
TEST_F(ArticleInBriefcase, TheUpdateFormOfAKeptArticleReadsTheTree) {
    auto row = RowOf(5);
    ASSERT_NE(nullptr, row);
    KeptArticle article(library_.get());
    ASSERT_TRUE(article.LoadData(row.get()));
    std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, false, nullptr));
    ASSERT_NE(nullptr, update);
    EXPECT_EQ(2u, update->GetIDasDWORD());
    EXPECT_EQ(L"Chapter", update->GetName(0));
    EXPECT_EQ(31u, update->GetMediaDBID());
    ASSERT_NE(nullptr, update->GetParentID());
    EXPECT_EQ(1u, update->GetParentID()->GetID()) << "the tree record's parent";
    EXPECT_NE(nullptr, update->GetBookDO()) << "still bound to the book";
    ASSERT_NE(nullptr, update->GetBinderID());
    EXPECT_EQ(5u, update->GetBinderID()->GetID()) << "the tree's ID is not taken for a row's";
}

// Without the tree record (the book cannot be reached, or its tree no longer holds the article)
// the row alone is read: no other record's fields are taken.
TEST_F(ArticleInBriefcase, ARowOfABookThatIsNotAvailableLoadsFromTheRowAlone) {
    // Row 7 keeps article 44, which the tree of book 1 does not hold.
    MakeBriefcase({{5, 1, 3, 0, LXD_DO_LQMEDIA, 1, 2, L"Kept"}, {7, 1, 2, 0, LXD_DO_LQMEDIA, 1, 44, L"Gone"}});
    struct Case {
        const char* what;
        DWORD row;
        bool available;
        DWORD id, childNum;
        const wchar_t* name;
    } const cases[] = {
        {"book not available", 5, false, 2, 3, L"Kept"},
        {"article gone from the tree", 7, true, 44, 2, L"Gone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LxdBookID one(1);
        ASSERT_NE(nullptr, library_->GetBook(&one));
        library_->GetBook(&one)->SetIsAvailable(c.available);
        auto row = RowOf(c.row);
        ASSERT_NE(nullptr, row);
        KeptArticle article(library_.get());
        ASSERT_TRUE(article.LoadData(row.get()));
        EXPECT_EQ(c.id, article.GetIDasDWORD());
        EXPECT_EQ(c.name, article.GetName(0)) << "the name is the row's";
        EXPECT_EQ(c.childNum, article.GetChildNum());
        EXPECT_EQ(0, article.GetState().mediaType) << "the type fields keep their defaults";
        EXPECT_EQ(0u, article.GetState().mediaDBID);
        EXPECT_EQ(1, article.GetState().htmlLevel);
        EXPECT_EQ(nullptr, article.GetParentID()) << "no tree record was read";
    }
}

TEST_F(ArticleInBriefcase, ARowOfABookTheLibraryLacksDoesNotLoad) {
    auto row = RowOf(6);
    ASSERT_NE(nullptr, row);
    KeptArticle article(library_.get());
    EXPECT_FALSE(article.LoadData(row.get()));
    EXPECT_EQ(nullptr, article.Book());
}

// An article of the book saved into a new briefcase row names its book and itself there, and the
// row loads back into the same article.
TEST_F(ArticleInBriefcase, ASavedRowNamesTheBookAndTheArticle) {
    LxdBookID one(1);
    LxdBook* book = library_->GetBook(&one);
    ASSERT_NE(nullptr, book);
    LxdLQMediaDO article(*book, LxdLocalMOID(2));
    ASSERT_EQ(2u, article.GetIDasDWORD());
    {
        auto table = OpenTable(Briefcase());
        ASSERT_NE(nullptr, table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, std::uint32_t(7));
        EXPECT_TRUE(article.SaveData(table.get()));
        ASSERT_EQ(0, table->Append());
        table->FlushFile();
    }
    auto row = RowOf(7);
    ASSERT_NE(nullptr, row);
    std::uint32_t bookID = 0, moID = 0;
    std::wstring name;
    row->GetField(lxd::fld::BOOKID, bookID);
    row->GetField(lxd::fld::MOID, moID);
    row->GetField(lxd::fld::NAME, name);
    EXPECT_EQ(1u, bookID);
    EXPECT_EQ(2u, moID);
    EXPECT_EQ(L"Chapter", name);
    KeptArticle kept(library_.get());
    ASSERT_TRUE(kept.LoadData(row.get()));
    EXPECT_EQ(2u, kept.GetIDasDWORD());
    EXPECT_EQ(7u, kept.GetBinderID()->GetID());
    EXPECT_EQ(book, kept.Book());
}

// A kept article whose book was not reachable reads its row again once it is, and takes the tree
// record's fields then; without a binder id or book there is nothing to reload.
TEST_F(ArticleInBriefcase, ReloadingReadsTheRowAndTheTreeRecordAgain) {
    LxdBookID one(1);
    LxdBook* book = library_->GetBook(&one);
    ASSERT_NE(nullptr, book);
    book->SetIsAvailable(false);
    KeptArticle article(library_.get());
    {
        auto row = RowOf(5);
        ASSERT_NE(nullptr, row);
        ASSERT_TRUE(article.LoadData(row.get()));
    }
    EXPECT_EQ(L"Kept", article.GetName(0));
    EXPECT_EQ(0, article.GetState().mediaType);
    book->SetIsAvailable(true);
    ASSERT_TRUE(article.ReloadDO());
    EXPECT_EQ(L"Chapter", article.GetName(0));
    EXPECT_EQ(9, article.GetState().mediaType);
    EXPECT_EQ(31u, article.GetState().mediaDBID);
    EXPECT_EQ(5u, article.GetBinderID()->GetID());

    KeptArticle unbound(library_.get());
    EXPECT_FALSE(unbound.ReloadDO()) << "no binder id, no book";
}

// The preferences come from the book and the library; the output folder ends in one separator,
// and an object without one is not given the root folder for its files.
TEST_F(ArticleInBriefcase, PreferencesAreTakenFromTheBookAndTheLibrary) {
    LxdBookID one(1);
    LxdBook* book = library_->GetBook(&one);
    ASSERT_NE(nullptr, book);
    LxdLQMediaDO article(*book, LxdLocalMOID(2));
    article.OpenPreferences();
    EXPECT_EQ(book->GetTemplatePrefs(), article.GetState().templatePrefs);
    EXPECT_EQ(library_->GetUserPrefs(), article.GetState().userPrefs);
    EXPECT_EQ(L"", article.GetState().outputFolder);

    KeptArticle kept(library_.get());
    kept.State().outputFolder = L"/out";
    kept.OpenPreferences();
    EXPECT_EQ(L"/out/", kept.GetState().outputFolder);
    kept.OpenPreferences();
    EXPECT_EQ(L"/out/", kept.GetState().outputFolder) << "one separator only";
    EXPECT_EQ(nullptr, kept.GetState().templatePrefs) << "no book, no template";
    EXPECT_EQ(library_->GetUserPrefs(), kept.GetState().userPrefs);
}

// Closing drops every cached table; the disk swap drops only the one cached from the disk.
TEST_F(ArticleInBriefcase, ClosingAndTheDiskSwapDropTheirCachedTables) {
    KeptArticle article(library_.get());
    auto cache = [&] {
        for (auto& table : article.State().tables) table = std::make_unique<LxdTableCodebase>();
    };
    cache();
    article.ReOpenTablesOnDVD();
    for (int i = 0; i < 4; ++i) EXPECT_NE(nullptr, article.GetState().tables[i]) << i;
    EXPECT_EQ(nullptr, article.GetState().tables[4]);
    cache();
    article.CloseAllTables();
    for (const auto& table : article.GetState().tables) EXPECT_EQ(nullptr, table);
    article.CloseAllTables();
    LxdLQMediaDO alone;
    alone.CloseAllTables();
    alone.ReOpenTablesOnDVD();
}

} // namespace
} // namespace libtest
