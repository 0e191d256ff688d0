#include "lxu/codepage.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteTable(const fs::path& folder, const std::string& name, const std::string& content) {
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        Write(folder / (name + ext), content + ext);
}

// A registry of open tables that records what it was asked to close, and whether a watched file
// was still there at that moment.
class RecordingManager : public LxuTableManager {
public:
    void CloseTablesFromPath(const std::wstring& prefix) override {
        prefixes.push_back(prefix);
        if (!watched.empty()) watchedPresentAtClose.push_back(fs::exists(watched));
    }
    void CloseTablesFromPath(const char* prefix) override { CloseTablesFromPath(PCharToWstring(prefix)); }
    void CloseAllTables() override {}

    bool Covered(const std::wstring& file) const {
        for (const auto& p : prefixes)
            if (file.compare(0, p.size(), p) == 0) return true;
        return false;
    }

    std::vector<std::wstring> prefixes;
    fs::path watched;
    std::vector<bool> watchedPresentAtClose;
};

class ManagerScope {
public:
    explicit ManagerScope(LxuTableManager* manager) { SetTableManager(manager); }
    ~ManagerScope() { ResetTableManager(); }
};

} // namespace

TEST(Files, ExistenceOfFilesFoldersAndTables) {
    lxdtest::TempDir dir;
    Write(dir.path() / "Books" / "Tree.DBF", "t");
    Write(dir.path() / "notes", "n");
    const std::wstring root = dir.wstr() + L"/";
    struct Case {
        std::wstring path;
        bool exact, tableToo, folder, table;
    };
    const Case cases[] = {
        {root + L"books/tree.dbf", true, true, false, true},
        {root + L"books/tree", false, true, false, true}, // a table's path without extension
        {root + L"books/tree.cdx", false, false, false, false},
        {root + L"notes", true, true, false, false},
        {root + L"BOOKS", false, false, true, false}, // a folder is not a file
        {root + L"missing/tree", false, false, false, false},
        {L"", false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileExists(c.path, true), c.exact) << c.path;
        EXPECT_EQ(FileExists(c.path, false), c.tableToo) << c.path;
        EXPECT_EQ(DirectoryExists(c.path), c.folder) << c.path;
        EXPECT_EQ(TableExists(c.path), c.table) << c.path;
    }
    EXPECT_EQ(GetSizeOfFile(root + L"BOOKS/TREE.dbf"), 1u);
    EXPECT_EQ(GetSizeOfFile(root + L"books/none.dbf"), 0u);
}

TEST(Files, FolderTreeCopyAndDeleteRoundTrip) {
    lxdtest::TempDir dir;
    const fs::path src = dir.path() / "src";
    Write(src / "a.txt", "alpha");
    Write(src / "Sub" / "b.txt", "beta");
    Write(src / "Sub" / "Deeper" / "c.txt", "gamma");
    fs::create_directories(src / "Empty");
    const std::wstring target = dir.wstr() + L"/copy/of/src";

    ASSERT_TRUE(CopyDirTreeContents(src.wstring(), target, false));
    EXPECT_EQ(Read(dir.path() / "copy/of/src/Sub/Deeper/c.txt"), "gamma");
    EXPECT_TRUE(fs::is_directory(dir.path() / "copy/of/src/Empty"));

    // Without overwrite a file already there is kept; with it, replaced.
    Write(dir.path() / "copy/of/src/a.txt", "changed");
    ASSERT_TRUE(CopyDirTreeContents(src.wstring(), target, false));
    EXPECT_EQ(Read(dir.path() / "copy/of/src/a.txt"), "changed");
    ASSERT_TRUE(CopyDirTreeContents(src.wstring(), target, true));
    EXPECT_EQ(Read(dir.path() / "copy/of/src/a.txt"), "alpha");

    // Folders and files already in the target in other letter case are the ones written.
    Write(dir.path() / "merge" / "SUB" / "B.TXT", "old");
    ASSERT_TRUE(CopyDirTreeContents(src.wstring(), dir.wstr() + L"/merge", true));
    EXPECT_EQ(Read(dir.path() / "merge/SUB/B.TXT"), "beta");
    EXPECT_FALSE(fs::exists(dir.path() / "merge/Sub"));

    // Files only, without subfolders, made writable.
    fs::permissions(src / "a.txt", fs::perms::owner_read);
    ASSERT_TRUE(CopyDirContent(src.wstring(), dir.wstr() + L"/flat", false, true));
    EXPECT_TRUE(fs::exists(dir.path() / "flat/a.txt"));
    EXPECT_FALSE(fs::exists(dir.path() / "flat/Sub"));
    EXPECT_NE(fs::status(dir.path() / "flat/a.txt").permissions() & fs::perms::owner_write, fs::perms::none);

    // A copy into its own tree would never end.
    EXPECT_FALSE(CopyDirTreeContents(src.wstring(), src.wstring() + L"/Sub/inner", true));
    EXPECT_FALSE(fs::exists(src / "Sub" / "inner"));

    EXPECT_TRUE(DeleteDirectoryContents(target));
    EXPECT_TRUE(DirectoryExists(target));
    EXPECT_TRUE(fs::is_empty(dir.path() / "copy/of/src"));
    EXPECT_TRUE(DeleteDirectory(dir.wstr() + L"/COPY"));
    EXPECT_FALSE(DirectoryExists(dir.wstr() + L"/copy"));
    EXPECT_FALSE(DeleteDirectory(dir.wstr() + L"/copy"));
    EXPECT_FALSE(DeleteDirectory(L""));

    EXPECT_FALSE(CreateDir(dir.wstr() + L"/x/y")); // parent missing
    EXPECT_TRUE(CreateFullDir(dir.wstr() + L"/x/y"));
    EXPECT_FALSE(CreateDir(dir.wstr() + L"/x/y")); // exists already
    EXPECT_TRUE(CreateFullDir(dir.wstr() + L"/X/y/z"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "x/y/z"));
}

TEST(Files, TreeCopyCountsBytesAndStopsWhenAsked) {
    lxdtest::TempDir dir;
    Write(dir.path() / "src" / "a", "12345");
    Write(dir.path() / "src" / "b", "123");
    static int calls;
    static DWORD lastDone, lastTotal;
    calls = 0;
    LxuProgressCallback count = [](DWORD done, DWORD total, eContextProgressIndicator, std::int32_t,
                                   std::wstring*) {
        ++calls, lastDone = done, lastTotal = total;
        return true;
    };
    std::int32_t counter = 2;
    ASSERT_TRUE(CopyDirTreeContents(dir.wstr() + L"/src", dir.wstr() + L"/dst", false, count, 100, &counter));
    EXPECT_EQ(counter, 10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastDone, 10u);
    EXPECT_EQ(lastTotal, 100u);

    LxuProgressCallback stop = [](DWORD, DWORD, eContextProgressIndicator, std::int32_t, std::wstring*) {
        return false;
    };
    EXPECT_FALSE(CopyDirTreeContents(dir.wstr() + L"/src", dir.wstr() + L"/dst2", false, stop, 0, nullptr));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "dst2"), fs::directory_iterator()), 1);
}

TEST(Files, TablesAreCopiedDeletedAndRenamedWithAllTheirFiles) {
    lxdtest::TempDir dir;
    const fs::path from = dir.path() / "from", to = dir.path() / "to";
    WriteTable(from, "viewdata", "new");
    fs::create_directories(to);
    ASSERT_TRUE(CopyTable(L"viewdata", from.wstring(), to.wstring()));
    EXPECT_EQ(Read(to / "viewdata.fpt"), "new.fpt");

    // A table without memo file replaces one with: the old memo file must not stay behind.
    fs::remove(from / "viewdata.fpt");
    ASSERT_TRUE(CopyTable(L"VIEWDATA", from.wstring(), to.wstring()));
    EXPECT_FALSE(fs::exists(to / "viewdata.fpt"));
    EXPECT_EQ(Read(to / "viewdata.cdx"), "new.cdx");

    EXPECT_FALSE(CopyTable(L"missing", from.wstring(), to.wstring()));
    EXPECT_FALSE(CopyTable(L"../viewdata", from.wstring(), to.wstring()));

    WriteTable(to, "tree", "old");
    ASSERT_TRUE(RenameFiles(to.wstring() + L"/tree", to.wstring() + L"/tree3"));
    for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
        EXPECT_FALSE(fs::exists(to / (std::string("tree") + ext)));
        EXPECT_EQ(Read(to / (std::string("tree3") + ext)), std::string("old") + ext);
    }
    EXPECT_FALSE(RenameFiles(to.wstring() + L"/tree", to.wstring() + L"/tree4")); // nothing of that name

    ASSERT_TRUE(DeleteTable(L"viewdata", to.wstring()));
    ASSERT_TRUE(DeleteTable(to.wstring() + L"/TREE3.dbf"));
    EXPECT_TRUE(fs::is_empty(to));
}

TEST(Files, RenameNeverReplacesAnotherFile) {
    lxdtest::TempDir dir;
    Write(dir.path() / "Tree.txt", "new");
    Write(dir.path() / "TreeTmp.txt", "tmp");
    const std::wstring root = dir.wstr() + L"/";
    EXPECT_FALSE(Rename(root + L"TreeTmp.txt", root + L"tree.txt"));
    EXPECT_EQ(Read(dir.path() / "Tree.txt"), "new");
    ASSERT_TRUE(DeleteOneFile(root + L"tree.TXT"));
    ASSERT_TRUE(Rename(root + L"treetmp.txt", root + L"Tree.txt"));
    EXPECT_EQ(Read(dir.path() / "Tree.txt"), "tmp");
    ASSERT_TRUE(Rename(root + L"Tree.txt", root + L"Index.html"));   // letter case and name
    ASSERT_TRUE(Rename(root + L"index.html", root + L"INDEX.html")); // letter case only
    EXPECT_TRUE(fs::exists(dir.path() / "INDEX.html"));
    EXPECT_FALSE(DeleteOneFile(root + L"Tree.txt"));
}

TEST(Files, DeletingByNamePartOrByNameList) {
    lxdtest::TempDir dir;
    const fs::path book = dir.path() / "book";
    for (const char* name : {"_P3_a.jpg", "_p3_b.gif", "_p13_c.gif", "keep.txt", "viewdata.dbf"})
        Write(book / name, "x");
    for (const char* folder : {"data0001", "DATA00A2", "data0003-U2", "database", "data12"})
        fs::create_directories(book / folder);

    ASSERT_TRUE(DeleteFilesFromDir(book.wstring(), L"_p3_", false));
    EXPECT_FALSE(fs::exists(book / "_P3_a.jpg"));
    EXPECT_FALSE(fs::exists(book / "_p3_b.gif"));
    EXPECT_TRUE(fs::exists(book / "_p13_c.gif"));

    ASSERT_TRUE(DeleteFilesFromDir(book.wstring(), L"<*>data<*>keep.txt", true));
    for (const char* gone : {"data0001", "DATA00A2", "data0003-U2", "keep.txt"})
        EXPECT_FALSE(fs::exists(book / gone)) << gone;
    for (const char* kept : {"database", "data12", "viewdata.dbf"})
        EXPECT_TRUE(fs::exists(book / kept)) << kept;

    EXPECT_FALSE(DeleteFilesFromDir(book.wstring(), L"<*>../book", true));
    EXPECT_TRUE(fs::exists(book / "viewdata.dbf"));
}

TEST(Files, ListsAreSortedAndFiltered) {
    lxdtest::TempDir dir;
    for (const char* name : {"b.LQB", "a.lqb", "c.lqa", "x.lqb.bak"})
        Write(dir.path() / name, "x");
    for (const char* folder : {"English", "Deutsch"})
        fs::create_directories(dir.path() / folder);
    std::vector<std::wstring> list = {L"stale"};
    ASSERT_TRUE(GetFileList(list, dir.wstr(), L".lqb", true));
    EXPECT_EQ(list, (std::vector<std::wstring>{L"a.lqb", L"b.LQB"}));
    ASSERT_TRUE(GetFileList(list, dir.wstr(), L"lqa", false));
    EXPECT_EQ(list, (std::vector<std::wstring>{dir.wstr() + L"/c.lqa"}));
    ASSERT_TRUE(GetListOfSubdirectories(list, dir.wstr()));
    EXPECT_EQ(list, (std::vector<std::wstring>{L"Deutsch", L"English"}));
    EXPECT_FALSE(GetFileList(list, dir.wstr() + L"/none", L"", true));
    EXPECT_TRUE(list.empty());
}

TEST(Files, TextsOfAFoldersFilesOfOneTypeAreAppendedApart) {
    lxdtest::TempDir dir;
    Write(dir.path() / "b.HTM", "second\xe9");
    Write(dir.path() / "a.htm", "first");
    Write(dir.path() / "c.html", "other");
    Write(dir.path() / "d.txt", "other");
    fs::create_directories(dir.path() / "e.htm");
    std::wstring text = L"kept ";
    ASSERT_TRUE(AddFilesOfTypeToWstring(dir.wstr(), L".htm", text));
    EXPECT_EQ(text, L"kept first\r\nsecond\u00e9\r\n");
    EXPECT_FALSE(AddFilesOfTypeToWstring(dir.wstr() + L"/none", L".htm", text));
    EXPECT_EQ(text, L"kept first\r\nsecond\u00e9\r\n");
}

TEST(Files, APatternFindsTheFirstMatchingFileByName) {
    lxdtest::TempDir dir;
    for (const char* name : {"7X1_5_.htm", "7X1_12_.htm", "17X1.htm", "7X1.gif", "7x1_9_.HTM"})
        Write(dir.path() / name, "x");
    fs::create_directories(dir.path() / "7X1_0_.htm"); // a folder is no match
    const std::wstring folder = dir.wstr() + L"/";
    struct Case {
        const wchar_t* pattern;
        bool found;
        const wchar_t* name;
    } cases[] = {
        {L"7X1*.htm", true, L"7X1_12_.htm"}, // name order: "_1" before "_5"
        {L"7X1_5_*.htm", true, L"7X1_5_.htm"},
        {L"17X1*.htm", true, L"17X1.htm"},
        {L"7x1_9*", true, L"7x1_9_.HTM"},    // letter case aside
        {L"7X1_9_.htm", true, L"7x1_9_.HTM"},
        {L"*.gif", true, L"7X1.gif"},
        {L"8X1*.htm", false, L""},
        {L"7X1*.html", false, L""},
        {L"**X1*_*_*.htm", true, L"7X1_12_.htm"},
    };
    for (const Case& c : cases) {
        std::wstring found = L"stale";
        EXPECT_EQ(c.found, FileExists(folder + c.pattern, found)) << std::string(c.pattern, c.pattern + wcslen(c.pattern));
        EXPECT_EQ(c.name, found);
    }
    std::wstring found;
    EXPECT_FALSE(FileExists(folder + L"none/7X1*.htm", found));
    EXPECT_FALSE(FileExists(folder, found)) << "a folder alone names no file";
}

TEST(Files, TextWrittenIsReadBackUnchanged) {
    lxdtest::TempDir dir;
    const std::wstring file = dir.wstr() + L"/side.txt";
    struct Case {
        std::wstring text;
        std::string bytes; // empty: any form
    };
    const Case cases[] = {
        {L"caf\u00e9 \u20ac\r\nline two\n", "caf\xE9 \x80\r\nline two\n"}, // code page 1252 as is
        {L"\u4E2D\u6587 and \u00e9", ""},
        {L"\u00EF\u00BB\u00BFlooks like a signature", ""},
        {L"\u00FF\u00FE too", ""},
        {L"", ""},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteWstringToFile(file, c.text));
        if (!c.bytes.empty()) {
            EXPECT_EQ(Read(dir.path() / "side.txt"), c.bytes);
        }
        std::wstring back = L"stale";
        ASSERT_TRUE(ReadFileToWstring(file, back));
        EXPECT_EQ(back, c.text);
    }

    Write(dir.path() / "utf16.txt", std::string("\xFF\xFEh\0\xE9\0=\xD8\0\xDE", 10));
    std::wstring text;
    ASSERT_TRUE(ReadFileToWstring(dir.wstr() + L"/UTF16.txt", text));
    EXPECT_EQ(text, L"h\u00e9\U0001F600");

    std::string bytes(300, 'a');
    ASSERT_TRUE(WritePCharToFile(file, bytes.data(), 300));
    std::string head;
    EXPECT_EQ(ReadFileIntoString(file, head, 128), 128u);
    std::wstring wideHead;
    EXPECT_EQ(ReadFileIntoString(file, wideHead, 128), 128u);
    EXPECT_EQ(ReadFileIntoString(file, head), 300u);
    EXPECT_EQ(ReadFileIntoString(dir.wstr() + L"/none", head), 0u);
    text = L"kept";
    EXPECT_FALSE(ReadFileToWstring(dir.wstr() + L"/none", text));
    EXPECT_EQ(text, L"kept");
    EXPECT_FALSE(WriteWstringToFile(dir.wstr() + L"/no/folder/x.txt", L"x"));
}

TEST(Files, FileTimesCompareOlderFirstAsPositive) {
    lxdtest::TempDir dir;
    Write(dir.path() / "old", "o");
    Write(dir.path() / "new", "n");
    const auto now = fs::file_time_type::clock::now();
    fs::last_write_time(dir.path() / "old", now - std::chrono::hours(1));
    fs::last_write_time(dir.path() / "new", now);
    const std::wstring root = dir.wstr() + L"/";
    EXPECT_GT(CompareFileTimes(root + L"old", root + L"new"), 0);
    EXPECT_LT(CompareFileTimes(root + L"NEW", root + L"old"), 0);
    EXPECT_EQ(CompareFileTimes(root + L"old", root + L"old"), 0);
    EXPECT_EQ(CompareFileTimes(root + L"missing", root + L"new"), 0);
}

TEST(Files, SameContentIsTheSameBytes) {
    lxdtest::TempDir dir;
    const std::string big(20000, 'x');
    std::string late = big;
    late[19999] = 'y';
    Write(dir.path() / "a", big);
    Write(dir.path() / "b", big);
    Write(dir.path() / "late", late);
    Write(dir.path() / "short", big.substr(1));
    Write(dir.path() / "zeros1", std::string("\0\0a", 3));
    Write(dir.path() / "zeros2", std::string("\0\0b", 3));
    Write(dir.path() / "empty1", "");
    Write(dir.path() / "empty2", "");
    fs::create_directory(dir.path() / "folder");
    const std::wstring root = dir.wstr() + L"/";
    struct Case {
        const wchar_t *first, *second;
        bool same;
    } const cases[] = {
        {L"a", L"b", true},          {L"a", L"A", true},          {L"empty1", L"empty2", true},
        {L"a", L"late", false},      {L"a", L"short", false},     {L"zeros1", L"zeros2", false},
        {L"a", L"missing", false},   {L"missing", L"missing", false}, {L"folder", L"folder", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, FilesHaveSameContent(root + c.first, root + c.second)) << c.first << " " << c.second;
}

TEST(Files, ReadOnlyTablesAreMadeWritable) {
    lxdtest::TempDir dir;
    WriteTable(dir.path(), "prefs", "p");
    const std::wstring table = dir.wstr() + L"/prefs";
    EXPECT_FALSE(IsTableReadOnly(table));
    fs::permissions(dir.path() / "prefs.fpt", fs::perms::owner_read | fs::perms::group_read);
    EXPECT_TRUE(IsTableReadOnly(table + L".dbf"));
    EXPECT_TRUE(MakeTableWritable(table));
    EXPECT_FALSE(IsTableReadOnly(table));

    // The stand-ins let callers see a disk that cannot be written, even as root.
    auto readOnly = [](const std::wstring&) { return true; };
    auto refuse = [](const std::wstring&) { return false; };
    EXPECT_EQ(lxu::SetIsTableReadOnlyHook(readOnly), nullptr);
    lxu::SetMakeTableWritableHook(refuse);
    EXPECT_TRUE(IsTableReadOnly(table));
    EXPECT_FALSE(MakeTableWritable(table));
    lxu::SetIsTableReadOnlyHook(nullptr);
    lxu::SetMakeTableWritableHook(nullptr);
    EXPECT_FALSE(IsTableReadOnly(table));
}

TEST(Files, ParkedTablesAreClosedBeforeFilesChange) {
    lxdtest::TempDir dir;
    const fs::path folder = dir.path() / "Book";
    const std::wstring book = folder.wstring() + L"/";
    struct Case {
        const char* what;
        std::function<bool()> run;
        fs::path watched; // must still exist when the registry is asked
    };
    const Case cases[] = {
        {"DeleteOneFile", [&] { return DeleteOneFile(book + L"tree.dbf"); }, folder / "tree.dbf"},
        {"DeleteTable", [&] { return DeleteTable(L"tree", book); }, folder / "tree.dbf"},
        {"CopyOneFile",
         [&] { return CopyOneFile(book + L"tree.cdx", dir.wstr() + L"/Other/tree.cdx", false); },
         dir.path() / "Other" / "tree.cdx"},
        {"WriteWstringToFile", [&] { return WriteWstringToFile(book + L"tree.fpt", L"x"); },
         folder / "tree.fpt"},
        {"Rename", [&] { return Rename(book + L"tree.dbf", book + L"tree2.dbf"); }, folder / "tree.dbf"},
        {"DeleteDirectoryContents", [&] { return DeleteDirectoryContents(book); }, folder / "tree.dbf"},
        {"DeleteDirectory", [&] { return DeleteDirectory(dir.wstr() + L"/book"); }, folder / "tree.dbf"},
    };
    for (const auto& c : cases) {
        WriteTable(folder, "tree", "t");
        WriteTable(dir.path() / "Other", "tree", "o");
        RecordingManager manager;
        manager.watched = c.watched;
        ManagerScope scope(&manager);
        ASSERT_TRUE(c.run()) << c.what;
        EXPECT_TRUE(manager.Covered(c.watched.wstring())) << c.what;
        ASSERT_FALSE(manager.watchedPresentAtClose.empty()) << c.what;
        EXPECT_TRUE(manager.watchedPresentAtClose.front()) << c.what;
    }
}

TEST(Files, OutsideNamesAreCheckedBeforeUse) {
    struct Case {
        std::wstring name;
        bool safe;
    };
    const Case cases[] = {
        {L"0123456789.lqb", true}, {L"images/pic.gif", true},
        {L"..data", true},         {L"", false},
        {L"/etc/passwd", false},   {L"../x", false},
        {L"a/../../x", false},     {L"a/..", false},
        {L"C:x", false},           {L"..\\x", false},
        {L"a//b", false},          {L"a/", false},
        {L"./a", false},           {std::wstring(L"a\0b", 3), false},
        {L"a\nb", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lxu::IsSafeRelativeName(c.name), c.safe) << c.name;
}

TEST(Files, AnnotationsFileIsConfigured) {
    lxdtest::TempDir dir;
    const std::string ini = dir.str() + "/Annotations.ini";
    setenv("LXD_ANNOTATIONS_INI", (dir.str() + "/annotations.ini").c_str(), 1);
    EXPECT_EQ(GetAnnotationsFilePath(), L"");
    Write(ini, "[Default]\r\nStyle=Yellow\r\n");
    EXPECT_EQ(GetAnnotationsFilePath(), lxu::FromOsPath(ini));
    unsetenv("LXD_ANNOTATIONS_INI");
}
