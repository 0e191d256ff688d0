// Book packages lying in the "Books" folders without being installed, judged complete by the
// book adder, and the registry's notice of downloadable books waiting in the books folder.
#include <set>

#include "LxdBookAdder.h"
#include "LxdCompress.h"
#include "LxdLibEntryTable.h"
#include "book_fixture.h"
#include "lxu/process.h"
#include "lxu/registry.h"
#include "storage/LxdFieldNames.h"

using namespace libtest;

namespace {

// The stand-in adder judges packages by file name: those named incomplete have a present size
// other than the recorded one. It notes every package it was asked about.
struct Packages {
    // Holds file names with their extension, such as "0-333.lqb". Both members are static because
    // the library makes its adders through a function pointer and the tests never hold one. They
    // outlive a test, so SetUp clears them.
    static inline std::set<std::wstring> incomplete;
    static inline std::vector<std::wstring> asked;
};

class StandInAdder : public LxdBookAdder {
public:
    using LxdBookAdder::LxdBookAdder;
    // Opens nothing, so the answers below depend on the archive's file name alone.
    bool Initialize() override { return true; }
    bool GetOriginalBookFileSize(DWORD& size) override {
        // Noted in this method and not in GetBookFileSize, so a package gets one entry for each
        // request for its recorded size, in the order of asking.
        Packages::asked.push_back(fs::path(m_archivePath).filename().wstring());
        size = 1000;
        return true;
    }
    bool GetBookFileSize(DWORD& size, std::wstring*) override {
        // A listed name gives 999 against the recorded 1000, an incomplete package; any other name
        // gives 1000 and counts as complete.
        size = Packages::incomplete.count(fs::path(m_archivePath).filename().wstring()) ? 999 : 1000;
        return true;
    }
};

LxdBookAdder* MakeStandIn(LxdLibrary* library) { return new StandInAdder(library); }

class UninstalledBooks : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        // The hook is shared by the whole process, so the former maker is kept and TearDown puts
        // it back, even after a test has set the hook to null.
        saved_ = lxd::BookAdderMakerEntry();
        lxd::BookAdderMakerEntry() = MakeStandIn;
        Packages::incomplete.clear();
        Packages::asked.clear();
        // Puts ISBN 0-222 into the library, so a package of that ISBN counts as installed.
        AddBook({5, L"B5", L"0-222", L"", false});
    }
    void TearDown() override {
        lxd::BookAdderMakerEntry() = saved_;
        BookTest::TearDown();
    }
    // A package named after the ISBN holding a "libentry" with the ISBN and title.
    fs::path MakePackage(const fs::path& books, const std::wstring& isbn, const std::wstring& title) {
        const fs::path source = Root() / "pack" / isbn;
        const fs::path entry = source / "libentry";
        fs::create_directories(source);
        {
            // The inner scope destroys the table object before the files are closed by path and
            // opened again to append the row.
            LxdLibEntryTable table;
            table.Init(entry.wstring(), LXD_DB_CODEBASE, nullptr);
            EXPECT_TRUE(table.CreateTable());
        }
        CloseAllTablesFromPath(entry.wstring());
        {
            auto table = OpenTable(entry);
            EXPECT_TRUE(table);
            EXPECT_EQ(0, table->StartAppend());
            // Blank comes between StartAppend and the fields: it clears the record buffer, so
            // fields not set here are stored empty.
            table->Blank();
            table->SetField(lxd::fld::NAME, title);
            table->SetField(lxd::fld::ISBN, isbn);
            EXPECT_EQ(0, table->Append());
        }
        // Closed before compressing, so the archive is made from finished table files that nothing
        // holds open.
        CloseAllTablesFromPath(source.wstring());
        fs::create_directories(books);
        // ISBN 0-111 gives "0-111.lqb", the form of name that Packages compares and records.
        std::wstring archive = (books / (isbn + L".lqb")).wstring();
        EXPECT_TRUE(LxdCompress().CompressDir(source.wstring(), archive));
        return archive;
    }
    fs::path DvdBooks() const { return DvdFolder() / "Books"; }

    lxd::BookAdderMaker saved_ = nullptr;
};

TEST_F(UninstalledBooks, PackagesOfBooksNotInTheLibraryAreListedWithTheirTitles) {
    const fs::path atlas = MakePackage(BooksFolder(), L"0-111", L"Atlas");
    MakePackage(BooksFolder(), L"0-222", L"Installed");
    MakePackage(BooksFolder(), L"0-333", L"Still copying");
    const fs::path maps = MakePackage(DvdBooks(), L"0-444", L"Maps");
    // Of the four packages, 0-222 is already in the library and 0-333 measures 999 of 1000, which
    // leaves Atlas and Maps.
    Packages::incomplete = {L"0-333.lqb"};
    // The "old" entries show that a successful call appends to both lists, which stay parallel:
    // entry n of one belongs to entry n of the other.
    std::vector<std::wstring> paths{L"old"}, titles{L"old"};
    ASSERT_TRUE(library_->GetUninstalledBooks(paths, titles));
    EXPECT_EQ((std::vector<std::wstring>{L"old", atlas.wstring(), maps.wstring()}), paths);
    EXPECT_EQ((std::vector<std::wstring>{L"old", L"Atlas", L"Maps"}), titles);
    // The extracted copy of each package's entry table is gone again.
    EXPECT_FALSE(fs::exists(UserFolder() / "libentry.dbf"));
}

TEST_F(UninstalledBooks, AnUnreadablePackageOnTheHardDiskEmptiesTheListAndSkipsTheDvd) {
    MakePackage(BooksFolder(), L"0-111", L"Atlas");
    WriteFile(BooksFolder() / "0-000.lqb", "no archive");
    MakePackage(DvdBooks(), L"0-444", L"Maps");
    std::vector<std::wstring> paths{L"old"}, titles{L"old"};
    // Failure also drops the "old" entries the caller passed in, where success keeps them.
    EXPECT_FALSE(library_->GetUninstalledBooks(paths, titles));
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(titles.empty());
    // Every hard-disk package was still looked at; the DVD's were not.
    EXPECT_EQ((std::vector<std::wstring>{L"0-111.lqb", L"0-000.lqb"}), Packages::asked);
}

// The installation's own adder judges by the package-sizes table, which records none of these.
TEST_F(UninstalledBooks, WithoutARecordedSizeNoPackageCountsAsComplete) {
    // With no maker set, the library falls back to its own adder.
    lxd::BookAdderMakerEntry() = nullptr;
    MakePackage(BooksFolder(), L"0-111", L"Atlas");
    std::vector<std::wstring> paths, titles;
    // Finding no complete package is still a success; only the list stays empty.
    EXPECT_TRUE(library_->GetUninstalledBooks(paths, titles));
    EXPECT_TRUE(paths.empty());
}

TEST_F(UninstalledBooks, WithoutALibraryTableNothingIsListed) {
    MakePackage(BooksFolder(), L"0-111", L"Atlas");
    // The tables must be closed before their files are removed, or the library could go on using
    // the open ones.
    CloseAllTablesFromPath(DataFolder().wstring());
    for (const char* file : {"library.dbf", "library.cdx"})
        fs::remove(DataFolder() / file);
    std::vector<std::wstring> paths{L"old"}, titles{L"old"};
    EXPECT_FALSE(library_->GetUninstalledBooks(paths, titles));
    EXPECT_TRUE(paths.empty());
    EXPECT_TRUE(titles.empty());
    // The call gives up before it asks about the first package.
    EXPECT_TRUE(Packages::asked.empty());
}

class DownloadableBooks : public BookTest {
protected:
    void Announce(int number) {
        SetRegistry("[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\nDownloadableBooks=" + std::to_string(number) +
                    "\n");
    }
};

TEST_F(DownloadableBooks, TheAnnouncedNumberLessTheOffsetMustMatchTheSubfolders) {
    fs::create_directories(BooksFolder() / "A");
    fs::create_directories(BooksFolder() / "B");
    // A plain file beside the two folders, to show that it is not counted.
    WriteFile(BooksFolder() / "note.txt", "not a folder");
    struct Case {
        int announced;
        bool waiting;
    } const cases[] = {{3, true}, {2, false}, {4, false}};
    // The offset is 1: 3 announced less 1 equals the two folders A and B, while 2 gives 1 and 4
    // gives 3, so neither matches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        Announce(c.announced);
        std::wstring folder;
        std::vector<std::wstring> subfolders{L"old"};
        EXPECT_EQ(c.waiting, library_->NeedToInstallDownloadableBooks(folder, subfolders));
        // Both outputs are filled even when the answer is false, and the list is replaced, not
        // appended to.
        EXPECT_EQ((std::vector<std::wstring>{L"A", L"B"}), subfolders);
        EXPECT_EQ(BooksFolder().wstring() + L"/", folder);
    }
}

TEST_F(DownloadableBooks, WithNothingAnnouncedTheFolderIsNotLookedAt) {
    std::wstring folder = L"untouched";
    // The list is emptied although the call stops early, while the folder string keeps its old
    // value.
    std::vector<std::wstring> subfolders{L"old"};
    EXPECT_FALSE(library_->NeedToInstallDownloadableBooks(folder, subfolders));
    EXPECT_TRUE(subfolders.empty());
    EXPECT_EQ(L"untouched", folder);
}

TEST_F(DownloadableBooks, CompletingTheInstallationRemovesTheNotice) {
    Announce(3);
    // The registry class returns the number as announced; the offset is applied only in
    // NeedToInstallDownloadableBooks.
    ASSERT_EQ(3, LxuRegistryUser().GetNumberOfDownloadableBooksToInstall());
    EXPECT_TRUE(library_->CompleteInstallationOfDownloadableBooks());
    EXPECT_EQ(0, LxuRegistryUser().GetNumberOfDownloadableBooksToInstall());
    EXPECT_FALSE(library_->CompleteInstallationOfDownloadableBooks()) << "nothing left to remove";
}

} // namespace
