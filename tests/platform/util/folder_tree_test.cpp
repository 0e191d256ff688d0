// A folder's tree size, the full paths of a folder's files of one kind, and a fresh temporary
// folder made inside a given one.
#include "lxu/files.h"
#include "lxu/paths.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, std::size_t bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << std::string(bytes, 'x');
}

TEST(FolderTree, SizeCountsEveryFileBelowAndNothingElse) {
    lxdtest::TempDir dir;
    const fs::path book = dir.path() / "Book";
    fs::create_directories(book / "empty" / "deeper");
    EXPECT_EQ(GetDirTreeSize(book.wstring()), 0u); // folders alone weigh nothing

    Write(book / "tree.dbf", 100);
    Write(book / "data0001" / "pic.gif", 30);
    Write(book / "a" / "b" / "c" / "deep.txt", 7);
    Write(dir.path() / "outside.bin", 5000);
    // A link is not followed: neither to a file nor to a folder outside the tree.
    fs::create_symlink(dir.path() / "outside.bin", book / "link.bin");
    fs::create_directory_symlink(dir.path(), book / "loop");
    EXPECT_EQ(GetDirTreeSize(book.wstring()), 137u);
    EXPECT_EQ(GetDirTreeSize(dir.wstr() + L"/BOOK"), 137u); // found as the system looks paths up
    EXPECT_EQ(GetDirTreeSize((book / "tree.dbf").wstring()), 0u);
    EXPECT_EQ(GetDirTreeSize(dir.wstr() + L"/missing"), 0u);
    EXPECT_EQ(GetDirTreeSize(L""), 0u);
}

TEST(FolderTree, FileNamesAreFullPathsInNameOrder) {
    lxdtest::TempDir dir;
    for (const char* name : {"b.lqb", "A.LQB", "c.lqb", "notes.txt", "x.lqb.tmp"}) Write(dir.path() / name, 1);
    fs::create_directories(dir.path() / "folder.lqb");
    std::vector<std::wstring> list = {L"stale"};
    ASSERT_TRUE(LoadFileNames(dir.wstr(), list, L"lqb"));
    const std::wstring at = dir.wstr() + L"/";
    EXPECT_EQ(list, (std::vector<std::wstring>{at + L"A.LQB", at + L"b.lqb", at + L"c.lqb"}));
    ASSERT_TRUE(LoadFileNames(dir.wstr() + L"/", list, L".txt"));
    EXPECT_EQ(list, std::vector<std::wstring>{at + L"notes.txt"});
    EXPECT_FALSE(LoadFileNames(dir.wstr() + L"/missing", list, L"lqb"));
    EXPECT_TRUE(list.empty());
}

TEST(FolderTree, TemporaryFolderIsNewEmptyAndInsideTheGivenOne) {
    lxdtest::TempDir dir;
    std::set<std::wstring> made;
    for (int i = 0; i < 3; ++i) {
        std::wstring temp;
        ASSERT_TRUE(CalculateTempDir(dir.wstr(), temp));
        const fs::path folder = lxu::ToOsPath(temp);
        EXPECT_EQ(folder.parent_path(), dir.path());
        EXPECT_EQ(folder.filename().string().rfind("recompile-", 0), 0u) << folder;
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_TRUE(fs::is_empty(folder));
        made.insert(temp);
        Write(folder / "kept", 1); // a second call never hands out a folder in use
    }
    EXPECT_EQ(made.size(), 3u);

    std::wstring temp = L"old";
    EXPECT_FALSE(CalculateTempDir(dir.wstr() + L"/missing", temp));
    EXPECT_TRUE(temp.empty());
    EXPECT_FALSE(fs::exists(dir.path() / "missing"));
    Write(dir.path() / "file", 1);
    EXPECT_FALSE(CalculateTempDir(dir.wstr() + L"/file", temp));
    EXPECT_FALSE(CalculateTempDir(L"", temp));
}

} // namespace
