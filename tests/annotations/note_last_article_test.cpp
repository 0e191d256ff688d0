// A note reached through the library: as the reader's last article (saved by its id, reopened as
// a note of its book) and as a record of the briefcase, which names its book and its id.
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

// Builds a library with one book whose tree holds article 2 and whose notes table holds note 5 on
// that article. The tests then reach this note without naming its table, through the saved last
// article or through a briefcase record.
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
        // One object creates the empty notes table, and a plain table then opens the same path to
        // add the record.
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
        // The library is opened last, when the book's tree and notes are already written and
        // flushed.
        Open();
    }
    LxdBook* Book() { return library_->GetBooksList()->GetItem(1); }
};

// Article 2 is saved first, so that the refused save has something to leave in place. The stored
// note then replaces it and must come back as a note, with its article and name read from the
// book.
TEST_F(NoteAsLastArticle, AStoredNoteReopensByItsIdAndAnUnsavedOneWritesNothing) {
    LxdUserPreferences* prefs = library_->GetUserPrefs();
    ASSERT_NE(nullptr, prefs);
    ASSERT_NE(nullptr, Book());
    std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(2, 1)};
    ASSERT_NE(nullptr, article);
    ASSERT_TRUE(prefs->SetLastArticle(article.get()));

    // This note has an article but no id, and without an id there is nothing to reopen it by.
    LxdAnnotationDO unsaved(article.get(), nullptr);
    unsaved.Init(Book());
    EXPECT_FALSE(prefs->SetLastArticle(&unsaved)) << "a note that was never stored";
    std::unique_ptr<LxdMediaDO> still(prefs->GetLastArticle());
    EXPECT_NE(nullptr, dynamic_cast<LxdLQMediaDO*>(still.get())) << "the article saved before stays";

    const LxdDOID id(5);
    LxdAnnotationDO stored(Book(), &id);
    ASSERT_TRUE(prefs->SetLastArticle(&stored));
    std::unique_ptr<LxdMediaDO> reopened(prefs->GetLastArticle());
    // The cast tells a reopened note from a reopened article. The pointer is only borrowed: the
    // object stays owned by the smart pointer above.
    auto* note = dynamic_cast<LxdAnnotationDO*>(reopened.get());
    ASSERT_NE(nullptr, note);
    ASSERT_NE(nullptr, note->GetID(nullptr, false));
    EXPECT_EQ(5u, note->GetID(nullptr, false)->GetID());
    EXPECT_EQ(2u, note->GetArticleID());
    EXPECT_EQ(L"Stored", note->GetName(0));
    EXPECT_TRUE(note->IsSameDO(stored));

    // Note 5 is still the saved last article here, so the null answer comes from the book's state
    // alone.
    Book()->SetIsAvailable(false);
    EXPECT_EQ(nullptr, std::unique_ptr<LxdMediaDO>(prefs->GetLastArticle())) << "the book cannot be reached";
}

TEST_F(NoteAsLastArticle, ABriefcaseRecordLeadsToTheNoteOfItsBook) {
    // A briefcase-shaped table: the book, the node and the note's id in its book.
    const std::wstring path = (Root() / "briefcase").wstring();
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // Ids are kept in character fields four bytes wide, the size of a DWORD.
    for (const char* field : {lxd::fld::ID, lxd::fld::BOOKID, lxd::fld::MOID, lxd::fld::CHILDNUM})
        table->AddField(field, 'C', 4, 0);
    table->AddField(lxd::fld::NAME, 'C', 80, 0);
    // The second argument is true here, where the file is new, and false for the notes table,
    // which already exists when it is opened.
    ASSERT_EQ(0, table->InitFile(path, true, false, false, true));
    struct Case {
        const char* what;
        DWORD book, note;
        bool loads;
    } const cases[] = {
        {"a note of the book", 1, 5, true},
        {"an id the book's notes lack", 1, 9, false},
        {"a book the library lacks", 7, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case appends its own record, and LoadData gets no position, so it has to read the
        // record the table stands on after Append.
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, DWORD{40});
        table->SetField(lxd::fld::BOOKID, c.book);
        // In a briefcase record this field holds the note's id, not its article: 5 here leads to
        // note 5, whose own record then gives article 2.
        table->SetField(lxd::fld::MOID, c.note);
        table->SetField(lxd::fld::CHILDNUM, DWORD{3});
        ASSERT_EQ(0, table->Append());
        LxdAnnotationDO note;
        note.Init(library_.get());
        EXPECT_EQ(c.loads, note.LoadData(table.get()));
        // The book's id and the binder's id, 40, come from the briefcase record itself, so they
        // are expected even when the note can't be loaded.
        ASSERT_NE(nullptr, note.GetBookID());
        EXPECT_EQ(c.book, note.GetBookID()->GetID());
        ASSERT_NE(nullptr, note.GetBinderID());
        EXPECT_EQ(40u, note.GetBinderID()->GetID());
        if (!c.loads) continue;
        ASSERT_NE(nullptr, note.GetID(nullptr, false));
        EXPECT_EQ(5u, note.GetID(nullptr, false)->GetID()) << "the note's own id, from its book";
        EXPECT_EQ(2u, note.GetArticleID());
        EXPECT_EQ(1u, note.GetPacketID());
        EXPECT_EQ(L"Stored", note.GetName(0));
        EXPECT_EQ(3u, note.GetChildNum());
        // A note without a book object compares as null, so the check fails with a message and
        // doesn't crash the test.
        EXPECT_EQ(Book(), note.GetBookDO() ? note.GetBookDO()->GetBook() : nullptr);
    }
}

} // namespace
