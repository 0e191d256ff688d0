// Disks as folders: the product DVD, the CD-RW and the Iomega disk found through the disk-root
// settings, and files kept per interface language.
#include "lxu/disk.h"
#include "lxu/langpath.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Disks : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LXD_REGISTRY", (root() / "registry.ini").c_str(), 1);
        unsetenv("LXD_CDROM_ROOTS");
        unsetenv("LXD_REMOVABLE_ROOTS");
    }
    void TearDown() override {
        for (const char* name : {"LXD_REGISTRY", "LXD_CDROM_ROOTS", "LXD_REMOVABLE_ROOTS"})
            unsetenv(name);
    }
    fs::path root() const { return dir_.path(); }
    fs::path Folder(const char* name, const char* sub = nullptr) {
        fs::create_directories(sub ? root() / name / sub : root() / name);
        return root() / name;
    }
    std::string List(std::initializer_list<fs::path> folders) {
        std::string list;
        for (const fs::path& folder : folders)
            list += (list.empty() ? "" : ":") + folder.string();
        return list;
    }
    std::wstring BooksOf(eDiskType type) {
        std::unique_ptr<LxuDisk> disk(GetUtilDisk(type));
        return disk ? disk->GetDiskBooksPath() : L"<no disk>";
    }

    lxdtest::TempDir dir_;
};

TEST_F(Disks, EachKindIsTheFirstFittingRootPresentOrNot) {
    std::wstring found = L"kept";
    EXPECT_FALSE(LocateDVD_Drive(found, true));
    EXPECT_EQ(L"kept", found);
    EXPECT_EQ(L"<no disk>", BooksOf(LXU_DISK_CDRW));
    EXPECT_EQ(L"<no disk>", BooksOf(LXU_DISK_IOMEGA));

    const fs::path blank = Folder("blank"), cdrw = Folder("cdrw", "Books"), dvd = Folder("dvd", "Data");
    const fs::path dvd2 = Folder("dvd2", "Data"), iomega = Folder("iomega", "Books");
    setenv("LXD_CDROM_ROOTS", List({root() / "absent", dvd, blank, cdrw, dvd2}).c_str(), 1);
    setenv("LXD_REMOVABLE_ROOTS", List({root() / "absent", iomega}).c_str(), 1);
    EXPECT_TRUE(LocateDVD_Drive(found, false));
    EXPECT_EQ(dvd.wstring(), found) << "a missing folder is no product disk";
    // The first configured optical root without "Data" is the CD-RW drive, even one whose folder
    // is missing: the drive is there, without a disk.
    std::unique_ptr<LxuDisk> drive(GetUtilDisk(LXU_DISK_CDRW));
    ASSERT_TRUE(drive);
    char letter = 0;
    EXPECT_EQ(kLxuDriveFound, drive->FindDrive(letter));
    EXPECT_EQ((root() / "absent").wstring() + L"/", drive->GetDiskPath(letter));
    EXPECT_FALSE(drive->IsDiskPresent());
    EXPECT_EQ(L"", BooksOf(LXU_DISK_IOMEGA));
    setenv("LXD_CDROM_ROOTS", List({dvd, blank, cdrw}).c_str(), 1);
    EXPECT_EQ(L"", BooksOf(LXU_DISK_CDRW)) << "a disk without books";
    setenv("LXD_CDROM_ROOTS", List({dvd, cdrw}).c_str(), 1);
    setenv("LXD_REMOVABLE_ROOTS", List({iomega}).c_str(), 1);
    EXPECT_EQ((cdrw / "Books").wstring(), BooksOf(LXU_DISK_CDRW));
    EXPECT_EQ((iomega / "Books").wstring(), BooksOf(LXU_DISK_IOMEGA));
    EXPECT_EQ(L"<no disk>", BooksOf(eDiskType{1}));
    setenv("LXD_CDROM_ROOTS", List({dvd}).c_str(), 1);
    EXPECT_EQ(L"<no disk>", BooksOf(LXU_DISK_CDRW)) << "only a product disk";
}

// The disk is in while its root holds "Books"; the drive's answers that concern no folder.
TEST_F(Disks, TheDiskIsInWhileItsRootHoldsBooks) {
    const fs::path cdrw = Folder("cdrw");
    setenv("LXD_CDROM_ROOTS", List({Folder("dvd", "Data"), cdrw}).c_str(), 1);
    std::unique_ptr<LxuDisk> drive(GetUtilDisk(LXU_DISK_CDRW));
    ASSERT_TRUE(drive);
    char letter = 0;
    ASSERT_EQ(kLxuDriveFound, drive->FindDrive(letter));
    EXPECT_TRUE(drive->SelectDrive(letter));
    EXPECT_FALSE(drive->SelectDrive(static_cast<char>(letter + 1)));
    EXPECT_EQ(L"", drive->GetDiskPath(static_cast<char>(letter + 1))) << "another drive's handle";
    std::vector<std::wstring> names{L"stale"};
    EXPECT_FALSE(drive->IsDiskPresent());
    EXPECT_FALSE(drive->GetListOfBooks(names));
    EXPECT_TRUE(names.empty());

    // Book folders in name order; files and the folders' own contents are no books.
    for (const char* name : {"0123", "01", "B", "A"}) fs::create_directories(cdrw / "Books" / name / "sub");
    std::ofstream(cdrw / "Books" / "note.txt") << "x";
    EXPECT_TRUE(drive->IsDiskPresent());
    EXPECT_TRUE(drive->GetListOfBooks(names));
    EXPECT_EQ((std::vector<std::wstring>{L"01", L"0123", L"A", L"B"}), names);
    EXPECT_EQ(0, drive->GetDiskState());
    EXPECT_TRUE(drive->PrepareDisk());
    EXPECT_FALSE(drive->Eject());
    EXPECT_TRUE(fs::is_directory(cdrw / "Books" / "A")) << "nothing ejected";
    fs::rename(cdrw / "Books", cdrw / "Out");
    EXPECT_FALSE(drive->IsDiskPresent());
    EXPECT_FALSE(drive->GetListOfBooks(names));
}

// The lock and the books-in-use mark belong to the drive: a new object of the same root sees
// them, another drive does not.
TEST_F(Disks, LockAndBooksInUseAreKeptPerDrive) {
    const fs::path one = Folder("one"), two = Folder("two");
    const auto fresh = [&](const fs::path& root) {
        setenv("LXD_REMOVABLE_ROOTS", List({root}).c_str(), 1);
        return std::unique_ptr<LxuDisk>(GetUtilDisk(LXU_DISK_IOMEGA));
    };
    ASSERT_TRUE(fresh(one));
    EXPECT_EQ(0, fresh(one)->GetLockState());
    EXPECT_FALSE(fresh(one)->GetBooksInUse());
    EXPECT_EQ(0, fresh(one)->LockDisk(1));
    fresh(one)->SetBooksInUse(true);
    EXPECT_EQ(1, fresh(one)->GetLockState());
    EXPECT_TRUE(fresh(one)->GetBooksInUse());
    EXPECT_EQ(0, fresh(two)->GetLockState());
    EXPECT_FALSE(fresh(two)->GetBooksInUse());
    EXPECT_EQ(0, fresh(one)->UnlockDisk(1));
    fresh(one)->SetBooksInUse(false);
    EXPECT_EQ(0, fresh(one)->GetLockState());
    EXPECT_FALSE(fresh(one)->GetBooksInUse());
}

TEST_F(Disks, DriveTypeOfAPath) {
    const fs::path cd = root() / "cd", stick = root() / "stick";
    setenv("LXD_CDROM_ROOTS", List({cd}).c_str(), 1);
    setenv("LXD_REMOVABLE_ROOTS", (stick.string() + "/").c_str(), 1);
    const struct {
        std::wstring path;
        std::uint32_t type;
    } cases[] = {
        {L"", 1},
        {L"relative/path", 1},
        {L"C:\\Books", 1},
        {L"C:/Books", 1},
        {cd.wstring(), 5},
        {(cd / "Books" / "x").wstring(), 5},
        {(root() / "cd" / ".." / "cd" / "y").wstring(), 5},
        {(root() / "cdrom").wstring(), 3},
        {stick.wstring() + L"/", 2},
        {(stick / "missing" / "deeper").wstring(), 2},
        {(root() / "missing" / "deeper").wstring(), 3},
        {(root() / "cd" / ".." / "elsewhere").wstring(), 3},
        {L"/", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.type, GetDriveTypeOfPath(c.path)) << std::string(c.path.begin(), c.path.end());
}

TEST_F(Disks, LanguageCopiesReplaceThePathWhenPresent) {
    std::ofstream(root() / "registry.ini") << "[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nLanguage=Deutsch\n";
    const fs::path help = Folder("Help", "Deutsch");
    std::ofstream(help / "Deutsch" / "a.hlp") << "de";
    for (const auto& [given, expected] : {std::pair{help / "a.hlp", help / "Deutsch" / "a.hlp"},
                                          {help / "b.hlp", help / "b.hlp"}}) {
        std::wstring path = given.wstring();
        EXPECT_TRUE(CheckPathForLanguageComponent(path));
        EXPECT_EQ(expected.wstring(), path);
    }
}

} // namespace
