// The library's own book operations: article objects of opened books, the lists of book records
// that need attention, bringing the library up to date after an installation, and a book built
// in a folder.
#include <unistd.h>

#include <algorithm>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBooksVector.h"
#include "LxdIdList.h"
#include "LxdMediaDO.h"
#include "LxdPreferences.h"
#include "LxdUserPreferences.h"
#include "book_list_fixture.h"
#include "library/LxdBookSeams.h"

using namespace libtest;

namespace {

// Takes the records a list operation handed over, as their ids.
std::vector<std::uint32_t> IdsOf(std::vector<LxdBookDO*>& records) {
    // The vector holds owned raw pointers. Each record is deleted once its id is noted, and the
    // vector is cleared so that no dangling pointer stays in it. A record without an id object
    // counts as 0.
    std::vector<std::uint32_t> ids;
    for (LxdBookDO* record : records) {
        ids.push_back(record->GetBookID() ? record->GetBookID()->GetID() : 0);
        delete record;
    }
    records.clear();
    return ids;
}

// A short folder outside the library (a full path must fit the BOOKPATH field).
struct OutsideFolder {
    // The process id in the name keeps parallel test runs apart. The constructor only forms the
    // path; a test that needs the folder creates it, and the destructor removes it in either case.
    fs::path path;
    explicit OutsideFolder(const char* suffix)
        : path(fs::path("/tmp") / ("lxh" + std::to_string(getpid()) + suffix)) {}
    ~OutsideFolder() { fs::remove_all(path); }
};

class LibraryBooks : public BookListTest {
protected:
    void SetAttributeWord(const fs::path& folder, const std::wstring& key, WORD value) {
        LxdPreferences store;
        ASSERT_TRUE(store.Init((folder / "attributes").wstring()));
        ASSERT_TRUE(store.SetWORD(key, value));
    }
    void AppendRow(const LibraryRow& row) {
        auto table = OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        AppendLibraryRow(*table, row);
    }
    // The stored list of research-desk books.
    std::vector<DWORD> StoredDesk() {
        char* bytes = nullptr;
        DWORD size = 0;
        std::vector<DWORD> ids;
        // The preferences hand over a buffer that the caller must free. The list that reads it
        // lives inside this block, so it is gone before the buffer is released below.
        if (library_->GetUserPrefs()->GetHyperQueryList(bytes, size)) {
            LxdIdList list;
            list.SetBuffer(reinterpret_cast<const BYTE*>(bytes), size, size, 4);
            // An id of 0 ends the walk, so 0 cannot be an entry of the list.
            for (DWORD id = list.GetFirst(); id != 0; id = list.GetNext())
                ids.push_back(id);
        }
        ::operator delete(bytes);
        return ids;
    }
    // The ids are stored as raw four-byte values: {1, 3} makes 8 bytes. The vector is taken by
    // value because the call wants a pointer to writable bytes.
    void StoreDesk(std::vector<DWORD> ids) {
        ASSERT_TRUE(library_->GetUserPrefs()->SetHyperQueryList(reinterpret_cast<char*>(ids.data()),
                                                                static_cast<DWORD>(4 * ids.size())));
    }
    // In these tests 0 means on the research desk and 1 means off it. The book must be in the
    // list, as the item is not checked.
    eBookStatus DeskStatus(DWORD id) { return library_->GetBooksList()->GetItem(id)->GetHyperQueryStatus(); }
};

TEST_F(LibraryBooks, BooksWhoseFolderIsMissingAreListedButNeverThoseOnRemovableDisks) {
    OutsideFolder there("a"), gone("b");
    fs::create_directories(there.path);
    MakeLibrary({{1, L"Here", L"B1", L"", L"1"},
                 {2, L"Gone", L"B2", L"", L"2"},
                 {3, L"On Iomega", L"<IOM>/B3", L"", L"3"},
                 {4, L"On CD-RW", L"<CDW>/B4", L"", L"4"},
                 {5, L"Elsewhere", there.path.wstring(), L"", L"5"},
                 {6, L"Gone elsewhere", gone.path.wstring(), L"", L"6"}});
    // Removed after the library was made, so the row of book 2 stays while its folder is gone.
    fs::remove_all(BooksFolder() / "B2");
    Open();
    // A book of a custom folder whose own folder is missing.
    const fs::path custom = Root() / "custom";
    fs::create_directories(custom);
    std::wstring customFolder = custom.wstring() + L"/";
    ASSERT_TRUE(library_->GetUserPrefs()->AddBookCustomFolder(customFolder, true));
    // The row names the custom folder by its index: index 2 would give "<2>/B7". The index is
    // asked for, not assumed.
    const short slot = library_->GetUserPrefs()->GetBookCustomFolderIndex(customFolder);
    // The row is added after the library was opened, and nothing adds the book to the opened list.
    // Book 7 can only be reported from the stored rows.
    AppendRow({7, L"Custom", L"<" + std::to_wstring(slot) + L">/B7", L"", L"7"});

    std::vector<LxdBookDO*> records;
    EXPECT_TRUE(library_->GetBooksWithNoDirectories(records));
    // Books 3 and 4 have no reachable folder either, but their disk markers keep them out of the
    // answer.
    EXPECT_EQ((std::vector<std::uint32_t>{2, 6, 7}), IdsOf(records));
}

TEST_F(LibraryBooks, BooksWithAnUpdateStatusAreListedAfterWhatTheCallerHad) {
    std::vector<LibraryRow> rows;
    const unsigned char statuses[] = {0, 1, 4, 5, 7};
    // Ids 1 to 5 take the statuses 0, 1, 4, 5 and 7 in turn. The expected ids 3 and 4 are
    // therefore the books with statuses 4 and 5; 0, 1 and 7 do not count as an update.
    for (std::uint32_t id = 1; id <= 5; ++id)
        rows.push_back({id, L"Book", L"B" + std::to_wstring(id), L"", std::to_wstring(id), statuses[id - 1]});
    MakeLibrary(rows);
    Open();
    // The caller's own record must stay in front. IdsOf deletes it along with the others.
    std::vector<LxdBookDO*> records{new LxdBookDO(RecordOf(9))};
    EXPECT_TRUE(library_->GetBooksWithStatusOfUpdate(records));
    EXPECT_EQ((std::vector<std::uint32_t>{9, 3, 4}), IdsOf(records));
}

// Installs book 3 three times over a fresh library and varies two things: whether the stored desk
// list is kept, and the status the new book brings. The last column tells whether the library will
// read the stored list again afterwards.
TEST_F(LibraryBooks, AnInstalledBookJoinsTheListAndTheResearchDesk) {
    struct Case {
        const char* name;
        bool keepDeskList;
        WORD status; // the new book's stored research-desk status
        std::vector<DWORD> storedAfter;
        bool statusesReadAgain;
    } const cases[] = {
        {"on the desk, stored list kept", true, 0, {1, 3}, false},
        {"on the desk, list rewritten", false, 0, {1, 3}, true},
        {"off the desk, list kept", true, 1, {1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The library of the case before is closed first, because its files are about to be made
        // anew. The folder B3 that case created is removed below, so the new book starts out
        // missing.
        library_.reset();
        MakeLibrary({{1, L"One", L"B1", L"", L"1"}, {2, L"Two", L"B2", L"", L"2"}});
        fs::remove_all(BooksFolder() / "B3");
        Open();
        StoreDesk({1});
        // With only book 1 stored, book 2 gets status 1. That value is the marker used at the end
        // of the case.
        ASSERT_TRUE(library_->SetHyperQueryStatuses());
        ASSERT_EQ(1, DeskStatus(2));
        // The library learnt that the new book's files are missing.
        std::wstring name = L"B3", path;
        // This failed lookup is part of the setup: the same lookup after the update must succeed,
        // which it could not if the remembered miss were still used.
        ASSERT_FALSE(library_->GetPath(path, LXD_FT_BOOK_ATTRIBUTES, name, LXD_DRIVE_HARD_DISK, false));

        AppendRow({3, L"Three", L"B3", L"", L"3"});
        MakePrefsTable(BooksFolder() / "B3" / "attributes");
        // Status 0 is not written at all, so the first two cases also cover a book without the
        // attribute.
        if (c.status) SetAttributeWord(BooksFolder() / "B3", L"Hyper-Query Status", c.status);
        ASSERT_TRUE(library_->UpdateDataStructures(3, name, c.keepDeskList));

        LxdBook* book = library_->GetBooksList()->GetItem(3);
        ASSERT_TRUE(book);
        EXPECT_TRUE(book->GetIsAvailable());
        EXPECT_EQ(c.status, book->GetHyperQueryStatus());
        EXPECT_TRUE(library_->GetPath(path, LXD_FT_BOOK_ATTRIBUTES, name, LXD_DRIVE_HARD_DISK, false));
        EXPECT_EQ(c.storedAfter, StoredDesk());
        // Whether the next use reads the stored list again.
        StoreDesk({2});
        library_->SetHyperQueryStatuses();
        EXPECT_EQ(c.statusesReadAgain ? 0 : 1, DeskStatus(2));
    }
}

TEST_F(LibraryBooks, NoBookIsAddedForAnIdWithoutARow) {
    MakeLibrary({{1, L"One", L"B1", L"", L"1"}});
    Open();
    std::wstring name = L"B1";
    // The folder name belongs to an existing book, but the id decides: row 8 does not exist, so
    // the update fails and the count stays at 1.
    EXPECT_FALSE(library_->UpdateDataStructures(8, name, true));
    EXPECT_EQ(1u, library_->GetNumberOfBooks());
}

// The stand-in article subsystem: a base media object, with the book and id it was asked for.
struct Articles {
    // Static members, because the seam takes a plain function pointer and cannot carry an object.
    // They keep the last request until the next one overwrites them.
    static inline LxdBook* book = nullptr;
    static inline DWORD id = 0;
    static LxdMediaDO* Make(LxdBook& of, DWORD articleID) {
        book = &of;
        id = articleID;
        // A new object for each request; the tests take it into a unique_ptr.
        return new LxdMediaDO();
    }
};

class ArticleObjects : public BookListTest {
protected:
    void SetUp() override {
        BookListTest::SetUp();
        // The seam is shared by the whole process, so the previous maker is kept and put back in
        // TearDown. Otherwise later tests would get these bare articles.
        saved_ = lxd::GetBookSeams().newArticle;
        lxd::GetBookSeams().newArticle = Articles::Make;
        MakeLibrary({{1, L"One", L"B1", L"", L"0-111"}, {2, L"Two", L"B2", L"", L"0-222"}});
        Open();
    }
    void TearDown() override {
        lxd::GetBookSeams().newArticle = saved_;
        BookListTest::TearDown();
    }
    LxdMediaDO* (*saved_)(LxdBook&, DWORD) = nullptr;
};

TEST_F(ArticleObjects, AnArticleOfAnOpenedBookById) {
    LxdBook* two = library_->GetBooksList()->GetItem(2);
    two->SetIsAvailable(false); // not tested by id
    std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(17, 2)};
    EXPECT_TRUE(article);
    EXPECT_EQ(two, Articles::book);
    EXPECT_EQ(17u, Articles::id);
    // An id just past the list, 0 and the largest value all end in null, without a usable book.
    for (DWORD missing : {3u, 0u, 0xFFFFFFFFu})
        EXPECT_FALSE(std::unique_ptr<LxdMediaDO>(library_->GetMediaDO(17, missing))) << missing;
    // With no article maker connected even a known book gives null.
    lxd::GetBookSeams().newArticle = nullptr;
    EXPECT_FALSE(std::unique_ptr<LxdMediaDO>(library_->GetMediaDO(17, 2)));
}

// The article and the record are answered separately: an unavailable book gives no article but
// still reports its record, and an unknown ISBN gives neither.
TEST_F(ArticleObjects, AnArticleByIsbnOnlyOfAnAvailableBookAndTheRecordReportedAnyway) {
    struct Case {
        const wchar_t* isbn;
        bool available, article;
        DWORD record; // 0: none reported
    } const cases[] = {
        {L"0-111", true, true, 1},
        {L"0-111", false, false, 1},
        {L"0-999", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isbn << " " << c.available);
        library_->GetBooksList()->GetItem(1)->SetIsAvailable(c.available);
        std::wstring isbn = c.isbn;
        // Starts as a pointer that is neither null nor a real record, so a null at the end proves
        // the call wrote it. It is only compared, never followed.
        LxdBookDO* record = reinterpret_cast<LxdBookDO*>(0x1);
        std::unique_ptr<LxdMediaDO> article{library_->GetMediaDO(5, isbn, record)};
        EXPECT_EQ(c.article, article != nullptr);
        if (c.record)
            EXPECT_EQ(BookRecord(library_->GetBooksList()->GetItem(c.record)), record);
        else
            EXPECT_EQ(nullptr, record);
    }
}

// The stand-in adder installs the folder's book: a row of "library" under the name the folder
// goes by in the books folder, then the library's update. `refuse` makes it fail.
struct Installs {
    static inline bool refuse = false;
    static inline std::wstring folder;
    static inline DWORD id = 0;
};

// Checks how the library drives an adder, then does the smallest installation that lets the
// library find the book. Id and folder are noted in Installs, since the library owns the adder and
// the test never sees it.
class InstallingAdder : public LxdBookAdder {
public:
    using LxdBookAdder::LxdBookAdder;
    // Accepts only a call without a folder; any other start counts as a failure.
    bool Init(std::wstring* folder) override { return folder == nullptr; }
    bool AddBookToLibrary(bool fromPackage, bool inPlace, bool update) override {
        // The one accepted combination is a book that is not from a package, is added in place and
        // is not an update.
        if (Installs::refuse || fromPackage || !inPlace || update) return false;
        Installs::folder = m_bookFolder;
        Installs::id = m_bookID;
        // The table lies beside the built folder: for "Data/Compile" it is "Data/library".
        auto table = OpenTable(fs::path(m_bookFolder).parent_path() / "library");
        if (!table) return false;
        AppendLibraryRow(*table, {m_bookID, L"Built", L"Shelved", L"", L"0-555"});
        // Lets the table go before the update, so the row is written and the file free when the
        // library looks for it.
        table.reset();
        std::wstring name = L"Shelved";
        return m_library->UpdateDataStructures(m_bookID, name, true);
    }
};

LxdBookAdder* MakeInstallingAdder(LxdLibrary* library) { return new InstallingAdder(library); }

class BuiltBooks : public BookListTest {
protected:
    // The same attribute gets a different text in B1, in Shelved and in the built folder, so the
    // value read later tells which folder it came from.
    void SetUp() override {
        BookListTest::SetUp();
        saved_ = lxd::BookAdderMakerEntry();
        // The switch is static and would otherwise carry over from an earlier test.
        Installs::refuse = false;
        MakeLibrary({{1, L"One", L"B1", L"", L"0-111"}, {2, L"Shelved", L"Shelved", L"", L"0-000"}});
        SetAttr(BooksFolder() / "B1", L"Body attributes", L"from B1");
        SetAttr(BooksFolder() / "Shelved", L"Body attributes", L"from the books folder");
        built_ = DataFolder() / "Compile";
        MakePrefsTable(built_ / "attributes");
        SetAttr(built_, L"Body attributes", L"from the compile");
        Open();
    }
    void TearDown() override {
        lxd::BookAdderMakerEntry() = saved_;
        BookListTest::TearDown();
    }
    void SetAttr(const fs::path& folder, const std::wstring& key, const std::wstring& value) {
        LxdPreferences store;
        ASSERT_TRUE(store.Init((folder / "attributes").wstring()));
        ASSERT_TRUE(store.SetString(key, value));
    }
    lxd::BookAdderMaker saved_ = nullptr;
    fs::path built_;
};

TEST_F(BuiltBooks, AnOpenedBookGivenByIsbnReadsItsAttributesFromTheFolder) {
    LxdBook* book = library_->GetBooksList()->GetItem(1);
    // Read once before the call, so the book already holds its old attributes and the later check
    // shows that they were replaced.
    ASSERT_EQ(L"from B1", book->GetBodyAttributes());
    std::wstring isbn = L"0-111";
    LxdBookDO* record = library_->BuildBookFromDir(built_.wstring(), 0, &isbn);
    // No new record is made: the opened book's own record comes back, now with the built folder as
    // its directory.
    ASSERT_EQ(BookRecord(book), record);
    EXPECT_EQ(built_.wstring(), record->GetDirName());
    EXPECT_EQ(L"from the compile", book->GetBodyAttributes());

    std::wstring unopened = L"0-999";
    // An ISBN no opened book has is not installed; the answer is null.
    EXPECT_EQ(nullptr, library_->BuildBookFromDir(built_.wstring(), 0, &unopened));
}

TEST_F(BuiltBooks, WithoutAnIsbnTheAdderInstallsTheBookOfTheFolder) {
    // This first try uses whatever adder was connected before and must fail on the folder as it
    // stands.
    EXPECT_EQ(nullptr, library_->BuildBookFromDir(built_.wstring(), 4, nullptr)) << "no library entry in the folder";
    lxd::BookAdderMakerEntry() = MakeInstallingAdder;
    Installs::refuse = true;
    // An adder that fails gives null as well, and no row is written, so id 4 is still free for the
    // next try.
    EXPECT_EQ(nullptr, library_->BuildBookFromDir(built_.wstring(), 4, nullptr));
    Installs::refuse = false;
    LxdBookDO* record = library_->BuildBookFromDir(built_.wstring(), 4, nullptr);
    ASSERT_TRUE(record);
    EXPECT_EQ(built_.wstring(), Installs::folder);
    EXPECT_EQ(4u, Installs::id);
    EXPECT_EQ(BookRecord(library_->GetBooksList()->GetItem(4)), record);
    // The row names the folder Shelved, yet the record points to the built folder and its
    // attributes come from there. The library must therefore redirect the record after the adder
    // has finished.
    EXPECT_EQ(built_.wstring(), record->GetDirName());
    EXPECT_EQ(L"from the compile", record->GetBodyAttributes());
}

} // namespace
