// Opening a book from its library row: template preferences, the values of the opening, the
// pictures written for its pages, the attribute caches and the "BookAttributes" lock.
#include <atomic>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "LxdFactory.h"
#include "LxdUserPreferences.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "lxu/semaphore.h"

using namespace libtest;

namespace {

// The tests write rows and attribute tables to disk first and open the book afterwards, because
// most values are read at the opening or on the first question. What a later change to the tables
// shows depends on the getter's cache.
class BookOpen : public BookTest {};

TEST_F(BookOpen, TheFactoryMakesOnlyTheNativeBook) {
    std::unique_ptr<LxdBook> book(LxdFactory().CreateBook(LXD_BOOK_TYPE_NATIVE));
    ASSERT_TRUE(book);
    EXPECT_EQ(LXD_BOOK_TYPE_NATIVE, book->GetBookType());
    EXPECT_EQ(nullptr, LxdFactory().CreateBook(LXD_BOOK_TYPE_NONE));
    // The number 2 is passed by a cast; the factory answers null for it and does not fall back to
    // the native book.
    EXPECT_EQ(nullptr, LxdFactory().CreateBook(static_cast<eBookType>(2)));
}

TEST_F(BookOpen, BooksOfOneTemplateShareItsPreferences) {
    AddBook({1, L"B1", L"111", L"Classic"});
    AddBook({2, L"B2", L"222", L"Classic"});
    AddBook({3, L"B3", L"333"});
    // The three books stay open together, so equal pointers mean one shared object and not an
    // address used again after a book was closed.
    auto one = Open(1), two = Open(2), three = Open(3);
    ASSERT_NE(nullptr, one->GetTemplatePrefs());
    EXPECT_EQ(one->GetTemplatePrefs(), two->GetTemplatePrefs());
    EXPECT_EQ(nullptr, three->GetTemplatePrefs());
    EXPECT_EQ(1u, one->GetID()->GetID());
    EXPECT_EQ(L"Book 2", two->GetBookName());
    EXPECT_EQ(L"B2", two->GetDirName());
}

TEST_F(BookOpen, AnEmptyRecordGivesTheDefaultsOfTheOpening) {
    AddBook({1, L"B1", L"111"});
    auto book = Open(1);
    // No attribute was set for this book, so the numbers below are the book's own defaults. They
    // are not all zero or empty: a missing minimum version, for one, reads as 1.0.0.0.
    EXPECT_EQ(1, book->GetQueryEngineType());
    EXPECT_EQ(2, book->GetMediaQueryEngineType());
    EXPECT_EQ(2, book->GetSearchLanguage());
    EXPECT_EQ(LXD_DB_CODEBASE, book->GetDBType());
    EXPECT_EQ(1, book->GetOpenLevel());
    EXPECT_EQ(L"", book->GetAuthor());
    EXPECT_EQ(L"1.0.0.0", book->GetMinPCEngineVersion());
    EXPECT_TRUE(book->GetIsAvailable());
    EXPECT_EQ(1, book->GetHyperQueryStatus());
}

TEST_F(BookOpen, DamagedTablesLeaveTheDefaultsAndRaiseNothing) {
    AddBook({1, L"B1", L"111"});
    // The tables under the folder are closed before the file is overwritten, so that the opening
    // has to read the damaged file and not a table still held open.
    CloseAllTablesFromPath(BookFolder(L"B1").wstring());
    WriteFile(BookFolder(L"B1") / "attributes.dbf", "not a table");
    auto book = Open(1);
    EXPECT_EQ(2, book->GetSearchLanguage());
    EXPECT_EQ(L"", book->GetPublisher());
    EXPECT_EQ(L"", book->GetUpdateVersion());
    std::wstring out = L"unchanged";
    EXPECT_FALSE(book->GetBorder(out));
    EXPECT_FALSE(book->SetUpdateVersion(L"3"));

    // A library table that cannot be read: the book has no folder, template or ISBN.
    CloseAllTablesFromPath(DataFolder().wstring());
    WriteFile(DataFolder() / "library.dbf", "garbage");
    auto lost = Open(1);
    EXPECT_EQ(L"", lost->GetDirName());
    EXPECT_EQ(L"", lost->GetBackgroundFilename());
    EXPECT_EQ(nullptr, lost->GetTemplatePrefs());
}

TEST_F(BookOpen, TableAttributesByTypeAreReadOnce) {
    AddBook({1, L"B1", L"111"});
    // One line holds one type: the name, a bar, then the attributes up to the line break. Asking
    // for "narrow" therefore gives "WIDTH=20%" without the break.
    SetAttr(BookFolder(L"B1"), L"Table Attribute Type", L"wide|WIDTH=100%\r\nnarrow|WIDTH=20%\r\n");
    auto book = Open(1);
    std::wstring type = L"narrow", attributes = L"none", missing = L"Narrow";
    // The type is compared with its letter case, so "Narrow" finds nothing, and a failed search
    // leaves the caller's text as it was.
    EXPECT_FALSE(book->GetTableAttibutesByType(missing, attributes));
    EXPECT_EQ(L"none", attributes);
    EXPECT_TRUE(book->GetTableAttibutesByType(type, attributes));
    EXPECT_EQ(L"WIDTH=20%", attributes);
    // Read once for the book's life: a later change is not seen, not even after a reset.
    SetAttr(BookFolder(L"B1"), L"Table Attribute Type", L"narrow|WIDTH=30%\r\n");
    book->ResetAttribs();
    EXPECT_TRUE(book->GetTableAttibutesByType(type, attributes));
    EXPECT_EQ(L"WIDTH=20%", attributes);
}

TEST_F(BookOpen, PicturesLandInTheUsersBackgroundsFolder) {
    const fs::path backgrounds = UserFolder() / "Backgrounds";
    WriteFile(DataFolder() / "bgd.jpg", "default picture");
    AddBook({1, L"B1", L"111"});
    SetData(BookFolder(L"B1"), L"Background", "own background");
    SetData(BookFolder(L"B1"), L"Gif File #2", "second gif");
    AddBook({2, L"B2", L"222"});
    AddBook({3, L"B3", L""});
    // The opening itself writes the pictures. Book 1 has its own, book 2 has none and gets a copy
    // of bgd.jpg, and book 3 has no ISBN to name a file by, so its file names stay empty.
    auto one = Open(1), two = Open(2), three = Open(3);
    EXPECT_EQ("own background", ReadAll(backgrounds / "111"));
    EXPECT_EQ("second gif", ReadAll(backgrounds / "111-2"));
    EXPECT_EQ("default picture", ReadAll(backgrounds / "222"));
    EXPECT_EQ(L"", three->GetBackgroundFilename());
    EXPECT_EQ(L"", three->Get2ndGifFileName());
    EXPECT_EQ(L"", three->GetOtherGifFilesName());
    // This getter's name ends in "-line"; it is not the "111-2" file that holds the stored second
    // gif.
    EXPECT_EQ((backgrounds / "111-line").wstring(), one->Get2ndGifFileName());
    std::size_t pictures = 0;
    for (const auto& entry : fs::directory_iterator(backgrounds)) {
        (void)entry;
        ++pictures;
    }
    // The three are 111, 111-2 and 222. The "111-line" name is handed out without a file behind
    // it, and book 3 adds nothing.
    EXPECT_EQ(3u, pictures);
}

TEST_F(BookOpen, CachedGettersKeepTheirValueUntilReset) {
    AddBook({1, L"B1", L"111"});
    SetAttr(BookFolder(L"B1"), L"Before <H1>", L"first");
    auto book = Open(1);
    EXPECT_EQ(L"first", book->GetHtmlBeforeH1());
    SetAttr(BookFolder(L"B1"), L"Before <H1>", L"second");
    EXPECT_EQ(L"first", book->GetHtmlBeforeH1());
    std::wstring now;
    // The form that fills a string reads the table on each call, so it sees "second" while the
    // cached form still answers "first".
    EXPECT_TRUE(book->GetHtmlBeforeH1(now));
    EXPECT_EQ(L"second", now);
    book->ResetAttribs();
    EXPECT_EQ(L"second", book->GetHtmlBeforeH1());

    // A setter does not refresh the cache of its value.
    EXPECT_TRUE(book->SetUpdateVersion(L"7"));
    // The update version was not asked for earlier in this test, so no older cached value stands
    // in front of the 7.
    EXPECT_EQ(L"7", book->GetUpdateVersion());

    book->SetMergingLevel(3);
    EXPECT_EQ(3, book->GetMergingLevel());
    book->ResetAttribs();
    // The 5 is written straight into the table, past the book. It is seen because the reset
    // dropped the 3 and the next question reads again.
    EXPECT_TRUE(Attributes(BookFolder(L"B1"))->SetWORD(L"Merging Level", 5));
    EXPECT_EQ(5, book->GetMergingLevel());
}

TEST_F(BookOpen, ReadsGoToTheFolderGivenByLoadAttributesFromDir) {
    AddBook({1, L"B1", L"111"});
    SetAttr(BookFolder(L"B1"), L"Author", L"own");
    const fs::path other = Root() / "compile";
    MakePrefsTable(other / "attributes");
    SetAttr(other, L"Author", L"elsewhere");
    SetAttr(other, L"Before <H1>", L"from the compile");
    SetAttr(other, L"Index Item", L"item");
    auto book = Open(1);
    EXPECT_EQ(L"own", book->GetAuthor());
    EXPECT_TRUE(book->LoadAttributesFromDir(other.wstring()));
    // The author was already read as "own" above, so the load must also replace values that the
    // book has cached.
    EXPECT_EQ(L"elsewhere", book->GetAuthor());
    EXPECT_EQ(L"from the compile", book->GetHtmlBeforeH1());
}

TEST_F(BookOpen, TheHighlightCountOutlivesTheBook) {
    AddBook({1, L"B1", L"111"});
    {
        // The inner block closes the book before the next opening, so the 37 has to come from what
        // was stored and not from a live object.
        auto book = Open(1);
        for (int i = 0; i < 37; ++i)
            book->OptimizeHilightQry();
        EXPECT_EQ(37, book->GetNumOfHilights());
    }
    EXPECT_EQ(37, Open(1)->GetNumOfHilights());
    auto book = Open(1);
    EXPECT_TRUE(book->ResetNumOfHilights());
    // Closed before the next opening, so that the zero is read by a new book.
    book.reset();
    EXPECT_EQ(0, Open(1)->GetNumOfHilights());
}

TEST_F(BookOpen, AGetterWaitsForTheLockAndLeavesNoTakeBehind) {
    AddBook({1, L"B1", L"111"});
    SetAttr(BookFolder(L"B1"), L"Publisher", L"house");
    auto book = Open(1);

    // Another thread holds the lock; the getter returns only after it was released.
    std::atomic<bool> held{false}, released{false};
    std::thread holder([&] {
        LxuSemaphore lock(L"BookAttributes");
        ASSERT_TRUE(lock.Lock());
        // Set after the lock is taken; the main thread waits for it, so the getter cannot run
        // before the lock is held.
        held = true;
        for (int i = 0; i < 1000; ++i)
            std::this_thread::yield();
        // Must come before Unlock: the other way round, the getter could return between the two
        // steps and still read false.
        released = true;
        lock.Unlock();
    });
    while (!held)
        std::this_thread::yield();
    const std::wstring publisher = book->GetPublisher();
    EXPECT_TRUE(released.load());
    EXPECT_EQ(L"house", publisher);
    holder.join();

    // A getter of every family leaves the lock free for another process.
    book->GetUpdateVersion();
    book->GetIsPacketFree();
    std::wstring out;
    book->GetBorder(out);
    book->GetInitialHyperQueryStatus();
    // A separate process asks for the lock, since a take left behind by this process might not
    // stop the process itself.
    const pid_t child = fork();
    if (child == 0) {
        LxuSemaphore lock(L"BookAttributes");
        // Lock(0) does not wait, and the exit code carries the answer: 0 for free, 1 for held.
        // _exit keeps the child from running the exit handlers and static destructors copied from
        // the test process.
        _exit(lock.Lock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // The exit code has a meaning only when the child ended normally and not by a signal.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
}

} // namespace
