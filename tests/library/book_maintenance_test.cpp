// A book's care of its own files: the purge of its folder (and only of a book folder), the check
// of the product disk's copy, the upgrade of two page attributes and the reload after an update.
#include <unistd.h>

#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

class BookMaintenance : public BookTest {
protected:
    // Only the result of GetPath counts here; the path is dropped. The book may answer from what
    // it remembers, so true is not proof of a fresh look at the disk.
    bool Exists(LxdBook& book, eFileType type) {
        std::wstring path;
        return book.GetPath(path, type, LXD_DRIVE_HARD_DISK, false);
    }
};

TEST_F(BookMaintenance, PurgeRemovesTheFolderAndForgetsWhereItsFilesWere) {
    AddBook({1, L"B1", L"111"});
    auto book = Open(1);
    // These two checks also make the book remember both files, which gives the same checks after
    // the purge something to disprove.
    ASSERT_TRUE(Exists(*book, LXD_FT_BOOK_ATTRIBUTES));
    ASSERT_TRUE(Exists(*book, LXD_FT_BOOK_TREE));
    book->SetHyperQueryStatus(LXD_BOOK_STATUS_OK);
    EXPECT_TRUE(book->Purge());
    EXPECT_FALSE(fs::exists(BookFolder(L"B1")));
    EXPECT_TRUE(fs::exists(BooksFolder()));
    // The remembered answers were dropped: the disk is asked again.
    EXPECT_FALSE(Exists(*book, LXD_FT_BOOK_ATTRIBUTES));
    EXPECT_FALSE(Exists(*book, LXD_FT_BOOK_TREE));
    EXPECT_EQ(1, book->GetHyperQueryStatus());
    // Already gone: nothing to do.
    EXPECT_TRUE(book->Purge());
    // The book's last write (its highlight count) makes nothing anew.
    book.reset();
    // Looked at only after the book is destroyed, because its destructor may still write and could
    // bring the folder back.
    EXPECT_FALSE(fs::exists(BookFolder(L"B1")));
}

TEST_F(BookMaintenance, PurgeDeletesOnlyAFolderBelowABooksLocation) {
    // The Books folder itself (an empty BOOKPATH), and a folder outside every books location (a
    // short full path: it must fit the BOOKPATH field).
    const fs::path outside = fs::temp_directory_path() / ("lxo" + std::to_string(getpid()));
    // The destructor removes the outside folder on every way out of the test, including the early
    // return of a failed ASSERT.
    struct Remove {
        fs::path path;
        ~Remove() { fs::remove_all(path); }
    } const removeOutside{outside};
    MakePrefsTable(outside / "attributes");
    WriteFile(outside / "keep.txt", "mine");
    AddBook({1, L"", L"111", L"", false});
    AddBook({2, outside.wstring(), L"222", L"", false});
    // Taken literally below Books, this path climbs out of B3 and then out of Books, to the folder
    // that holds "library.dbf".
    AddBook({3, L"B3/../..", L"333", L"", false});
    AddBook({4, L"B4", L"444"});
    for (DWORD id : {1u, 2u}) {
        auto book = Open(id);
        EXPECT_FALSE(book->Purge()) << id;
    }
    // A name the library refuses names no folder at all.
    Open(3)->Purge();
    // One witness for each wrong target: B4's tree for the Books folder, keep.txt for the outside
    // folder and library.dbf for the climbing path.
    EXPECT_TRUE(fs::exists(BookFolder(L"B4") / "tree.dbf"));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(DataFolder() / "library.dbf"));

    // A book in one of the user's custom book folders.
    const fs::path custom = Root() / "custom";
    fs::create_directories(custom);
    // The same string, with its closing slash, is used to add the folder and to look up its index.
    std::wstring customFolder = custom.wstring() + L"/";
    ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(customFolder, true));
    const short slot = library_->GetUserPrefs()->GetBookCustomFolderIndex(customFolder);
    ASSERT_GE(slot, 0);
    MakePrefsTable(custom / "B5" / "attributes");
    // The slot number goes between angle brackets in BOOKPATH: slot 0 gives "<0>/B5", which stands
    // for B5 below the custom folder.
    AddBook({5, L"<" + std::to_wstring(slot) + L">/B5", L"555", L"", false});
    auto book = Open(5);
    EXPECT_EQ(LXD_BOOK_IN_CUSTOM_DIR, book->GetStorageLocationType());
    EXPECT_TRUE(book->Purge());
    EXPECT_FALSE(fs::exists(custom / "B5"));
    // Only the book's own folder goes; the custom folder that held it has to stay for other books.
    EXPECT_TRUE(fs::exists(custom));
}

TEST_F(BookMaintenance, TheProductDisksCopyIsComparedByVersion) {
    // The book versions must agree as text before the updates are compared: "1.00 x" and "1.0 x"
    // do not match, though the numbers are equal. A part in brackets does not count, so "1.0 (b)"
    // matches "1.0 (a)".
    struct Case {
        const wchar_t* diskVersion;
        const wchar_t* diskUpdate;
        const wchar_t* bookVersion;
        eCompareResult expected;
    } const cases[] = {
        {L"1.0", L"5", L"1.0", LXD_CMP_GREATER},
        {L"1.0", L"3", L"1.0", LXD_CMP_EQUAL},
        {L"1.0", L"1", L"1.0", LXD_CMP_LESS},
        {L"1.0 (b)", L"3", L"1.0 (a)", LXD_CMP_EQUAL},
        {L"1.00 x", L"3", L"1.0 x", LXD_CMP_NOT_COMPARABLE},
        {L"2.0", L"3", L"1.0", LXD_CMP_NOT_COMPARABLE},
    };
    AddBook({1, L"B1", L"111"});
    // The installed book spans updates 2 to 4 in every case. A disk at 5 is above the span and
    // gives GREATER, 1 is below it and gives LESS, and 3 lies inside and gives EQUAL.
    SetAttr(BookFolder(L"B1"), L"Update Version #", L"4");
    SetAttr(BookFolder(L"B1"), L"Original Version #", L"2");
    const fs::path disk = DvdFolder() / "Books" / "B1";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.diskVersion << " / " << c.diskUpdate);
        fs::remove_all(disk);
        MakePrefsTable(disk / "attributes");
        SetAttr(disk, L"Book Version #", c.diskVersion);
        SetAttr(disk, L"Update Version #", c.diskUpdate);
        SetAttr(BookFolder(L"B1"), L"Book Version #", c.bookVersion);
        // A newly opened book is used for each case, since a book that has found its disk right
        // would repeat that answer.
        EXPECT_EQ(c.expected, Open(1)->VersionOnCD_IsCorrect());
    }

    // A disk found right is not read again until a disk change.
    fs::remove_all(disk);
    MakePrefsTable(disk / "attributes");
    SetAttr(disk, L"Book Version #", L"1.0");
    SetAttr(disk, L"Update Version #", L"3");
    SetAttr(BookFolder(L"B1"), L"Book Version #", L"1.0");
    auto book = Open(1);
    EXPECT_EQ(LXD_CMP_EQUAL, book->VersionOnCD_IsCorrect());
    // Closed before the folder is deleted, so that the second EQUAL comes from the book's memory
    // and not from a table still held open.
    CloseAllTablesFromPath(disk.wstring());
    fs::remove_all(disk);
    EXPECT_EQ(LXD_CMP_EQUAL, book->VersionOnCD_IsCorrect());
    // Drops the remembered answer; with the folder gone, the next comparison finds nothing to
    // compare with.
    book->NewCdInDrive();
    EXPECT_EQ(LXD_CMP_NOT_COMPARABLE, book->VersionOnCD_IsCorrect());
}

TEST_F(BookMaintenance, EditAttributesNamesATextColourAndQuotesTheTableWidth) {
    // A body without TEXT, in either case of letters, gets " TEXT = black" appended; a missing
    // body counts as empty, so the result starts with a space. An unquoted table width becomes
    // "100%" whatever it was, so 80% is not kept, while a quoted one stays. A missing heading is
    // not created.
    struct Case {
        const wchar_t* body; // null: not stored
        const wchar_t* bodyAfter;
        const wchar_t* heading; // null: not stored
        const wchar_t* headingAfter;
    } const cases[] = {
        {L"BGCOLOR=white", L"BGCOLOR=white TEXT = black", L"<TABLE WIDTH=80%>", L"<TABLE WIDTH=\"100%\">"},
        {L"Text=red", L"Text=red", L"<TABLE WIDTH=\"80%\">", L"<TABLE WIDTH=\"80%\">"},
        {L"bgcolor=x text = blue", L"bgcolor=x text = blue", L"no width", L"no width"},
        {nullptr, L" TEXT = black", nullptr, nullptr},
    };
    DWORD id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.body ? c.body : L"(none)"));
        // Each case has a book of its own, so no attribute carries over: the first is id 1 in B1
        // with ISBN "100".
        const std::wstring folder = L"B" + std::to_wstring(++id);
        AddBook({id, folder, std::to_wstring(id) + L"00", L"", false});
        if (c.body) SetAttr(BookFolder(folder), L"Body attributes", c.body);
        if (c.heading) SetAttr(BookFolder(folder), L"Before <H1>", c.heading);
        auto book = Open(id);
        EXPECT_TRUE(book->EditAttributes());
        std::wstring stored;
        // The result is checked twice, in the stored table and through the open book, as the edit
        // has to reach both.
        EXPECT_TRUE(Attributes(BookFolder(folder))->GetString(L"Body attributes", stored));
        EXPECT_EQ(c.bodyAfter, stored);
        EXPECT_EQ(c.bodyAfter, book->GetBodyAttributes());
        // Still holds the body text, which must not be mistaken for a heading.
        stored.clear();
        const bool hasHeading = Attributes(BookFolder(folder))->GetString(L"Before <H1>", stored);
        EXPECT_EQ(c.headingAfter != nullptr, hasHeading);
        if (c.headingAfter) {
            EXPECT_EQ(c.headingAfter, stored);
            EXPECT_EQ(c.headingAfter, book->GetHtmlBeforeH1());
        }
    }
}

TEST_F(BookMaintenance, AnUpdatedBookIsReadAgain) {
    AddBook({1, L"B1", L"111", L"Classic"});
    SetAttr(BookFolder(L"B1"), L"Before <H1>", L"old");
    SetAttr(BookFolder(L"B1"), L"Author", L"first");
    auto book = Open(1);
    // Reading the heading and the template now makes the book load the old values, so the later
    // checks show a real reload.
    EXPECT_EQ(L"old", book->GetHtmlBeforeH1());
    // Kept only to compare addresses later; it is not to be dereferenced after the update.
    LxdTemplatePrefs* classic = book->GetTemplatePrefs();

    SetAttr(BookFolder(L"B1"), L"Before <H1>", L"new");
    SetAttr(BookFolder(L"B1"), L"Author", L"second");
    {
        // Find makes the row of book 1 current, so SetField and WriteRec change that row. The
        // scope ends the table's use before the book reads its row again.
        auto table = OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(1), lxd::tag::ID, true));
        table->SetField(lxd::fld::TEMPNAME, std::wstring(L"Modern"));
        ASSERT_EQ(0, table->WriteRec());
        table->FlushFile();
    }
    EXPECT_TRUE(book->ProcessUpdatedBook());
    EXPECT_EQ(L"new", book->GetHtmlBeforeH1());
    EXPECT_EQ(L"second", book->GetAuthor());
    EXPECT_NE(classic, book->GetTemplatePrefs());

    // The caller owns the returned table. Reading its first record shows that the book can still
    // reach its tree after the reload.
    std::unique_ptr<LxdTable> tree(book->GetTreeTable(false));
    ASSERT_TRUE(tree);
    ASSERT_EQ(0, tree->GotoFirstRec(nullptr));
    std::wstring name;
    tree->GetField(lxd::fld::NAME, name);
    EXPECT_EQ(L"Book 1", name);
}

} // namespace
