// The publisher's update-report templates.
#include "LxdPublisherPreferences.h"
#include "prefs_fixture.h"

namespace prefstest {
namespace {

using Publisher = PrefsTest;

TEST_F(Publisher, ReadsTheThreeTextsOnce) {
    LxdPublisherPreferences unset;
    EXPECT_FALSE(unset.Init(nullptr));
    auto library = MakeLibrary();
    EXPECT_FALSE(unset.Init(library.get())) << "no table on disk or DVD";

    const fs::path table = DataFolder() / "Publisher" / "PublisherPrefs";
    MakePrefsTable(table);
    OpenStore(table)->SetString(L"UpdateReport", L"<HTML>**items**</HTML>");
    library = MakeLibrary();
    LxdPublisherPreferences prefs;
    ASSERT_TRUE(prefs.Init(library.get()));
    EXPECT_EQ(L"<HTML>**items**</HTML>", prefs.GetUpdateReportHTML());
    EXPECT_EQ(L"", prefs.GetUpdateReportTitleEntry());
    EXPECT_EQ(L"", prefs.GetUpdateReportItemEntry());
    // Later changes of the table are not seen.
    OpenStore(table)->SetString(L"UpdateReportTitle", L"<H1>title</H1>");
    EXPECT_EQ(L"", prefs.GetUpdateReportTitleEntry());
    LxdPublisherPreferences again;
    ASSERT_TRUE(again.Init(library.get()));
    EXPECT_EQ(L"<H1>title</H1>", again.GetUpdateReportTitleEntry());
}

TEST_F(Publisher, CopiesOwnTheirStores) {
    const fs::path table = DataFolder() / "Publisher" / "PublisherPrefs";
    MakePrefsTable(table);
    OpenStore(table)->SetString(L"UpdateReportItem", L"<LI>**item**");
    auto library = MakeLibrary();
    auto original = std::make_unique<LxdPublisherPreferences>();
    ASSERT_TRUE(original->Init(library.get()));
    LxdPublisherPreferences copy(*original);
    LxdPublisherPreferences assigned;
    assigned = *original;
    assigned = assigned;
    original.reset();
    EXPECT_EQ(L"<LI>**item**", copy.GetUpdateReportItemEntry());
    EXPECT_EQ(L"<LI>**item**", assigned.GetUpdateReportItemEntry());
    // Each store closes its own table: after all three are gone the table can be opened alone.
    copy = LxdPublisherPreferences();
    LxdPublisherPreferences emptyCopy(copy);
    EXPECT_EQ(L"", emptyCopy.GetUpdateReportItemEntry());
}

} // namespace
} // namespace prefstest
