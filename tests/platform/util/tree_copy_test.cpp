// Tree copies with parts left out, over an unpacked book's folder: what the name lists select,
// links that are neither copied nor followed nor written through, and the progress pair.
#include "lxu/tree_copy.h"

#include "test_support.h"
#include "tests/compiler/file_bytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    filebytes::WriteBytes(file, bytes);
}

using filebytes::ReadBytes;

// Every entry below a folder by its relative path: a file's bytes, "<dir>" or "<link>".
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    if (!fs::exists(folder)) return entries;
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).generic_string();
        if (entry.is_symlink())
            entries[name] = "<link>";
        else if (entry.is_directory())
            entries[name] = "<dir>";
        else
            entries[name] = ReadBytes(entry.path());
    }
    return entries;
}

std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> files;
    for (const auto& [name, bytes] : Tree(folder))
        if (bytes != "<dir>") files.insert(name);
    return files;
}

class TreeCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) {
            Write(Source() / (std::string("viewdata") + ext), std::string("view") + ext);
            Write(Source() / (std::string("tree") + ext), std::string("tree") + ext);
        }
        Write(Source() / "viewdata2.dbf", "another table");
        Write(Source() / "data0001" / "a.jpg", "aaaa");
        Write(Source() / "data000A" / "b.wav", "bb");
        Write(Source() / "DATA0002-U3" / "c.gif", "c");
        Write(Source() / "data12345" / "not media", "n");
        Write(Source() / "MAC QUERY" / "q", "q");
        Write(Source() / "MAC FONTS" / "f", "f");
        Write(Source() / "Template" / "T" / "data0001" / "icon", "deep media folder");
        Write(Source() / "Template" / "T" / "viewdata.dbf", "deep table");
        Write(Outside() / "secret", "outside");
        fs::create_symlink(Outside() / "secret", Source() / "linked.dbf");
        fs::create_symlink(Outside(), Source() / "data0003");
        fs::create_symlink(Outside(), Source() / "Template" / "escape");
    }

    fs::path Source() const { return dir_.path() / "unpacked"; }
    fs::path Target() const { return dir_.path() / "books" / "0123456789"; }
    fs::path Outside() const { return dir_.path() / "elsewhere"; }

    lxdtest::TempDir dir_;
};

const std::set<std::string> kEverything = {"viewdata.dbf", "viewdata.cdx", "viewdata.fpt", "tree.dbf", "tree.cdx",
                                           "tree.fpt", "viewdata2.dbf", "data0001/a.jpg", "data000A/b.wav",
                                           "DATA0002-U3/c.gif", "data12345/not media", "MAC QUERY/q",
                                           "MAC FONTS/f", "Template/T/data0001/icon", "Template/T/viewdata.dbf"};

std::set<std::string> Without(std::set<std::string> files, const std::set<std::string>& gone) {
    for (const auto& name : gone) files.erase(name);
    return files;
}

// Each list leaves out only entries directly in the source: "viewdata" the table's three files,
// "data" the numbered media folders (with an update suffix too), other names the entry itself
// whatever its letter case. Links are never copied.
TEST_F(TreeCopyTest, NameListsLeaveOutTopLevelTablesAndFolders) {
    const std::set<std::string> media = {"data0001/a.jpg", "data000A/b.wav", "DATA0002-U3/c.gif"};
    struct Case {
        const wchar_t* files;
        const wchar_t* folders;
        std::set<std::string> expected;
    } cases[] = {
        {L"", L"", kEverything},
        {L"", L"<*>MAC QUERY<*>MAC FONTS<*>MAC TEMPLATE", Without(kEverything, {"MAC QUERY/q", "MAC FONTS/f"})},
        {L"", L"<*>data", Without(kEverything, media)},
        {L"<*>viewdata", L"", Without(kEverything, {"viewdata.dbf", "viewdata.cdx", "viewdata.fpt"})},
        {L"<*>VIEWDATA<*>tree.cdx", L"<*>mac query<*>data",
         Without(kEverything, {"viewdata.dbf", "viewdata.cdx", "viewdata.fpt", "tree.cdx", "MAC QUERY/q",
                               "data0001/a.jpg", "data000A/b.wav", "DATA0002-U3/c.gif"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.files) + L" | " + c.folders));
        fs::remove_all(Target());
        ASSERT_TRUE(CopyDirTreeContentsWithExclusions(Source().wstring(), Target().wstring(), c.files, c.folders,
                                                      true));
        EXPECT_EQ(Files(Target()), c.expected);
    }
    EXPECT_EQ(ReadBytes(Outside() / "secret"), "outside");
}

// A link in the target where a copy lands is replaced by the copy; what it pointed to is left
// as it was. Without `overwrite` a file already there is kept.
TEST_F(TreeCopyTest, LinksInTheTargetAreReplacedNeverWrittenThrough) {
    fs::create_directories(Target());
    fs::create_symlink(Outside() / "secret", Target() / "tree.dbf");
    fs::create_symlink(Outside(), Target() / "data0001");
    Write(Target() / "tree.fpt", "kept");
    ASSERT_TRUE(CopyDirTreeContentsWithExclusions(Source().wstring(), Target().wstring(), L"", L"", false));
    EXPECT_EQ(Tree(Outside()), (std::map<std::string, std::string>{{"secret", "outside"}}));
    EXPECT_FALSE(fs::is_symlink(Target() / "tree.dbf"));
    EXPECT_EQ(ReadBytes(Target() / "tree.dbf"), "tree.dbf");
    EXPECT_FALSE(fs::is_symlink(Target() / "data0001"));
    EXPECT_EQ(ReadBytes(Target() / "data0001" / "a.jpg"), "aaaa");
    EXPECT_EQ(ReadBytes(Target() / "tree.fpt"), "kept");

    ASSERT_TRUE(CopyDirTree(Source().wstring(), Target().wstring()));
    EXPECT_EQ(ReadBytes(Target() / "tree.fpt"), "tree.fpt") << "a whole-tree copy replaces files";
    EXPECT_EQ(Files(Target()), kEverything);
}

// The count goes on from where an earlier step left it, each copied file is reported with the
// running count and the caller's total, and a false answer stops the copy with a failure.
TEST_F(TreeCopyTest, ProgressPairRunsOnAcrossCopiesAndCanStop) {
    static std::vector<std::pair<DWORD, DWORD>> reports;
    static std::size_t stopAfter;
    reports.clear();
    stopAfter = SIZE_MAX;
    const LxuProgressCallback record = [](DWORD done, DWORD total, eContextProgressIndicator, std::int32_t,
                                          std::wstring* name) {
        EXPECT_TRUE(name && !name->empty());
        reports.emplace_back(done, total);
        return reports.size() < stopAfter;
    };
    std::int32_t count = 100;
    fs::create_directories(Target().parent_path());
    ASSERT_TRUE(CopySubDirsByWildcard(Source().wstring(), Target().parent_path().wstring(), L"data", true, record,
                                      5000, &count));
    EXPECT_EQ(count, 107);
    EXPECT_EQ(reports.back(), (std::pair<DWORD, DWORD>{107, 5000}));
    EXPECT_EQ(reports.size(), 3u);

    reports.clear();
    stopAfter = 2;
    count = 0;
    EXPECT_FALSE(CopyDirTree(Source().wstring(), Target().wstring(), record, 5000, &count));
    EXPECT_EQ(reports.size(), 2u) << "nothing is copied after the host said stop";
    EXPECT_EQ(Files(Target()).size(), 2u);

    count = INT32_MAX - 1;
    ASSERT_TRUE(CopyDirTree(Source().wstring(), Target().wstring(), nullptr, 0, &count));
    EXPECT_EQ(count, INT32_MAX) << "the count is held, never wraps negative";
}

// A pattern selects subfolders only: "data" the numbered media folders, a wildcard by name.
TEST_F(TreeCopyTest, SubfoldersBySelectedName) {
    const fs::path target = dir_.path() / "book";
    struct Case {
        const wchar_t* pattern;
        std::set<std::string> expected;
    } cases[] = {
        {L"data", {"data0001/a.jpg", "data000A/b.wav", "DATA0002-U3/c.gif"}},
        {L"mac*", {"MAC QUERY/q", "MAC FONTS/f"}},
        {L"t*", {"Template/T/data0001/icon", "Template/T/viewdata.dbf"}},
        {L"viewdata*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.pattern)));
        fs::remove_all(target);
        fs::create_directories(target);
        ASSERT_TRUE(CopySubDirsByWildcard(Source().wstring(), target.wstring(), c.pattern, true));
        EXPECT_EQ(Files(target), c.expected);
    }
    fs::remove_all(target);
    EXPECT_FALSE(CopySubDirsByWildcard(Source().wstring(), target.wstring(), L"data", true)) << "no target folder";
}

// Copies that cannot be made as asked fail before they write anything.
TEST_F(TreeCopyTest, RefusedCopiesWriteNothing) {
    const fs::path missing = dir_.path() / "missing";
    EXPECT_FALSE(CopyDirTree(missing.wstring(), Target().wstring()));
    EXPECT_FALSE(CopyDirTreeContentsWithExclusions(missing.wstring(), Target().wstring(), L"", L"", true));
    EXPECT_FALSE(CopyDirTree(Source().wstring(), (Source() / "inner").wstring()));
    EXPECT_FALSE(CopySubDirsByWildcard(Source().wstring(), Source().wstring(), L"data", true));
    EXPECT_FALSE(CopySubDirsByWildcard(Source().wstring(), dir_.path().wstring(), L"", true));
    EXPECT_FALSE(fs::exists(Target()));
    EXPECT_FALSE(fs::exists(Source() / "inner"));
}

// A folder's size counts the regular files of its whole tree, never what a link points to.
TEST_F(TreeCopyTest, SizeOfAFolderCountsItsOwnFiles) {
    EXPECT_EQ(GetSizeOfDir((Source() / "data0001").wstring()), 4u);
    EXPECT_EQ(GetSizeOfDir((Source() / "Template").wstring()), 17u + 10u);
    EXPECT_EQ(GetSizeOfDir((Source() / "data0003").wstring()), 0u) << "a link to a folder";
    EXPECT_EQ(GetSizeOfDir((dir_.path() / "missing").wstring()), 0u);
}

} // namespace
