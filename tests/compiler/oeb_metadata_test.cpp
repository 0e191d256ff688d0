// The OEB package's metadata through the book metadata interface, as the factory makes it: every
// value slot over the sample package, the read-only rules, the folders, and the identifier made
// fit to name the book's folder and packages.
#include "LxdFactory.h"
#include "LxdMetaData.h"
#include "LxdOEBMetaData.h"
#include "oeb_package_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace oebtest;

std::unique_ptr<LxdMetaData> MakeOebMetaData() {
    return std::unique_ptr<LxdMetaData>(LxdFactory().CreateMetaData(LXD_BC_INPUT_OEB));
}

// Every value getter's answer, by name.
std::map<std::string, std::wstring> AllValues(LxdMetaData& md) {
    // The getters come from the shared list of value names, so a name added to that list is
    // checked here too, under its own spelling as the key. Both macro arguments are the same,
    // which treats all the listed names alike.
    std::map<std::string, std::wstring> values;
#define LXD_TEST_GET(name) values[#name] = md.Get##name();
    LXD_METADATA_VALUES_FIRST(LXD_TEST_GET, LXD_TEST_GET)
#undef LXD_TEST_GET
    values["BodyAttributes"] = md.GetBodyAttributes();
    values["Background"] = md.GetBackground();
    values["OverviewPageNum"] = md.GetOverviewPageNum();
    // The two Read functions are given a folder unrelated to the package. No expected map names
    // them, so they must answer with an empty string even when a title is loaded.
    std::wstring folder = L"/nowhere";
    values["ReadTemplateName"] = md.ReadTemplateName(folder);
    values["ReadTitle"] = md.ReadTitle(folder);
    return values;
}

// These hold with or without a package, even before the first load, and no setter changes them.
const std::map<std::string, std::wstring> kFixedValues{
    {"BookVersion", L"1.0"},
    {"MergeLevel", L"2"},
    {"OpenLevel", L"1"},
    {"TemplateName", L"OEB"},
    {"BodyAttributes", L"text=\"black\" bgcolor=\"white\" "},
};

// The sample package's values; every value not named is empty.
std::map<std::string, std::wstring> SampleValues() {
    // The sample's values are laid over the fixed ones. The title keeps its "&amp;" as markup,
    // while the author and the publisher come out with a plain "&".
    std::map<std::string, std::wstring> values = kFixedValues;
    values["SearchLanguage"] = L"2";
    values["Overview"] = L"About it";
    values["OverviewPageNum"] = L"999999998";
    values["Author"] = L"J & J";
    values["Title"] = L"T &amp; U";
    values["Publisher"] = L"Sample & Sons";
    values["Copyright"] = L"Copyright \u00a9 2001 the authors";
    values["TextDate"] = L"2001-05-01";
    values["RealISBN"] = L"0-000-00000-0";
    values["LexiquillID"] = L"OEB-TEST-1";
    return values;
}

// The loop runs over the getters' answers, not over the expectations. A value without an
// expectation must be empty, and a key in the map that matches no getter is never compared.
void ExpectValues(const std::map<std::string, std::wstring>& expected, LxdMetaData& md, const char* when) {
    for (const auto& [name, value] : AllValues(md)) {
        const auto it = expected.find(name);
        EXPECT_EQ(it == expected.end() ? L"" : it->second, value) << name << " " << when;
    }
}

TEST(OebMetaData, EveryValueOverTheSamplePackage) {
    auto md = MakeOebMetaData();
    ASSERT_NE(nullptr, dynamic_cast<LxdOEBMetaData*>(md.get()));
    std::wstring folder = W(SamplePackageFolder());
    md->SetInputDirs(folder);
    ASSERT_TRUE(md->LoadMetaData());
    ExpectValues(SampleValues(), *md, "after the load");
    EXPECT_EQ(LXD_BOOK_TYPE_NATIVE, md->GetBookType());
    EXPECT_EQ(folder, md->GetInputToolsDir());
    EXPECT_EQ(folder, md->GetInputExternalFilesDir());

    // Filled beforehand to show that a refused call leaves both arguments as they were.
    std::wstring name = L"kept", value = L"kept";
    EXPECT_FALSE(md->GetAttribute(name, value));
    EXPECT_EQ(L"kept", name);
    EXPECT_EQ(L"kept", value);

    // False here means that nothing was read this time, not that the values are lost: they must
    // still be the sample's.
    EXPECT_FALSE(md->LoadMetaData()) << "a second load";
    ExpectValues(SampleValues(), *md, "after a second load");

    std::wstring path;
    // Although the tree's file is asked for, the answer is the package itself.
    EXPECT_TRUE(md->GetMetadataFilePath(path, LXD_MD_TREE, nullptr));
    EXPECT_EQ(W(SamplePackageFolder() / "book.opf"), path);
}

TEST(OebMetaData, ReadOnly) {
    lxdtest::TempDir dir;
    fs::copy(SamplePackageFolder(), dir.path(), fs::copy_options::recursive);
    // Maps each file name to its write time and size, so a rewrite with the same bytes is noticed
    // by its time, and a file added or removed by its name.
    auto snapshot = [&dir] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(dir.path()))
            files[entry.path().filename().string()] =
                std::to_string(fs::last_write_time(entry).time_since_epoch().count()) + ":" +
                std::to_string(fs::file_size(entry));
        return files;
    };
    // Taken before the load, so that a write during loading would be noticed as well.
    const auto before = snapshot();

    auto md = MakeOebMetaData();
    std::wstring folder = W(dir.path());
    md->SetInputDirs(folder);
    ASSERT_TRUE(md->LoadMetaData());
    std::wstring x = L"X";
// Each setter is called with a value that no getter is expected to give back, so a setter that
// took effect would show in the comparison below.
#define LXD_TEST_SET(name) md->Set##name(x);
    LXD_METADATA_VALUES_FIRST(LXD_TEST_SET, LXD_TEST_SET)
#undef LXD_TEST_SET
    ExpectValues(SampleValues(), *md, "after every setter");

    // Saving and changing the title report success although they write nothing, so a caller cannot
    // tell from the result that the package is read-only.
    EXPECT_TRUE(md->SaveMetaData());
    std::wstring title = L"New";
    EXPECT_TRUE(md->UpdateTitleInInputFiles(folder, title));
    EXPECT_EQ(before, snapshot());
    ExpectValues(SampleValues(), *md, "after saving");
}

TEST(OebMetaData, WithoutAPackage) {
    auto md = MakeOebMetaData();
    // Before any load even the search language is empty; it turns into "2" only after the load
    // that looked into a folder.
    ExpectValues(kFixedValues, *md, "never loaded");
    EXPECT_FALSE(md->LoadMetaData()) << "no input folder";

    lxdtest::TempDir empty;
    std::wstring folder = W(empty.path());
    md->SetInputDirs(folder);
    EXPECT_FALSE(md->LoadMetaData());
    // A load that finds no package returns false but still sets the default language, so the
    // values differ from those of an object that was never loaded.
    std::map<std::string, std::wstring> expected = kFixedValues;
    expected["SearchLanguage"] = L"2"; // a language nobody named is English
    ExpectValues(expected, *md, "no package in the folder");
    EXPECT_FALSE(md->LoadMetaData()) << "a second load";
    EXPECT_TRUE(md->SaveMetaData());

    std::wstring path;
    // Without a package there is no path to give, and the string stays empty.
    EXPECT_FALSE(md->GetMetadataFilePath(path, LXD_MD_PACKAGE, nullptr));
    EXPECT_EQ(L"", path);
}

TEST(OebMetaData, FoldersBelowTheOutlinePath) {
    lxdtest::TempDir dir;
    fs::copy(SamplePackageFolder(), dir.path(), fs::copy_options::recursive);
    auto md = MakeOebMetaData();
    // The input folder is what stands before "/lexiquill/articles/BookCompiler", so this path
    // leads back to the copied sample, where the package is.
    std::wstring outline = W(dir.path()) + L"/lexiquill/articles/BookCompiler";
    md->SetInputDirs(outline);
    EXPECT_EQ(W(dir.path()), md->GetInputToolsDir());
    EXPECT_EQ(W(dir.path()), md->GetInputExternalFilesDir());
    ASSERT_TRUE(md->LoadMetaData()) << "the package of the root folder";
    EXPECT_EQ(L"T &amp; U", md->GetTitle());

    std::wstring root = W(dir.path());
    md->SetInputDirs(root);
    // Both paths come down to the same root folder, and its package is already loaded. Setting it
    // again therefore keeps the values, and the load has nothing to read.
    EXPECT_FALSE(md->LoadMetaData()) << "the root folder itself changes nothing";
    EXPECT_EQ(L"T &amp; U", md->GetTitle());

    // Folders below the outline path are cut off too: with "b1" at the end the root is still "/x".
    std::wstring plain = L"/x/lexiquill/articles/BookCompiler/b1";
    md->SetInputDirs(plain);
    EXPECT_EQ(L"/x", md->GetInputToolsDir());
    EXPECT_EQ(L"/x", md->GetInputExternalFilesDir());
}

// One metadata object over two package folders in turn, then over a folder without a package.
TEST(OebMetaData, AnotherFolderReadsItsOwnPackage) {
    lxdtest::TempDir first, second, none;
    // The two packages have different file names, so finding them cannot depend on the name
    // "book.opf".
    WriteBytes(first.path() / "a.opf", PackageText("<dc:Title>A</dc:Title><dc:Identifier>ID-A</dc:Identifier>"));
    WriteBytes(second.path() / "b.opf", PackageText("<dc:Title>B</dc:Title><dc:Identifier>ID-B</dc:Identifier>"));
    auto md = MakeOebMetaData();
    std::wstring folder = W(first.path());
    md->SetInputDirs(folder);
    ASSERT_TRUE(md->LoadMetaData());
    ASSERT_EQ(L"A", md->GetTitle());

    // A different folder, unlike a repeated one, makes the next load read again and replaces the
    // title and the identifier together.
    folder = W(second.path());
    md->SetInputDirs(folder);
    ASSERT_TRUE(md->LoadMetaData());
    EXPECT_EQ(L"B", md->GetTitle());
    EXPECT_EQ(L"ID-B", md->GetLexiquillID());

    folder = W(none.path());
    md->SetInputDirs(folder);
    EXPECT_FALSE(md->LoadMetaData());
    // The values of the second package must not stay behind when the new folder has none.
    EXPECT_EQ(L"", md->GetTitle());
    EXPECT_EQ(L"", md->GetLexiquillID());
}

TEST(OebMetaData, IdentifierFitToNameFolders) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"OEB-TEST-1", L"OEB-TEST-1"},
        {"http://x/b1", L"http___x_b1"},
        {"..", L"_"},
        {".", L"_"},
        {"...", L"..."},
        {"a\\b", L"a_b"},
        {"<lib/>x", L"_lib__x"},
        {"a|b*c?d\"e:f", L"a_b_c_d_e_f"},
        {"a\tb\n", L"a_b_"},
        {"0-000 &amp; 1", L"0-000 &amp; 1"},
        {"", L""},
    };
    for (const auto& [identifier, expected] : cases) {
        // A folder for each case keeps a single package in it, so no case can read the identifier
        // of another.
        lxdtest::TempDir dir;
        // The second identifier holds the same text as the printed ISBN, which stays as written.
        WriteBytes(dir.path() / "p.opf",
                   PackageText("<dc:Identifier>" + identifier + "</dc:Identifier><dc:Identifier scheme=\"ISBN\">" +
                               identifier + "</dc:Identifier>"));
        auto md = MakeOebMetaData();
        std::wstring folder = W(dir.path());
        md->SetInputDirs(folder);
        // The load succeeds for an empty identifier too, which then stays empty instead of getting
        // a replacement.
        ASSERT_TRUE(md->LoadMetaData()) << identifier;
        EXPECT_EQ(expected, md->GetLexiquillID()) << identifier;
        EXPECT_EQ(lxu::FromOsPath(identifier), md->GetRealISBN()) << identifier;
    }
}

} // namespace
