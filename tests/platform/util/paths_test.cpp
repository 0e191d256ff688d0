#include "lxu/files.h"
#include "lxu/paths.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

} // namespace

TEST(Paths, TextOperations) {
    struct Case {
        std::wstring in, withSeparator, withoutExtension, name;
        bool hadExtension, full;
    };
    const Case cases[] = {
        {L"a/b", L"a/b/", L"a/b", L"b", false, false},
        {L"/a/b/", L"/a/b/", L"/a/b/", L"", false, true},
        {L"/d/tree.dbf", L"/d/tree.dbf/", L"/d/tree", L"tree.dbf", true, true},
        {L"d.x/tree", L"d.x/tree/", L"d.x/tree", L"tree", false, false},
        {L"", L"/", L"", L"", false, false},
    };
    for (const auto& c : cases) {
        std::wstring s = c.in;
        AddDirSeparator(s);
        EXPECT_EQ(s, c.withSeparator) << c.in;
        s = c.in;
        EXPECT_EQ(StripOffExtension(s), c.hadExtension) << c.in;
        EXPECT_EQ(s, c.withoutExtension) << c.in;
        EXPECT_EQ(GetFileNameFromPath(c.in), c.name) << c.in;
        EXPECT_EQ(IsFullPath(c.in), c.full) << c.in;
    }
    std::wstring folder, name;
    GetFileNameFromPath(L"/x/y/book.lqb", folder, name);
    EXPECT_EQ(folder, L"/x/y/");
    EXPECT_EQ(name, L"book.lqb");
    std::wstring pattern = L"/a/";
    AddAllFilesWildcard(pattern);
    EXPECT_EQ(pattern, L"/a/*");
    pattern = L"/a/tree";
    AddFileExtentionWildcard(pattern);
    EXPECT_EQ(pattern, L"/a/tree.*");
}

TEST(Paths, ResolvesEveryComponentIgnoringCase) {
    lxdtest::TempDir dir;
    Touch(dir.path() / "Data" / "Books" / "Tree.DBF");
    Touch(dir.path() / fs::path(u8"\u00C9t\u00E9") / fs::path(u8"\u0152uvre.txt"));
    const std::wstring root = dir.wstr() + L"/";

    EXPECT_EQ(lxu::ResolvePath(root + L"data/books/tree.dbf"), root + L"Data/Books/Tree.DBF");
    EXPECT_EQ(lxu::ResolvePath(root + L"DATA//books/./TREE.dbf"), root + L"Data//Books/./Tree.DBF");
    // Letters of the code page beyond ASCII fold too.
    EXPECT_EQ(lxu::ResolvePath(root + L"\u00E9T\u00C9/\u0153UVRE.TXT"),
              root + L"\u00C9t\u00E9/\u0152uvre.txt");
    // A component that is missing leaves the whole path as given.
    EXPECT_EQ(lxu::ResolvePath(root + L"data/shelves/tree.dbf"), root + L"data/shelves/tree.dbf");
    // The spelling for a new file keeps the existing folders' spelling and the new name's own.
    EXPECT_EQ(lxu::ResolvePathPrefix(root + L"data/books/New/x.dbf"), root + L"Data/Books/New/x.dbf");

    EXPECT_TRUE(FileExists(root + L"data/books/tree.dbf", true));
    EXPECT_TRUE(DirectoryExists(root + L"DATA/BOOKS"));
}

TEST(Paths, NamesThatAreNotUtf8SurviveTheRoundTrip) {
    lxdtest::TempDir dir;
    const fs::path raw = dir.path() / std::string("caf\xE9.txt"); // a Latin-1 name on disk
    Touch(raw);
    std::vector<std::wstring> files;
    ASSERT_TRUE(GetFileList(files, dir.wstr(), L"txt", false));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(lxu::ToOsPath(files[0]), raw);
    EXPECT_TRUE(FileExists(files[0], true));
    EXPECT_EQ(lxu::FromOsPath(lxu::ToOsPath(L"\u00E9\u4E2D/x")), L"\u00E9\u4E2D/x");
}

TEST(Paths, ProgramFolderHoldsTheRunningProgram) {
    std::wstring folder, program;
    ASSERT_TRUE(GetEXEPath(folder));
    ASSERT_TRUE(GetFullExePath(program));
    EXPECT_EQ(folder.back(), L'/');
    EXPECT_EQ(program.substr(0, folder.size()), folder);
    EXPECT_TRUE(FileExists(program, true));
}

TEST(Paths, SystemFoldersComeFromTheSettings) {
    lxdtest::TempDir dir;
    const std::string ini = dir.str() + "/settings.ini";
    setenv("LXD_SETTINGS_INI", ini.c_str(), 1);
    std::wstring folder = L"stale";
    EXPECT_FALSE(GetSystemDir(folder));
    EXPECT_EQ(folder, L"");
    std::ofstream(ini) << "[Folders]\r\nSystemDir=/opt/sys\r\nWindowsDir=/opt/win/\r\n";
    EXPECT_TRUE(GetSystemDir(folder));
    EXPECT_EQ(folder, L"/opt/sys/");
    EXPECT_TRUE(GetWindowsDir(folder));
    EXPECT_EQ(folder, L"/opt/win/");
    unsetenv("LXD_SETTINGS_INI");
}
