// Settings INI files and the registry file when they are not what they should be: a folder or a
// pipe in their place, damaged contents, and who may read them while they are rewritten.
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/registry.h"
#include "lxu/version.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

mode_t ModeOf(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The registry, the settings INI and the annotation INI of a test.
class SettingsFiles : public ::testing::Test {
protected:
    void SetUp() override {
        registry_ = dir_.str() + "/registry.ini";
        settings_ = dir_.str() + "/settings.ini";
        annotations_ = dir_.str() + "/annotations.ini";
        setenv("LXD_REGISTRY", registry_.c_str(), 1);
        setenv("LXD_SETTINGS_INI", settings_.c_str(), 1);
        setenv("LXD_ANNOTATIONS_INI", annotations_.c_str(), 1);
        setenv("LXD_LOCK_DIR", (locks_.str() + "/locks").c_str(), 1);
    }
    void TearDown() override {
        for (const char* name : {"LXD_REGISTRY", "LXD_SETTINGS_INI", "LXD_ANNOTATIONS_INI", "LXD_LOCK_DIR"})
            unsetenv(name);
    }

    lxdtest::TempDir dir_, locks_;
    std::string registry_, settings_, annotations_;
};

} // namespace

// A folder or a named pipe where a file should be: every read finds nothing, every write fails,
// and nothing throws or waits for a writer of the pipe.
TEST_F(SettingsFiles, AFolderOrPipeInPlaceOfTheFileIsReadAsNothingAndNotWritten) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        for (const std::string& file : {registry_, settings_, annotations_, dir_.str() + "/tool.version"}) {
            std::filesystem::remove_all(file);
            ASSERT_EQ(pipe ? ::mkfifo(file.c_str(), 0600) : ::mkdir(file.c_str(), 0700), 0) << file;
        }
        LxuRegistryUser user;
        EXPECT_EQ(user.GetLanguage(), L"English");
        EXPECT_FALSE(user.IsCdlessMode());
        EXPECT_EQ(user.GetNumberOfDownloadableBooksToInstall(), 0);
        LxuRegistery key;
        EXPECT_FALSE(key.OpenKey(L"SOFTWARE\\LxdData\\Library", L"hkey_local_machine"));
        ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine));
        std::string value;
        EXPECT_FALSE(key.QueryValue("Language", value));
        EXPECT_FALSE(key.SetValue("Language", "Deutsch"));
        EXPECT_FALSE(key.DeleteValue("Language"));

        char buffer[100];
        EXPECT_FALSE(GetIniValue("Features", "OnlineSite", buffer, sizeof buffer, eIniSettings, 4));
        EXPECT_FALSE(GetIniValue("Features", "OnlineSite", value, eIniSettings, 4));
        EXPECT_FALSE(SetIniValue("Features", "OnlineSite", "no", eIniSettings, 4));
        std::wstring folder;
        EXPECT_FALSE(GetWindowsDir(folder));
        EXPECT_EQ(GetAnnotationsFilePath(), L"");
        EXPECT_FALSE(GetIniValue(lxu::FromOsPath(annotations_), "Style", "Attribute1", value));
        std::wstring version;
        EXPECT_FALSE(GetEngineVersion(dir_.wstr() + L"/tool", version));
        std::wstring text;
        EXPECT_FALSE(ReadFileToWstring(lxu::FromOsPath(settings_), text));

        for (const std::string& file : {registry_, settings_})
            EXPECT_EQ(std::filesystem::is_directory(file), !pipe) << file;
    }
}

// A file that the INI parser would not read whole is not rewritten from the part it read: each
// writer fails and the file keeps every byte.
TEST_F(SettingsFiles, DamagedFilesAreNotRewritten) {
    const std::string healthy = "[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\r\nLanguage=Deutsch\r\n";
    std::string large;
    for (int i = 0; i < 2000; ++i)
        large += "Value" + std::to_string(i) + "=" + std::string(40, 'v') + "\r\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a zero byte", healthy + std::string("Cdless\0Mode=1\r\n", 15) + large},
        {"binary garbage", healthy + "\x8f\x01\xfe\xff\x13garbage without a name\r\n" + large},
        {"a section line without its end", healthy + "[hkey_current_user\\SOFTWARE\r\nLanguage=English\r\n"},
        {"text after a section line", healthy + "[hkey_current_user] extra\r\nLanguage=English\r\n"},
        {"a value without a name", healthy + "=orphan\r\n"},
        {"an empty section name", healthy + "[]\r\nLanguage=English\r\n"},
        {"a comment the parser drops", healthy + "[other]\r\na=1\r\n; about the library again\r\n" +
                                           "[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\r\nb=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(registry_, c.text);
        Write(settings_, c.text);
        LxuRegistery key;
        ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine));
        EXPECT_FALSE(key.SetValue("DownloadableBooks", "3"));
        EXPECT_FALSE(key.DeleteValue("Language"));
        EXPECT_FALSE(SetIniValue("hkey_local_machine\\SOFTWARE\\LxdData\\Library", "DownloadableBooks", "3",
                                 eIniSettings, 4));
        EXPECT_FALSE(SetIniValue(lxu::FromOsPath(settings_), "Other", "Key", "3"));
        EXPECT_EQ(Read(registry_), c.text);
        EXPECT_EQ(Read(settings_), c.text);
    }
}

// What a person may write in a settings file survives a change: comments (also those after the
// last value), indented and spaced lines, old line ends.
TEST_F(SettingsFiles, CommentsAndLayoutOfAHealthyFileSurviveAChange) {
    Write(settings_, "; Settings of the installation.\n\n[Features]\n; \"no\" when there is no site\n"
                     ";OnlineSite=no\n\n  [UserOptions]  \r\n  HypersearchType = 3 \r"
                     "# another kind of comment\r\n[Folders]\n;WindowsDir=\n;SystemDir=\n");
    ASSERT_TRUE(SetIniValue("Folders", "WindowsDir", "/opt/windows", eIniSettings, 4));
    const std::string after = Read(settings_);
    for (const char* kept : {"; Settings of the installation.", "; \"no\" when there is no site",
                             ";OnlineSite=no", "# another kind of comment", ";WindowsDir=", ";SystemDir="})
        EXPECT_NE(after.find(kept), std::string::npos) << kept;
    std::string value;
    ASSERT_TRUE(GetIniValue("UserOptions", "HypersearchType", value, eIniSettings, 4));
    EXPECT_EQ(value, "3");
    ASSERT_TRUE(GetIniValue("Folders", "WindowsDir", value, eIniSettings, 4));
    EXPECT_EQ(value, "/opt/windows");
    EXPECT_TRUE(SetIniValue("Features", "OnlineSite", "no", eIniSettings, 4)); // and again

    // The files shipped with the library, which users start from, can be changed too.
    for (const char* shipped : {"settings.ini", "mediacodes.ini"}) {
        const std::string original = Read(std::string(LXD_SOURCE_DIR "/config/") + shipped);
        ASSERT_FALSE(original.empty()) << shipped;
        Write(settings_, original);
        ASSERT_TRUE(SetIniValue("Features", "OnlineSite", "no", eIniSettings, 4)) << shipped;
        const std::string changed = Read(settings_);
        std::istringstream lines(original);
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(';', 0) != 0) continue;
            EXPECT_NE(changed.find(line), std::string::npos) << shipped << ": " << line;
        }
    }
}

// A settings or registry file is readable by its owner alone when it is new, whatever the umask,
// and keeps its permissions when it is replaced.
TEST_F(SettingsFiles, NewFilesAreTheUsersAloneAndReplacedOnesKeepTheirPermissions) {
    const mode_t saved = ::umask(0);
    LxuRegistery key;
    ASSERT_TRUE(key.OpenKey(eLqRegDirLibrary, eLqRegCurrentUser));
    EXPECT_TRUE(key.SetValue("Language", "Deutsch"));
    EXPECT_TRUE(SetIniValue("Features", "OnlineSite", "no", eIniSettings, 4));
    const std::string nested = dir_.str() + "/sub/values.ini";
    EXPECT_TRUE(SetIniValue(lxu::FromOsPath(nested), "Features", "OnlineSite", "no"));
    for (const std::string& file : {registry_, settings_, nested})
        EXPECT_EQ(ModeOf(file), 0600u) << file;

    for (const mode_t mode : {0600u, 0640u, 0604u}) {
        ASSERT_EQ(::chmod(settings_.c_str(), mode), 0);
        ASSERT_EQ(::chmod(registry_.c_str(), mode), 0);
        EXPECT_TRUE(SetIniValue("Features", "OnlineSite", mode == 0600u ? "yes" : "no", eIniSettings, 4));
        EXPECT_TRUE(key.SetValue("Language", mode == 0600u ? "English" : "Deutsch"));
        EXPECT_EQ(ModeOf(settings_), mode);
        EXPECT_EQ(ModeOf(registry_), mode);
    }
    ::umask(saved);
    // Nothing is left beside the files.
    std::size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 3u); // registry, settings and the folder "sub"
}
