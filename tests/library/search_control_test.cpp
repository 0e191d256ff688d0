// The full-text search control as far as it works on files: its engine home, which search
// languages are installed (known once per process), the missing-language report, the handler
// registry, and the least media database beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdMediaDB.h"
#include "LxdQryControlVerity.h"
#include "LxdUserPreferences.h"
#include "search/LxdSearchLanguages.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

eSearchLanguage Language(int value) { return static_cast<eSearchLanguage>(value); }

// Every case starts as a new process would: nothing known of the languages, an empty report.
class SearchControl : public ::testing::Test {
protected:
    void SetUp() override { lxd::search::ResetSearchLanguages(); }
    void TearDown() override { lxd::search::ResetSearchLanguages(); }

    fs::path Config() const { return dir_.path() / "QryConfig"; }
    void InstallLocale(const char* name) { fs::create_directories(Config() / "Verity" / name); }
    std::unique_ptr<LxdQryControlVerity> Started() {
        auto control = std::make_unique<LxdQryControlVerity>();
        EXPECT_TRUE(control->Init(Config().wstring(), (dir_.path() / "lqqry").wstring(), nullptr));
        return control;
    }
    static std::wstring Collect(std::wstring& books) {
        return LxdQryControlVerity::GetMissingLanguage(Language(0), books, true);
    }

    lxdtest::TempDir dir_;
};

TEST_F(SearchControl, FactoryMakesTheFullTextControlOnly) {
    std::unique_ptr<LxdQryControl> control(LxdFactory().CreateQryControl(static_cast<eQueryEngineType>(1)));
    EXPECT_NE(nullptr, dynamic_cast<LxdQryControlVerity*>(control.get()));
    for (int kind : {0, 2, 3, -1})
        EXPECT_EQ(nullptr, LxdFactory().CreateQryControl(static_cast<eQueryEngineType>(kind))) << kind;
}

TEST_F(SearchControl, EngineHomeIsTheConfigurationFolderWithVerity) {
    EXPECT_EQ(L"", LxdQryControlVerity().GetEngineHome());
    EXPECT_EQ(Config().wstring() + L"/Verity", Started()->GetEngineHome());
    LxdQryControlVerity withSeparator;
    withSeparator.Init(Config().wstring() + L"/", L"", nullptr);
    EXPECT_EQ(Config().wstring() + L"/Verity", withSeparator.GetEngineHome());
}

// Locale folders by language; "portug" stands for Portuguese, and language 0 reads English.
TEST_F(SearchControl, ALanguageIsInstalledWhenItsLocaleFolderIs) {
    for (const char* locale : {"english", "portug", "slovak"})
        InstallLocale(locale);
    auto control = Started();
    struct Case {
        int language;
        bool installed;
    } const cases[] = {
        {0, true}, {2, true}, {6, true}, {16, true}, {1, false}, {4, false}, {15, false}, {17, false}, {-1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.installed, control->IsLanguageAvailable(Language(c.language))) << c.language;
}

TEST_F(SearchControl, AnswersAreKeptForTheProcessAndSharedByEveryControl) {
    // Before any control with an engine home asked, a control without one knows nothing and
    // lets every language pass, keeping nothing.
    EXPECT_TRUE(LxdQryControlVerity().IsLanguageAvailable(LXD_SEARCH_GERMAN));

    InstallLocale("english");
    auto first = Started();
    // Starting the control fixed the home: a control without one now answers from it.
    EXPECT_FALSE(LxdQryControlVerity().IsLanguageAvailable(LXD_SEARCH_GERMAN)) << "no home: the shared answer";
    EXPECT_FALSE(first->IsLanguageAvailable(LXD_SEARCH_GERMAN));
    EXPECT_TRUE(LxdQryControlVerity().IsLanguageAvailable(LXD_SEARCH_ENGLISH));

    // Installed later, or asked by a control of another home: the first answer stands.
    InstallLocale("german");
    EXPECT_FALSE(first->IsLanguageAvailable(LXD_SEARCH_GERMAN));
    lxdtest::TempDir other;
    fs::create_directories(other.path() / "Verity" / "german");
    LxdQryControlVerity second;
    second.Init(other.wstr(), L"", nullptr);
    EXPECT_FALSE(second.IsLanguageAvailable(LXD_SEARCH_GERMAN));
    // A language not asked yet is looked for under the first home.
    EXPECT_FALSE(second.IsLanguageAvailable(LXD_SEARCH_FRENCH));

    // A new process (the reset) asks the disk again.
    lxd::search::ResetSearchLanguages();
    EXPECT_TRUE(Started()->IsLanguageAvailable(LXD_SEARCH_GERMAN));
}

TEST_F(SearchControl, MissingLanguageReportListsEachLanguageOnceAndEveryBook) {
    struct Record {
        int language;
        std::wstring book;
    } const records[] = {
        {1, L"Book A"}, {1, L"Book B"}, {4, L"Atlas; second part"}, {0, L"New"}, {16, L"Last"}, {17, L"Odd"},
    };
    for (const Record& r : records) {
        std::wstring text = r.book;
        EXPECT_EQ(L"", LxdQryControlVerity::GetMissingLanguage(Language(r.language), text, false));
    }
    std::wstring books;
    EXPECT_EQ(L",dutch,german,undefined,slovak,,", Collect(books));
    EXPECT_EQ(L";dutch-Book A;dutch-Book B;german-Atlas, second part;undefined-New;slovak-Last;-Odd;", books);

    // Collecting starts the report again.
    books = L"untouched";
    EXPECT_EQ(L",", Collect(books));
    EXPECT_EQ(L";", books);
}

TEST_F(SearchControl, CheckReportsOnlyMissingLanguages) {
    InstallLocale("english");
    auto control = Started();
    EXPECT_TRUE(control->CheckSearchLanguage(LXD_SEARCH_ENGLISH, L"Dictionary"));
    EXPECT_FALSE(control->CheckSearchLanguage(LXD_SEARCH_FRENCH, L"Atlas"));
    EXPECT_FALSE(LxdQryControlVerity().CheckSearchLanguage(LXD_SEARCH_FRENCH, L"Guide"));
    std::wstring books;
    EXPECT_EQ(L",french,", Collect(books));
    EXPECT_EQ(L";french-Atlas;french-Guide;", books);
}

TEST_F(SearchControl, CollectionsSucceedAndHandlersAreRegisteredByAddress) {
    auto control = Started();
    EXPECT_TRUE(control->OpenCollection(nullptr));
    EXPECT_TRUE(control->CloseCollection(nullptr));
    EXPECT_TRUE(control->FixStyleFile(nullptr));

    int a = 0, b = 0;
    EXPECT_EQ(1u, control->RegisterHandler(&a));
    EXPECT_EQ(2u, control->RegisterHandler(&b));
    EXPECT_EQ(3u, control->RegisterHandler(&a));
    EXPECT_TRUE(control->IsHandlerRegistered(&a));
    control->UnregisterHandler(&a);
    EXPECT_FALSE(control->IsHandlerRegistered(&a)) << "every entry of the handler goes";
    EXPECT_TRUE(control->IsHandlerRegistered(&b));
    EXPECT_EQ(2u, control->RegisterHandler(&a));
}

TEST(MediaDB, KeepsItsLibraryAndFailsOnlyWithoutOne) {
    LxdMediaDB none;
    EXPECT_FALSE(none.Init(nullptr));
    EXPECT_EQ(nullptr, none.GetLibrary());
    LxdLibrary library;
    LxdMediaDB media;
    EXPECT_TRUE(media.Init(&library));
    EXPECT_EQ(&library, media.GetLibrary());
    EXPECT_TRUE(media.ReOpenTables());
    media.CloseMediaDBTable();
}

} // namespace
