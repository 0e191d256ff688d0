// Books on removable disks over a complete library and folders standing in for the drives: the
// check of the opened books against the disk in the drive (flags and BOOKSTAT), locking and
// unlocking the CD-RW and the Iomega drive, the list of the library's books on a disk, and the
// disk objects of each kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdDisk.h"
#include "LxdLibrary.h"
#include "LxdLibraryTable.h"
#include "LxdQryControlVerity.h"
#include "library_fixture.h"
#include "lxu/disk.h"
#include "lxu/process.h"
#include "search/LxdSearchLanguages.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fs = std::filesystem;

// The books of the library: where each lies and what BOOKSTAT it starts with.
struct DiskBook {
    std::uint32_t id;
    std::wstring path, isbn;
    unsigned char status;
};

const DiskBook kBooks[] = {
    {1, L"<CDW>/0123", L"0123", 7},  // on the CD-RW
    {2, L"<CDW>/0777", L"0777", 0},  // on the CD-RW
    {3, L"<CDW>/M0", L"M0", 0},      // of the CD-RW, not on the disk
    {4, L"<CDW>/M7", L"M7", 7},      // of the CD-RW, not on the disk
    {5, L"<CDW>/0111", L"0111", 1},  // on the CD-RW, off the research desk
    {6, L"L6", L"L6", 7},            // on the hard disk
    {7, L"<IOM>/I0", L"I0", 0},      // on the Iomega disk
};

// Status and flag of each book by id.
using Marks = std::map<std::uint32_t, std::pair<int, bool>>;

class RemovableDisks : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        lxd::search::ResetSearchLanguages();
        fs::create_directories(DataFolder());
        {
            LxdLibraryTable table;
            table.Init((DataFolder() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        {
            auto table = libtest::OpenTable(DataFolder() / "library");
            ASSERT_TRUE(table);
            for (const DiskBook& book : kBooks)
                libtest::AppendLibraryRow(*table, {book.id, L"Title " + book.isbn, book.path, L"", book.isbn,
                                                   book.status});
            table->FlushFile();
        }
        libtest::MakePrefsTable(DataFolder() / "preferences");
        fs::create_directories(DataFolder() / "QryConfig" / "Verity" / "english");
        for (const wchar_t* name : {L"01", L"0111", L"0123", L"0777", L"zz"}) MakeBookFolder(CdBooks() / name);
        MakeBookFolder(DataFolder() / "Books" / "L6");
        MakeBookFolder(Iomega() / "Books" / "I0");
        SetDiskRoots("LXD_CDROM_ROOTS", {Cdrw()});
        SetDiskRoots("LXD_REMOVABLE_ROOTS", {Iomega()});
        const fs::path dvd = Root() / "dvd" / "Data";
        fs::create_directories(dvd);
        bool started = false;
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        // The drives' lock and books-in-use marks outlive the objects: leave them as found.
        for (eDiskType type : {LXU_DISK_CDRW, LXU_DISK_IOMEGA}) {
            std::unique_ptr<LxuDisk> drive(GetUtilDisk(type));
            if (!drive) continue;
            drive->UnlockDisk(1);
            drive->SetBooksInUse(false);
        }
        lxd::search::ResetSearchLanguages();
        LibraryTest::TearDown();
    }

    fs::path Cdrw() const { return Root() / "cdrw"; }
    fs::path CdBooks() const { return Cdrw() / "Books"; }
    fs::path Iomega() const { return Root() / "iomega"; }
    static void MakeBookFolder(const fs::path& folder) { libtest::MakePrefsTable(folder / "attributes"); }

    LxdBook* Book(std::uint32_t id) {
        LxdBookID bookID(id);
        return library_->GetBook(&bookID);
    }
    int StoredStatus(std::uint32_t id) {
        auto table = libtest::OpenTable(DataFolder() / "library");
        unsigned char status = 0xFF;
        if (table && table->Find(id, lxd::tag::ID, true) == 0) table->GetField(lxd::fld::BOOKSTAT, status);
        return status;
    }
    // Every book's BOOKSTAT back to its start and every flag set.
    void Reset() {
        auto table = libtest::OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        for (const DiskBook& book : kBooks) {
            ASSERT_EQ(0, table->Find(book.id, lxd::tag::ID, true));
            table->SetField(lxd::fld::BOOKSTAT, book.status);
            ASSERT_EQ(0, table->WriteRec());
            Book(book.id)->SetIsAvailable(true);
        }
        table->FlushFile();
    }
    Marks Now() {
        Marks marks;
        for (const DiskBook& book : kBooks) marks[book.id] = {StoredStatus(book.id), Book(book.id)->GetIsAvailable()};
        return marks;
    }
    // What a fresh object of the drive reports.
    static bool BooksInUse(eDiskType type) { return std::unique_ptr<LxuDisk>(GetUtilDisk(type))->GetBooksInUse(); }
    static int LockState(eDiskType type) { return std::unique_ptr<LxuDisk>(GetUtilDisk(type))->GetLockState(); }
    // Whether the library answers that the folder exists (remembering its answer).
    bool Exists(const fs::path& folder) {
        std::wstring path;
        return library_->GetPath(path, LXD_FT_BOOK_DIR, folder.wstring(), LXD_DRIVE_HARD_DISK, false);
    }
    void TakeOutCd() { fs::rename(CdBooks(), Cdrw() / "out"); }

    std::unique_ptr<LxdLibrary> library_;
};

// Each mode of the check over the same books, with the disk in and out. Only 0 and 7 change, and
// only for books of the disk's kind.
TEST_F(RemovableDisks, TheCheckMarksEachBookAsItsModeSays) {
    const Marks others = {{6, {7, true}}, {7, {0, true}}};
    struct Case {
        const char* what;
        bool diskIn;
        eDiskUpdateStatus mode;
        bool changed, inUse;
        Marks cd; // books 1-5 after the check
    } cases[] = {
        {"full check", true, LXD_DISK_CHECK_ALL, true, true,
         {{1, {0, true}}, {2, {0, true}}, {3, {7, false}}, {4, {7, false}}, {5, {1, true}}}},
        {"bring back", true, LXD_DISK_BRING_BACK, true, true,
         {{1, {0, true}}, {2, {0, true}}, {3, {0, false}}, {4, {7, false}}, {5, {1, true}}}},
        {"release", true, LXD_DISK_RELEASE, false, false,
         {{1, {7, false}}, {2, {7, false}}, {3, {7, false}}, {4, {7, false}}, {5, {1, false}}}},
        {"full check without the disk", false, LXD_DISK_CHECK_ALL, false, false,
         {{1, {7, false}}, {2, {7, false}}, {3, {7, false}}, {4, {7, false}}, {5, {1, false}}}},
        {"bring back without the disk", false, LXD_DISK_BRING_BACK, false, false,
         {{1, {7, false}}, {2, {0, false}}, {3, {0, false}}, {4, {7, false}}, {5, {1, false}}}},
    };
    LxdCDRW cdrw(library_.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.diskIn) TakeOutCd();
        Reset();
        std::unique_ptr<LxuDisk>(GetUtilDisk(LXU_DISK_CDRW))->SetBooksInUse(!c.inUse);
        bool changed = !c.changed;
        EXPECT_TRUE(cdrw.CheckAvailabilityOfBooks(c.mode, changed));
        EXPECT_EQ(c.changed, changed);
        EXPECT_EQ(c.inUse, BooksInUse(LXU_DISK_CDRW));
        Marks expected = c.cd;
        expected.insert(others.begin(), others.end());
        EXPECT_EQ(expected, Now());
        if (!c.diskIn) fs::rename(Cdrw() / "out", CdBooks());
    }
}

// Locking the CD-RW checks its books and makes the library ask the disk again; with the disk out
// the lock fails and its books go missing.
TEST_F(RemovableDisks, LockingTheCdRwChecksItsBooks) {
    LxdCDRW cdrw(library_.get());
    const fs::path later = CdBooks() / "later", elsewhere = Root() / "elsewhere";
    EXPECT_FALSE(Exists(later));
    EXPECT_FALSE(Exists(elsewhere));
    fs::create_directories(later);
    fs::create_directories(elsewhere);
    ASSERT_FALSE(Exists(later)) << "the library remembers its answer";

    EXPECT_TRUE(cdrw.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_EQ(0, StoredStatus(1));
    EXPECT_TRUE(Book(1)->GetIsAvailable());
    EXPECT_EQ(7, StoredStatus(3));
    EXPECT_TRUE(BooksInUse(LXU_DISK_CDRW));
    EXPECT_TRUE(Exists(later)) << "answers under the disk's root are forgotten";
    EXPECT_FALSE(Exists(elsewhere)) << "others are kept";

    TakeOutCd();
    EXPECT_FALSE(cdrw.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_EQ(7, StoredStatus(1));
    EXPECT_EQ(7, StoredStatus(2));
    EXPECT_FALSE(Book(1)->GetIsAvailable());
    EXPECT_FALSE(BooksInUse(LXU_DISK_CDRW));
    EXPECT_EQ(1, StoredStatus(5));
    // Without the disk only the full check runs.
    Book(1)->SetIsAvailable(true);
    EXPECT_FALSE(cdrw.LockDrive(LXD_DISK_BRING_BACK));
    EXPECT_TRUE(Book(1)->GetIsAvailable());
    EXPECT_FALSE(cdrw.UnlockDrive(true));

    // A disk that holds none of the library's books of the kind is no lock either.
    fs::create_directories(CdBooks() / "stranger");
    EXPECT_FALSE(cdrw.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_FALSE(BooksInUse(LXU_DISK_CDRW));
}

// Unlocking closes the search collections of the disk's books and marks them missing; with the
// check skipped no book changes.
TEST_F(RemovableDisks, UnlockingTheCdRwReleasesItsBooks) {
    auto* control = dynamic_cast<LxdQryControlVerity*>(library_->GetQryControl());
    ASSERT_TRUE(control);
    std::uint32_t onDisk = 0, onHardDisk = 0, again = 0;
    ASSERT_TRUE(control->OpenCollection(Book(2), true, onDisk));
    ASSERT_TRUE(control->OpenCollection(Book(6), true, onHardDisk));
    LxdCDRW cdrw(library_.get());
    ASSERT_TRUE(cdrw.LockDrive(LXD_DISK_CHECK_ALL));

    EXPECT_TRUE(cdrw.UnlockDrive(true));
    EXPECT_EQ(0, StoredStatus(2));
    EXPECT_TRUE(Book(2)->GetIsAvailable());
    EXPECT_TRUE(control->OpenCollection(Book(2), true, again)) << "still open";
    EXPECT_EQ(onDisk, again);

    EXPECT_TRUE(cdrw.UnlockDrive(false));
    for (std::uint32_t id : {1, 2}) {
        EXPECT_EQ(7, StoredStatus(id)) << id;
        EXPECT_FALSE(Book(id)->GetIsAvailable()) << id;
    }
    EXPECT_FALSE(BooksInUse(LXU_DISK_CDRW));
    EXPECT_FALSE(control->OpenCollection(Book(2), true, again)) << "closed: it cannot be made again over its folder";
    EXPECT_TRUE(control->OpenCollection(Book(6), true, again)) << "a hard-disk book keeps its collection";
    EXPECT_EQ(onHardDisk, again);
    EXPECT_EQ(7, StoredStatus(6));

    TakeOutCd();
    EXPECT_FALSE(cdrw.UnlockDrive(false)) << "no disk in the drive";
}

// The Iomega drive is locked while its books are used; a lock that finds none of them leaves the
// drive as it was.
TEST_F(RemovableDisks, TheIomegaDriveIsLockedWhileItsBooksAreUsed) {
    LxdIomega iomega(library_.get());
    ASSERT_EQ(0, LockState(LXU_DISK_IOMEGA));
    EXPECT_TRUE(iomega.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_EQ(1, LockState(LXU_DISK_IOMEGA));
    EXPECT_TRUE(BooksInUse(LXU_DISK_IOMEGA));
    EXPECT_EQ(0, StoredStatus(7));
    EXPECT_EQ(7, StoredStatus(1)) << "the CD-RW's books are not the Iomega's";
    EXPECT_TRUE(iomega.LockDrive(LXD_DISK_BRING_BACK)) << "locked already";

    EXPECT_TRUE(iomega.UnlockDrive(false));
    EXPECT_EQ(0, LockState(LXU_DISK_IOMEGA));
    EXPECT_EQ(7, StoredStatus(7));
    EXPECT_FALSE(Book(7)->GetIsAvailable());

    fs::rename(Iomega() / "Books" / "I0", Iomega() / "Books" / "other");
    EXPECT_FALSE(iomega.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_EQ(0, LockState(LXU_DISK_IOMEGA)) << "not held for a disk without our books";
    std::unique_ptr<LxuDisk>(GetUtilDisk(LXU_DISK_IOMEGA))->LockDisk(1);
    EXPECT_TRUE(iomega.LockDrive(LXD_DISK_CHECK_ALL)) << "locked before: the drive is ready";
    EXPECT_EQ(1, LockState(LXU_DISK_IOMEGA)) << "a lock from before stays";

    fs::rename(Iomega() / "Books", Iomega() / "out");
    EXPECT_FALSE(iomega.LockDrive(LXD_DISK_BRING_BACK));
    EXPECT_FALSE(iomega.UnlockDrive(true));
    EXPECT_EQ(1, LockState(LXU_DISK_IOMEGA)) << "no disk: nothing unlocked";
}

// The disk's folders that are books of the library, each once, a shorter name never standing for
// a longer ISBN.
TEST_F(RemovableDisks, TheListOfTheLibrarysBooksOnTheDisk) {
    fs::create_directories(CdBooks() / std::wstring(31, L'0'));
    LxdCDRW cdrw(library_.get());
    std::vector<std::wstring> titles{L"stale"}, isbns{L"stale"};
    std::vector<bool> usable{true};
    ASSERT_TRUE(cdrw.GetListOfBooksOnDisk(titles, usable, isbns));
    EXPECT_EQ((std::vector<std::wstring>{L"0111", L"0123", L"0777"}), isbns) << "\"01\" is not \"0111\" or \"0123\"";
    EXPECT_EQ((std::vector<std::wstring>{L"Title 0111", L"Title 0123", L"Title 0777"}), titles);
    EXPECT_EQ((std::vector<bool>{false, true, true}), usable) << "BOOKSTAT 1, 7, 0";

    LxdIomega iomega(library_.get());
    ASSERT_TRUE(iomega.GetListOfBooksOnDisk(titles, usable, isbns));
    EXPECT_EQ((std::vector<std::wstring>{L"I0"}), isbns);
    EXPECT_EQ(1u, titles.size());
    EXPECT_EQ(1u, usable.size());

    TakeOutCd();
    EXPECT_FALSE(cdrw.GetListOfBooksOnDisk(titles, usable, isbns));
    EXPECT_TRUE(titles.empty() && usable.empty() && isbns.empty());
    EXPECT_FALSE(LxdCDRW(nullptr).GetListOfBooksOnDisk(titles, usable, isbns));
}

// The files the process holds open below a folder.
int OpenFilesBelow(const fs::path& folder) {
    int count = 0;
    std::error_code error;
    for (const auto& link : fs::directory_iterator("/proc/self/fd", error)) {
        const fs::path target = fs::read_symlink(link.path(), error);
        if (!error && target.native().rfind(folder.native() + "/", 0) == 0) ++count;
    }
    return count;
}

// Releasing the disk's files closes the tables kept open under its root, and an eject touches
// nothing.
TEST_F(RemovableDisks, ReleasingTheDiskClosesItsTables) {
    LxdCDRW cdrw(library_.get());
    bool changed = false;
    ASSERT_TRUE(cdrw.CheckAvailabilityOfBooks(LXD_DISK_BRING_BACK, changed)); // reads the books' attributes
    ASSERT_TRUE(changed);
    ASSERT_GT(OpenFilesBelow(Cdrw()), 0) << "the attributes tables stay open once read";
    const int elsewhere = OpenFilesBelow(DataFolder());
    cdrw.ReleaseDiskFiles(true);
    EXPECT_EQ(0, OpenFilesBelow(Cdrw()));
    EXPECT_EQ(elsewhere, OpenFilesBelow(DataFolder()));
    EXPECT_TRUE(fs::is_directory(CdBooks() / "0123")) << "nothing ejected";
}

TEST_F(RemovableDisks, DiskObjectsOfEachKind) {
    const struct {
        int type;
        bool made;
        int diskType, location;
    } cases[] = {{0, false, 0, 0}, {1, false, 0, 0}, {2, true, 2, 2}, {3, true, 3, 4}, {4, false, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<LxdDisk> disk(GetDataDisk(static_cast<eDiskType>(c.type), library_.get()));
        ASSERT_EQ(c.made, disk != nullptr);
        if (!disk) continue;
        EXPECT_EQ(c.diskType, disk->GetDiskType());
        EXPECT_EQ(c.location, disk->GetStorageLocationType());
        EXPECT_TRUE(disk->AreDiskBooksInLibrary());
    }
    // Without a library nothing is done.
    LxdCDRW alone(nullptr);
    bool changed = true;
    EXPECT_FALSE(alone.AreDiskBooksInLibrary());
    EXPECT_FALSE(alone.CheckAvailabilityOfBooks(LXD_DISK_CHECK_ALL, changed));
    EXPECT_FALSE(changed);
    EXPECT_FALSE(alone.LockDrive(LXD_DISK_CHECK_ALL));
    // Without a drive of the kind neither.
    SetDiskRoots("LXD_CDROM_ROOTS", {});
    LxdCDRW cdrw(library_.get());
    EXPECT_FALSE(cdrw.CheckAvailabilityOfBooks(LXD_DISK_BRING_BACK, changed));
    EXPECT_FALSE(cdrw.LockDrive(LXD_DISK_CHECK_ALL));
    EXPECT_FALSE(cdrw.UnlockDrive(false));
    EXPECT_EQ(7, StoredStatus(1));
    EXPECT_EQ(0, StoredStatus(2));
}

TEST_F(RemovableDisks, HardDrivePaths) {
    LxdCDRW cdrw(library_.get());
    const struct {
        std::wstring path;
        bool hard;
    } cases[] = {
        {L"", false},
        {L"C:", false},
        {L"C:\\Books", false},
        {L"Books/x", false},
        {DataFolder().wstring(), true},
        {(Root() / "not" / "made").wstring(), true},
        {(CdBooks() / "0123").wstring(), false},
        {Iomega().wstring(), false},
    };
    for (auto c : cases)
        EXPECT_EQ(c.hard, cdrw.IsHardDrivePath(c.path)) << std::string(c.path.begin(), c.path.end());
}

} // namespace
