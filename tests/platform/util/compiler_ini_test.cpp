// The book compiler's INI: which file it is, and the shipped file that users start from.
#include "lxu/ini.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Sets or clears an environment variable for the test's life and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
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
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class CompilerIni : public ::testing::Test {
protected:
    void SetUp() override { setenv("LXD_LOCK_DIR", (dir_.str() + "/locks").c_str(), 1); }
    void TearDown() override { unsetenv("LXD_LOCK_DIR"); }
    lxdtest::TempDir dir_;
};

} // namespace

// LXD_COMPILER_INI names the file; unset or empty, it is "compiler.ini" of the configuration
// folder. Either way the value reaches a reader of kind 5 only.
TEST_F(CompilerIni, KindFiveIsTheVariablesFileElseTheConfigurationFolders) {
    const std::string config = dir_.str() + "/config";
    const std::string own = dir_.str() + "/own/compiler settings.ini";
    ScopedVariable configDir("LXD_CONFIG_DIR", config.c_str());
    ScopedVariable settings("LXD_SETTINGS_INI", (dir_.str() + "/settings.ini").c_str());
    ScopedVariable codes("LXD_MEDIACODES_INI", (dir_.str() + "/codes.ini").c_str());
    struct Case {
        const char* variable; // null: unset
        std::string file;
    } cases[] = {
        {nullptr, config + "/compiler.ini"},
        {"", config + "/compiler.ini"},
        {own.c_str(), own},
    };
    int round = 0;
    for (const Case& c : cases) {
        ScopedVariable variable("LXD_COMPILER_INI", c.variable);
        const std::string fonts = "/srv/fonts/" + std::to_string(++round);
        EXPECT_EQ(std::filesystem::path(c.file), std::filesystem::path(GetIniFilePath(eIniCompiler))) << c.file;
        ASSERT_TRUE(SetIniValue(GetConstStrDirSection(), "Fonts", fonts.c_str(), eIniCompiler, 4)) << c.file;
        EXPECT_NE(Read(c.file).find("[Directories]"), std::string::npos) << c.file;
        char buffer[256];
        ASSERT_TRUE(GetIniValue(GetConstStrDirSection(), "Fonts", buffer, sizeof buffer, 5, 4)) << c.file;
        EXPECT_EQ(fonts, buffer);
        std::string value;
        EXPECT_FALSE(GetIniValue(GetConstStrDirSection(), "Fonts", value, eIniSettings, 4)) << c.file;
        EXPECT_FALSE(GetIniValue(GetConstStrDirSection(), "Fonts", value, eIniMediaCodes, 4)) << c.file;
    }
}

// A folder longer than any buffer the stages once used is read whole into a string.
TEST_F(CompilerIni, LongValuesAreReadWhole) {
    const std::string file = dir_.str() + "/compiler.ini";
    ScopedVariable variable("LXD_COMPILER_INI", file.c_str());
    const std::string folder = "/media/" + std::string(700, 'f');
    std::ofstream(file, std::ios::binary) << "[Directories]\r\nDefaultMedia=" << folder << "\r\n";
    std::string value;
    ASSERT_TRUE(GetIniValue(GetConstStrDirSection(), "DefaultMedia", value, eIniCompiler, 4));
    EXPECT_EQ(folder, value);
}

// The shipped file documents every key the library reads and sets none of them: no folder of
// another machine and no login reach a compilation unasked.
TEST_F(CompilerIni, ShippedFileNamesEveryKeyInCommentsOnly) {
    const std::string shipped = LXD_SOURCE_DIR "/config/compiler.ini";
    ScopedVariable variable("LXD_COMPILER_INI", shipped.c_str());
    const std::string text = Read(shipped);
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
        EXPECT_NE(text.find(std::string(";") + k.key + "="), std::string::npos) << k.key;
        std::string value;
        EXPECT_FALSE(GetIniValue(k.section, k.key, value, eIniCompiler, 4)) << k.section << " / " << k.key;
    }
    EXPECT_STREQ("Directories", GetConstStrDirSection());
}
