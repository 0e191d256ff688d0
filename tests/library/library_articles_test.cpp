// The library's native articles: made by id for an opened book, reopened as the last article,
// and the book record's overview page.
#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdLQMediaDO.h"
#include "LxdPreferences.h"
#include "LxdUserPreferences.h"
#include "book_list_fixture.h"
#include "tests/objects/tree_fixture.h"

using namespace libtest;

namespace {

class NativeArticles : public BookListTest {
protected:
    // Book 1 shows article 2 as its overview; book 2 names none.
    void SetUp() override {
        // Everything is written before Open: the library rows, a two-node tree in both book
        // folders and the overview page of book 1. Both trees are alike, so article ids 1 and 2
        // exist in either book.
        BookListTest::SetUp();
        MakeLibrary({{1, L"One", L"B1", L"", L"0-111"}, {2, L"Two", L"B2", L"", L"0-222"}});
        for (const wchar_t* folder : {L"B1", L"B2"}) {
            auto tree = treetest::CreateTreeTable((BooksFolder() / folder / "tree").wstring());
            treetest::AddNodes(*tree, {{1, 0, L"Root"}, {2, 1, L"Chapter"}});
            // Flushed so that the nodes are in the file before the library reads it through
            // objects of its own.
            tree->FlushFile();
        }
        LxdPreferences attributes;
        ASSERT_TRUE(attributes.Init((BooksFolder() / "B1" / "attributes").wstring()));
        ASSERT_TRUE(attributes.SetDWORD(L"Overview Page #", 2));
        Open();
    }
    // The pointer belongs to the library's list and must not be deleted.
    LxdBook* Book(DWORD id) { return library_->GetBooksList()->GetItem(id); }
};

// Articles come from two lookups, by book id and by ISBN, and the caller owns what either returns.
TEST_F(NativeArticles, TheLibraryMakesTheBooksArticle) {
    std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(2, 1)};
    auto* native = dynamic_cast<LxdLQMediaDO*>(article.get());
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(2u, native->GetIDasDWORD());
    EXPECT_EQ(L"Chapter", native->GetName(0));
    // An unknown article of a known book still gives an object, with id 0. A null check alone
    // therefore does not tell whether the article exists.
    std::unique_ptr<LxdMediaDO> missing{library_->GetMediaDO(7, 1)};
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(0u, missing->GetIDasDWORD()) << "an id the tree lacks";
    std::wstring isbn = L"0-222";
    LxdBookDO* record = nullptr;
    std::unique_ptr<LxdMediaDO> byIsbn{library_->GetMediaDO(1, isbn, record)};
    ASSERT_NE(nullptr, byIsbn);
    EXPECT_EQ(L"Root", byIsbn->GetName(0));
}

TEST_F(NativeArticles, TheLastArticleReopensAsTheArticleOfItsBook) {
    LxdUserPreferences* prefs = library_->GetUserPrefs();
    ASSERT_NE(nullptr, prefs);
    std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(2, 1)};
    // The article was stored by way of a live object, but what comes back is a new object the
    // caller owns. It is compared by identity of the article, not by address.
    ASSERT_TRUE(prefs->SetLastArticle(article.get()));
    std::unique_ptr<LxdMediaDO> reopened{prefs->GetLastArticle()};
    auto* native = dynamic_cast<LxdLQMediaDO*>(reopened.get());
    ASSERT_NE(nullptr, native);
    EXPECT_EQ(2u, native->GetIDasDWORD());
    EXPECT_TRUE(native->IsSameDO(*article));
    // The stored last article is untouched; only its book has become unavailable, and that is
    // enough for the answer to be null.
    Book(1)->SetIsAvailable(false);
    EXPECT_EQ(nullptr, std::unique_ptr<LxdMediaDO>(prefs->GetLastArticle())) << "the book cannot be reached";
}

// The record makes the overview once and hands out the same pointer again, so the pointer is the
// record's and is not deleted here.
TEST_F(NativeArticles, TheOverviewPageIsAnArticleOfTheBookKeptByTheRecord) {
    LxdBookDO* record = Book(1)->GetBookDO();
    ASSERT_NE(nullptr, record);
    LxdLQMediaDO* overview = record->GetBookOverviewDO();
    ASSERT_NE(nullptr, overview);
    EXPECT_EQ(2u, overview->GetIDasDWORD());
    EXPECT_EQ(L"Chapter", overview->GetName(0));
    EXPECT_EQ(overview, record->GetBookOverviewDO()) << "kept";
    // Sharing the pointer would leave two records owning one object. The copy therefore has an
    // overview of its own.
    LxdBookDO copy(*record);
    EXPECT_NE(overview, copy.GetBookOverviewDO()) << "a copy makes its own";
    EXPECT_EQ(nullptr, Book(2)->GetBookDO()->GetBookOverviewDO()) << "no page named";
    // A record that stands for no book has no overview to make, and asking is allowed.
    LxdBookDO unopened;
    EXPECT_EQ(nullptr, unopened.GetBookOverviewDO());
}

} // namespace
