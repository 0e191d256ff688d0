#include "lxu/codepage.h"
#include "lxu/registry.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

// Every test works on a registry file of its own.
class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = dir_.str() + "/registry.ini";
        setenv("LXD_REGISTRY", file_.c_str(), 1);
        setenv("LXD_LOCK_DIR", (dir_.str() + "/locks").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LXD_REGISTRY");
        unsetenv("LXD_LOCK_DIR");
    }

    void Seed(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }

    lxdtest::TempDir dir_;
    std::string file_;
};

} // namespace

TEST_F(Registry, ValuesAreSetQueriedIntoBoundedBuffersAndDeleted) {
    LxuRegistery key;
    EXPECT_FALSE(key.SetValue("Language", "Deutsch")); // no key open
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegCurrentUser, nullptr));
    ASSERT_TRUE(key.SetValue("Language", "Fran\xE7"
                                         "ais"));
    ASSERT_TRUE(key.SetValueEx(nullptr, "default\0ignored", 15));

    BYTE buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    DWORD size = 5;
    ASSERT_TRUE(key.QueryValueEx("language", buffer, size));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "Fran");
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buffer[5], 'x'); // nothing past the size given
    size = 0;
    EXPECT_TRUE(key.QueryValueEx("Language", nullptr, size));
    EXPECT_EQ(size, 9u); // what the whole value needs
    size = sizeof buffer;
    ASSERT_TRUE(key.QueryValueEx("", buffer, size));
    EXPECT_STREQ(reinterpret_cast<char*>(buffer), "default");
    EXPECT_FALSE(key.SetValue("Broken", "two\r\nlines"));

    ASSERT_TRUE(key.DeleteValue("Language"));
    EXPECT_FALSE(key.DeleteValue("Language"));
    size = sizeof buffer;
    EXPECT_FALSE(key.QueryValueEx("Language", buffer, size));
    EXPECT_TRUE(key.QueryValueEx(nullptr, buffer, size)); // the other value stays

    // Values by number, and keys without a code.
    LxuRegistery library;
    ASSERT_TRUE(library.OpenKey(0, 2, nullptr));
    ASSERT_TRUE(library.SetValueEx(6, "0", 1, 0));
    std::string value;
    ASSERT_TRUE(library.QueryValue("BookRightsState", value));
    EXPECT_EQ(value, "0");
    EXPECT_FALSE(library.SetValueEx(7, "0", 1, 0));
    EXPECT_FALSE(library.DeleteValue(21));
    EXPECT_FALSE(library.OpenKey(3, 2, nullptr));
    EXPECT_FALSE(library.OpenKey(0, 9, nullptr));
}

TEST_F(Registry, KeysOpenByPathOnlyWhenPresent) {
    Seed("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Media\\Player\\Installed Plugins]\r\n"
         "Names=player.so\r\n"
         "[hkey_classes_root\\Software\\Audio\\CurrentVersion]\r\n"
         "@=C:\\audio\r\n");
    struct Case {
        std::wstring root, path;
        const char* value;
        bool opens, reads;
    };
    const Case cases[] = {
        {L"hkey_local_machine", L"SOFTWARE\\Media\\Player\\Installed Plugins", "Names", true, true},
        {L"HKEY_LOCAL_MACHINE", L"software\\media\\player\\installed plugins", "NAMES", true, true},
        {L"hkey_local_machine", L"SOFTWARE\\Media", "Names", true,
         false}, // a key above one that holds values
        {L"hkey_classes_root", L"Software\\Audio\\CurrentVersion", "", true, true},
        {L"hkey_current_user", L"SOFTWARE\\Media\\Player\\Installed Plugins", "Names", false, false},
        {L"hkey_local_machine", L"SOFTWARE\\Med", "Names", false, false},
        {L"no_such_root", L"SOFTWARE", "Names", false, false},
    };
    for (const auto& c : cases) {
        LxuRegistery key;
        EXPECT_EQ(key.OpenKey(c.path, c.root), c.opens) << c.path;
        BYTE buffer[300];
        DWORD size = sizeof buffer;
        EXPECT_EQ(key.QueryValueEx(c.value, buffer, size), c.reads) << c.path;
    }
}

TEST_F(Registry, UserSettingsHaveTheirDefaults) {
    LxuRegistryUser user;
    EXPECT_EQ(user.GetLanguage(), L"English");
    EXPECT_FALSE(user.IsCdlessMode());
    EXPECT_EQ(user.GetNumberOfDownloadableBooksToInstall(), 0);
    EXPECT_FALSE(user.IsMSWebAuthoringToolInstalled());
    std::wstring path = L"stale";
    EXPECT_FALSE(user.GetDLLPath(L"swf", path));
    EXPECT_EQ(path, L"");
}

TEST_F(Registry, UserSettingsAreReadFromTheirKeys) {
    const std::string tool = dir_.str() + "/tool";
    std::ofstream(tool) << "x";
    Seed("[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\r\n"
         "Language=Deutsch\r\n"
         "DownloadableBooks=13\r\n"
         "WebAuthoringTool=" +
         tool +
         "\r\n"
         "[hkey_current_user\\SOFTWARE\\LxdData\\Library]\r\n"
         "CdlessMode=1\r\n"
         "[hkey_classes_root\\.swf]\r\n"
         "@=Player.Animation\r\n"
         "[hkey_classes_root\\Player.Animation\\shell\\open\\command]\r\n"
         "@=\"/opt/my player/animate\" %1\r\n"
         "[hkey_classes_root\\.ra]\r\n"
         "@=Player.Audio\r\n"
         "[hkey_classes_root\\Player.Audio\\shell\\open\\command]\r\n"
         "@=/opt/audio/play -q %1\r\n");
    LxuRegistryUser user;
    EXPECT_EQ(user.GetLanguage(), L"Deutsch");
    EXPECT_TRUE(user.IsCdlessMode());
    EXPECT_EQ(user.GetNumberOfDownloadableBooksToInstall(), 13);
    EXPECT_TRUE(user.IsMSWebAuthoringToolInstalled());
    std::wstring path;
    ASSERT_TRUE(user.GetDLLPath(L"swf", path));
    EXPECT_EQ(path, L"/opt/my player/animate");
    ASSERT_TRUE(user.GetDLLPath(L".RA", path));
    EXPECT_EQ(path, L"/opt/audio/play");

    // The user's own language comes before the machine's; the count is cleared by deleting it.
    LxuRegistery key;
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegCurrentUser));
    ASSERT_TRUE(key.SetValue("Language", "Nederlands"));
    EXPECT_EQ(user.GetLanguage(), L"Nederlands");
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine));
    ASSERT_TRUE(key.DeleteValue(21));
    EXPECT_EQ(user.GetNumberOfDownloadableBooksToInstall(), 0);
}

// A key or value name that would end its line in the file, or its section line, is refused: it
// could write other keys and values than the ones named, or not be read back.
TEST_F(Registry, NamesThatWouldBreakTheFileAreRefused) {
    const char* badKeys[] = {
        "Books\r\n[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\r\nDownloadableBooks=999",
        "Books\n[other]",
        "Books]\r\nDownloadableBooks=999",
        "a]b",
        "tab\there",
        "bell\x07",
        "del\x7f",
        "trailing ",
    };
    for (const char* subkey : badKeys) {
        LxuRegistery key;
        EXPECT_FALSE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine, subkey)) << subkey;
        EXPECT_FALSE(key.SetValue("Name", "value")) << subkey;
        EXPECT_FALSE(key.OpenKey(PCharToWstring(std::string("SOFTWARE\\") + subkey), L"hkey_local_machine"))
            << subkey;
    }
    const char* badNames[] = {"a\r\nDownloadableBooks=999", "a\nb", "a=b", "x]", "[x", ";x", "#x", "\x01x",
                              " lead", "trail\t"};
    LxuRegistery key;
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine, "Books"));
    for (const char* name : badNames) {
        EXPECT_FALSE(key.SetValue(name, "1")) << name;
        EXPECT_FALSE(key.SetValueEx(name, "1", 1)) << name;
        EXPECT_FALSE(key.DeleteValue(name)) << name;
    }
    LxuRegistryUser user;
    EXPECT_EQ(user.GetNumberOfDownloadableBooksToInstall(), 0); // nothing was injected

    // Names with blanks, separators and code page 1252 letters inside stay usable.
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine, "\\Books\\Sub key \xE4\\"));
    ASSERT_TRUE(key.SetValue("Last Opened \xC9", "a ] b"));
    LxuRegistery again;
    ASSERT_TRUE(again.OpenKey(L"SOFTWARE\\LxdData\\Library\\Books\\sub KEY \xE4", L"hkey_local_machine"));
    std::string value;
    ASSERT_TRUE(again.QueryValue("last opened \xC9", value));
    EXPECT_EQ(value, "a ] b");
}
