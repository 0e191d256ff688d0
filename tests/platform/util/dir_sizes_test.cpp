// Sizes of subfolder groups chosen by name and of tables, as the disk-space planning adds them.
#include "lxu/dir_sizes.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, std::uintmax_t bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).close();
    fs::resize_file(file, bytes);
}

TEST(DirSizes, SubfoldersAreChosenByPattern) {
    lxdtest::TempDir dir;
    const fs::path book = dir.path() / "Book";
    // Each folder weighs a different power of two, so a sum names the folders in it.
    const std::pair<const char*, std::uintmax_t> folders[] = {
        {"data0001", 1},        {"DATA00fF", 2},     {"data0002-U3", 4},    {"data", 8},
        {"data01", 16},         {"database", 32},    {"data0001x", 64},     {"MAC QUERY", 128},
        {"mac fonts", 256},     {"ExternalFiles", 512}, {"data0003-", 1024},
    };
    for (auto [name, bytes] : folders) Write(book / name / "f.bin", bytes);
    Write(book / "data0004", 2048);                     // a file, not a folder
    Write(book / "data0005" / "deep" / "g.bin", 4096);  // a whole tree counts
    Write(dir.path() / "outside" / "h.bin", 8192);
    fs::create_directory_symlink(dir.path() / "outside", book / "data0006"); // links are not followed

    struct Case {
        const wchar_t* pattern;
        DWORD size;
    } cases[] = {
        // The numbered media folders, and a folder of the name itself, as the copies choose them.
        {L"data", 1 + 2 + 4 + 8 + 4096},
        {L"DATA", 1 + 2 + 4 + 8 + 4096},
        {L"mac query", 128},
        {L"MAC*", 128 + 256},
        {L"*Files", 512},
        {L"data*", 1 + 2 + 4 + 8 + 16 + 32 + 64 + 1024 + 4096},
        {L"d*a", 8},
        {L"*", 6143},
        {L"nothing", 0},
        {L"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.size, GetSizeOfSubDirsByWildcard(book.wstring(), c.pattern)) << testing::PrintToString(c.pattern);
    EXPECT_EQ(128u, GetSizeOfSubDirsByWildcard(dir.wstr() + L"/BOOK", L"MAC QUERY")); // looked up as the system does
    EXPECT_EQ(0u, GetSizeOfSubDirsByWildcard(dir.wstr() + L"/missing", L"data"));
}

TEST(DirSizes, TablesCountTheirThreeFiles) {
    lxdtest::TempDir dir;
    const fs::path folder = dir.path() / "Book";
    Write(folder / "viewdata.dbf", 100);
    Write(folder / "viewdata.cdx", 20);
    Write(folder / "viewdata.fpt", 3);
    Write(folder / "viewdata.bak", 4000);
    Write(folder / "tree.DBF", 50);
    const std::wstring base = folder.wstring() + L"/";
    struct Case {
        std::wstring path;
        DWORD size;
    } cases[] = {
        {base + L"viewdata", 123},
        {base + L"viewdata.dbf", 123},
        {base + L"VIEWDATA", 123},
        {base + L"tree", 50},
        {base + L"missing", 0},
        {L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, GetSizeOfTable(c.path)) << testing::PrintToString(c.path);
}

TEST(DirSizes, SumsPastFourGigabytesAreHeld) {
    lxdtest::TempDir dir;
    const fs::path book = dir.path() / "Book";
    Write(book / "data0001" / "a.mpg", 3ull << 30);
    Write(book / "data0002" / "b.mpg", 3ull << 30);
    Write(book / "big.dbf", 5ull << 30);
    EXPECT_EQ(0xFFFFFFFFu, GetSizeOfSubDirsByWildcard(book.wstring(), L"data"));
    EXPECT_EQ(0xFFFFFFFFu, GetSizeOfTable((book / "big").wstring()));
}

} // namespace
