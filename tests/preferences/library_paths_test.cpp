// The paths of the preference tables that the library finds: the data folder, the DVD's copy,
// network users' folders and the templates' language folders.
#include "lxu/exception.h"
#include "prefs_fixture.h"

namespace prefstest {
namespace {

using LibraryPaths = PrefsTest;

TEST_F(LibraryPaths, MissingTablesAreLookedForOnTheDVD) {
    auto library = MakeLibrary();
    std::wstring path;
    EXPECT_FALSE(library->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false));
    MakePrefsTable(DvdFolder() / "Publisher" / "PublisherPrefs");
    EXPECT_TRUE(library->GetPath(path, LXD_FT_PUBLISHER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false));
    EXPECT_EQ((DvdFolder() / "Publisher" / "PublisherPrefs").wstring(), path);
    EXPECT_FALSE(library->GetPath(path, LXD_FT_PUBLISHER_PREFERENCES, LXD_DRIVE_HARD_DISK, false));
    EXPECT_EQ((DataFolder() / "Publisher" / "PublisherPrefs").wstring(), path);
    EXPECT_TRUE(library->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK, true))
        << "no check asked";
    EXPECT_EQ((DataFolder() / "preferences").wstring(), path);

    // A hard-disk answer is remembered; the DVD is asked every time.
    MakePrefsTable(DataFolder() / "preferences");
    MakePrefsTable(DvdFolder() / "preferences");
    EXPECT_TRUE(library->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false));
    EXPECT_EQ((DvdFolder() / "preferences").wstring(), path);
    EXPECT_TRUE(MakeLibrary()->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false));
    EXPECT_EQ((DataFolder() / "preferences").wstring(), path);
}

TEST_F(LibraryPaths, NetworkUsersHaveFoldersOfTheirOwn) {
    struct Case {
        const char* settings;
        std::wstring user;
        bool built;
        fs::path user19, admin50;
    };
    const fs::path data = DataFolder();
    const std::vector<Case> cases = {
        {"", L"reader", true, data / "preferences", data / "preferences"},
        {"NetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n", L"reader", true,
         data / "Network" / "reader" / "preferences", data / "Network" / "Admin" / "preferences"},
        {"NetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n", L"", true, data / "preferences",
         data / "Network" / "Admin" / "preferences"},
        {"NetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n",
         L"../reader",
         false,
         {},
         data / "Network" / "Admin" / "preferences"},
        {"NetworkEnabled=1\r\nNetworkAdminUsername=\r\n",
         L"reader",
         true,
         data / "Network" / "reader" / "preferences",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " user " + std::string(c.user.begin(), c.user.end()));
        SetSettings(std::string("[Product]\r\n") + c.settings);
        auto library = MakeLibrary();
        library->SetNetworkUserName(c.user);
        EXPECT_EQ(c.user, library->GetNetworkUserName());
        std::wstring path = L"x";
        EXPECT_EQ(!c.user19.empty(),
                  library->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK, true));
        EXPECT_EQ(c.user19.wstring(), path);
        EXPECT_EQ(!c.admin50.empty(),
                  library->GetPath(path, LXD_FT_ADMIN_PREFERENCES, LXD_DRIVE_HARD_DISK, true));
        EXPECT_EQ(c.admin50.wstring(), path);
    }
}

TEST_F(LibraryPaths, TemplateLanguageFolderFallsBackToEnglish) {
    SetRegistry("[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nLanguage=Deutsch\n");
    auto library = MakeLibrary();
    EXPECT_EQ(L"Deutsch", library->GetLanguage());
    const fs::path folder = DataFolder() / "Template" / "Classic";
    fs::create_directories(folder / "English");
    std::wstring path;
    EXPECT_TRUE(
        library->GetPath(path, LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES, L"Classic", LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ((folder / "English" / "preferences").wstring(), path);
    fs::create_directories(folder / "Deutsch");
    EXPECT_TRUE(library->GetPath(path, LXD_FT_TEMPLATE_LANGUAGE_DIR, L"Classic", LXD_DRIVE_HARD_DISK, false));
    EXPECT_EQ((folder / "Deutsch").wstring() + L"/", path);
    EXPECT_TRUE(library->GetPath(path, LXD_FT_TEMPLATE_PREFERENCES, L"Classic", LXD_DRIVE_HARD_DISK, true));
    EXPECT_EQ((folder / "preferences").wstring(), path);
    for (const wchar_t* unsafe : {L"", L"../Classic", L"/etc", L"a/../../b"})
        EXPECT_FALSE(library->GetPath(path, LXD_FT_TEMPLATE_PREFERENCES, unsafe, LXD_DRIVE_HARD_DISK, true))
            << unsafe;
}

TEST_F(LibraryPaths, ModesThatNeedTheDVDRaiseWithoutIt) {
    std::wstring root = (Root() / "lib").wstring(), user = (Root() / "user").wstring();
    LxdLibrary noUserFolder;
    EXPECT_FALSE(noUserFolder.Init(root, user, LXD_INIT_FOLDERS_NO_DVD, nullptr, nullptr));
    fs::create_directories(Root() / "user");
    LxdLibrary tolerant;
    EXPECT_TRUE(tolerant.Init(root, user, LXD_INIT_FOLDERS_NO_DVD, nullptr, nullptr));
    EXPECT_TRUE(fs::is_directory(Root() / "user" / "lqqry"));
    EXPECT_TRUE(fs::is_directory(Root() / "user" / "Backgrounds"));
    LxdLibrary strict;
    try {
        strict.Init(root, user, eInitType{11}, nullptr, nullptr);
        ADD_FAILURE() << "mode 11 without a DVD";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_DVD_MISSING, e.GetType());
    }
}

} // namespace
} // namespace prefstest
