// A book's attribute record over real "attributes" tables in a temporary folder: every key with
// its accessor, default, setter and update rule, and the rules beyond the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookAttribs.h"
#include "LxdPreferences.h"
#include "LxdTypes.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "lxu/product.h"
#include "platform/util/src/tablefile_hooks.h"
#include "library_fixture.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using A = LxdBookAttribs;

// What a getter gave: its result and its value as text.
struct Outcome {
    // The getter's own return value. Status has no such flag to report and puts a fixed false
    // here, so its rows expect false as well.
    bool result;
    std::wstring value;
    // Compares result and value together, so one EXPECT_EQ covers both what the getter returned
    // and what it left in its output.
    bool operator==(const Outcome&) const = default;
};
// GoogleTest finds this through the namespace of Outcome and prints both sides of a failed
// comparison with it; without it the report would show raw bytes. The wide value is converted
// because the stream is narrow.
std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << (o.result ? "true, \"" : "false, \"") << WstringToPChar(o.value) << "\"";
}

// A getter in a uniform form, with the value it leaves when it changes nothing.
struct Probe {
    // Takes the record as an argument instead of capturing one, so the same probe can run on an
    // opened record and on records without a table.
    std::function<Outcome(A&)> run;
    // The value part expected when no table is open, unless the row gives withoutTable. For text
    // it is empty, not the starting text: a text getter must clear its output even when it fails.
    std::wstring untouched;
};

// Wraps a text getter. The output starts as a non-empty marker, so a getter that returns without
// assigning shows up as "left over" and matches no expected value.
Probe Text(bool (A::*get)(std::wstring&)) {
    return {[get](A& a) {
                std::wstring value = L"left over";
                const bool result = (a.*get)(value);
                return Outcome{result, value};
            },
            L""};
}
// Wraps a getter of a number, flag or enum. The value goes through long long to text so that all
// these types compare alike. The caller picks the start value: "Update Active Status" defaults to
// 1, so its row starts at false, since a start of true would look the same as the default.
template <class T> Probe Number(bool (A::*get)(T&), T before) {
    return {[get, before](A& a) {
                T value = before;
                const bool result = (a.*get)(value);
                return Outcome{result, std::to_wstring(static_cast<long long>(value))};
            },
            std::to_wstring(static_cast<long long>(before))};
}
// Picks a start value that differs from most defaults: true for flags, 77 for the rest. An
// expected {false, L"77"} therefore means that the getter left the caller's variable alone, while
// {false, L"1"} for "Update Status" means that it wrote 1 although it returned false.
template <class T> Probe Number(bool (A::*get)(T&)) {
    if constexpr (std::is_same_v<T, bool>)
        return Number(get, true);
    else
        return Number(get, static_cast<T>(77));
}
// GetHyperQueryStatus returns the number itself and has no success flag, so the result is fixed at
// false and only the value carries information. It is 0 both for an empty table and for no table.
Probe Status() {
    return {[](A& a) {
                return Outcome{false, std::to_wstring(static_cast<long long>(a.GetHyperQueryStatus()))};
            },
            L"0"};
}
// Only the return value is recorded here; the bytes written are checked in
// StoredPicturesAreWrittenOut. The path is captured by copy because AllKeys passes temporaries
// that are gone when the probe runs.
Probe Dump(bool (A::*dump)(std::wstring), std::wstring path) {
    return {[dump, path](A& a) { return Outcome{(a.*dump)(path), L""}; }, L""};
}
// The captured prefix is const inside the lambda, so each run hands DumpOtherGifs a modifiable
// copy. With an empty table the expected result is true: having no picture to write is not a
// failure.
Probe DumpNumbered(std::wstring prefix) {
    return {[prefix](A& a) {
                std::wstring p = prefix;
                return Outcome{a.DumpOtherGifs(p), L""};
            },
            L""};
}
// Both lists start with one entry and the sizes are added, so a list that is not cleared shows: 2
// if neither is, 1 if one is. The expected "0" holds on failure too.
Probe Pairs() {
    return {[](A& a) {
                std::vector<std::wstring> first{L"x"}, second{L"y"};
                const bool result = a.GetTableAttibuteTypes(first, second);
                return Outcome{result, std::to_wstring(first.size() + second.size())};
            },
            L"0"};
}

// A setter writing a sample value, and the text VALUE then holds.
struct Write {
    // Gives back the setter's own result, which must be true with a table open and false without
    // one.
    std::function<bool(A&)> run;
    std::optional<std::wstring> stored; // nullopt: not stored as written (checked on its own)
};
// The sample is a digit so that it also passes through getters that interpret their text: "How
// Often To Recheck" gives "7" back as it is, where a word would come back as "1". Pass nullopt for
// stored when the table holds a different form of the value, as with the password.
Write TextSet(bool (A::*set)(const std::wstring&), std::optional<std::wstring> stored = L"7") {
    return {[set](A& a) { return (a.*set)(L"7"); }, stored};
}
// Writes true for flags and 5, cast to the parameter's type, for the rest. 5 is neither the start
// value 77 nor a default of the rows using it, so reading it back proves that the write arrived.
template <class T> Write NumberSet(bool (A::*set)(T)) {
    if constexpr (std::is_same_v<T, bool>)
        return {[set](A& a) { return (a.*set)(true); }, L"1"};
    else
        return {[set](A& a) { return (a.*set)(static_cast<T>(5)); }, L"5"};
}

// Gives the positional `kept` entry in the rows of AllKeys a readable name.
constexpr bool kKept = true;

// One row of AllKeys. The rows are initialised by position, so a member inserted in the middle
// shifts the meaning of every value after it; add new ones at the end with a default. A row whose
// setter has a stored text must also have a getter, or set setterFeedsGetter to false, because the
// test then runs `get` without checking it.
struct KeyCase {
    const wchar_t* key;
    // Returns a reference, which lets the test compare addresses and not just the text.
    const std::wstring& (*accessor)(); // null: the key has none
    std::optional<Probe> get;          // null: nothing here reads the key
    // Expected with the table open but no value stored under the key. It is not looked at when
    // `get` is empty.
    Outcome onEmptyTable;
    std::optional<Write> set = std::nullopt;
    // True when ChangeableByUpdate must answer false for the key.
    bool kept = false;
    // What the getter gives with no table open, when not false and its untouched value.
    std::optional<Outcome> withoutTable = std::nullopt;
    // Whether the getter reads back what the setter stored.
    bool setterFeedsGetter = true;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own folder, an
// empty settings file and an empty attribute table, and nothing stored by one test reaches the
// next.
class BookAttribs : public ::testing::Test {
protected:
    // The variables and the settings file come before the table is created, so that the library
    // code already works with the test's files when it first runs.
    void SetUp() override {
        const fs::path locks = dir_.path() / "locks";
        fs::create_directory(locks);
        // create_directory leaves the mode to the umask; replacing it gives the owner full access
        // and nobody else any, whatever the umask is.
        fs::permissions(locks, fs::perms::owner_all, fs::perm_options::replace);
        // The last argument makes setenv overwrite a value inherited from the shell. The variables
        // belong to the whole process, which is why TearDown has to remove them.
        setenv("LXD_SETTINGS_INI", Path("settings.ini").c_str(), 1);
        setenv("LXD_REGISTRY", Path("registry.ini").c_str(), 1);
        setenv("LXD_SECRET_KEY", Path("secret.key").c_str(), 1);
        setenv("LXD_LOCK_DIR", locks.c_str(), 1);
        Settings("");
        // The path has no extension; the table file itself is this path with ".dbf" added, as
        // AnUnreadableTableFailsInitWithoutThrowing uses it.
        table_ = dir_.path() / "Data" / "Books" / "B1" / "attributes";
        fs::create_directories(table_.parent_path());
        // The maker lives only until SetUp returns, so it is gone before a test opens the table.
        // If creating the table fails, the ASSERT keeps GoogleTest from running the test body.
        LxdPreferencesTable maker;
        maker.Init(table_.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(maker.CreateTable());
    }
    void TearDown() override {
        // Must come while the folder still exists: dir_ is a member and is destroyed only after
        // TearDown has run.
        CloseAllTablesFromPath(dir_.wstr());
        for (const char* name : {"LXD_SETTINGS_INI", "LXD_REGISTRY", "LXD_SECRET_KEY", "LXD_LOCK_DIR"})
            unsetenv(name);
    }

    // Narrow text, as setenv and the file streams take it; table paths go to the library as wide
    // text instead.
    std::string Path(const char* name) const { return (dir_.path() / name).string(); }
    // Replaces the whole file, so settings from an earlier call do not linger. The stream is a
    // temporary and closes at the end of the statement, so the text is on disk before the next
    // line runs.
    void Settings(const std::string& text) {
        std::ofstream(Path("settings.ini"), std::ios::binary | std::ios::trunc) << text;
    }

    // A record opened on the book's table.
    std::unique_ptr<A> Open() {
        auto attribs = std::make_unique<A>();
        // Init is given a named string here, as everywhere in these tests, not a temporary.
        std::wstring path = table_.wstring();
        // An ASSERT would not compile in a function that returns a value, so a failed Init is
        // reported and the record is returned anyway; the checks that follow then fail too.
        EXPECT_TRUE(attribs->Init(path));
        return attribs;
    }

    // What a text getter gives on a freshly opened record.
    Outcome Read(bool (A::*get)(std::wstring&)) { return Text(get).run(*Open()); }

    // The table's own view, beside the record.
    std::unique_ptr<LxdPreferences> Table() {
        // Reads and writes the stored text directly, without the defaults, replacements and
        // protection that the record's getters and setters apply. It is a second view of the same
        // table and may be open beside a record.
        auto store = std::make_unique<LxdPreferences>();
        EXPECT_TRUE(store->Init(table_.wstring()));
        return store;
    }
    // The view closes at the end of the statement. An ASSERT in a helper leaves only the helper,
    // so after a failure here the calling test still goes on.
    void Store(const std::wstring& key, const std::wstring& value) {
        ASSERT_TRUE(Table()->SetString(key, value));
    }
    // Giving the key an empty list of values removes it, which is not the same as storing an empty
    // text: several getters fall back to a default only for a missing key. Removing a key that is
    // not there must succeed too, since the server address test does so.
    void Remove(const std::wstring& key) {
        std::vector<std::wstring> none;
        ASSERT_TRUE(Table()->SetAllValues(key, none));
    }
    // Keeps a missing key (nullopt) apart from a key stored with an empty text (L"").
    std::optional<std::wstring> Stored(const std::wstring& key) {
        std::wstring value;
        if (!Table()->GetString(key, value)) return std::nullopt;
        return value;
    }

    lxdtest::TempDir dir_;
    fs::path table_;
};

// The rows run from top to bottom on one table, and each setter leaves its value there, so their
// order matters. "Original Version #" must stay before "Update Version #": its getter copies a
// stored update version, so in the other order it would give {true, L"7"} where the row expects
// nothing. The pictures' target paths are built from `folder`.
std::vector<KeyCase> AllKeys(const std::wstring& folder) {
    // The usual answer for a text key that is missing: false, with the output cleared.
    const Outcome none{false, L""};
    // The default address as it is with an empty settings file, which names no server to put in
    // front of it.
    const std::wstring redirect = L"/scripts/redirectcgi.exe";
    // Several rows may share a getter, as "Java" and "JavaPC" do. A default can come with either
    // result: "Open Level" returns true with its default, while "Turned Update Off" writes 0 and
    // returns false.
    return {
        {L"Dewey Decimal", GetConstStrDeweyDecimalFld, Text(&A::GetDeweyDecimal), none},
        {L"Background", GetConstStrBackground, Dump(&A::DumpBackgroundToFile, folder + L"/bg"), none},
        {L"Caption Backgrnd", GetConstStrCaptionBG, Text(&A::GetCaptionBG), none},
        {L"Merging Level", GetConstStrMergeLevel, Number(&A::GetMergingRootLevel), {false, L"77"}},
        {L"Open Level", GetConstStrOpenLevel, Number(&A::GetOpenLevel), {true, L"1"}},
        {L"URL Base",
         GetConstStrUrlBase,
         Text(&A::GetUrlBase),
         {true, redirect + L"?function=bookmedia&ISBN=**isbn**&RegistrationID=**aidee**&Embed=**kenOlo**"
                           L"&Format=**Sug**&BookMediaID=**bookmediaaidee**"}},
        {L"Search MDB first", GetConstStrSearchMDB, Number(&A::GetSearchMDB1st), {true, L"0"}},
        {L"After <BODY>", GetConstStrAfterBODY, Text(&A::GetHtmlAfterBody), none},
        {L"Before <H1>", GetConstStrBeforeH1, Text(&A::GetHtmlBeforeH1), none, TextSet(&A::SetHtmlBeforeH1)},
        {L"After <H1>", GetConstStrAfterH1, Text(&A::GetHtmlAfterH1), none},
        {L"End <H1>", GetConstStrEndH1, Text(&A::GetHtmlEndOfH1), none},
        {L"Before <H2-6>", GetConstStrBeforeH2_6, Text(&A::GetHtmlBeforeH2_6), none},
        {L"After <H2-6>", GetConstStrAfterH2_6, Text(&A::GetHtmlAfterH2_6), none},
        {L"End <H2-6>", GetConstStrEndH2_6, Text(&A::GetHtmlEndOfH2_6), none},
        {L"Before <H2>", GetConstStrBeforeH2, Text(&A::GetHtmlBeforeH2), none},
        {L"After <H2>", GetConstStrAfterH2, Text(&A::GetHtmlAfterH2), none},
        {L"End <H2>", GetConstStrEndH2, Text(&A::GetHtmlEndOfH2), none},
        {L"Before <H3>", GetConstStrBeforeH3, Text(&A::GetHtmlBeforeH3), none},
        {L"After <H3>", GetConstStrAfterH3, Text(&A::GetHtmlAfterH3), none},
        {L"End <H3>", GetConstStrEndH3, Text(&A::GetHtmlEndOfH3), none},
        {L"Before <H4>", GetConstStrBeforeH4, Text(&A::GetHtmlBeforeH4), none},
        {L"After <H4>", GetConstStrAfterH4, Text(&A::GetHtmlAfterH4), none},
        {L"End <H4>", GetConstStrEndH4, Text(&A::GetHtmlEndOfH4), none},
        {L"Before <H5>", GetConstStrBeforeH5, Text(&A::GetHtmlBeforeH5), none},
        {L"After <H5>", GetConstStrAfterH5, Text(&A::GetHtmlAfterH5), none},
        {L"End <H5>", GetConstStrEndH5, Text(&A::GetHtmlEndOfH5), none},
        {L"Before <H6>", GetConstStrBeforeH6, Text(&A::GetHtmlBeforeH6), none},
        {L"After <H6>", GetConstStrAfterH6, Text(&A::GetHtmlAfterH6), none},
        {L"End <H6>", GetConstStrEndH6, Text(&A::GetHtmlEndOfH6), none},
        {L"<H1> attributes", GetConstStrAttribH1, Text(&A::GetH1Attributes), none},
        {L"<H2> attributes", GetConstStrAttribH2, Text(&A::GetH2Attributes), none},
        {L"<H3> attributes", GetConstStrAttribH3, Text(&A::GetH3Attributes), none},
        {L"<H4> attributes", GetConstStrAttribH4, Text(&A::GetH4Attributes), none},
        {L"<H5> attributes", GetConstStrAttribH5, Text(&A::GetH5Attributes), none},
        {L"<H6> attributes", GetConstStrAttribH6, Text(&A::GetH6Attributes), none},
        {L"Body attributes", GetConstStrBodyAttributes, Text(&A::GetBodyAttributes), none,
         TextSet(&A::SetBodyAttributes)},
        {L"Table attributes", GetConstStrTableAttributes, Text(&A::GetTableAttributes), none},
        {L"Border", GetConstStrBorder, Text(&A::GetBorder), none},
        {L"Caption Color", GetConstStrCaptionColor, Text(&A::GetCaptionColor), none},
        {L"Copyrights Page #", GetConstStrCopyrightsPageNum, Text(&A::GetCopyrightsPageNum), none},
        {L"Copyright", GetConstStrCopyright, Text(&A::GetCopyright), none, TextSet(&A::SetCopyright)},
        {L"Copyright HLink Txt", GetConstStrCopyrightHLinkTxt, Text(&A::GetCopyrightHLinkTxt), none,
         TextSet(&A::SetCopyrightHLinkTxt)},
        {L"Before Copyright", GetConstStrBeforeCopyright, Text(&A::GetHtmlBeforeCopyright), none},
        {L"After Copyright", GetConstStrAfterCopyright, Text(&A::GetHtmlAfterCopyright), none},
        {L"Author", GetConstStrAuthor, Text(&A::GetAuthor), none, TextSet(&A::SetAuthor)},
        {L"Publisher", GetConstStrPublisher, Text(&A::GetPublisher), none},
        {L"LOC Number", GetConstStrLibraryOfCongress, Text(&A::GetLibraryOfCongress), none,
         TextSet(&A::SetLibraryOfCongress)},
        {L"Additional Gif File", GetConstStrGifFile, Dump(&A::DumpGifToFile, folder + L"/gif"), none},
        {L"Book Version #", GetConstStrBookVersion, Text(&A::GetBookVersion), none},
        {L"Min PC Engine Version", nullptr, Text(&A::GetMinPcEngineVersion), none},
        {L"Original Version #", GetConstStrBookOriginalVersion, Text(&A::GetBookOriginalVersion), none,
         TextSet(&A::SetBookOriginalVersion)},
        {L"Search Engine Type", GetConstStrSearchEngineType, Number(&A::GetSearchEngineType), {true, L"1"}},
        {L"Media Search Engine Type",
         GetConstStrMediaSearchEngineType,
         Number(&A::GetMediaSearchEngineType),
         {true, L"2"}},
        {L"Table Type", GetConstStrTableType, Number(&A::GetTableType), {true, L"1"}},
        {L"Cell Spacing", GetConstStrCellSpacing, Text(&A::GetCellSpacing), none},
        {L"Overview Page #", GetConstStrOverviewPageNum, Number(&A::GetBookOverviewPageNum), {false, L"77"}},
        {L"Text Date", GetConstStrTextDate, Text(&A::GetTextDate), none},
        {L"Compile Date", GetConstStrCompileDate, Text(&A::GetCompileDate), none},
        {L"Update Packet Created", GetConstStrUpdateCreated, Text(&A::GetUpdateCreationDate), none,
         TextSet(&A::SetUpdateCreationDate)},
        {L"Packet Free",
         GetConstStrPacketFree,
         Number(&A::GetIsPacketFree),
         {false, L"1"},
         NumberSet(&A::SetIsPacketFree)},
        {L"Last Looked For Packet", GetConstStrLastLookedForPacket, Text(&A::GetLastLookedForPacket), none,
         TextSet(&A::SetLastLookedForPacket)},
        {L"Update Last Checked", GetConstStrUpdateLastChecked, Text(&A::GetUpdateLastChecked), none,
         TextSet(&A::SetUpdateLastChecked), kKept},
        {L"How Often To Check", GetConstStrUpdateHowOftenToCheck, Text(&A::GetUpdateHowOftenToCheck), none,
         TextSet(&A::SetUpdateHowOftenToCheck)},
        {L"How Often To Recheck",
         GetConstStrUpdateHowOftenToRecheck,
         Text(&A::GetUpdateHowOftenToRecheck),
         {true, L"14"},
         TextSet(&A::SetUpdateHowOftenToRecheck),
         kKept},
        {L"URL for updates",
         GetConstStrUpdatesURL,
         Text(&A::GetUpdatesURL),
         {true, L""},
         TextSet(&A::SetUpdatesURL)},
        {L"Updates Site User",
         GetConstStrUpdatesSiteUser,
         Text(&A::GetUpdatesSiteUser),
         {true, L""},
         TextSet(&A::SetUpdatesSiteUser)},
        {L"Updates Site Passwrd",
         GetConstStrUpdatesSitePassword,
         Text(&A::GetUpdatesSitePassword),
         {true, L""},
         TextSet(&A::SetUpdatesSitePassword, std::nullopt)},
        {L"Update Version #", GetConstStrUpdateVersion, Text(&A::GetUpdateVersion), none,
         TextSet(&A::SetUpdateVersion)},
        {L"Last Version Found",
         GetConstStrLastPacketVersionFound,
         Number(&A::GetVersionOfLastUpdatePacketFound),
         {false, L"77"},
         NumberSet(&A::SetVersionOfLastUpdatePacketFound),
         false,
         Outcome{false, L"0"}},
        {L"Current Packet Version",
         GetConstStrCurrentDownloadedPacketVersion,
         Number(&A::GetCurrentUpdatePacketDownloadVersion),
         {false, L"77"},
         NumberSet(&A::SetCurrentUpdatePacketDownloadVersion),
         false,
         Outcome{false, L"0"}},
        {L"Update Status",
         GetConstStrUpdateStatus,
         Number(&A::GetUpdateStatus),
         {false, L"1"},
         NumberSet(&A::SetUpdateStatus),
         kKept},
        {L"Update Active Status",
         GetConstStrUpdateActiveStatus,
         Number(&A::GetUpdateActiveStatus, false),
         {true, L"1"},
         NumberSet(&A::SetUpdateActiveStatus),
         kKept},
        {L"Update Filename", GetConstStrUpdateFileName, Text(&A::GetUpdateFileName), none,
         TextSet(&A::SetUpdateFileName), kKept},
        {L"Updates CGI Path",
         GetConstStrUpdatesCGIPath,
         Text(&A::GetUpdatesCGIPath),
         {true, L"/scripts/redirectcgi.exe?function=Update"},
         TextSet(&A::SetUpdatesCGIPath)},
        {L"Update Server Name",
         GetConstStrUpdateServerName,
         Text(&A::GetUpdatesServerName),
         {true, L"LexiquillStore"},
         TextSet(&A::SetUpdatesServerName)},
        {L"Updates Regist Info", GetConstStrUpdatesRegistrationInfo, Text(&A::GetUpdatesRegistrationInfo),
         none, TextSet(&A::SetUpdatesRegistrationInfo)},
        {L"Update Next Expected", GetConstStrUpdateNextExpected, Text(&A::GetUpdateNextExpected), none,
         TextSet(&A::SetUpdateNextExpected)},
        {L"Turned Update Off",
         GetConstStrUserTurnedOffUpdate,
         Number(&A::GetUserTurnedOffUpdate),
         {false, L"0"},
         NumberSet(&A::SetUserTurnedOffUpdate),
         kKept},
        {L"Subscription Site",
         GetConstStrSubscriptionSite,
         Text(&A::GetSubscriptionSite),
         {true, redirect + L"?function=subscription&ISBN=**isbn**&CurrentUpdateVersion=**version**"
                           L"&RegistrationID=**aidee**"},
         TextSet(&A::SetSubscriptionSite)},
        {L"Default Bookshelf", GetConstStrDefBkShelf, Text(&A::GetDefaultBookShelf), none,
         TextSet(&A::SetDefaultBookShelf)},
        {L"Def Shelf Internal", GetConstStrDefBkShelfInternal, Text(&A::GetDefaultShelfInternalName), none},
        // Written as "ISBN", read from "RealISBN".
        {L"ISBN", GetConstStrISBN, Text(&A::GetISBN), none, TextSet(&A::SetISBN), false, std::nullopt, false},
        {L"RealISBN", GetConstStrRealISBN, Text(&A::GetISBN), none},
        {L"Hyper-Query Status", GetConstStrHyperQueryStatus, Status(), {false, L"0"}},
        {L"Invisible Update",
         GetConstStrInvisbleUpdate,
         Number(&A::GetInvisibleUpdate),
         {true, L"0"},
         NumberSet(&A::SetInvisibleUpdate)},
        {L"Before <p>", GetConstStrBeforeParagraph, Text(&A::GetHtmlBeforeParagraph), none},
        {L"After </p>", GetConstStrAfterParagraph, Text(&A::GetHtmlAfterParagraph), none},
        {L"Before Caption", GetConstStrBeforeCaption, Text(&A::GetHtmlBeforeCaption), none},
        {L"After Caption", GetConstStrAfterCaption, Text(&A::GetHtmlAfterCaption), none},
        {L"Java", GetConstStrJava, Text(&A::GetJavaScript), none},
        {L"JavaPC", nullptr, Text(&A::GetJavaScript), none},
        {L"WebSiteAttached", GetConstStrWebSiteAttached, Number(&A::GetIsWebSiteAttached), {true, L"0"}},
        {L"Web Site Name", GetConstStrWebSiteName, Text(&A::GetWebSiteName), none},
        {L"Web Site URL", GetConstStrWebSiteURL, Text(&A::GetWebSiteURL), none},
        {L"Table Attribute Type", GetConstStrTableAttributeTypes, Pairs(), {false, L"0"}},
        {L"Before <table>", GetConstStrBeforeTable, Text(&A::GetHtmlBeforeTable), none},
        {L"After </table>", GetConstStrAfterTable, Text(&A::GetHtmlAfterTable), none},
        {L"Before Child Hyperlinks", GetConstStrBeforeChildHyperlinks, Text(&A::GetHtmlBeforeChildHyperlinks),
         none},
        {L"BookCompiler Version", nullptr, std::nullopt, none},
        {L"FullScreenWidth", GetConstFullScreenWidth, Number(&A::GetFullScreenWidth), {true, L"62"}},
        {L"Gif File #", nullptr, DumpNumbered(folder + L"/other"), {true, L""}},
        {L"User Name", GetConstStrUserName, std::nullopt, none},
        {L"Before Index Level", GetConstStrBeforeIndexLevel, Text(&A::GetHtmlBeforeIndexLevel), none},
        {L"After Index Level", GetConstStrAfterIndexLevel, Text(&A::GetHtmlAfterIndexLevel), none},
        {L"Before Index List", GetConstStrBeforeIndexList, Text(&A::GetHtmlBeforeIndexList), none},
        {L"After Index List", GetConstStrAfterIndexList, Text(&A::GetHtmlAfterIndexList), none},
        {L"Index Item", GetConstStrIndexItem, Text(&A::GetIndexItem), none},
        {L"Hyperlink NextPage", nullptr, Text(&A::GetHyperLinkNextPage), none},
        {L"Hyperlink PrevPage", nullptr, Text(&A::GetHyperLinkPrevPage), none},
        {L"Before TOC List", nullptr, Text(&A::GetHtmlBeforeTOCList), none},
        {L"After TOC List", nullptr, Text(&A::GetHtmlAfterTOCList), none},
        {L"First TOC item", nullptr, Text(&A::GetTOCFirstItem), none},
        {L"Last TOC item", nullptr, Text(&A::GetTOCLastItem), none},
        {L"asp prefix", nullptr, Text(&A::GetAspPathPrefix), none},
        {L"Before Media List", nullptr, Text(&A::GetHtmlBeforeMediaList), none},
        {L"Before Media List Only Title", nullptr, Text(&A::GetHtmlBeforeMediaListOnlyTitle), none},
        {L"After Media List", nullptr, Text(&A::GetHtmlAfterMediaList), none},
        {L"Highlight Qry", GetConstStrHilightQry, Number(&A::GetHighlightQryEnabled), {true, L"0"}},
        {L"No. of Highlights",
         GetConstStrNumOfHilights,
         Number(&A::GetNumOfHilights),
         {false, L"77"},
         NumberSet(&A::SetNumOfHilights)},
        {L"Search Language", GetConstStrSearchLanguage, Number(&A::GetSearchLanguage), {true, L"2"}},
        {L"Update Packet Size",
         GetConstStrUpdatePacketSize,
         Number(&A::GetUpdatePacketSize),
         {true, L"0"},
         NumberSet(&A::SetUpdatePacketSize)},
        {L"Hyperlink attributes", GetConstStrHyperlinkAttribute, Text(&A::GetHyperlinkAttribs), none},
    };
}

// For each key the getter runs first on the untouched key, then the setter, then the table is read
// beside the record, and last the getter runs again. One record serves the whole loop, so a value
// written for one key must not disturb the keys after it.
TEST_F(BookAttribs, EveryKeyOnAnEmptyTableAndAfterItsSetter) {
    const std::vector<KeyCase> keys = AllKeys(dir_.wstr());
    // Pins the number of rows, so a key lost from the list is noticed; adding a key means changing
    // this count, and the one below if it has an accessor.
    ASSERT_EQ(122u, keys.size());
    int accessors = 0;
    auto attribs = Open();
    for (const KeyCase& k : keys) {
        SCOPED_TRACE(WstringToPChar(k.key));
        std::wstring name = k.key;
        if (k.accessor) {
            ++accessors;
            EXPECT_EQ(name, k.accessor());
            // Two calls must give the same object, not two equal strings.
            EXPECT_EQ(&k.accessor(), &k.accessor()) << "one shared constant";
        }
        // The answer depends on the name alone, so it is checked for every row, including those
        // that have no getter.
        EXPECT_EQ(!k.kept, attribs->ChangeableByUpdate(name));
        if (k.get) {
            // Has to run before the setter below, which writes into the same table.
            EXPECT_EQ(k.onEmptyTable, k.get->run(*attribs));
        }
        if (!k.set) continue;
        EXPECT_TRUE(k.set->run(*attribs));
        if (k.set->stored) {
            // Stored opens its own view while the record is still open, so the setter's write must
            // be visible outside the record at once.
            EXPECT_EQ(k.set->stored, Stored(k.key));
            if (k.setterFeedsGetter) {
                // The extra parentheses are needed: the preprocessor would take the comma inside
                // the braces as separating two macro arguments.
                EXPECT_EQ((Outcome{true, *k.set->stored}), k.get->run(*attribs));
            }
        }
    }
    // The other 14 of the 122 rows have a null accessor.
    EXPECT_EQ(108, accessors);
    // The accessor-less "ISBN" setter wrote its own key only.
    EXPECT_EQ(std::nullopt, Stored(L"RealISBN"));
}

// Collects five ways to end up without a table: never initialised, a missing path, the book form
// of Init with a null first argument, a failed second Init, and a copy of a record that has none.
// All must act alike.
TEST_F(BookAttribs, WithoutATableEveryGetterAndSetterFails) {
    std::vector<std::unique_ptr<A>> failed;
    failed.push_back(std::make_unique<A>());
    std::wstring missing = (dir_.path() / "Data" / "Books" / "none" / "attributes").wstring();
    std::wstring book = L"B1";
    failed.push_back(std::make_unique<A>());
    EXPECT_FALSE(failed.back()->Init(missing));
    failed.push_back(std::make_unique<A>());
    EXPECT_FALSE(failed.back()->Init(nullptr, book, LXD_DRIVE_HARD_DISK));
    // A record that had a table and was then pointed at a missing one has none either.
    failed.push_back(Open());
    EXPECT_FALSE(failed.back()->Init(missing));
    // The first record was never initialised, so this covers copying when there is no table to
    // open.
    failed.push_back(std::make_unique<A>(*failed.front()));

    for (auto& attribs : failed) {
        for (const KeyCase& k : AllKeys(dir_.wstr())) {
            SCOPED_TRACE(WstringToPChar(k.key));
            if (k.get) {
                // Defaults must not appear here: "Table Type" gives {true, L"1"} on an empty table
                // but {false, L"77"} without one. The two packet version getters go the other way,
                // leaving 77 on an empty table and writing 0 without a table, so their rows state
                // that outcome themselves.
                EXPECT_EQ(k.withoutTable.value_or(Outcome{false, k.get->untouched}), k.get->run(*attribs));
            }
            if (k.set) {
                // Covers the password setter as well, since the stored text plays no part here.
                EXPECT_FALSE(k.set->run(*attribs));
            }
        }
        EXPECT_EQ(0, attribs->GetHyperQueryStatus());
    }
    // Matters most for the record that had this table open before its second Init failed: its
    // setters have just run, and none may have written to the old table.
    EXPECT_EQ(std::nullopt, Stored(L"Author")) << "nothing reached the book's table";
}

// A damaged file must end as a plain false from Init, and the record must then act like one
// without a table.
TEST_F(BookAttribs, AnUnreadableTableFailsInitWithoutThrowing) {
    // Closes what SetUp may have left open, so that Init reads the overwritten file and not a
    // table opened earlier.
    CloseAllTablesFromPath(dir_.wstr());
    std::ofstream(table_.string() + ".dbf", std::ios::binary | std::ios::trunc) << "not a table at all";
    A attribs;
    std::wstring path = table_.wstring();
    // Starts as true so that the check for false passes only if Init really returned and assigned
    // it.
    bool opened = true;
    EXPECT_NO_THROW(opened = attribs.Init(path));
    EXPECT_FALSE(opened);
    std::wstring author = L"x";
    EXPECT_FALSE(attribs.GetAuthor(author));
    EXPECT_FALSE(attribs.SetAuthor(L"a"));
}

// The original is destroyed before the copy is used, so the copy can neither read nor write
// through anything that the original owned.
TEST_F(BookAttribs, ACopyHasATableOfItsOwn) {
    Store(L"Author", L"Ann");
    auto original = Open();
    A copy(*original);
    original.reset();
    std::wstring author;
    EXPECT_TRUE(copy.GetAuthor(author));
    EXPECT_EQ(L"Ann", author);
    EXPECT_TRUE(copy.SetAuthor(L"Bo"));
    EXPECT_EQ(L"Bo", Stored(L"Author"));
}

// A near match counts as an ordinary key, which an update may change. The names try another letter
// case, a trailing space, a mere beginning, an empty name and an unrelated key.
TEST_F(BookAttribs, KeptKeysAreComparedWholeAndWithTheirLetterCase) {
    auto attribs = Open();
    for (const wchar_t* name : {L"update status", L"Update Status ", L"Update", L"", L"Author"}) {
        std::wstring n = name;
        EXPECT_TRUE(attribs->ChangeableByUpdate(n)) << WstringToPChar(n);
    }
}

// The getter gives the stored number less one, in an unsigned 16-bit WORD: "5" gives 4, and "0"
// wraps round to 65535. The missing key is a separate case, which AllKeys expects to give 1.
TEST_F(BookAttribs, OpenLevelCountsFromOne) {
    const std::vector<std::pair<const wchar_t*, WORD>> cases = {{L"1", 0}, {L"5", 4}, {L"0", 65535}};
    for (const auto& [stored, level] : cases) {
        Store(L"Open Level", stored);
        // A value that no case expects, so an output left unwritten would be noticed.
        WORD value = 9;
        EXPECT_TRUE(Open()->GetOpenLevel(value));
        EXPECT_EQ(level, value) << WstringToPChar(stored);
    }
}

// These cases cover a key that is present: zero in any spelling, an empty text and a word all
// become "1". The fourteen applies only when the key is missing, as the row in AllKeys expects.
TEST_F(BookAttribs, RecheckPeriodIsFourteenDaysUnlessStoredAndNeverZero) {
    const std::vector<std::pair<const wchar_t*, const wchar_t*>> cases = {
        {L"0", L"1"}, {L"7", L"7"}, {L"", L"1"}, {L"none", L"1"}, {L"00", L"1"}};
    for (const auto& [stored, period] : cases) {
        Store(L"How Often To Recheck", stored);
        EXPECT_EQ((Outcome{true, period}), Read(&A::GetUpdateHowOftenToRecheck)) << WstringToPChar(stored);
    }
}

// Three states of a level's own key count: missing gives false and an empty text, empty gives the
// shared fragment, and filled gives its own text. The five levels of each of the three places go
// through all of them.
TEST_F(BookAttribs, HeadingLevelsFallBackToTheSharedFragmentOnlyWhenTheirOwnIsEmpty) {
    using Getter = bool (A::*)(std::wstring&);
    struct Place {
        const wchar_t* prefix;
        const wchar_t* shared;
        // Indexed by level less two, so the order has to follow the heading levels.
        std::vector<Getter> levels; // 2 to 6
    };
    const std::vector<Place> places = {
        {L"Before <H",
         L"Before <H2-6>",
         {&A::GetHtmlBeforeH2, &A::GetHtmlBeforeH3, &A::GetHtmlBeforeH4, &A::GetHtmlBeforeH5,
          &A::GetHtmlBeforeH6}},
        {L"After <H",
         L"After <H2-6>",
         {&A::GetHtmlAfterH2, &A::GetHtmlAfterH3, &A::GetHtmlAfterH4, &A::GetHtmlAfterH5,
          &A::GetHtmlAfterH6}},
        {L"End <H",
         L"End <H2-6>",
         {&A::GetHtmlEndOfH2, &A::GetHtmlEndOfH3, &A::GetHtmlEndOfH4, &A::GetHtmlEndOfH5,
          &A::GetHtmlEndOfH6}},
    };
    for (const Place& place : places) {
        // Stored before any level is read, so that the first check below shows the shared fragment
        // being passed over and not merely absent.
        Store(place.shared, L"x");
        for (int level = 2; level <= 6; ++level) {
            // For level 3 of the first place this gives "Before <H" + "3" + ">", the key "Before
            // <H3>".
            const std::wstring own = place.prefix + std::to_wstring(level) + L">";
            const Getter get = place.levels[level - 2];
            SCOPED_TRACE(WstringToPChar(own));
            // Has to come first in the round, while the level's own key has not been stored yet.
            EXPECT_EQ((Outcome{false, L""}), Read(get)) << "own key missing, whatever the shared one holds";
            Store(own, L"");
            EXPECT_EQ((Outcome{true, L"x"}), Read(get));
            Store(own, L"<b>");
            EXPECT_EQ((Outcome{true, L"<b>"}), Read(get));
        }
    }
    // An empty own fragment with no shared one gives the shared key's answer.
    Remove(L"Before <H2-6>");
    // Overwrites the "<b>" left by the loop; the key stays present but empty, which is the state
    // that leads to the shared key.
    Store(L"Before <H3>", L"");
    EXPECT_EQ((Outcome{false, L""}), Read(&A::GetHtmlBeforeH3));
}

// Here the presence of "JavaPC" decides, not its content: once stored it wins even when empty.
// This differs from the heading fragments, where an empty text falls back.
TEST_F(BookAttribs, ScriptPrefersThePcVersionEvenWhenEmpty) {
    Store(L"Java", L"j");
    EXPECT_EQ((Outcome{true, L"j"}), Read(&A::GetJavaScript));
    Store(L"JavaPC", L"pc");
    EXPECT_EQ((Outcome{true, L"pc"}), Read(&A::GetJavaScript));
    Store(L"JavaPC", L"");
    EXPECT_EQ((Outcome{true, L""}), Read(&A::GetJavaScript));
}

// The getter also writes: if no original version is stored, it takes the update version, stores it
// as the original and returns it. With neither present it returns false. Each Read opens a new
// record, so the answers come from the table and not from a value kept in memory.
TEST_F(BookAttribs, OriginalVersionIsTheFirstUpdateVersionSeen) {
    EXPECT_EQ((Outcome{false, L""}), Read(&A::GetBookOriginalVersion));
    Store(L"Update Version #", L"3");
    EXPECT_EQ((Outcome{true, L"3"}), Read(&A::GetBookOriginalVersion));
    EXPECT_EQ(L"3", Stored(L"Original Version #"));
    // Later updates do not change it.
    Store(L"Update Version #", L"4");
    // The update version is now 4, but the original stored by the earlier read takes precedence.
    EXPECT_EQ((Outcome{true, L"3"}), Read(&A::GetBookOriginalVersion));
}

// Covers the two getters that write back while reading: the original version, copied from the
// update version, and a plain password, stored again in protected form. When those writes fail,
// the value must still be returned.
TEST_F(BookAttribs, ABookThatCannotBeWrittenStillGivesWhatItHolds) {
    Store(L"Update Version #", L"3");
    Store(L"Updates Site Passwrd", L"abc");
    // Tables still open for writing are closed first, so that the record below has to open its
    // table again under the read-only hook.
    CloseAllTablesFromPath(dir_.wstr());
    {
        // Every table opens read-only for the block's length.
        libtest::ReadOnlyTables hooks;
        auto attribs = Open();
        std::wstring value;
        EXPECT_TRUE(attribs->GetBookOriginalVersion(value));
        EXPECT_EQ(L"3", value);
        EXPECT_TRUE(attribs->GetUpdatesSitePassword(value));
        EXPECT_EQ(L"abc", value);
        // Without this check the test could pass on a writable table and prove nothing about
        // failed writes.
        EXPECT_FALSE(attribs->SetAuthor(L"a")) << "the table really is read-only";
        // The record and its table are let go inside the block, so that the checks after it open
        // the table afresh once the hook has ended.
        attribs.reset();
        CloseAllTablesFromPath(dir_.wstr());
    }
    // Neither write-back may have left a trace: no original version appeared, and the password is
    // still the text stored at the start.
    EXPECT_EQ(std::nullopt, Stored(L"Original Version #"));
    EXPECT_EQ(L"abc", Stored(L"Updates Site Passwrd"));
}

// Unlike the loop over all keys, this puts the text into the table directly, so it checks how the
// getters convert it without relying on the setters.
TEST_F(BookAttribs, NumbersAndFlagsReadAsStored) {
    Store(L"Copyrights Page #", L"12");
    Store(L"Update Status", L"4");
    Store(L"Update Active Status", L"0");
    Store(L"Turned Update Off", L"2");
    Store(L"Hyper-Query Status", L"3");
    Store(L"Search Language", L"4");
    auto attribs = Open();
    std::wstring page;
    EXPECT_TRUE(attribs->GetCopyrightsPageNum(page));
    EXPECT_EQ(L"12", page);
    eUpdateStatus status{};
    EXPECT_TRUE(attribs->GetUpdateStatus(status));
    EXPECT_EQ(4, status);
    // Starts as the opposite of the stored "0". The next getter then starts from false and has to
    // turn it to true for the stored "2", so each check needs a real write.
    bool flag = true;
    EXPECT_TRUE(attribs->GetUpdateActiveStatus(flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(attribs->GetUserTurnedOffUpdate(flag));
    EXPECT_TRUE(flag) << "any number but 0 is on";
    EXPECT_EQ(3, attribs->GetHyperQueryStatus());
    eSearchLanguage language{};
    EXPECT_TRUE(attribs->GetSearchLanguage(language));
    EXPECT_EQ(LXD_SEARCH_GERMAN, language);
}

TEST_F(BookAttribs, ServerAddressesAreReplacedOnlyWhenBothAreConfigured) {
    const std::wstring media = L"?function=bookmedia&ISBN=**isbn**&RegistrationID=**aidee**&Embed=**kenOlo**"
                               L"&Format=**Sug**&BookMediaID=**bookmediaaidee**";
    const std::wstring subscription =
        L"?function=subscription&ISBN=**isbn**&CurrentUpdateVersion=**version**&RegistrationID=**aidee**";
    const std::string all = "[Product]\nBookServerBase=https://books.example\n"
                            "ReplacementServerBase=https://new.example\n"
                            "ReplacementRedirectEndpoint=https://new.example/r.cgi\n";
    // With only the old base set, nothing is replaced; the base is put in front of the built-in
    // defaults instead.
    const std::string baseOnly = "[Product]\nBookServerBase=https://books.example\n";
    struct Case {
        std::string settings;
        const wchar_t* key;
        std::optional<std::wstring> stored;
        bool (A::*get)(std::wstring&);
        std::wstring expected;
    };
    // The second case writes the host in capitals, so the old base must be matched without regard
    // to letter case. The last case sets a replacement but no old base, and the stored address
    // comes back unchanged.
    const std::vector<Case> cases = {
        {all, L"URL Base", std::nullopt, &A::GetUrlBase, L"https://new.example/r.cgi" + media},
        {all, L"URL Base", L"https://BOOKS.example/scripts/redirectcgi.exe?function=x", &A::GetUrlBase,
         L"https://new.example/r.cgi?function=x"},
        {all, L"Subscription Site", std::nullopt, &A::GetSubscriptionSite,
         L"https://new.example/r.cgi" + subscription},
        {all, L"URL for updates", std::nullopt, &A::GetUpdatesURL, L"https://new.example"},
        {all, L"URL for updates", L"https://books.example/upd", &A::GetUpdatesURL,
         L"https://new.example/upd"},
        {all, L"URL for updates", L"https://other.example", &A::GetUpdatesURL, L"https://other.example"},
        {baseOnly, L"URL Base", std::nullopt, &A::GetUrlBase,
         L"https://books.example/scripts/redirectcgi.exe" + media},
        {baseOnly, L"URL for updates", std::nullopt, &A::GetUpdatesURL, L"https://books.example"},
        {"[Product]\nReplacementServerBase=https://new.example\n", L"URL for updates", L"https://a.example/x",
         &A::GetUpdatesURL, L"https://a.example/x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WstringToPChar(c.key) + " " + WstringToPChar(c.stored.value_or(L"(missing)")));
        // Written before the record is opened; the new settings must take effect within the
        // running process, since each case brings its own.
        Settings(c.settings);
        if (c.stored) Store(c.key, *c.stored);
        std::wstring value;
        // unique_ptr has no ->* operator, hence the raw pointer. The temporary record lives until
        // the end of the statement, long enough for the call.
        EXPECT_TRUE((Open().get()->*c.get)(value));
        EXPECT_EQ(c.expected, value);
        if (c.stored) {
            // The replacement applies to the returned value only and is not written back, unlike
            // the original version and the password.
            EXPECT_EQ(c.stored, Stored(c.key)) << "the stored value stays as it was";
        }
        // Later cases use the same keys and expect them missing, so nothing may be left over.
        Remove(c.key);
    }
}

// Follows one key through its states: protected and readable, protected under another key file,
// stored plain, and missing. The second and the last lead to the default from the settings.
TEST_F(BookAttribs, UpdatePasswordIsStoredProtected) {
    auto attribs = Open();
    ASSERT_TRUE(attribs->SetUpdatesSitePassword(L"s3cret"));
    // A missing value becomes an empty text here, which fails the prefix check below and does not
    // throw.
    const std::wstring raw = Stored(L"Updates Site Passwrd").value_or(L"");
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the text begins with the prefix.
    EXPECT_EQ(0u, raw.rfind(L"lxs1:", 0)) << WstringToPChar(raw);
    EXPECT_EQ(std::wstring::npos, raw.find(L"s3cret"));
    std::wstring password;
    EXPECT_TRUE(attribs->GetUpdatesSitePassword(password));
    EXPECT_EQ(L"s3cret", password);
    // Reads through a new record, so the password must come from the table and not from the record
    // that set it.
    EXPECT_EQ((Outcome{true, L"s3cret"}), Read(&A::GetUpdatesSitePassword));

    // Another user's key cannot open it: the configured default, never the cipher text.
    setenv("LXD_SECRET_KEY", Path("other.key").c_str(), 1);
    // The result is still true, although the stored value cannot be opened; the default is empty
    // because the settings file is empty so far.
    EXPECT_EQ((Outcome{true, L""}), Read(&A::GetUpdatesSitePassword));
    std::string configured;
    // Done after the switch of key files on purpose: the default must be protected under the key
    // in force when the getter opens it.
    ASSERT_TRUE(lxu::ProtectSecret(L"fallback", configured));
    Settings("[Product]\nDefaultPassword=" + configured + "\n");
    EXPECT_EQ((Outcome{true, L"fallback"}), Read(&A::GetUpdatesSitePassword));

    // A password stored in the clear by earlier versions is read as it is, and kept protected
    // from then on.
    Store(L"Updates Site Passwrd", L"abc");
    EXPECT_EQ((Outcome{true, L"abc"}), Read(&A::GetUpdatesSitePassword));
    // The read just above has already replaced the plain text with the protected form; no setter
    // was called.
    EXPECT_EQ(0u, Stored(L"Updates Site Passwrd").value_or(L"").rfind(L"lxs1:", 0));
    EXPECT_EQ((Outcome{true, L"abc"}), Read(&A::GetUpdatesSitePassword));
    Remove(L"Updates Site Passwrd");
    // A missing password leads to the same default as one that cannot be opened.
    EXPECT_EQ((Outcome{true, L"fallback"}), Read(&A::GetUpdatesSitePassword));
}

// Numbered pictures are looked for one by one up to 20. A gap does not end the search: 2 is
// missing, yet 3 and 20 are written, while 21 lies beyond the last number.
TEST_F(BookAttribs, StoredPicturesAreWrittenOut) {
    // The first picture holds a zero byte, so its length of 9 is given explicitly (six letters and
    // digits plus three bytes); without it the string would end at the zero. It shows that data is
    // stored and written by length, not as text.
    const std::vector<std::pair<const wchar_t*, std::string>> pictures = {
        {L"Background", std::string("GIF89a\0\x01\xff", 9)},
        {L"Additional Gif File", "second"},
        {L"Gif File #1", "one"},
        {L"Gif File #3", "three"},
        {L"Gif File #20", "twenty"},
        {L"Gif File #21", "never"},
    };
    {
        // The view closes with this block, before the record opens the same table.
        auto table = Table();
        for (const auto& [key, bytes] : pictures)
            ASSERT_TRUE(table->SetData(key, reinterpret_cast<const BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())));
    }
    // Opened as binary so that bytes arrive unchanged. A file that does not exist reads as an
    // empty string, which matches none of the pictures.
    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto attribs = Open();
    EXPECT_TRUE(attribs->DumpBackgroundToFile((dir_.path() / "bg.gif").wstring()));
    EXPECT_EQ(pictures[0].second, read(Path("bg.gif")));
    EXPECT_TRUE(attribs->DumpGifToFile((dir_.path() / "second.gif").wstring()));
    EXPECT_EQ("second", read(Path("second.gif")));

    // The number is added straight to the prefix, with no separator or extension: "gif" and 1 give
    // the file "gif1".
    std::wstring prefix = (dir_.path() / "gif").wstring();
    EXPECT_TRUE(attribs->DumpOtherGifs(prefix));
    EXPECT_EQ("one", read(dir_.path() / "gif1"));
    EXPECT_FALSE(fs::exists(dir_.path() / "gif2"));
    EXPECT_EQ("three", read(dir_.path() / "gif3"));
    EXPECT_EQ("twenty", read(dir_.path() / "gif20"));
    EXPECT_FALSE(fs::exists(dir_.path() / "gif21"));
    // Writes that fail do not change the answer.
    std::wstring nowhere = (dir_.path() / "missing" / "gif").wstring();
    EXPECT_TRUE(attribs->DumpOtherGifs(nowhere));
    // The single pictures differ from the numbered ones here: a file that cannot be written makes
    // the call return false.
    EXPECT_FALSE(attribs->DumpBackgroundToFile((dir_.path() / "missing" / "bg").wstring()));
}

// Entries with the same index in the two lists belong together, so both must be filled in step.
TEST_F(BookAttribs, TableAttributeTypesAreLinesOfTwoFields) {
    // Lines end in "\r\n" and the fields are split at "|". The empty line in the middle and the
    // line end at the close add no pair, so two pairs come out. The "=" is ordinary text within
    // the second field.
    Store(L"Table Attribute Type", L"wide|width=100%\r\n\r\nnarrow|width=50%\r\n");
    std::vector<std::wstring> first, second;
    EXPECT_TRUE(Open()->GetTableAttibuteTypes(first, second));
    EXPECT_EQ((std::vector<std::wstring>{L"wide", L"narrow"}), first);
    EXPECT_EQ((std::vector<std::wstring>{L"width=100%", L"width=50%"}), second);
}

} // namespace
