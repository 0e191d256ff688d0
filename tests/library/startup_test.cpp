// Start-up modes on a temporary data root: which folders, tables and objects each mode makes,
// where the product disk is found, and how failures are reported.
#include "library_fixture.h"

#include "LxdLibraryTable.h"
#include "LxdPublisherPreferences.h"
#include "LxdUserPreferences.h"
#include "lxu/exception.h"
#include "lxu/paths.h"

#include <type_traits>

namespace libtest {
namespace {

// This is checked at compile time, so making LxdLibrary copyable stops the test from building.
static_assert(!std::is_copy_constructible_v<LxdLibrary> && !std::is_copy_assignable_v<LxdLibrary>,
              "a library owns its objects and is never copied");

using Startup = LibraryTest;

// What stands at the preferences path before start-up: nothing, a real table, or a file with the
// right name whose content is no table.
enum class Prefs { kNone, kTable, kGarbage };

// The table keeps the cursor, and each layout it hands out belongs to the caller. In the loop step
// GetNextField runs before reset frees the previous layout; a null pointer ends the walk.
int CountFields(LxdTable& table) {
    int count = 0;
    for (std::unique_ptr<LxdFieldLayout> f(table.GetFirstField()); f; f.reset(table.GetNextField()))
        ++count;
    return count;
}

// This is the same owning walk as in CountFields, over the index tags.
int CountTags(LxdTable& table) {
    int count = 0;
    for (std::unique_ptr<LxdIndexLayout> t(table.GetFirstIndex()); t; t.reset(table.GetNextIndex()))
        ++count;
    return count;
}

// The modes that stop at the user preferences or before; the later ones: startup_modes_test.
TEST_F(Startup, EachModeStopsAtItsOwnPoint) {
    struct Case {
        const char* what;
        eInitType mode;
        Prefs prefs;
        bool result;
        bool workFolders;
        bool libraryTable;
        bool userPrefs;
    };
    // A failed preferences start still leaves the work folders and a preferences object behind, so
    // userPrefs is true in the last two cases although result is false.
    const Case cases[] = {
        {"new library", LXD_INIT_NEW_LIBRARY, Prefs::kNone, true, true, true, false},
        {"folders", LXD_INIT_FOLDERS, Prefs::kNone, true, true, false, false},
        {"folders, no disk needed", LXD_INIT_FOLDERS_NO_DVD, Prefs::kNone, true, true, false, false},
        {"preferences", LXD_INIT_PREFERENCES, Prefs::kTable, true, true, false, true},
        {"preferences missing", LXD_INIT_PREFERENCES, Prefs::kNone, false, true, false, true},
        {"preferences not a table", LXD_INIT_PREFERENCES, Prefs::kGarbage, false, true, false, true},
    };
    // The language is set once, yet each case reads it back after both folders have been wiped, so
    // it does not live in either of them.
    SetLanguage("Deutsch");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both folders are emptied for each case. Otherwise the library table made by the first
        // case would still be there when the "folders" case expects none.
        fs::remove_all(DataRoot());
        fs::remove_all(UserFolder());
        fs::create_directories(DataRoot());
        fs::create_directories(UserFolder());
        if (c.prefs == Prefs::kTable) MakePrefsTable(DataFolder() / "preferences");
        if (c.prefs == Prefs::kGarbage) WriteFile(DataFolder() / "preferences.dbf", "not a table at all");
        // Starting from the opposite of the expected answer means the check passes only if Start
        // really writes its result.
        bool started = !c.result;
        std::unique_ptr<LxdLibrary> library;
        // A failed start is reported through the flag and not by an exception, and the library
        // object comes back either way, so its state can be examined below.
        ASSERT_NO_THROW(library = Start(c.mode, &started));
        EXPECT_EQ(c.result, started);
        EXPECT_EQ(c.workFolders, fs::is_directory(UserFolder() / "lqqry"));
        EXPECT_EQ(c.workFolders, fs::is_directory(UserFolder() / "Backgrounds"));
        EXPECT_EQ(c.libraryTable, fs::exists(DataFolder() / "library.dbf"));
        EXPECT_EQ(c.userPrefs, library->GetUserPrefs() != nullptr);
        EXPECT_EQ(L"Deutsch", library->GetLanguage());
        EXPECT_EQ(L"/", library->GetDVDPath()) << "no disk: the drive root stands in";
        EXPECT_EQ(nullptr, library->GetMediaDB());
        EXPECT_EQ(nullptr, library->GetBriefCase());
        EXPECT_EQ(nullptr, library->GetBooksList());
        EXPECT_EQ(nullptr, library->GetQryControl());
        EXPECT_EQ(0u, library->GetNumberOfBooks());
        EXPECT_EQ(L"", library->GetFileCount()) << "no counters before the last step";
        if (c.libraryTable) {
            auto table = OpenTable(DataFolder() / "library");
            ASSERT_TRUE(table);
            EXPECT_EQ(11, CountFields(*table));
            EXPECT_EQ(3, CountTags(*table));
            EXPECT_EQ(0, table->NumRecs());
        }
    }
}

TEST_F(Startup, NewLibraryModesReplaceAnExistingLibraryTable) {
    // The returned library is destroyed at the end of this statement, before the test opens the
    // table itself.
    Start(LXD_INIT_NEW_LIBRARY);
    {
        // The inner block closes the table before the second start replaces it. The row count
        // confirms that there is something to lose.
        auto table = OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        AppendLibraryRow(*table, {1, L"Atlas", L"B1", L"Classic", L"111"});
        EXPECT_EQ(1, table->NumRecs());
    }
    bool started = false;
    Start(LXD_INIT_NEW_LIBRARY, &started);
    EXPECT_TRUE(started);
    auto table = OpenTable(DataFolder() / "library");
    ASSERT_TRUE(table);
    EXPECT_EQ(0, table->NumRecs());
}

TEST_F(Startup, TheProductDiskIsTheFirstStandInHoldingData) {
    // The roots are tried in order: one that does not exist, one without a Data folder, then two
    // that qualify. The first match wins, and the path reported is its Data folder, not the root.
    const fs::path plain = Root() / "cd1", product = Root() / "cd2", later = Root() / "cd3";
    fs::create_directories(plain);
    fs::create_directories(product / "Data");
    fs::create_directories(later / "Data");
    SetDiskRoots("LXD_CDROM_ROOTS", {Root() / "missing", plain, product, later});
    EXPECT_EQ((product / "Data").wstring(), Start(LXD_INIT_FOLDERS)->GetDVDPath());
    bool started = false;
    EXPECT_EQ((product / "Data").wstring(), Start(LXD_INIT_FOLDERS_NEED_DVD, &started)->GetDVDPath());
    EXPECT_TRUE(started);
    // A disk folder given by the host is taken as it is.
    const fs::path given = Root() / "elsewhere";
    // This folder is never created and the product disk is still listed, so a given path is
    // neither checked nor overridden by the search.
    EXPECT_EQ(given.wstring(), Start(LXD_INIT_FOLDERS, nullptr, &given)->GetDVDPath());
    std::wstring found;
    // The search also works on a library that has not been initialised.
    EXPECT_TRUE(LxdLibrary().LocateDVDPath(found));
    EXPECT_EQ((product / "Data").wstring(), found);
}

// The listed root exists but has no Data folder, so it does not count as the product disk. This
// mode raises, whereas LXD_INIT_FOLDERS falls back to the drive root.
TEST_F(Startup, AModeThatNeedsTheDiskRaisesWithoutIt) {
    SetDiskRoots("LXD_CDROM_ROOTS", {Root() / "cd-without-data"});
    fs::create_directories(Root() / "cd-without-data");
    try {
        Start(LXD_INIT_FOLDERS_NEED_DVD);
        ADD_FAILURE() << "no exception";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_DVD_MISSING, e.GetType());
        EXPECT_EQ(L"", e.GetText());
    }
    std::wstring found = L"kept";
    EXPECT_FALSE(LxdLibrary().LocateDVDPath(found));
}

TEST_F(Startup, PublisherPreferencesAreMadeOnce) {
    auto library = Start(LXD_INIT_FOLDERS);
    LxdPublisherPreferences* first = library->GetPublisherPrefs();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, library->GetPublisherPrefs());
    // An unreadable table is a failed open, not an exception.
    WriteFile(DataFolder() / "Publisher" / "PublisherPrefs.dbf", "garbage");
    // A second library is needed because the first one already holds its preferences object and
    // would return that again without opening the damaged file.
    auto other = Start(LXD_INIT_FOLDERS);
    EXPECT_NO_THROW(EXPECT_NE(nullptr, other->GetPublisherPrefs()));
}

TEST_F(Startup, AWorkFolderThatCannotBeMadeFailsStartUp) {
    fs::remove_all(UserFolder());
    // A plain file at the user folder's path keeps the work folders from being created beneath it.
    WriteFile(UserFolder(), "a file where the user folder should be");
    // The flag starts as true so that only a reported failure can turn it false.
    bool started = true;
    Start(LXD_INIT_FOLDERS, &started);
    EXPECT_FALSE(started);
}

} // namespace
} // namespace libtest
