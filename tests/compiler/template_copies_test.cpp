// The template copies of a compiled book: the PC copy of the library's template, the Mac copy
// taken from the library's Mac template or made by promoting the "(mac)" preferences, and what a
// template name that is not one plain folder name is allowed to do (nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdPreferences.h"
#include "book_creation_fixture.h"

namespace {

namespace fs = std::filesystem;

// Every file below `folder` with its bytes, by relative path.
std::map<std::string, std::string> Tree(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = libtest::ReadAll(entry.path());
    return files;
}

class TemplateCopies : public lxdtest::BookCreationTest {
protected:
    void SetUp() override {
        BookCreationTest::SetUp();
        // The library's template: its preferences, a language store and a file of its own.
        Prefs(Template() / "preferences", {{L"Font Size", L"10"}});
        libtest::MakePrefsTable(Template() / "English" / "preferences");
        libtest::WriteFile(Template() / "look.css", "body {}");
    }
    fs::path Template() const { return DataFolder() / "Template" / "Classic"; }
    fs::path MacTemplate() const { return DataFolder() / "MAC TEMPLATE" / "Classic"; }
    // Appends the rows, in order, to the NAME/VALUE table at `path` (made when missing).
    static void Prefs(const fs::path& path, const std::vector<std::pair<std::wstring, std::wstring>>& rows) {
        if (!fs::exists(path.string() + ".dbf")) libtest::MakePrefsTable(path);
        LxdPreferences store;
        ASSERT_TRUE(store.Init(path.wstring()));
        for (const auto& [name, value] : rows)
            ASSERT_TRUE(store.AppendString(name, value));
    }
    static std::optional<std::wstring> Pref(const fs::path& path, const std::wstring& name) {
        LxdPreferences store;
        std::wstring value;
        if (!store.Init(path.wstring()) || !store.GetString(name, value)) return std::nullopt;
        return value;
    }
    // The template's general store as the table layer holds it: (name, value) in row order.
    static std::vector<std::pair<std::wstring, std::wstring>> Rows(const fs::path& path) {
        std::vector<std::pair<std::wstring, std::wstring>> rows;
        auto table = libtest::OpenTable(path);
        if (!table) return rows;
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            std::wstring name, value;
            table->GetField("NAME", name);
            table->GetField("VALUE", value);
            rows.emplace_back(name, value);
        }
        return rows;
    }
    std::unique_ptr<LxdBookCompiler> CreatedForUpdate(const std::wstring& packet) {
        auto compiler = Compiler(In());
        std::wstring number = packet, folder = Out().wstring(), root = DataRoot().wstring();
        compiler->InitUpdate(true, number, folder);
        EXPECT_TRUE(compiler->CreateBook(root, nullptr, lxdtest::kNoBook, false, false));
        return compiler;
    }
};

TEST_F(TemplateCopies, ThePCCopyHoldsTheLibrarysTemplate) {
    {
        auto compiler = Created();
        // A file left by an earlier compilation is replaced.
        libtest::WriteFile(Out() / "Classic" / "look.css", "stale");
        ASSERT_TRUE(compiler->CopyPCTemplate());
        Done(compiler);
    }
    EXPECT_EQ(Tree(Out() / "Classic"), Tree(Template()));
    EXPECT_EQ(Tree(Out() / "Classic").at("look.css"), "body {}");
    {
        auto compiler = CreatedForUpdate(L"3");
        ASSERT_TRUE(compiler->CopyPCTemplate());
        Done(compiler);
    }
    EXPECT_EQ(Tree(Out() / "Classic3"), Tree(Template()));
}

TEST_F(TemplateCopies, StagesRefuseWithoutABook) {
    auto compiler = Compiler(In());
    EXPECT_FALSE(compiler->CopyPCTemplate());
    EXPECT_FALSE(compiler->CopyMacTemplate());
    EXPECT_FALSE(fs::exists(Out() / "MAC TEMPLATE"));
}

// The template name is the metadata's, outside input: a name that is not one plain folder name
// copies nothing from anywhere and writes nothing anywhere.
TEST_F(TemplateCopies, ATemplateNameMustBeOnePlainFolderName) {
    libtest::WriteFile(DataFolder() / "Template" / "secret" / "key.txt", "secret");
    libtest::WriteFile(DataFolder() / "MAC TEMPLATE" / "secret" / "key.txt", "secret");
    for (const std::wstring name : {L"../secret", L"Classic/../../secret", L"..", L"/tmp/x", L"a/b"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        fs::remove_all(Out());
        fs::create_directories(Out());
        auto compiler = Compiler(In());
        std::wstring chosen = name, root = DataRoot().wstring();
        compiler->SetTemplateName(chosen);
        ASSERT_TRUE(compiler->CreateBook(root, nullptr, lxdtest::kNoBook, false, false));
        EXPECT_FALSE(compiler->CopyPCTemplate());
        EXPECT_FALSE(compiler->CopyMacTemplate());
        EXPECT_TRUE(recorder.Codes().empty());
        Done(compiler);
        EXPECT_TRUE(fs::is_empty(Out())) << fs::begin(fs::directory_iterator(Out()))->path();
        EXPECT_FALSE(fs::exists(Root() / "secret"));
    }
}

TEST_F(TemplateCopies, AMarkedTemplatePromotesItsMacPreferencesInTheCopy) {
    Prefs(Template() / "preferences", {{L"CompileForMAC", L"1"},
                                       {L"Font Size(mac)", L"12"},
                                       {L"FONT SIZE(MAC)", L"14"},
                                       {L"Line(Mac)", L"2"}});
    const auto library = Rows(Template() / "preferences");
    {
        auto compiler = Created();
        EXPECT_TRUE(compiler->CopyMacTemplate());
        EXPECT_TRUE(recorder.Codes().empty());
        Done(compiler);
    }
    const fs::path copy = Out() / "MAC TEMPLATE" / "Classic";
    EXPECT_EQ(libtest::ReadAll(copy / "look.css"), "body {}");
    // The later of two rows that shorten to one name wins; a missing plain row is appended; the
    // Mac rows stay.
    EXPECT_EQ(Pref(copy / "preferences", L"Font Size"), L"14");
    EXPECT_EQ(Pref(copy / "preferences", L"Line"), L"2");
    const auto rows = Rows(copy / "preferences");
    EXPECT_EQ(rows.size(), library.size() + 1);
    EXPECT_EQ(rows.back(), (std::pair<std::wstring, std::wstring>{L"Line", L"2"}));
    // The library's own template is not changed.
    EXPECT_EQ(Rows(Template() / "preferences"), library);
    EXPECT_FALSE(fs::exists(Out() / "Classic"));
}

TEST_F(TemplateCopies, AnUnmarkedTemplateTakesTheLibrarysMacTemplate) {
    // An empty Mac template (a folder with an empty file) counts as missing.
    libtest::WriteFile(MacTemplate() / "empty.txt", "");
    {
        auto compiler = Created();
        EXPECT_FALSE(compiler->CopyMacTemplate());
        EXPECT_EQ(recorder.Codes(), std::vector<int>{218});
        EXPECT_EQ(Firsts(218), (std::vector<std::optional<std::wstring>>{MacTemplate().wstring()}));
        Done(compiler);
    }
    EXPECT_TRUE(fs::is_directory(Out() / "MAC TEMPLATE" / "Classic"));
    EXPECT_TRUE(fs::is_empty(Out() / "MAC TEMPLATE" / "Classic"));

    libtest::WriteFile(MacTemplate() / "mac.css", "mac");
    {
        auto compiler = CreatedForUpdate(L"2");
        EXPECT_TRUE(compiler->CopyMacTemplate());
        EXPECT_TRUE(recorder.Codes().empty());
        Done(compiler);
    }
    EXPECT_EQ(Tree(Out() / "MAC TEMPLATE" / "Classic2"), Tree(MacTemplate()));
}

// The library's Mac templates are found beside its "Template" folder whatever the folders above
// the data root are called.
TEST_F(TemplateCopies, TheMacTemplateIsFoundBelowAFolderNamedTemplates) {
    libtest::WriteFile(MacTemplate() / "mac.css", "mac");
    CloseAllTablesFromPath(Root().wstring());
    const fs::path root = Root() / "Templates" / "lib";
    fs::create_directories(root.parent_path());
    fs::copy(DataRoot(), root, fs::copy_options::recursive);
    auto compiler = Compiler(In());
    std::wstring dataRoot = root.wstring();
    ASSERT_TRUE(compiler->CreateBook(dataRoot, nullptr, lxdtest::kNoBook, false, false));
    EXPECT_TRUE(compiler->CopyMacTemplate());
    EXPECT_TRUE(recorder.Codes().empty());
    Done(compiler);
    EXPECT_EQ(libtest::ReadAll(Out() / "MAC TEMPLATE" / "Classic" / "mac.css"), "mac");
}

// A book compiled again with another template loses the old template's PC copy and result tables;
// its old Mac copy stays.
TEST_F(TemplateCopies, ARecompileWithAnotherTemplateDropsTheOldPCCopy) {
    libtest::WriteFile(MacTemplate() / "mac.css", "mac");
    fs::copy(Template(), DataFolder() / "Template" / "Other", fs::copy_options::recursive);
    {
        auto compiler = Created();
        ASSERT_TRUE(compiler->CreateLibraryEntry());
        ASSERT_TRUE(compiler->CopyPCTemplate());
        ASSERT_TRUE(compiler->CopyMacTemplate());
        Done(compiler);
    }
    for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"}) libtest::MakePrefsTable(Out() / table);
    SetLib(In(), "Other", "TEST-0001");
    {
        auto compiler = Created();
        ASSERT_TRUE(compiler->CreateLibraryEntry());
        ASSERT_TRUE(compiler->CopyPCTemplate());
        Done(compiler);
    }
    EXPECT_FALSE(fs::exists(Out() / "Classic"));
    for (const char* table : {"KEYWORD", "SUBJECT", "MEDIA"})
        EXPECT_FALSE(fs::exists(Out() / (std::string(table) + ".dbf"))) << table;
    EXPECT_EQ(Tree(Out() / "Other"), Tree(DataFolder() / "Template" / "Other"));
    EXPECT_EQ(libtest::ReadAll(Out() / "MAC TEMPLATE" / "Classic" / "mac.css"), "mac");
}

} // namespace
