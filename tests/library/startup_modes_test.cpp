// The start-up modes that go past the user preferences, on a root with a library of two books
// and no bookcase: where each mode stops, what it has made by then, and the engine check at the
// end of a complete start-up.
#include "book_fixture.h"

#include "LxdBookAdder.h"
#include "LxdBooksVector.h"
#include "LxdQryControl.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "search/LxdSearchLanguages.h"

namespace libtest {
namespace {

int g_adders = 0;

class CountedAdder : public LxdBookAdder {
public:
    explicit CountedAdder(LxdLibrary* library) : LxdBookAdder(library) { ++g_adders; }
    bool InitBookForQry() override { return true; }
};

class StartupModes : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"B1", L"111", L"Classic"});
        AddBook({2, L"B2", L"222", L"Classic"});
        previousMaker_ = lxd::BookAdderMakerEntry();
        lxd::BookAdderMakerEntry() = [](LxdLibrary* library) -> LxdBookAdder* { return new CountedAdder(library); };
        g_adders = 0;
    }
    void TearDown() override {
        lxd::BookAdderMakerEntry() = previousMaker_;
        BookTest::TearDown();
    }
    // A library of its own started in `mode` from scratch user folders; `started` gets Init's
    // answer.
    std::unique_ptr<LxdLibrary> StartFresh(eInitType mode, bool& started) {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        fs::remove_all(UserFolder());
        fs::create_directories(UserFolder());
        const fs::path dvd = DvdFolder();
        return Start(mode, &started, &dvd);
    }
    lxd::BookAdderMaker previousMaker_ = nullptr;
};

TEST_F(StartupModes, EachModeStopsAtItsOwnPoint) {
    struct Case {
        const char* what;
        eInitType mode;
        bool workFolders, emptiedLibrary, list, control, counters;
    } const cases[] = {
        {"cases", LXD_INIT_CASES, true, false, false, false, false},
        {"no work folders", LXD_INIT_NO_WORK_FOLDERS, false, false, true, false, false},
        {"new library with search", LXD_INIT_NEW_LIBRARY_SEARCH, true, true, true, true, false},
        {"complete", LXD_INIT_COMPLETE, true, false, true, true, true},
    };
    SetSettings("[Product]\nEngineVersion=5.1\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mode == LXD_INIT_COMPLETE) g_adders = 0;
        bool started = false;
        std::unique_ptr<LxdLibrary> library = StartFresh(c.mode, started);
        ASSERT_TRUE(started);
        EXPECT_EQ(c.workFolders, fs::is_directory(UserFolder() / "lqqry"));
        EXPECT_EQ(c.workFolders, fs::is_directory(UserFolder() / "Backgrounds"));
        EXPECT_NE(nullptr, library->GetUserPrefs());
        EXPECT_NE(nullptr, library->GetMediaDB());
        EXPECT_NE(nullptr, library->GetBriefCase());
        EXPECT_EQ(c.list, library->GetBooksList() != nullptr);
        EXPECT_EQ(c.list && !c.emptiedLibrary ? 2u : 0u, library->GetNumberOfBooks());
        EXPECT_EQ(c.control, library->GetQryControl() != nullptr);
        EXPECT_EQ(c.counters ? L"_1_" : L"", library->GetFileCount());
        EXPECT_EQ(c.counters ? L"_L1_" : L"", library->GetLinkCount());
        // No bookcase on this root: the library still starts, without a bookcase supplier.
        EXPECT_EQ(nullptr, library->GetDS(static_cast<eDSType>(2), nullptr));
        if (c.mode == LXD_INIT_COMPLETE) {
            EXPECT_EQ(2, g_adders) << "each book is prepared for the newer engine";
            EXPECT_EQ(L"5.1", library->GetUserPrefs()->GetLastDataEngineSync());
        }
        if (c.emptiedLibrary) {
            // Put the two books back for the modes after this one.
            library.reset();
            CloseAllTablesFromPath(Root().wstring());
            auto table = OpenTable(DataFolder() / "library");
            ASSERT_TRUE(table);
            AppendLibraryRow(*table, {1, L"B1", L"B1", L"Classic", L"111"});
            AppendLibraryRow(*table, {2, L"B2", L"B2", L"Classic", L"222"});
        }
    }
}

// A complete start-up whose engine has not changed prepares no book and records nothing new.
TEST_F(StartupModes, ACompleteStartUpOnTheSameEngineLeavesTheBooksAlone) {
    SetSettings("[Product]\nEngineVersion=5.1\n");
    bool started = false;
    StartFresh(LXD_INIT_COMPLETE, started);
    ASSERT_TRUE(started);
    g_adders = 0;
    std::unique_ptr<LxdLibrary> again = StartFresh(LXD_INIT_COMPLETE, started);
    ASSERT_TRUE(started);
    EXPECT_EQ(0, g_adders);
}

// The search configuration is a folder: the hard disk's serves when it is there, else the DVD's,
// and the DVD's path is taken when neither has one.
TEST_F(StartupModes, TheSearchControlTakesTheHardDisksConfigurationElseTheDvds) {
    struct Case {
        const char* what;
        bool onHardDisk, onDvd;
        fs::path home;
    } const cases[] = {
        {"on neither", false, false, DvdFolder() / "QryConfig" / "Verity"},
        {"on the DVD", false, true, DvdFolder() / "QryConfig" / "Verity"},
        {"on both", true, true, DataFolder() / "QryConfig" / "Verity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(DataFolder() / "QryConfig");
        fs::remove_all(DvdFolder() / "QryConfig");
        if (c.onHardDisk) fs::create_directories(DataFolder() / "QryConfig");
        if (c.onDvd) fs::create_directories(DvdFolder() / "QryConfig");
        bool started = false;
        std::unique_ptr<LxdLibrary> library = StartFresh(LXD_INIT_NEW_LIBRARY_SEARCH, started);
        ASSERT_TRUE(started);
        auto* control = dynamic_cast<LxdQryControlVerity*>(library->GetQryControl());
        ASSERT_TRUE(control);
        EXPECT_EQ(c.home.wstring(), control->GetEngineHome());
    }
    lxd::search::ResetSearchLanguages();
}

} // namespace
} // namespace libtest
