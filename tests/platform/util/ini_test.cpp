/*
 * Writes and reads INI values through both forms of SetIniValue and GetIniValue, the one that
 * takes a file path and the one that takes a file kind, and checks the raw bytes on disk where the
 * format matters. Files are made in temporary folders, apart from the two shipped configuration
 * files, which are only read. Which file a kind means is steered by environment variables. These
 * belong to the whole process, as does the lock folder that the fixture sets before each test, so
 * they have to be put back before the next test runs.
 */
#include "lxu/ini.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Binary mode keeps the carriage returns that the tests look for. A file that cannot be opened
// gives an empty string rather than an error.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets or clears an environment variable for the test's life and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable is changed, since the pointer from getenv
        // may no longer be valid after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        // Null removes the variable while an empty string sets it to nothing; the compiler file
        // test needs the two states apart.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly over a later change.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Without a value the variable did not exist and is removed again; an empty string means it
    // existed and was empty.
    std::optional<std::string> old_;
};

// The locks of changed files go to a folder of the test, made by the lock code for the user alone
// (a folder that the group may write, as the umask may leave it, would not be used).
class Ini : public ::testing::Test {
protected:
    void SetUp() override { setenv("LXD_LOCK_DIR", (locks_.str() + "/locks").c_str(), 1); }
    void TearDown() override { unsetenv("LXD_LOCK_DIR"); }
    // Built before SetUp and destroyed after TearDown, so the variable never names a folder that
    // has already been removed.
    lxdtest::TempDir locks_;
};

} // namespace

TEST_F(Ini, WrittenWithCrLfAndReadBack) {
    lxdtest::TempDir dir;
    // The test does not create "sub" itself; the first write has to.
    const std::wstring file = dir.wstr() + L"/sub/Values.ini";
    ASSERT_TRUE(SetIniValue(file, "Features", "OnlineSite", "no"));
    ASSERT_TRUE(SetIniValue(file, "2DLibrary", "Librarian", "Ren\xE9"));
    ASSERT_TRUE(SetIniValue(file, "Features", "OnlineSite", "yes")); // replaced, not added

    const std::string bytes = Read(dir.str() + "/sub/Values.ini");
    EXPECT_NE(bytes.find("OnlineSite=yes\r\n"), std::string::npos);
    for (std::size_t i = bytes.find('\n'); i != std::string::npos; i = bytes.find('\n', i + 1))
        EXPECT_EQ(bytes[i - 1], '\r') << "bare LF at " << i;
    // Searches the whole file for the replaced value, so no other section, key or value written
    // above may contain "no" in lower case.
    EXPECT_EQ(bytes.find("no"), std::string::npos);

    std::string value;
    // Folder, file name, section and key are all given in another letter case than they were
    // written in, and still match.
    ASSERT_TRUE(GetIniValue(dir.wstr() + L"/SUB/values.ini", "features", "ONLINESITE", value));
    EXPECT_EQ(value, "yes");
    ASSERT_TRUE(GetIniValue(file, "2DLibrary", "Librarian", value));
    // The byte 0xE9 comes back as it went in, without conversion to another encoding.
    EXPECT_EQ(value, "Ren\xE9");
    EXPECT_FALSE(GetIniValue(file, "2DLibrary", "Missing", value));
    // A failed read empties the string, so the name read just before does not linger.
    EXPECT_EQ(value, "");
    EXPECT_FALSE(GetIniValue(dir.wstr() + L"/none.ini", "2DLibrary", "Librarian", value));
}

TEST_F(Ini, ReadsLfFilesAndCutsIntoSmallBuffers) {
    lxdtest::TempDir dir;
    std::ofstream(dir.str() + "/lf.ini")
        << "; comment\n[MediaFormat]\n0=UNDEF\n24=a rather long format name\n";
    const std::wstring file = dir.wstr() + L"/lf.ini";
    char buffer[8];
    // The filler makes a write past the given size visible.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    // The size includes the terminator: 5 leaves room for four characters, "a ra".
    ASSERT_TRUE(GetIniValue(file, "MediaFormat", "24", buffer, 5));
    EXPECT_STREQ(buffer, "a ra");
    EXPECT_EQ(buffer[5], 'x'); // nothing written past the size given
    ASSERT_TRUE(GetIniValue(file, "MediaFormat", "0", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "UNDEF");
    EXPECT_FALSE(GetIniValue(file, "MediaFormat", "1", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    // The key exists, but a buffer of size 0 cannot even hold the terminator, so the read fails.
    EXPECT_FALSE(GetIniValue(file, "MediaFormat", "0", buffer, 0));
}

TEST_F(Ini, KindsNameTheirFiles) {
    lxdtest::TempDir dir;
    setenv("LXD_SETTINGS_INI", (dir.str() + "/settings.ini").c_str(), 1);
    setenv("LXD_MEDIACODES_INI", (dir.str() + "/codes.ini").c_str(), 1);
    // The two kinds are written to separate files, which is why the option is later missing when
    // it is asked for under the media codes kind.
    ASSERT_TRUE(SetIniValue("UserOptions", "HypersearchType", "2", eIniSettings, 4));
    ASSERT_TRUE(SetIniValue("MediaType", "100", "hologram", eIniMediaCodes, 4));
    std::string value;
    EXPECT_TRUE(GetIniValue("UserOptions", "HypersearchType", value, eIniSettings, 4));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(GetIniValue("UserOptions", "HypersearchType", value, eIniMediaCodes, 4));
    char buffer[100];
    EXPECT_TRUE(GetIniValue("MediaType", "100", buffer, sizeof buffer, eIniMediaCodes, 4));
    EXPECT_STREQ(buffer, "hologram");
    EXPECT_FALSE(GetIniValue("MediaType", "100", value, 2, 4)); // a kind without a file
    EXPECT_FALSE(SetIniValue("MediaType", "100", "x", 2, 4));
    unsetenv("LXD_SETTINGS_INI");
    unsetenv("LXD_MEDIACODES_INI");
}

TEST_F(Ini, ShippedMediaCodesNameTheBuiltInFormats) {
    // The empty wide literal in front makes the compiler join all the adjacent literals into one
    // wide string.
    const std::wstring file = L"" LXD_SOURCE_DIR "/config/mediacodes.ini";
    // The position in the list is the format's code, so the order matters: entry 0 is UNDEF and
    // entry 10 is FLASH.
    const char* names[] = {"UNDEF", "GIF",   "JPG",   "AVI",      "QUICK",    "MPG1",    "MPG2",  "WAV",
                           "HTML",  "NONE",  "FLASH", "SWA",      "AC3",      "MIDI",    "FPIX",  "IPIX",
                           "FLASF", "WAV16", "FLAHL", "CHIMEPDB", "CHIMEMOL", "QUICKVR", "REALA", "DSHOCK"};
    std::string value;
    for (unsigned code = 0; code < std::size(names); ++code) {
        ASSERT_TRUE(GetIniValue(file, "MediaFormat", std::to_string(code).c_str(), value)) << code;
        EXPECT_EQ(value, names[code]);
    }
    EXPECT_FALSE(GetIniValue(file, "MediaFormat", "24", value)); // the list ends with the built-in ones
    // Extensions use the same codes as formats: 10 is FLASH above and "swf" here.
    ASSERT_TRUE(GetIniValue(file, "MediaExtension", "10", value));
    EXPECT_EQ(value, "swf");
}

// Sections and keys that would end their line, or could not be read back as written, are refused
// and leave the file as it was.
TEST_F(Ini, NamesThatWouldBreakTheFileAreRefused) {
    lxdtest::TempDir dir;
    const std::wstring file = dir.wstr() + L"/values.ini";
    ASSERT_TRUE(SetIniValue(file, "Features", "OnlineSite", "yes"));
    const std::string before = Read(dir.str() + "/values.ini");
    struct Case {
        const char *section, *key, *value;
    };
    // The first row would open a section of its own in the middle of the file. Most rows carry the
    // value "no" for OnlineSite, so one that slipped through and hit the existing entry would
    // change its "yes" and show in the byte comparison below.
    const Case cases[] = {
        {"Features]\r\n[UserOptions", "HypersearchType", "9"},
        {"Features\n", "OnlineSite", "no"},
        {"Fea]tures", "OnlineSite", "no"},
        {"Features\t", "OnlineSite", "no"},
        {" Features", "OnlineSite", "no"},
        {"Feat\x1bures", "OnlineSite", "no"},
        {"", "OnlineSite", "no"},
        {"Features", "OnlineSite\r\nHypersearchType", "9"},
        {"Features", "Online=Site", "no"},
        {"Features", "Online\x7fSite", "no"},
        {"Features", "OnlineSite ", "no"},
        {"Features", "[OnlineSite", "no"},
        {"Features", ";OnlineSite", "no"},
        {"Features", "OnlineSite", "no\r\n[UserOptions]"},
        {"Features", "OnlineSite", nullptr},
        {nullptr, "OnlineSite", "no"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(SetIniValue(file, c.section, c.key, c.value))
            << (c.section ? c.section : "null") << " / " << (c.key ? c.key : "null");
    }
    EXPECT_EQ(Read(dir.str() + "/values.ini"), before);
    // The limits do not go too far: blanks inside names, a byte above 0x7F in a section, and "]"
    // or ";" in a value are accepted and read back unchanged.
    ASSERT_TRUE(SetIniValue(file, "Media Format \xC4", "Key with blanks", "value ] with ; marks"));
    std::string value;
    ASSERT_TRUE(GetIniValue(file, "Media Format \xC4", "Key with blanks", value));
    EXPECT_EQ(value, "value ] with ; marks");
}

// LXD_COMPILER_INI names the file; unset or empty, it is "compiler.ini" of the configuration
// folder. Either way the value reaches a reader of kind 5 only.
TEST_F(Ini, CompilerKindFiveIsTheVariablesFileElseTheConfigurationFolders) {
    lxdtest::TempDir dir;
    const std::string config = dir.str() + "/config";
    const std::string own = dir.str() + "/own/compiler settings.ini";
    ScopedVariable configDir("LXD_CONFIG_DIR", config.c_str());
    // The temporary path string dies at the end of this statement, which is fine because setenv
    // copies the value. Pointing the other two kinds into the test folder also keeps the reads
    // that must fail away from the user's own files.
    ScopedVariable settings("LXD_SETTINGS_INI", (dir.str() + "/settings.ini").c_str());
    ScopedVariable codes("LXD_MEDIACODES_INI", (dir.str() + "/codes.ini").c_str());
    struct Case {
        const char* variable; // null: unset
        std::string file;
    } cases[] = {
        {nullptr, config + "/compiler.ini"},
        {"", config + "/compiler.ini"},
        {own.c_str(), own},
    };
    // The first two rounds use the same file, so each writes a folder with its own number;
    // otherwise the second could pass on the value left by the first.
    int round = 0;
    for (const Case& c : cases) {
        // Lives for one round only, so each round starts from the variable's earlier state.
        ScopedVariable variable("LXD_COMPILER_INI", c.variable);
        const std::string fonts = "/srv/fonts/" + std::to_string(++round);
        // Compared as paths, not as text, so a doubled separator makes no difference.
        EXPECT_EQ(std::filesystem::path(c.file), std::filesystem::path(GetIniFilePath(eIniCompiler))) << c.file;
        ASSERT_TRUE(SetIniValue(GetConstStrDirSection(), "Fonts", fonts.c_str(), eIniCompiler, 4)) << c.file;
        EXPECT_NE(Read(c.file).find("[Directories]"), std::string::npos) << c.file;
        char buffer[256];
        // Written with the named constant but read with the plain number, which ties eIniCompiler
        // to 5.
        ASSERT_TRUE(GetIniValue(GetConstStrDirSection(), "Fonts", buffer, sizeof buffer, 5, 4)) << c.file;
        EXPECT_EQ(fonts, buffer);
        std::string value;
        EXPECT_FALSE(GetIniValue(GetConstStrDirSection(), "Fonts", value, eIniSettings, 4)) << c.file;
        EXPECT_FALSE(GetIniValue(GetConstStrDirSection(), "Fonts", value, eIniMediaCodes, 4)) << c.file;
    }
}

// A folder longer than any buffer the stages once used is read whole into a string.
TEST_F(Ini, CompilerLongValuesAreReadWhole) {
    lxdtest::TempDir dir;
    const std::string file = dir.str() + "/compiler.ini";
    ScopedVariable variable("LXD_COMPILER_INI", file.c_str());
    // 7 + 700 = 707 characters.
    const std::string folder = "/media/" + std::string(700, 'f');
    // The unnamed stream is closed at the end of the statement, so the text is on disk before it
    // is read. Writing it directly leaves SetIniValue out of this test.
    std::ofstream(file, std::ios::binary) << "[Directories]\r\nDefaultMedia=" << folder << "\r\n";
    std::string value;
    ASSERT_TRUE(GetIniValue(GetConstStrDirSection(), "DefaultMedia", value, eIniCompiler, 4));
    EXPECT_EQ(folder, value);
}

// The shipped file documents every key the library reads and sets none of them: no folder of
// another machine and no login reach a compilation unasked.
TEST_F(Ini, CompilerShippedFileNamesEveryKeyInCommentsOnly) {
    const std::string shipped = LXD_SOURCE_DIR "/config/compiler.ini";
    ScopedVariable variable("LXD_COMPILER_INI", shipped.c_str());
    const std::string text = Read(shipped);
    // A missing file would also make every read below fail as expected, so the text has to be
    // there first.
    ASSERT_FALSE(text.empty());
    struct Key {
        const char *section, *key;
    } keys[] = {
        {"Directories", "Fonts"},          {"Directories", "DefaultMedia"},
        {"Directories", "Main MediaFiles"}, {"Choose Media Database", "Database"},
        {"Main Media DB Connection", "Server"}, {"Main Media DB Connection", "Database"},
        {"Main Media DB Connection", "UserId"}, {"Main Media DB Connection", "Password"},
    };
    for (const Key& k : keys) {
        // The semicolon must stand directly before the key, as in ";Fonts=".
        EXPECT_NE(text.find(std::string(";") + k.key + "="), std::string::npos) << k.key;
        std::string value;
        EXPECT_FALSE(GetIniValue(k.section, k.key, value, eIniCompiler, 4)) << k.section << " / " << k.key;
    }
    // The table above spells the section out, so the function has to return that same name.
    EXPECT_STREQ("Directories", GetConstStrDirSection());
}
