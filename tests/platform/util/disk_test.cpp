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

TEST_F(Disks, EachKindIsTheFirstFittingFolder) {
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
    EXPECT_EQ(dvd.wstring(), found);
    // The first optical folder without "Data" is the CD-RW, here one without books.
    EXPECT_EQ(L"", BooksOf(LXU_DISK_CDRW));
    setenv("LXD_CDROM_ROOTS", List({dvd, cdrw}).c_str(), 1);
    EXPECT_EQ((cdrw / "Books").wstring(), BooksOf(LXU_DISK_CDRW));
    EXPECT_EQ((iomega / "Books").wstring(), BooksOf(LXU_DISK_IOMEGA));
    EXPECT_EQ(L"<no disk>", BooksOf(eDiskType{1}));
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
