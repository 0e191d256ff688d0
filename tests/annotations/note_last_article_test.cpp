// A note as the reader's last article: saved by its id and reopened as a note of its book.
#include <gtest/gtest.h>

#include <memory>

#include "LxdAnnotationDO.h"
#include "LxdAnnotationsTable.h"
#include "LxdBook.h"
#include "LxdBooksVector.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLQMediaDO.h"
#include "LxdUserPreferences.h"
#include "book_list_fixture.h"
#include "storage/LxdFieldNames.h"
#include "tests/objects/tree_fixture.h"

using namespace libtest;

namespace {

class NoteAsLastArticle : public BookListTest {
protected:
    void SetUp() override {
        BookListTest::SetUp();
        MakeLibrary({{1, L"One", L"B1", L"", L"0-111"}});
        auto tree = treetest::CreateTreeTable((BooksFolder() / "B1" / "tree").wstring());
        treetest::AddNodes(*tree, {{1, 0, L"Root"}, {2, 1, L"Chapter"}});
        tree->FlushFile();
        // One stored note, id 5, on article 2.
        const std::wstring path = (BooksFolder() / "B1" / "annotation").wstring();
        LxdAnnotationsTable maker;
        maker.Init(path, LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(maker.CreateTable());
        std::unique_ptr<LxdTable> notes(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, notes->InitFile(path, false, false, false, true));
        ASSERT_EQ(0, notes->StartAppend());
        notes->Blank();
        notes->SetField(lxd::fld::ID, DWORD{5});
        notes->SetField(lxd::fld::NAME, std::wstring(L"Stored"));
        notes->SetField(lxd::fld::MOID, DWORD{2});
        notes->SetField(lxd::fld::PACKETID, DWORD{1});
        ASSERT_EQ(0, notes->Append());
        notes->FlushFile();
        Open();
    }
    LxdBook* Book() { return library_->GetBooksList()->GetItem(1); }
};

TEST_F(NoteAsLastArticle, AStoredNoteReopensByItsIdAndAnUnsavedOneWritesNothing) {
    LxdUserPreferences* prefs = library_->GetUserPrefs();
    ASSERT_NE(nullptr, prefs);
    ASSERT_NE(nullptr, Book());
    std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(2, 1)};
    ASSERT_NE(nullptr, article);
    ASSERT_TRUE(prefs->SetLastArticle(article.get()));

    LxdAnnotationDO unsaved(article.get(), nullptr);
    unsaved.Init(Book());
    EXPECT_FALSE(prefs->SetLastArticle(&unsaved)) << "a note that was never stored";
    std::unique_ptr<LxdMediaDO> still(prefs->GetLastArticle());
    EXPECT_NE(nullptr, dynamic_cast<LxdLQMediaDO*>(still.get())) << "the article saved before stays";

    const LxdDOID id(5);
    LxdAnnotationDO stored(Book(), &id);
    ASSERT_TRUE(prefs->SetLastArticle(&stored));
    std::unique_ptr<LxdMediaDO> reopened(prefs->GetLastArticle());
    auto* note = dynamic_cast<LxdAnnotationDO*>(reopened.get());
    ASSERT_NE(nullptr, note);
    ASSERT_NE(nullptr, note->GetID(nullptr, false));
    EXPECT_EQ(5u, note->GetID(nullptr, false)->GetID());
    EXPECT_EQ(2u, note->GetArticleID());
    EXPECT_EQ(L"Stored", note->GetName(0));
    EXPECT_TRUE(note->IsSameDO(stored));

    Book()->SetIsAvailable(false);
    EXPECT_EQ(nullptr, std::unique_ptr<LxdMediaDO>(prefs->GetLastArticle())) << "the book cannot be reached";
}

} // namespace
