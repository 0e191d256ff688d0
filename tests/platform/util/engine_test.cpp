#include "lxu/engine.h"

#include "lxu/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        ini_ = dir_.str() + "/settings.ini";
        setenv("LXD_SETTINGS_INI", ini_.c_str(), 1);
    }
    void TearDown() override { unsetenv("LXD_SETTINGS_INI"); }
    void Settings(const std::string& product) { std::ofstream(ini_) << "[Product]\r\n" << product; }

    lxdtest::TempDir dir_;
    std::string ini_;
};

} // namespace

TEST_F(Engine, BookChecksAreOnUnlessSwitchedOff) {
    EXPECT_TRUE(lxu::CheckBooks()) << "no settings file";
    struct Case {
        const char* value;
        bool on;
    } cases[] = {
        {"0", false}, {"false", false}, {"NO", false}, {" Off ", false}, {"1", true},
        {"yes", true}, {"", true},      {"00", true},  {"offline", true},
    };
    for (const auto& c : cases) {
        Settings(std::string("CheckBooks=") + c.value + "\r\n");
        EXPECT_EQ(lxu::CheckBooks(), c.on) << '"' << c.value << '"';
    }
}

TEST_F(Engine, ConfiguredVersionDecidesCompatibility) {
    Settings("EngineVersion= 5.1 \r\n");
    std::wstring version = L"untouched";
    ASSERT_TRUE(lxu::GetRunningEngineVersion(version));
    EXPECT_EQ(version, L"5.1");
    struct Case {
        const wchar_t* needed;
        bool compatible;
    } cases[] = {
        {L"5.1", true}, {L"5.1.0.0", true}, {L"5.0.9", true}, {L"", true},
        {L"5.1.1", false}, {L"5.10", false}, {L"6", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lxu::IsCompatibleToEngine(c.needed), c.compatible) << c.needed;
}

// The only test that touches the side file of this program, so that the answer without one is
// not disturbed by a parallel run.
TEST_F(Engine, WithoutSettingTheProgramFileTellsAndUnknownPassesEverything) {
    // No engine module within reach: the program's own file decides.
    const char* searchPath = std::getenv("LD_LIBRARY_PATH");
    const std::string keptPath = searchPath ? searchPath : "";
    unsetenv("LD_LIBRARY_PATH");
    struct Restore {
        std::string path;
        bool had;
        ~Restore() {
            if (had) setenv("LD_LIBRARY_PATH", path.c_str(), 1);
        }
    } restore{keptPath, searchPath != nullptr};
    std::wstring program;
    ASSERT_TRUE(GetFullExePath(program));
    const std::filesystem::path side = std::filesystem::path(program).concat(".version");
    ASSERT_FALSE(std::filesystem::exists(side)) << side;

    std::wstring version = L"untouched";
    EXPECT_FALSE(lxu::GetRunningEngineVersion(version));
    EXPECT_EQ(version, L"untouched");
    EXPECT_TRUE(lxu::IsCompatibleToEngine(L"99.0")) << "an unknown engine refuses nothing";

    std::ofstream(side) << "4.2\n";
    const bool found = lxu::GetRunningEngineVersion(version);
    const bool newerReadable = lxu::IsCompatibleToEngine(L"4.3");
    const bool olderReadable = lxu::IsCompatibleToEngine(L"4.2");
    Settings("EngineVersion=5.0\r\n");
    const bool settingWins = lxu::IsCompatibleToEngine(L"4.3");
    std::filesystem::remove(side);
    EXPECT_TRUE(found);
    EXPECT_EQ(version, L"4.2");
    EXPECT_FALSE(newerReadable);
    EXPECT_TRUE(olderReadable);
    EXPECT_TRUE(settingWins);
}

// The engine module's version file, beside the module where the loader finds it, names the
// running engine; the setting still overrides it.
TEST_F(Engine, EngineModuleVersionFileNamesTheEngine) {
    lxdtest::TempDir folder;
    std::ofstream(folder.path() / "libLxdFullText.so") << "not loaded";
    std::ofstream(folder.path() / "libLxdFullText.so.version") << "7.3\n";
    const char* searchPath = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = searchPath ? searchPath : "";
    setenv("LD_LIBRARY_PATH", folder.str().c_str(), 1);
    std::wstring version;
    const bool found = lxu::GetRunningEngineVersion(version);
    const bool newerReadable = lxu::IsCompatibleToEngine(L"7.4");
    Settings("EngineVersion=9.0\r\n");
    std::wstring configured;
    lxu::GetRunningEngineVersion(configured);
    if (searchPath)
        setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
    EXPECT_TRUE(found);
    EXPECT_EQ(version, L"7.3");
    EXPECT_FALSE(newerReadable);
    EXPECT_EQ(configured, L"9.0");
}
