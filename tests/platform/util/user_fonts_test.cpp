// The user's data folders and the font installer: fonts land in the user's own font folder (never
// a system one) under their names, whole, and the user's font cache knows them afterwards.
#include "lxu/fonts.h"
#include "lxu/userdata.h"

#include "font_cache.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Two real fonts with different bytes, so a comparison of contents can tell which of them was
// installed.
const fs::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class EnvValue {
public:
    EnvValue(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string before the variable changes, because setenv may
        // invalidate the pointer that getenv returned. If the variable was not set, old_ stays
        // empty and the destructor removes the variable again instead of leaving it set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvValue() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, at whatever moment it was destroyed.
    EnvValue(const EnvValue&) = delete;
    EnvValue& operator=(const EnvValue&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lists folders as well as files, directly in the folder only, so a leftover of any name breaks an
// exact comparison. A missing folder makes the iterator throw.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(UserDataFolders, DataHomeComesFromTheEnvironmentOrTheHome) {
    // Slashes at the end are dropped from either variable before anything is appended, and an
    // empty XDG_DATA_HOME counts as unset.
    struct Case {
        std::optional<std::string> data, home;
        std::wstring expected;
    } cases[] = {
        {"/x/data", "/h", L"/x/data"},
        {"/x/data//", "/h", L"/x/data"},
        {"relative/data", "/h", L"/h/.local/share"}, // a relative value is no data home
        {"", "/h/", L"/h/.local/share"},
        {std::nullopt, "/h", L"/h/.local/share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data.value_or("(unset)"));
        // Declared inside the loop, so the environment is put back before the next row sets its
        // own values.
        EnvValue data("XDG_DATA_HOME", c.data), home("HOME", c.home);
        EXPECT_EQ(c.expected, GetUserDataHome());
        EXPECT_EQ(c.expected + L"/fonts/lxd/", GetUserFontFolder());
        EXPECT_EQ(c.expected + L"/lxd/", GetProgramDataPath());
    }
    // Without HOME the account's home is used: still an absolute folder.
    EnvValue data("XDG_DATA_HOME", std::nullopt), home("HOME", std::nullopt);
    const std::wstring fromAccount = GetUserDataHome();
    // Must stop the test here, since front() on an empty string is undefined.
    ASSERT_FALSE(fromAccount.empty());
    EXPECT_EQ(L'/', fromAccount.front());
}

class FontInstaller : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kSans)) << "fonts-dejavu-core is needed";
        fs::create_directories(Source());
        fs::copy_file(kSans, Source() / "a.ttf");
        fs::copy_file(kSansBold, Source() / "bold.ttf");
        // The temporary stream is destroyed at the end of the statement, so the bytes are on disk
        // before a test reads them.
        std::ofstream(Source() / "b.ttf") << "not a font, only its name ends like one";
    }

    fs::path Source() const { return dir_.path() / "book" / "Fonts"; }
    fs::path UserFonts() const { return dir_.path() / "data" / "fonts" / "lxd"; }

    // Has to stay above the two environment members: they are initialised after it from its path,
    // and destroyed before it, so the variables no longer point into the folder when it goes away.
    lxdtest::TempDir dir_;
    EnvValue data_{"XDG_DATA_HOME", (dir_.path() / "data").string()};
    EnvValue cache_{"XDG_CACHE_HOME", (dir_.path() / "cache").string()};
};

TEST_F(FontInstaller, ReadableFontsLandWholeUnderTheirNamesAndTheCacheKnowsThem) {
    LxuInstallFont installer;
    // Until Init succeeds, installing and refreshing both fail, even for a good font.
    EXPECT_FALSE(installer.Install((Source() / "a.ttf").wstring())) << "not started";
    EXPECT_FALSE(installer.RefreshCache());
    ASSERT_TRUE(installer.Init());
    // Appending an empty path adds the slash at the end that GetFontFolder returns.
    EXPECT_EQ((UserFonts() / "").wstring(), installer.GetFontFolder());
    ASSERT_TRUE(fs::is_directory(UserFonts()));

    EXPECT_TRUE(installer.Install((Source() / "a.ttf").wstring()));
    EXPECT_FALSE(installer.Install((Source() / "b.ttf").wstring()));
    EXPECT_FALSE(installer.Install((Source() / "missing.ttf").wstring()));
    EXPECT_FALSE(installer.Install(Source().wstring()));
    // The exact set also shows that the three refused sources, a file that is no font, a missing
    // file and a folder, left nothing behind.
    EXPECT_EQ(Names(UserFonts()), std::set<std::string>{"a.ttf"}) << "nothing temporary is left";
    EXPECT_EQ(ReadAll(kSans), ReadAll(UserFonts() / "a.ttf"));
    ASSERT_TRUE(installer.RefreshCache());
    EXPECT_EQ(1, lxdtest::CachedFonts(UserFonts()));

    // A second font, and a font of the same name replacing the first: the cache is scanned again.
    EXPECT_TRUE(installer.Install((Source() / "bold.ttf").wstring()));
    // The source keeps its name but now holds the bold font's bytes, so the comparison below tells
    // a real replacement from a skipped copy. The folder then has two files with equal content,
    // and the cache still counts both.
    fs::copy_file(kSansBold, Source() / "a.ttf", fs::copy_options::overwrite_existing);
    EXPECT_TRUE(installer.Install((Source() / "a.ttf").wstring()));
    EXPECT_EQ(Names(UserFonts()), (std::set<std::string>{"a.ttf", "bold.ttf"}));
    EXPECT_EQ(ReadAll(kSansBold), ReadAll(UserFonts() / "a.ttf"));
    ASSERT_TRUE(installer.RefreshCache());
    EXPECT_EQ(2, lxdtest::CachedFonts(UserFonts()));
    // Fonts belong in the lxd subfolder, not in the shared folder above it.
    EXPECT_FALSE(fs::exists(dir_.path() / "data" / "fonts" / "a.ttf"));
}

TEST_F(FontInstaller, CopiesIntoACacheFolderAreFontsOnly) {
    LxuInstallFont installer;
    ASSERT_TRUE(installer.Init());
    const fs::path cache = dir_.path() / "library" / "Fonts";
    // The target folder must already exist; this call does not create it, whereas Init does create
    // the user's font folder.
    EXPECT_FALSE(installer.InstallToFontCache((Source() / "a.ttf").wstring(), cache.wstring()))
        << "no folder yet";
    fs::create_directories(cache);
    EXPECT_TRUE(installer.InstallToFontCache((Source() / "a.ttf").wstring(), cache.wstring()));
    EXPECT_FALSE(installer.InstallToFontCache((Source() / "b.ttf").wstring(), cache.wstring()));
    EXPECT_EQ(Names(cache), std::set<std::string>{"a.ttf"});
    EXPECT_EQ(ReadAll(kSans), ReadAll(cache / "a.ttf"));
    EXPECT_TRUE(fs::is_empty(UserFonts())) << "the cache copy is no installation";
}

TEST_F(FontInstaller, NoFontFolderMeansNoStart) {
    // A plain file in the middle of the path makes creating the folder fail whatever rights the
    // test runs with.
    std::ofstream(dir_.path() / "plain") << "a file where a folder would have to be";
    // Overrides the fixture's value for this test only. It is destroyed first and restores that
    // value, after which the fixture restores the original one.
    EnvValue data("XDG_DATA_HOME", (dir_.path() / "plain" / "data").string());
    LxuInstallFont installer;
    EXPECT_FALSE(installer.Init());
    EXPECT_TRUE(installer.GetFontFolder().empty());
    EXPECT_FALSE(installer.Install((Source() / "a.ttf").wstring()));
    // Checking a font needs no started installer.
    EXPECT_TRUE(IsReadableFont((Source() / "a.ttf").wstring()));
    EXPECT_FALSE(IsReadableFont((Source() / "b.ttf").wstring()));
}

} // namespace
