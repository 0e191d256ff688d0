// Whether a media format's player is installed, checked against the registry file and folders
// of the test, and remembered until the template is loaded again.
#include "LxdTemplatePrefs.h"
#include "prefs_fixture.h"

namespace prefstest {
namespace {

using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

const char* const kQuickTime =
    "[hkey_local_machine\\SOFTWARE\\Apple Computer, Inc.\\QuickTime\\Installed Plugins]\r\nNames=plugin\r\n";

class PlayerTest : public PrefsTest {
protected:
    fs::path Folder() const { return Root() / "template"; }

    std::unique_ptr<LxdTemplatePrefs> Open(const Pairs& general = {}) {
        CloseAllTablesFromPath(Folder().wstring());
        fs::remove_all(Folder());
        MakePrefsTable(Folder() / "preferences");
        MakePrefsTable(Folder() / "English" / "preferences");
        auto store = OpenStore(Folder() / "preferences");
        for (const auto& [key, value] : general)
            EXPECT_TRUE(store->SetString(key, value));
        store.reset();
        library_ = MakeLibrary();
        auto prefs = std::make_unique<LxdTemplatePrefs>();
        std::wstring folder = Folder().wstring();
        EXPECT_TRUE(prefs->Init(library_.get(), L"T", &folder, false));
        return prefs;
    }

    // A program file with a version side file; empty version: none.
    fs::path Program(const char* name, const std::string& version) {
        const fs::path file = Root() / "programs" / name;
        WriteFile(file, "binary");
        if (!version.empty()) WriteFile(file.string() + ".version", version + "\n");
        return file;
    }

    std::string Association(const char* extension, const fs::path& program) {
        return std::string("[hkey_classes_root\\.") + extension + "]\r\n@=Player." + extension +
               "\r\n[hkey_classes_root\\Player." + extension + "\\shell\\open\\command]\r\n@=\"" +
               program.string() + "\" %1\r\n";
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(PlayerTest, FormatsWithoutRequirementArePlayable) {
    auto prefs = Open();
    for (WORD format : {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 17})
        EXPECT_TRUE(prefs->GetIsMediaPlayable(format));
    EXPECT_FALSE(prefs->GetIsMediaPlayable(24)) << "above the highest format";
}

TEST_F(PlayerTest, BuiltInRegistryRequirements) {
    auto prefs = Open();
    EXPECT_FALSE(prefs->GetIsMediaPlayable(4));
    EXPECT_FALSE(prefs->GetIsMediaPlayable(22));
    SetRegistry(std::string(kQuickTime) +
                "[hkey_classes_root\\Software\\RealNetworks\\RealPlayer\\CurrentVersion]\r\n@=6\r\n");
    EXPECT_FALSE(prefs->GetIsMediaPlayable(4)) << "the first answer stays until the next load";
    EXPECT_TRUE(prefs->ReloadDefaultSettings());
    EXPECT_TRUE(prefs->GetIsMediaPlayable(4));
    EXPECT_TRUE(prefs->GetIsMediaPlayable(21));
    EXPECT_TRUE(prefs->GetIsMediaPlayable(22));
    // The value itself must be there, not only its key.
    SetRegistry(
        "[hkey_local_machine\\SOFTWARE\\Apple Computer, Inc.\\QuickTime\\Installed Plugins]\r\nOther=1\r\n");
    EXPECT_FALSE(Open()->GetIsMediaPlayable(4));
}

TEST_F(PlayerTest, AssociatedProgramWithALowestVersion) {
    struct Case {
        const char* what;
        const char* version; // of the program's file; empty: unreadable
        bool associated;
        bool playable;
    };
    const Case cases[] = {
        {"same version", "3.0.8.0", true, true},     {"higher version", "10.1", true, true},
        {"lower version", "3.0.7.9", true, false},   {"unreadable version", "", true, false},
        {"no association", "3.0.8.0", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Root() / "programs");
        const fs::path player = Program("flash", c.version);
        SetRegistry(c.associated ? Association("swf", player) : "");
        auto prefs = Open();
        EXPECT_EQ(c.playable, prefs->GetIsMediaPlayable(10));
        EXPECT_EQ(c.playable, prefs->GetIsMediaPlayable(16)) << "the same built-in requirement";
    }
}

TEST_F(PlayerTest, TemplateEntriesOverrideTheBuiltIns) {
    const fs::path system = Root() / "system";
    const fs::path browser = Root() / "browser";
    WriteFile(system / "codec.so", "x");
    WriteFile(browser / "Plugins" / "npchime.dll", "x");
    WriteFile(browser / "Plugins" / "npchime.dll.version", "0.9.0.1");
    SetSettings("[Folders]\r\nSystemDir=" + system.string() + "/\r\n");
    SetRegistry("[hkey_local_machine\\SOFTWARE\\LxdData\\WebBrowser]\r\nPath=" + browser.string() +
                ";/elsewhere\r\n" + kQuickTime);
    struct Case {
        const char* what;
        Pairs entries;
        WORD format;
        bool playable;
    };
    const Case cases[] = {
        {"a file in the system folder, no version asked",
         {{L"MediaDLLDirType #5", L"1"}, {L"MediaDLL #5", L"codec.so"}},
         5,
         true},
        {"a missing file in the system folder",
         {{L"MediaDLLDirType #5", L"1"}, {L"MediaDLL #5", L"gone.so"}},
         5,
         false},
        {"a folder kind without a file", {{L"MediaDLLDirType #6", L"1"}}, 6, true},
        {"folder kind 7", {{L"MediaDLLDirType #5", L"7"}, {L"MediaDLL #5", L"codec.so"}}, 5, false},
        {"an unconfigured folder", {{L"MediaDLLDirType #5", L"2"}, {L"MediaDLL #5", L"codec.so"}}, 5, false},
        {"the browser's plug-in, built in for 19", {}, 19, true},
        {"a higher version asked of it", {{L"MediaDLLVersion #20", L"1.0"}}, 20, false},
        {"a registry value text with one \";\"",
         {{L"MediaDLLDirType #7", L"6"}, {L"MediaDLL #7", L"hkey_local_machine;SOFTWARE"}},
         7,
         false},
        {"an empty stored name replaces the built-in one", {{L"MediaDLL #4", L""}}, 4, true},
        {"no requirement replaces the built-in one", {{L"MediaDLLDirType #22", L"0"}}, 22, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.playable, Open(c.entries)->GetIsMediaPlayable(c.format));
    }
}

} // namespace
} // namespace prefstest
