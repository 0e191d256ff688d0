// Moving a folder's content into another folder: entries replace or merge with what the target
// holds, and refused folder pairs change nothing.
#include "lxu/filemove.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Every file below a folder (relative path → content); folders as "<dir>".
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            files[name] = "<dir>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files[name] = text.str();
        }
    }
    return files;
}

TEST(MoveDirContent, EntriesReplaceFilesAndMergeIntoFolders) {
    lxdtest::TempDir dir;
    const fs::path source = dir.path() / "new", target = dir.path() / "installed";
    Write(source / "preferences.dbf", "v2");
    Write(source / "English" / "page.htm", "new page");
    Write(source / "English" / "added.htm", "added");
    Write(source / "Media" / "x.gif", "gif"); // a folder where the target has a file
    Write(source / "index.htm", "file");      // a file where the target has a folder
    Write(source / "CASE.HTM", "upper");      // meets "case.htm" of the target
    Write(target / "preferences.dbf", "v1");
    Write(target / "English" / "page.htm", "old page");
    Write(target / "English" / "kept.htm", "kept");
    Write(target / "Media", "a file");
    Write(target / "index.htm" / "inner.htm", "inner");
    Write(target / "case.htm", "lower");
    Write(target / "other.htm", "other");

    ASSERT_TRUE(MoveDirContent(source.wstring(), target.wstring()));
    EXPECT_EQ(Tree(target), (std::map<std::string, std::string>{
                                {"preferences.dbf", "v2"},
                                {"English", "<dir>"},
                                {"English/page.htm", "new page"},
                                {"English/added.htm", "added"},
                                {"English/kept.htm", "kept"},
                                {"Media", "<dir>"},
                                {"Media/x.gif", "gif"},
                                {"index.htm", "file"},
                                {"case.htm", "upper"},
                                {"other.htm", "other"},
                            }));
    EXPECT_TRUE(fs::is_directory(source)) << "the emptied source stays";
    EXPECT_TRUE(fs::is_empty(source));

    // A missing target is made.
    Write(source / "a.htm", "a");
    ASSERT_TRUE(MoveDirContent(source.wstring(), (dir.path() / "made" / "deeper").wstring()));
    EXPECT_EQ(Tree(dir.path() / "made" / "deeper"), (std::map<std::string, std::string>{{"a.htm", "a"}}));
}

TEST(MoveDirContent, RefusedPairsChangeNothing) {
    lxdtest::TempDir dir;
    const fs::path source = dir.path() / "src";
    Write(source / "a.htm", "a");
    Write(source / "sub" / "b.htm", "b");
    Write(dir.path() / "file.txt", "text");
    const auto before = Tree(dir.path());
    struct Case {
        std::wstring source, target;
    } cases[] = {
        {source.wstring(), source.wstring()},
        {source.wstring(), (source / "sub").wstring()},
        {source.wstring(), (source / "sub" / "new").wstring()},
        {(dir.path() / "missing").wstring(), (dir.path() / "t").wstring()},
        {(dir.path() / "file.txt").wstring(), (dir.path() / "t").wstring()},
        {L"", (dir.path() / "t").wstring()},
        {source.wstring(), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fs::path(c.source).string() + " -> " + fs::path(c.target).string());
        EXPECT_FALSE(MoveDirContent(c.source, c.target));
        EXPECT_EQ(before, Tree(dir.path()));
    }
}

} // namespace
