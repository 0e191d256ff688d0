// The font step of the book operator over a real library: a book's fonts become the user's (in
// the user's own font folder and font cache), the library's font cache keeps a copy, the book's
// "Fonts" folder goes and "fonts.ini" records the time. Names that name no single book folder and
// a user without a font folder change nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "book_fixture.h"
#include "folder_snapshot.h"
#include "font_cache.h"
#include "library_fixture.h"
#include "LxdBookAdder.h"
#include "LxdLibrary.h"
#include "lxu/ini.h"

namespace {

namespace fs = std::filesystem;
using installtest::Snapshot;

const fs::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Returns the names of the direct entries only. A set makes the result independent of the order in
// which the file system lists them.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    // A folder that was never made counts as empty. Without this check the iterator would throw,
    // and a test that expects no fonts would end in an exception.
    if (!fs::is_directory(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// "fonts.ini"'s stamp as a point in time; nullopt when it is not M/D/YYYY H:M:S.ms with unpadded
// numbers.
std::optional<std::chrono::system_clock::time_point> ParseStamp(const std::string& text) {
    // Compiled once for all calls. "3/7/2024 9:5:2.40" matches, while "03/07/2024 9:05:02.040"
    // does not, because a number may not begin with a zero unless it is zero.
    static const std::regex form(
        R"(^(0|[1-9]\d*)/(0|[1-9]\d*)/([1-9]\d{3}) (0|[1-9]\d*):(0|[1-9]\d*):(0|[1-9]\d*)\.(0|[1-9]\d*)$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    std::tm utc{};
    // std::tm counts months from 0 and years from 1900, so 3/7/2024 becomes month 2, day 7 and
    // year 124.
    utc.tm_mon = std::stoi(m[1]) - 1;
    utc.tm_mday = std::stoi(m[2]);
    utc.tm_year = std::stoi(m[3]) - 1900;
    utc.tm_hour = std::stoi(m[4]);
    utc.tm_min = std::stoi(m[5]);
    utc.tm_sec = std::stoi(m[6]);
    const int millis = std::stoi(m[7]);
    // The pattern allows any number of digits after the dot, so the upper bound is checked here.
    // The part is a count and not a decimal fraction: ".40" means 40 milliseconds.
    if (millis > 999) return std::nullopt;
    // timegm reads the fields as UTC, so the result does not depend on the time zone of the
    // machine running the test.
    return std::chrono::system_clock::from_time_t(timegm(&utc)) + std::chrono::milliseconds(millis);
}

// Gives each test a started library and one book, "0-123", whose "Fonts" folder holds a real font,
// a text file with a font's extension and a file of another kind.
class BookFonts : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        ASSERT_TRUE(fs::exists(kSans)) << "fonts-dejavu-core is needed";
        // Both variables point into the test's own root, so an install never reaches the fonts or
        // the font cache of the user who runs the tests.
        setenv("XDG_DATA_HOME", (Root() / "xdg-data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (Root() / "xdg-cache").c_str(), 1);
        fs::create_directories(BookFontsFolder());
        fs::copy_file(kSans, BookFontsFolder() / "a.ttf");
        libtest::WriteFile(BookFontsFolder() / "b.ttf", "a text file named like a font");
        libtest::WriteFile(BookFontsFolder() / "notes.txt", "not a font file");
        bool started = false;
        library_ = Start(LXD_INIT_FOLDERS, &started);
        ASSERT_TRUE(started);
    }
    void TearDown() override {
        // The library goes first, while the variables and folders it was started with are still in
        // place.
        library_.reset();
        unsetenv("XDG_DATA_HOME");
        unsetenv("XDG_CACHE_HOME");
        LibraryTest::TearDown();
    }

    fs::path BookFontsFolder() const { return DataFolder() / "Books" / "0-123" / "Fonts"; }
    fs::path UserFonts() const { return Root() / "xdg-data" / "fonts" / "lxd"; }
    fs::path FontCache() const { return DataRoot() / "Fonts"; }
    // Reads the file again on each call, so a test can compare the stamp before and after a step.
    std::string Stamp() {
        std::string text;
        GetIniValue((FontCache() / "fonts.ini").wstring(), "NetInfo", "Status", text);
        return text;
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(BookFonts, ABooksFontsBecomeTheUsersAndTheLibraryKeepsACopy) {
    LxdBookAdder adder(library_.get());
    adder.SetBookPathAndID(L"0-123", 0);
    const auto before = std::chrono::system_clock::now();
    // With a null argument the step works on the "Fonts" folder of the book named just before.
    ASSERT_TRUE(adder.InstallFonts(nullptr));
    const auto after = std::chrono::system_clock::now();

    // "b.ttf" is missing from the result although its extension fits, so the extension alone does
    // not make a file a font.
    EXPECT_EQ(Names(UserFonts()), std::set<std::string>{"a.ttf"});
    EXPECT_EQ(libtest::ReadAll(kSans), libtest::ReadAll(UserFonts() / "a.ttf"));
    EXPECT_EQ(1, lxdtest::CachedFonts(UserFonts())) << "the user's font cache knows the new font";
    EXPECT_EQ(Names(FontCache()), (std::set<std::string>{"a.ttf", "fonts.ini"}));
    EXPECT_EQ(libtest::ReadAll(kSans), libtest::ReadAll(FontCache() / "a.ttf"));
    // The folder goes whole, with the files that were no fonts.
    EXPECT_FALSE(fs::exists(BookFontsFolder()));
    EXPECT_TRUE(fs::is_directory(BookFontsFolder().parent_path()));

    const std::string stamp = Stamp();
    const auto when = ParseStamp(stamp);
    ASSERT_TRUE(when) << stamp;
    // The stamp keeps whole milliseconds, so the lower bound is cut to the same unit. A start at
    // 10.0007 s may be stamped as 10.000 s, which would otherwise look too early. The upper bound
    // needs no cut, since dropping digits only makes the stamp smaller.
    EXPECT_GE(*when, std::chrono::time_point_cast<std::chrono::milliseconds>(before)) << stamp;
    EXPECT_LE(*when, after) << stamp;

    // A book without fonts: nothing to do, no new stamp.
    LxdBookAdder second(library_.get());
    // This is the same book, whose "Fonts" folder the first install has removed. The missing
    // folder counts as success.
    second.SetBookPathAndID(L"0-123", 0);
    EXPECT_TRUE(second.InstallFonts(nullptr));
    EXPECT_EQ(stamp, Stamp());
}

TEST_F(BookFonts, AGivenFolderIsInstalledDeletedAndStampedEvenWithoutFonts) {
    const fs::path packet = DataFolder() / "Books" / "0-123" / "Fonts2";
    libtest::WriteFile(packet / "readme.txt", "no fonts here");
    LxdBookAdder adder(library_.get());
    // The folder is passed by pointer to a non-const string, so it needs a variable of its own. No
    // book is named on this adder, because the given folder takes the place of the book's.
    std::wstring folder = packet.wstring();
    ASSERT_TRUE(adder.InstallFonts(&folder));
    EXPECT_FALSE(fs::exists(packet));
    EXPECT_TRUE(ParseStamp(Stamp())) << Stamp();
    EXPECT_TRUE(Names(UserFonts()).empty());
    EXPECT_TRUE(fs::exists(BookFontsFolder() / "a.ttf")) << "the book's own fonts are another folder";

    // An empty given folder fails. It is not treated like a null pointer, which would select the
    // book's own fonts.
    std::wstring none;
    EXPECT_FALSE(adder.InstallFonts(&none));
}

TEST_F(BookFonts, WithoutAFontFolderForTheUserTheFontsStayAndNothingIsStamped) {
    // No folder can be created below a plain file, whoever runs the test. Taking away write
    // permission would not stop a run as root.
    libtest::WriteFile(Root() / "plain", "a file where the data home's folders would have to be");
    setenv("XDG_DATA_HOME", (Root() / "plain" / "data").c_str(), 1);
    LxdBookAdder adder(library_.get());
    adder.SetBookPathAndID(L"0-123", 0);
    EXPECT_FALSE(adder.InstallFonts(nullptr));
    // Even the files that are no fonts must still be there: the folder is removed only after an
    // install that succeeded.
    EXPECT_EQ(Names(BookFontsFolder()), (std::set<std::string>{"a.ttf", "b.ttf", "notes.txt"}));
    EXPECT_FALSE(fs::exists(FontCache() / "fonts.ini"));
}

TEST_F(BookFonts, NamesOfNoSingleBookFolderTouchNothing) {
    // Folders an unchecked name would reach: the library's own "Fonts", the font cache, "Books".
    libtest::WriteFile(DataFolder() / "Fonts" / "z.ttf", "kept");
    fs::create_directories(FontCache());
    fs::copy_file(kSans, FontCache() / "kept.ttf");
    fs::create_directories(DataFolder() / "Books" / "Fonts");
    fs::copy_file(kSans, DataFolder() / "Books" / "Fonts" / "c.ttf");
    const auto before = Snapshot(Root());
    // Joined to "Books" and followed by "Fonts", these names would reach the folders planted
    // above: "" gives "Books/Fonts", ".." gives the library's own "Fonts", and the full path of
    // the data root gives the font cache.
    const std::wstring names[] = {
        L"",
        L"..",
        L"../Books",
        L"a/b",
        L"0-123/..",
        std::wstring(31, L'1'),
        L"0-123\r",
        L"/",
        (DataFolder() / "Books").wstring(),
        (DataFolder() / "Books" / "").wstring(),
        DataFolder().wstring(),
        DataRoot().wstring(),
        (DataFolder() / "Books" / "0-123" / ".." / "..").wstring(),
    };
    for (const std::wstring& name : names) {
        SCOPED_TRACE(fs::path(name).string());
        LxdBookAdder adder(library_.get());
        adder.SetBookPathAndID(name, 0);
        EXPECT_FALSE(adder.InstallFonts(nullptr));
        // Compared after each name, so a change is reported under the name that caused it.
        EXPECT_EQ(before, Snapshot(Root()));
    }
}

} // namespace
