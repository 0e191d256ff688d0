// Book records over a real "library" table: their fields, folders, status changes and commits,
// bookcase nodes, the book's other tables, and the purge committed through the opened book.
#include "book_list_fixture.h"

#include "LxdBook.h"
#include "LxdBookAttribs.h"
#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdPreferences.h"
#include "LxdUserPreferences.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace libtest {
namespace {

using BookRecord_ = BookListTest;

// The tests name statuses by their stored numbers, so that a record's answer can be compared with
// the byte in the table.
constexpr eBookStatus Status(int status) { return static_cast<eBookStatus>(status); }

// Reads the status byte through a table handle of its own, so a test sees what was written and not
// what a record remembers. 0xFF stays when the table does not open or the row is not found; no
// test expects that value, so a failed read cannot pass for a status.
unsigned char StoredStatus(const fs::path& library, std::uint32_t id) {
    auto table = OpenTable(library);
    unsigned char status = 0xFF;
    if (table && table->Find(id, lxd::tag::ID, true) == 0) table->GetField(lxd::fld::BOOKSTAT, status);
    return status;
}

// A "bookcase" table with the fields and tags a book node is read through.
void MakeBookcase(const fs::path& path, const std::vector<std::pair<DWORD, DWORD>>& nodes) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // The ids are four-byte character fields that hold the number in binary, not as digits, which
    // is why the rows below are filled with DWORD values.
    for (const char* field : {lxd::fld::ID, lxd::fld::PARENTID, lxd::fld::CHILDNUM, lxd::fld::NUMCHILD,
                              lxd::fld::BOOKID})
        table->AddField(field, 'C', 4, 0);
    table->AddField(lxd::fld::DOTYPE, 'C', 1, 0);
    table->AddField(lxd::fld::NAME, 'C', 80, 0);
    table->AddIndex(lxd::tag::ID, "ID", nullptr, false, false, false);
    table->AddIndex(lxd::tag::BOOKID, "BOOKID", nullptr, false, false, false);
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    // Each pair is the node's own id, then the id of the book it stands for; several nodes may
    // name the same book.
    for (const auto& [id, book] : nodes) {
        ASSERT_EQ(0, table->StartAppend());
        // Clears the new row first, so that fields not set below, such as the child numbers, are
        // blank.
        table->Blank();
        table->SetField(lxd::fld::ID, id);
        table->SetField(lxd::fld::BOOKID, book);
        table->SetField(lxd::fld::PARENTID, DWORD(1));
        table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(LXD_DO_BOOK));
        // All nodes get the same name, different from the names in the library rows, so a test can
        // tell which table a record's name came from.
        table->SetField(lxd::fld::NAME, std::wstring(L"Node name"));
        ASSERT_EQ(0, table->Append());
    }
}

TEST_F(BookRecord_, RowsGiveTheRecordsFieldsAndFolders) {
    // The "<7>" at the head of the second folder is a mark for custom folder number 7, not part of
    // a real path.
    MakeLibrary({{1, L"Atlas", L"B1", L"Classic", L"0123456789"}, {2, L"Custom", L"<7>/B", L"", L"222"}});
    Open();
    // Eight folders are added so that number 7 exists: the numbers run from 0, the last one is
    // "/c7/", and "<7>/B" becomes "/c7/B".
    for (int slot = 0; slot <= 7; ++slot) {
        std::wstring folder = L"/c" + std::to_wstring(slot) + L"/";
        ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(folder, true));
    }
    ASSERT_TRUE(library_->CreateBookList()); // read again with the custom folders known
    LxdBookDO* atlas = library_->GetBookDO(L"0123456789");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(L"Atlas", atlas->GetName(0));
    EXPECT_EQ(L"Classic", atlas->GetTemplateName());
    EXPECT_EQ(L"B1", atlas->GetDirName());
    EXPECT_EQ(LXD_BOOK_IN_LIBRARY, atlas->GetStorageLocationType());
    EXPECT_EQ(LXD_DB_CODEBASE, atlas->GetDBType());
    EXPECT_EQ(LXD_BOOK_TYPE_NATIVE, atlas->GetBookType());
    // The name is built from the ISBN, "-U", the version given and ".lqu"; the path form puts the
    // books folder in front.
    EXPECT_EQ(L"0123456789-U3.lqu", atlas->GetUpdateFileName(L"3"));
    EXPECT_EQ(BooksFolder().wstring() + L"/0123456789-U3.lqu", atlas->GetUpdatePathName(L"3"));
    LxdBookDO* custom = library_->GetBookDO(L"222");
    ASSERT_TRUE(custom);
    EXPECT_EQ(L"/c7/B", custom->GetDirName());
    EXPECT_EQ(LXD_BOOK_IN_CUSTOM_DIR, custom->GetStorageLocationType());
}

// A book on a CD-RW that was not in the drive when the record was loaded finds its folder once
// the disk is in.
TEST_F(BookRecord_, ACdRwBookFindsItsFolderWhenTheDiskComes) {
    MakeLibrary({{3, L"Disk", L"<CDW>/B", L"", L"333"}});
    Open();
    // The list of drives is emptied before the record is loaded, so the mark cannot be turned into
    // a folder at that moment.
    SetDiskRoots("LXD_CDROM_ROOTS", {});
    auto table = OpenTable(DataFolder() / "library");
    ASSERT_TRUE(table);
    ASSERT_EQ(0, table->Find(std::uint32_t(3), lxd::tag::ID, true));
    LxdBookDO record(library_.get());
    // LoadData takes the row the table stands on, so the Find above has to succeed first.
    ASSERT_TRUE(record.LoadData(table.get()));
    EXPECT_EQ(LXD_BOOK_ON_CDRW, record.GetStorageLocationType());
    EXPECT_EQ(L"<CDW>/B", record.GetDirName());
    // The drive is there, the disk is not.
    const fs::path cdrw = Root() / "cdrw";
    fs::create_directories(cdrw);
    SetDiskRoots("LXD_CDROM_ROOTS", {cdrw});
    // A drive's root without a "Books" folder does not count as the disk, so the mark is kept as
    // it is.
    EXPECT_EQ(L"<CDW>/B", record.GetDirName());
    fs::create_directories(cdrw / "Books");
    // The same record is asked again without a new load: the folder is looked for at the question,
    // so a record loaded early does not go stale.
    EXPECT_EQ((cdrw / "Books").wstring() + L"/B", record.GetDirName());
}

TEST_F(BookRecord_, StatusChangesAreTaggedThenCommitted) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {2, L"Two", L"B2", L"", L"222"}});
    Open();
    const fs::path table = DataFolder() / "library";
    LxdBookDO* one = library_->GetBookDO(L"111");
    ASSERT_TRUE(one);
    EXPECT_EQ(Status(0), one->GetActiveStatus());
    // These numbers cannot be set by plain tagging. Further down, 2 and 4 reach the row through
    // the purge and update calls instead.
    for (int refused : {2, 4, 5, 7})
        EXPECT_FALSE(one->TagActiveStatus(Status(refused))) << refused;
    // No change: nothing is written.
    EXPECT_TRUE(one->TagActiveStatus(Status(0)));
    EXPECT_FALSE(one->Commit());
    // Tagging changes the record alone; the row gets the 1 with the Commit below.
    EXPECT_TRUE(one->TagActiveStatus(Status(1)));
    EXPECT_TRUE(one->Commit());
    EXPECT_EQ(1, StoredStatus(table, 1));
    EXPECT_FALSE(one->Commit()); // the change was consumed

    LxdBookDO* two = library_->GetBookDO(L"222");
    // The purge has two steps, and the first write is refused until the record was tagged for it.
    EXPECT_FALSE(two->PreCommitOfPurge()); // not tagged
    EXPECT_TRUE(two->TagForPurge(true));
    EXPECT_TRUE(two->PreCommitOfPurge());
    // From here the row of book 2 goes from 2 to 4 at the start of an update, then to the status
    // handed to PostUpdate, here 0.
    EXPECT_EQ(2, StoredStatus(table, 2));
    // Once 2 is stored, the purge can be taken back neither by untagging nor by tagging another
    // status, but an update may still begin.
    EXPECT_FALSE(two->TagForPurge(false));
    EXPECT_FALSE(two->TagActiveStatus(Status(0)));
    EXPECT_TRUE(two->PreUpdate());
    EXPECT_EQ(4, StoredStatus(table, 2));
    EXPECT_TRUE(two->PostUpdate(Status(0)));
    EXPECT_EQ(0, StoredStatus(table, 2));
}

TEST_F(BookRecord_, ABookcaseNodeNamesItsBookFromTheLibraryRow) {
    MakeLibrary({{4, L"Library name", L"B4", L"Classic", L"444"}});
    Open();
    // Nodes 10, 12 and 13 stand for book 4, which has a library row. Node 11 stands for book 9,
    // which has none.
    MakeBookcase(DataFolder() / "bookcase", {{10, 4}, {11, 9}, {12, 4}, {13, 4}});
    auto bookcase = OpenTable(DataFolder() / "bookcase");
    ASSERT_TRUE(bookcase);
    ASSERT_EQ(0, bookcase->Find(DWORD(12), lxd::tag::ID, true));
    LxdBookDO node(library_.get());
    ASSERT_TRUE(node.LoadData(bookcase.get()));
    // The library row's name wins over the "Node name" stored in the node.
    EXPECT_EQ(L"Library name", node.GetName(0));
    EXPECT_EQ(L"444", node.GetISBN());
    std::wstring bookcaseName = L"bookcase", libraryName = L"library";
    // One record carries two ids, and the table's name chooses between them: 12 is the node in the
    // bookcase, 4 is the book in the library.
    EXPECT_EQ(12u, node.GetID(&bookcaseName, false)->GetID());
    EXPECT_EQ(4u, node.GetID(&libraryName, false)->GetID());

    // A node whose book has no row keeps its own name.
    ASSERT_EQ(0, bookcase->Find(DWORD(11), lxd::tag::ID, true));
    LxdBookDO orphan(library_.get());
    ASSERT_TRUE(orphan.LoadData(bookcase.get()));
    EXPECT_EQ(L"Node name", orphan.GetName(0));
    EXPECT_EQ(L"", orphan.GetISBN());
    // Saving needs a book id.
    LxdBookDO unnumbered(library_.get());
    EXPECT_FALSE(unnumbered.SaveData(bookcase.get()));
    // Every node of the book counts (one of them may stand in the Recycle Bin).
    bookcase.reset();
    // Nodes 10, 12 and 13 are counted; node 11 belongs to another book.
    EXPECT_EQ(3, node.OnHowManyShelves());
}

TEST_F(BookRecord_, QuestionsToABookThatIsNotOpenGiveNothing) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
    Open();
    // The library has a row for number 1 alone, so 7 has neither a row nor an opened book. The
    // questions must answer with empty values and must not reach through the null book.
    LxdBookDO closed = RecordOf(7);
    closed.SetLibrary(library_.get());
    EXPECT_EQ(nullptr, closed.GetBook());
    EXPECT_EQ(L"", closed.GetAuthor());
    EXPECT_EQ(L"", closed.GetBookVersion());
    EXPECT_FALSE(closed.GetIsAvailable());
    EXPECT_FALSE(closed.HasAnnotations());
    std::vector<std::wstring> packets;
    EXPECT_FALSE(closed.GetPacketsToExport(packets));
    // The status of a number without a row: off the desk.
    EXPECT_EQ(Status(1), closed.GetActiveStatus());
    // Either step may refuse; what matters is that tagging and committing do not both succeed for
    // a number without a row.
    EXPECT_FALSE(closed.TagActiveStatus(Status(1)) && closed.Commit());
}

TEST_F(BookRecord_, TheBooksOwnTablesAnswerForNotesAndPackets) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
    // One packet, the reader's own.
    MakePrefsTable(BooksFolder() / "B1" / "anpackets");
    {
        // The block closes this handle before the library is started, so the book opens a table
        // with its row already written.
        auto packets = OpenTable(BooksFolder() / "B1" / "anpackets");
        ASSERT_TRUE(packets);
        ASSERT_EQ(0, packets->StartAppend());
        packets->Blank();
        ASSERT_EQ(0, packets->Append());
    }
    Open();
    LxdBookDO* one = library_->GetBookDO(L"111");
    ASSERT_TRUE(one && one->GetBook());
    // The table's single row counts as the reader's own packet, so it does not make the book one
    // with imported packets.
    EXPECT_FALSE(one->HasImportedPackets());
    EXPECT_FALSE(one->HasAnnotations());
    // Starts with a leftover entry to show that the call empties the list. Finding no packets is
    // still a success: it returns true with an empty list.
    std::vector<std::wstring> packets{L"stale"};
    EXPECT_TRUE(one->GetPacketsToExport(packets));
    EXPECT_TRUE(packets.empty());
    // Unlike GetPacketsToExport, this one answers whether there is a packet, so an empty list
    // gives false.
    EXPECT_FALSE(one->HasPacketsToExport());
    WriteFile(BooksFolder() / "B1" / "AnnotationPackets" / "mine.lqa", "x");
    WriteFile(BooksFolder() / "B1" / "AnnotationPackets" / "other.txt", "x");
    EXPECT_TRUE(one->GetPacketsToExport(packets));
    // Of the two files only the .lqa one is a packet; the .txt file beside it is passed over.
    ASSERT_EQ(1u, packets.size());
    EXPECT_TRUE(one->HasPacketsToExport());
}

TEST_F(BookRecord_, ADamagedLibraryTableGivesTheDefaultStatus) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
    Open();
    LxdBookDO* one = library_->GetBookDO(L"111");
    ASSERT_TRUE(one);
    // The copy is made while the library is alive. The record behind `one` belongs to that library
    // and must not be used after the reset below.
    std::unique_ptr<LxdBookDO> copy(one->clone());
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    bool started = false;
    library_ = Start(LXD_INIT_PREFERENCES, &started);
    ASSERT_TRUE(started);
    // Damaged after the start, so that the library comes up from a good table and the bad one is
    // met by the status question.
    WriteFile(DataFolder() / "library.dbf", "this is not a table at all");
    copy->SetLibrary(library_.get());
    // A table that cannot be read gives the same status, 1, as a number without a row, and no
    // exception gets out.
    EXPECT_NO_THROW(EXPECT_EQ(Status(1), copy->GetActiveStatus()));
    EXPECT_FALSE(copy->UpdateStatusInTable(Status(0)));
}

TEST_F(BookRecord_, ACommittedPurgeThroughTheBooksOwnRecordRemovesTheBook) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}, {2, L"Two", L"B2", L"", L"222"}});
    // The file lies in a folder below the book's, so the purge has to remove a whole tree and not
    // just one level.
    WriteFile(BooksFolder() / "B2" / "pages" / "p1.htm", "page");
    Open();
    LxdBook* book = library_->GetBooksList()->GetItem(2);
    ASSERT_TRUE(book);
    // This record is owned by the opened book itself, unlike the records that GetBookDO hands out
    // by ISBN.
    LxdBookDO* own = BookRecord(book);
    ASSERT_TRUE(own->TagForPurge(true));
    EXPECT_TRUE(own->Commit()); // deletes `own` with its book
    // The book is looked up again by its number, because both `book` and `own` are dangling after
    // the commit.
    EXPECT_EQ(nullptr, library_->GetBooksList()->GetItem(2));
    // The size stays 2: the purged book's place is emptied, not closed up, so the other books keep
    // their numbers.
    EXPECT_EQ(2u, library_->GetBookListSize());
    EXPECT_FALSE(fs::exists(BooksFolder() / "B2"));
    EXPECT_FALSE(HasRow(2));
    EXPECT_TRUE(HasRow(1));
    EXPECT_TRUE(fs::exists(BooksFolder() / "B1"));
    // A second purge of the same number finds no book.
    LxdBookDO gone = RecordOf(2);
    EXPECT_FALSE(library_->PurgeBook(gone));
}

TEST_F(BookRecord_, APurgeNeverDeletesTheBooksFolderItself) {
    // With an empty folder name the book's path would be the books folder itself, and deleting
    // that would take the other books along. The file in "Other" is there to show whether this
    // happened.
    MakeLibrary({{1, L"Blank path", L"", L"", L"111"}, {2, L"Outside", L"", L"", L"222"}});
    const fs::path outside = Root() / "elsewhere";
    WriteFile(outside / "keep.txt", "keep");
    WriteFile(BooksFolder() / "Other" / "keep.txt", "keep");
    Open();
    LxdBookDO* blank = library_->GetBookDO(L"111");
    ASSERT_TRUE(blank);
    ASSERT_TRUE(blank->TagForPurge(true));
    // The result is left unchecked on purpose of the test: whatever the commit answers, the files
    // must still be there.
    blank->Commit();
    LxdBookDO* far = library_->GetBookDO(L"222");
    ASSERT_TRUE(far);
    // The second case names an existing folder outside the books folder, which a purge must leave
    // alone as well.
    far->SetDirName(outside.wstring());
    // PurgeBook gets a copy, since a purge may delete the library's own record while it is still
    // at work with the one it was given.
    LxdBookDO copy(*far);
    library_->PurgeBook(copy);
    EXPECT_TRUE(fs::exists(BooksFolder() / "Other" / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

} // namespace
} // namespace libtest

namespace libtest {
namespace {

// The tag ID of "library" folds letter case over its binary keys: ID 97 (the byte 'a') lands
// on the row of ID 65 ('A'). No status of one book may be read from or written into the other's row.
TEST_F(BookRecord_, ARowFoundForAnotherBooksIDIsNotTheBooksRow) {
    MakeLibrary({{65, L"Sixty-five", L"B65", L"", L"065"}});
    Open();
    const fs::path table = DataFolder() / "library";
    LxdBookDO other = RecordOf(97);
    other.SetLibrary(library_.get());
    // The search for 97 lands on the row of 65. The write must compare the id found with the id
    // asked for, or book 65 would get the 4.
    EXPECT_FALSE(other.UpdateStatusInTable(static_cast<eBookStatus>(4)));
    EXPECT_EQ(0, StoredStatus(table, 65));
    // Book 65 has status 0, so the 1 shows that the answer is the default for a missing row and
    // not read from the other's row.
    EXPECT_EQ(static_cast<eBookStatus>(1), other.GetActiveStatus());
    // Beyond the list an id without its own row only pads the list.
    EXPECT_TRUE(library_->GetBooksList()->AddNewBook(97));
    EXPECT_EQ(nullptr, library_->GetBooksList()->GetItem(97));
    EXPECT_EQ(L"065", BookRecord(library_->GetBooksList()->GetItem(65))->GetISBN());
    EXPECT_TRUE(HasRow(65));
}

} // namespace
} // namespace libtest


namespace libtest {
namespace {

// Writes one text entry and closes the table on return, so a book opened afterwards finds it
// stored. A failed ASSERT here ends this helper and not the calling test.
void SetText(const fs::path& table, const std::wstring& name, const std::wstring& value) {
    LxdPreferences prefs;
    ASSERT_TRUE(prefs.Init(table.wstring()));
    ASSERT_TRUE(prefs.SetString(name, value));
}

// One operation of each family of the record's questions, through a record of its own that finds
// the opened book through the library.
TEST_F(BookRecord_, ARecordHandsItsQuestionsToTheOpenedBook) {
    MakeLibrary({{1, L"One", L"B1", L"", L"111"}});
    const fs::path attributes = BooksFolder() / "B1" / "attributes";
    SetText(attributes, GetConstStrPublisher(), L"Pub");
    SetText(attributes, GetConstStrBeforeH1(), L"<b>");
    SetText(attributes, GetConstStrUpdatePacketSize(), L"42");
    Open();
    LxdBook* book = library_->GetBooksList()->GetItem(1);
    ASSERT_TRUE(book);
    LxdBookDO record = RecordOf(1);
    // Without the library the record has no way to the opened book; its number is then used to
    // find it.
    record.SetLibrary(library_.get());
    EXPECT_EQ(L"Pub", record.GetPublisher());
    EXPECT_EQ(L"1.0.0.0", record.GetMinPCEngineVersion()); // as the book answers an empty one
    // The attribute is stored as the text "42" and handed out as a number.
    EXPECT_EQ(42u, record.GetUpdatePacketSize());
    EXPECT_EQ(L"<b>", record.GetHtmlBeforeH1());
    // The filling form reads the attribute record each time.
    SetText(attributes, GetConstStrBeforeH1(), L"<i>");
    EXPECT_EQ(L"<i>", record.GetHtmlBeforeH1());
    EXPECT_TRUE(record.SetUpdateVersion(L"7"));
    // The value set through the record is read back from the book, which shows that the record
    // passes it on and does not keep it for itself.
    EXPECT_EQ(L"7", book->GetUpdateVersion());
    record.SetMergingLevel(3);
    EXPECT_EQ(3, record.GetMergingLevel());
    EXPECT_EQ(3, book->GetBookMergingLevel());

    LxdBookDO closed = RecordOf(7);
    closed.SetLibrary(library_.get());
    EXPECT_EQ(L"", closed.GetMinPCEngineVersion());
    EXPECT_EQ(L"", closed.GetHtmlBeforeH1());
    EXPECT_EQ(0u, closed.GetUpdatePacketSize());
    EXPECT_FALSE(closed.SetUpdateVersion(L"7"));
    closed.SetMergingLevel(3);
    // The level set just above is dropped, because there is no book to hold it.
    EXPECT_EQ(0, closed.GetMergingLevel());
}

TEST_F(BookRecord_, TheDefaultShelfComesFromTheBookElseItsTemplate) {
    // The four rows cover the choices in turn: a shelf with its own internal name, a shelf without
    // one, a shelf from the template, and none at all. Books 1 and 2 share the template of book 3,
    // so they also show that the book's own entry goes first.
    MakeLibrary({{1, L"Own", L"B1", L"Classic", L"111"}, {2, L"Own, no internal", L"B2", L"Classic", L"222"},
                 {3, L"Template's", L"B3", L"Classic", L"333"}, {4, L"None", L"B4", L"Plain", L"444"}});
    SetText(BooksFolder() / "B1" / "attributes", L"Default Bookshelf", L"Rivers");
    SetText(BooksFolder() / "B1" / "attributes", L"Def Shelf Internal", L"rivers-internal");
    SetText(BooksFolder() / "B2" / "attributes", L"Default Bookshelf", L"Lakes");
    MakePrefsTable(DataFolder() / "Template" / "Classic" / "preferences");
    MakePrefsTable(DataFolder() / "Template" / "Classic" / "English" / "preferences");
    // The template's shelf is written to the preferences in its "English" folder; the table one
    // level up stays without the entry.
    SetText(DataFolder() / "Template" / "Classic" / "English" / "preferences", L"Default Bookshelf", L"Classics");
    MakePrefsTable(DataFolder() / "Template" / "Plain" / "preferences");
    MakePrefsTable(DataFolder() / "Template" / "Plain" / "English" / "preferences");
    Open();
    // Where no internal name is stored, the shelf's name serves for both, as with "Lakes" and
    // "Classics".
    struct Case {
        const wchar_t* isbn;
        const wchar_t* name;
        const wchar_t* internal;
    } const cases[] = {{L"111", L"Rivers", L"rivers-internal"}, {L"222", L"Lakes", L"Lakes"},
                       {L"333", L"Classics", L"Classics"}};
    for (const Case& c : cases) {
        LxdBookShelfDO* shelf = library_->GetBookDO(c.isbn)->GetDefaultBookshelf();
        ASSERT_TRUE(shelf) << c.isbn;
        EXPECT_EQ(c.name, shelf->GetName(0)) << c.isbn;
        EXPECT_EQ(c.internal, shelf->GetInternalName()) << c.isbn;
        EXPECT_EQ(shelf, library_->GetBookDO(c.isbn)->GetDefaultBookshelf()); // kept
    }
    // The "Plain" template has both its tables, so the null comes from the missing entry and not
    // from a missing table.
    EXPECT_EQ(nullptr, library_->GetBookDO(L"444")->GetDefaultBookshelf());
}

} // namespace
} // namespace libtest
