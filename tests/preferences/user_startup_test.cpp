// The user's preferences at start-up: the table found through the library, the INI and registry
// fallbacks, the on-line site switch, the store lists settled by Init, custom book folders, the
// hyper-search list of a networked library, the site password and the last article.
#include "user_fixture.h"

#include "LxdDOID.h"
#include "LxdMediaDBDO.h"
#include "LxdUrlMediaDO.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "platform/util/src/tablefile_hooks.h"
#include "lxu/product.h"
#include "preferences/LxdLastArticle.h"

#include <cstring>

namespace prefstest {
namespace {

using Startup = UserPrefsTest;

// Init falls back on this address when the table holds no server name. The tests compare it whole,
// so the texts between asterisks have to come back unfilled, both from the getters and from the
// table.
const std::wstring kSignIn =
    L"https:///scripts/redirectcgi.exe?function=signin&RegistrationID=**aidee**&ProductID=**motzar**"
    L"&SKU=**$SKU$**&EngineVersion=**girsa**";

// Opens a store of its own on the table, so a check covers the records themselves and not what a
// preferences object remembers. A failed read is reported with EXPECT, since ASSERT cannot be used
// in a function that returns a value; the caller then compares whatever was filled in.
std::vector<std::wstring> AllValues(const fs::path& table, const std::wstring& key) {
    std::vector<std::wstring> values;
    EXPECT_TRUE(OpenStore(table)->GetAllValues(key, values));
    return values;
}

// One object is refused twice for different reasons, first for want of a library and then for want
// of a table. The successful call uses a new object, so it does not depend on what a failed Init
// leaves behind.
TEST_F(Startup, InitNeedsALibraryAndATable) {
    P prefs;
    EXPECT_FALSE(prefs.Init(nullptr, eInitType{2}));
    auto library = MakeLibrary();
    // Neither in the data folder nor on the DVD.
    EXPECT_FALSE(prefs.Init(library.get(), eInitType{2}));
    // The DVD's copy serves when the data folder has none.
    MakePrefsTable(DvdFolder() / "preferences");
    EXPECT_TRUE(P().Init(library.get(), eInitType{2}));
}

TEST_F(Startup, FreshTableGivesTheDefaultsAndSettlesTheStores) {
    auto prefs = Open();
    // The per-scope getters look up a key made of a prefix and this text. No record carries this
    // scope, so they have to answer with their defaults.
    std::wstring scope = L"never written";
    // Both variables start at values other than the expected 50 and 2, so a getter that left its
    // argument alone would fail the checks.
    short history = 0;
    eFontSize font{};
    prefs->GetHistoryListSize(history);
    prefs->GetBrowserFontSize(font);
    EXPECT_EQ(50, history);
    EXPECT_EQ(2, font);
    EXPECT_EQ(2, prefs->GetStartUpMode());
    EXPECT_EQ(L"ZaziRora", prefs->GetLibrarian());
    EXPECT_EQ(1000, prefs->GetMaximumSearchHits(scope));
    EXPECT_EQ(100, prefs->GetTopNumberOfHits(scope));
    EXPECT_EQ(2, prefs->GetSortingOrder(scope));
    EXPECT_EQ(3, prefs->GetHypersearchSearchType());
    EXPECT_EQ(L"FFFF00", prefs->GetHighlightColor());
    EXPECT_EQ(1, prefs->GetCurrentBooksLocation());
    std::wstring missing = L"x";
    EXPECT_FALSE(prefs->GetLibraryName(missing));

    // Init wrote the server and the active store back, with one-entry store lists.
    EXPECT_EQ(kSignIn, prefs->GetLQServerURL());
    EXPECT_EQ(L"LexiquillStore", Stored(L"Lexiquill Server Name"));
    EXPECT_EQ(kSignIn, Stored(L"Lexiquill Server URL"));
    EXPECT_EQ(kSignIn, Stored(L"Active Store URL"));
    EXPECT_EQ(L"LexiquillStore", Stored(L"Active Store Name"));
    EXPECT_EQ(std::vector<std::wstring>{kSignIn}, AllValues(UserTable(), L"Bookstore URL"));
    EXPECT_EQ(std::vector<std::wstring>{L"LexiquillStore"}, AllValues(UserTable(), L"Bookstore Name"));
    // Defaults from the INI or the built-in values are not written back.
    EXPECT_FALSE(Stored(L"Librarian"));
    // Stored gives an optional value: false means that there is no record at all, which is
    // different from a record holding an empty string.
    EXPECT_FALSE(Stored(L"Site Password"));
    // A second start finds the same lists.
    auto again = Open();
    // Init writes to the table on a first start, so it has to recognise its own entries on the
    // next one. If it appended the server without looking for it, both checks below would find the
    // address twice.
    std::vector<std::wstring> urls;
    again->GetListOfURLs(urls);
    EXPECT_EQ(std::vector<std::wstring>{kSignIn}, urls);
    EXPECT_EQ(std::vector<std::wstring>{kSignIn}, AllValues(UserTable(), L"Bookstore URL"));
}

TEST_F(Startup, SettingsIniFallbacksComeBeforeTheBuiltInDefaults) {
    // The hyper-search type has one name in the INI, HypersearchType, and another in the table,
    // HypersearchSrchType. The values 2 and 5 differ from each other and from the built-in 3, so
    // each result shows which source answered.
    SetSettings("[2DLibrary]\r\nLibrarian=Miriam\r\n[UserOptions]\r\nHypersearchType=2\r\n");
    auto prefs = Open();
    EXPECT_EQ(L"Miriam", prefs->GetLibrarian());
    EXPECT_EQ(2, prefs->GetHypersearchSearchType());
    EXPECT_FALSE(Stored(L"Librarian"));
    Store(L"Librarian", L"Stored");
    Store(L"HypersearchSrchType", L"5");
    // The table is read by a new object, as a start after the change would do. Both INI entries
    // are still in place, so the stored values have to win over them.
    auto stored = Open();
    EXPECT_EQ(L"Stored", stored->GetLibrarian());
    EXPECT_EQ(5, stored->GetHypersearchSearchType());
}

TEST_F(Startup, PrintingApplicationZeroNeedsTheWebAuthoringTool) {
    Store(L"PrintingApp", L"0");
    EXPECT_EQ(1, Open()->GetPrintingApplication());
    // The getter answers 1 in place of the stored 0 but leaves the record alone. That is why the
    // same record can give 0 further down, once the tool is there.
    EXPECT_EQ(L"0", Stored(L"PrintingApp"));
    // The tool is provided in both respects, as a file on disk and as a path in the registry,
    // before the preferences are opened again.
    const fs::path tool = Root() / "authoring" / "tool.exe";
    WriteFile(tool, "x");
    SetRegistry("[hkey_local_machine\\SOFTWARE\\LxdData\\Library]\nWebAuthoringTool=" + tool.string() + "\n");
    EXPECT_EQ(0, Open()->GetPrintingApplication());
}

TEST_F(Startup, OnlineSiteSwitchIsAnExactNo) {
    struct Case {
        const char* onlineSite;
        bool siteOff;
    };
    // Only the lower-case word turns the site off. With "No", with "yes" and with no entry at all,
    // the stored flags count and the connection type is 0.
    for (const Case& c : {Case{"no", true}, Case{"No", false}, Case{"yes", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.onlineSite ? c.onlineSite : "(none)");
        SetSettings(c.onlineSite ? std::string("[Features]\r\nOnlineSite=") + c.onlineSite + "\r\n" : "");
        // Both update flags are stored as on, so a false answer can come only from the switch and
        // not from a default.
        Store(L"AutomaticUpdate", L"1");
        Store(L"ProgUpdateAutoCheck", L"1");
        auto prefs = Open();
        bool automatic = false;
        EXPECT_TRUE(prefs->GetEnableAutomaticUpdate(automatic));
        EXPECT_EQ(!c.siteOff, automatic);
        EXPECT_EQ(!c.siteOff, prefs->GetProgramUpdateAutoCheck());
        EXPECT_EQ(c.siteOff ? 3 : 0, prefs->GetConnectionType());
        // A stored connection type wins over the switch; a stored update flag does not.
        EXPECT_TRUE(prefs->SetConnectionType(eConnectionType{0}));
        // Under "no" the answer was 3 a moment ago. A stored 0 has to count as a value and not as
        // a missing one, or the 3 would come back here.
        EXPECT_EQ(0, prefs->GetConnectionType());
        EXPECT_TRUE(prefs->SetProgramUpdateAutoCheck(true));
        // The object that was told to check remembers it, even with the site off. The next start
        // applies the switch again: under "no" it answers false although the table holds true.
        EXPECT_TRUE(prefs->GetProgramUpdateAutoCheck());
        EXPECT_EQ(!c.siteOff, Open()->GetProgramUpdateAutoCheck());
        std::vector<std::wstring> none;
        // An empty list removes every record of the name. The data folder is not reset between the
        // cases, so a connection type left here would hide the 3 or 0 that the next case expects
        // from the switch.
        OpenStore(UserTable())->SetAllValues(L"Connection Type", none);
    }
}

TEST_F(Startup, StoreListsAreSettledFromWhatTheTableHolds) {
    // The pairs in stored are set, one record for each name, while those in records are appended,
    // so that a name can occur several times. The remaining fields are what the getters, and for
    // the two lists also the table, must give after Init.
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> stored;
        std::vector<std::pair<std::wstring, std::wstring>> records; // several records of one name
        std::wstring serverURL, activeURL, activeName;
        std::vector<std::wstring> urls, names;
    };
    const std::vector<Case> cases = {
        {"an old server address without a server name stays the active store",
         {{L"Lexiquill Server URL", L"https://old.example/x"}},
         {},
         kSignIn,
         L"https://old.example/x",
         L"https://old.example/x",
         {kSignIn},
         {L"LexiquillStore"}},
        {"an active store without a name is named by its address",
         {{L"Lexiquill Server Name", L"Main"},
          {L"Lexiquill Server URL", L"https://main/"},
          {L"Active Store URL", L"https://other/"}},
         {},
         L"https://main/",
         L"https://other/",
         L"https://other/",
         {L"https://main/"},
         {L"Main"}},
        {"addresses without names: the server's address gets the server's name",
         {{L"Lexiquill Server Name", L"Main"}, {L"Lexiquill Server URL", L"https://main/"}},
         {{L"Bookstore URL", L"https://a/"}, {L"Bookstore URL", L"https://main/"}},
         L"https://main/",
         L"https://main/",
         L"Main",
         {L"https://a/", L"https://main/"},
         {L"https://a/", L"Main"}},
        {"a short name list is padded with the addresses; a missing server is appended",
         {{L"Lexiquill Server Name", L"Main"}, {L"Lexiquill Server URL", L"https://main/"}},
         {{L"Bookstore URL", L"https://a/"}, {L"Bookstore URL", L"https://b/"}, {L"Bookstore Name", L"A"}},
         L"https://main/",
         L"https://main/",
         L"Main",
         {L"https://a/", L"https://b/", L"https://main/"},
         {L"A", L"https://b/", L"Main"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDataFolder();
        {
            // The store lives only in this block, so it is gone before Open starts Init on the
            // same table.
            auto store = OpenStore(UserTable());
            for (const auto& [key, value] : c.stored)
                store->SetString(key, value);
            for (const auto& [key, value] : c.records)
                store->AppendString(key, value);
        }
        auto prefs = Open();
        EXPECT_EQ(c.serverURL, prefs->GetLQServerURL());
        EXPECT_EQ(c.activeURL, prefs->GetActiveStoreURL());
        EXPECT_EQ(c.activeName, prefs->GetActiveStoreName());
        std::vector<std::wstring> urls, names;
        prefs->GetListOfURLs(urls);
        prefs->GetListOfStoreNames(names);
        EXPECT_EQ(c.urls, urls);
        EXPECT_EQ(c.names, names);
        // Comparing the table as well as the getters shows that the settled lists were written
        // back and not only built in memory.
        EXPECT_EQ(c.urls, AllValues(UserTable(), L"Bookstore URL"));
        EXPECT_EQ(c.names, AllValues(UserTable(), L"Bookstore Name"));
    }
}

TEST_F(Startup, SitePasswordIsReadProtectedOrLegacyPlain) {
    std::string sealed;
    ASSERT_TRUE(lxu::ProtectSecret(L"s3cret wörd", sealed));
    EXPECT_EQ(std::string::npos, sealed.find("s3cret"));
    // The protected form is widened one character at a time, without a code page conversion,
    // because the table takes wide strings. The same text has to come out again when the password
    // is read.
    Store(L"Site Password", std::wstring(sealed.begin(), sealed.end()));
    EXPECT_EQ(L"s3cret wörd", Open()->GetSitePassword());
    Store(L"Site Password", L"written in the clear");
    EXPECT_EQ(L"written in the clear", Open()->GetSitePassword());
    // Read with write access, the clear one was stored back protected at once.
    const std::wstring resealed = Stored(L"Site Password").value_or(L"");
    // The password was readable either way, so its value cannot show whether the record changed.
    // The stored text is therefore examined directly: it must have the protected form and must not
    // contain a word of the password.
    EXPECT_TRUE(lxu::IsProtectedSecret(WstringToPChar(resealed))) << "still in the clear";
    EXPECT_EQ(std::wstring::npos, resealed.find(L"clear"));
    EXPECT_EQ(L"written in the clear", Open()->GetSitePassword());
    EXPECT_EQ(resealed, Stored(L"Site Password")); // a protected one is not written again

    // A table without write access is only read.
    Store(L"Site Password", L"on a read-only disk");
    // Tables under this folder are closed before the hooks are set, so that the next Open opens
    // the table anew and meets them. They are closed again before the hooks are put back, so that
    // no table opened as read-only stays in use.
    CloseAllTablesFromPath(DataFolder().wstring());
    // Two hooks work together: one reports each table as read-only, the other refuses to make it
    // writable. The setters return the hooks they replace; these must be restored, or later tests
    // would also see read-only tables.
    auto previousCheck = lxu::SetIsTableReadOnlyHook([](const std::wstring&) { return true; });
    auto previousMake = lxu::SetMakeTableWritableHook([](const std::wstring&) { return false; });
    EXPECT_EQ(L"on a read-only disk", Open()->GetSitePassword());
    CloseAllTablesFromPath(DataFolder().wstring());
    lxu::SetIsTableReadOnlyHook(previousCheck);
    lxu::SetMakeTableWritableHook(previousMake);
    // The password was returned but the record is still the clear text, so reading does not depend
    // on being able to store the protected form.
    EXPECT_EQ(L"on a read-only disk", Stored(L"Site Password"));

    // Without a stored one: the configured default, which configuration keeps protected too.
    std::vector<std::wstring> none;
    OpenStore(UserTable())->SetAllValues(L"Site Password", none);
    std::string sealedDefault;
    ASSERT_TRUE(lxu::ProtectSecret(L"configured", sealedDefault));
    SetSettings("[Product]\r\nDefaultPassword=" + sealedDefault + "\r\n");
    EXPECT_EQ(L"configured", Open()->GetSitePassword());
    // The configured password is used without being copied into the table. Emptying the settings
    // can therefore change the answer to an empty password at the next start.
    EXPECT_FALSE(Stored(L"Site Password"));
    SetSettings("");
    EXPECT_EQ(L"", Open()->GetSitePassword());
}

TEST_F(Startup, AnnotationTextsFallBackToTheAnnotationIni) {
    // The texts come from two sections: title and tool tip from the one named after the language,
    // the style from Default, which serves any language.
    SetAnnotationsIni("[English]\r\ndefault=My notes\r\nIconToolTip=Edit "
                      "note\r\n[Default]\r\nStyle=<DIV>**note**</DIV>\r\n");
    auto prefs = Open();
    EXPECT_EQ(L"My notes", prefs->GetAnnotationMyTitle());
    EXPECT_EQ(L"<DIV>**note**</DIV>", prefs->GetAnnotationStyle());
    EXPECT_EQ(L"Edit note", prefs->GetAnnotationToolTipText());
    EXPECT_FALSE(Stored(L"AnnotationMyTitle"));
    std::wstring title = L"Mine";
    EXPECT_TRUE(prefs->SetAnnotationMyTitle(title));
    EXPECT_EQ(L"Mine", Open()->GetAnnotationMyTitle());
    // The language's section follows the registry's interface language.
    SetRegistry("[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nLanguage=French\n");
    auto french = Open();
    // There is no French section, and the English text does not stand in for it, so the tool tip
    // is empty. The style is found as before because it does not depend on the language.
    EXPECT_EQ(L"", french->GetAnnotationToolTipText());
    EXPECT_EQ(L"<DIV>**note**</DIV>", french->GetAnnotationStyle());
}

TEST_F(Startup, CustomFoldersKeepTheirSlots) {
    auto prefs = Open();
    // The first two name the same folder and differ only in the final slash. Folders are kept with
    // the slash, so each form must lead to the same slot.
    std::wstring books = L"/media/books", booksSlash = L"/media/books/", other = L"/srv/other";
    EXPECT_TRUE(prefs->AddBookCustomFolder(books, false));
    // Adding the folder again must find slot 0 and take no second slot: the total stays 1 and slot
    // 1 stays empty, while the display flag goes from off to on.
    EXPECT_TRUE(prefs->AddBookCustomFolder(booksSlash, true));
    EXPECT_EQ(L"/media/books/", prefs->GetBookCustomFolder(0));
    EXPECT_EQ(L"", prefs->GetBookCustomFolder(1));
    EXPECT_EQ(L"1", Stored(L"TotalCustomFolders"));
    EXPECT_EQ(L"1", Stored(L"BkCustomFolderFl#0")) << "adding it again with display on sets the flag";
    EXPECT_EQ(0, prefs->GetBookCustomFolderIndex(books));

    EXPECT_TRUE(prefs->DeleteBookCustomFolder(books));
    EXPECT_FALSE(prefs->DeleteBookCustomFolder(books));
    EXPECT_EQ(-1, prefs->GetBookCustomFolderIndex(books));
    // Deleting leaves slot 0 free and the next folder takes it, so the total is still 1. Only the
    // folder added after that finds no free slot and goes into slot 1.
    EXPECT_TRUE(prefs->AddBookCustomFolder(other, true));
    EXPECT_EQ(L"/srv/other/", prefs->GetBookCustomFolder(0));
    EXPECT_EQ(L"1", Stored(L"TotalCustomFolders"));
    EXPECT_TRUE(prefs->AddBookCustomFolder(books, false));
    EXPECT_EQ(1, prefs->GetBookCustomFolderIndex(books));

    // The old entry must be gone afterwards, so the list is replaced and not extended. Slot 1 was
    // added with display off and is left out, which leaves the folder in slot 0.
    std::vector<std::wstring> shown{L"stale"};
    EXPECT_TRUE(Open()->GetBookCustomFolderList(shown, false));
    EXPECT_EQ(std::vector<std::wstring>{L"/srv/other/"}, shown);
}

TEST_F(Startup, CustomFolderListsAreMadeAsLongAsTheTotal) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::wstring, std::wstring>> stored;
        std::vector<std::wstring> slots; // what GetBookCustomFolder gives for 0, 1, ...
        WORD newSlot;                    // where the next folder goes
    };
    // The total decides how many slots exist, and a new folder takes the first empty one. With a
    // total of 3 and entries 0 and 2, slot 1 reads as empty and is used next. With a total of 1
    // and entries 0 and 1, entry 1 lies outside the list and is ignored, so the new folder goes
    // into slot 1.
    const std::vector<Case> cases = {
        {"a total of one with stale entries after it",
         {{L"TotalCustomFolders", L"1"},
          {L"BookCustomFolder#0", L"/a/"},
          {L"BookCustomFolder#1", L"/stale/"},
          {L"BkCustomFolderFl#0", L"1"}},
         {L"/a/", L""},
         1},
        {"a total of one without its entry",
         {{L"TotalCustomFolders", L"1"}, {L"BookCustomFolder#1", L"/stale/"}},
         {L"", L""},
         0},
        {"a total above the stored entries",
         {{L"TotalCustomFolders", L"3"}, {L"BookCustomFolder#0", L"/a/"}, {L"BookCustomFolder#2", L"/c/"}},
         {L"/a/", L"", L"/c/", L""},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDataFolder();
        for (const auto& [key, value] : c.stored)
            Store(key, value);
        auto prefs = Open();
        // Each case lists one slot more than its total, so reading just past the end is covered
        // too and must give an empty string.
        for (WORD slot = 0; slot < c.slots.size(); ++slot)
            EXPECT_EQ(c.slots[slot], prefs->GetBookCustomFolder(slot));
        std::wstring added = L"/new";
        EXPECT_TRUE(prefs->AddBookCustomFolder(added, true));
        EXPECT_EQ(c.newSlot, prefs->GetBookCustomFolderIndex(added));
        // A new start reads the slot from the table. In the first two cases a stale entry 1 was
        // stored: in the first the new folder has to replace it, in the second it stays unused.
        EXPECT_EQ(L"/new/", Open()->GetBookCustomFolder(c.newSlot));
    }
}

TEST_F(Startup, HyperSearchListOfNetworkUsersLivesInTheAdministratorsTable) {
    SetSettings("[Product]\r\nNetworkEnabled=1\r\nNetworkAdminUsername=Admin\r\n");
    const fs::path adminTable = DataFolder() / "Network" / "Admin" / "preferences";
    MakePrefsTable(adminTable);
    // Makes the user's own table and opens the preferences as that user. The user name is set
    // before Init, which needs it to choose the table. The library goes to the caller, because the
    // preferences returned here were initialised with it.
    auto openAs = [&](const std::wstring& user, std::unique_ptr<LxdLibrary>& library) {
        MakePrefsTable(DataFolder() / "Network" / user / "preferences");
        library = MakeLibrary();
        library->SetNetworkUserName(user);
        auto prefs = std::make_unique<P>();
        EXPECT_TRUE(prefs->Init(library.get(), eInitType{2}));
        return prefs;
    };
    // Declared before the preferences that use them, so the libraries are destroyed after those.
    std::unique_ptr<LxdLibrary> readerLibrary, secondLibrary, adminLibrary;
    auto reader = openAs(L"reader", readerLibrary);

    // The address is only a marker and is never followed. When no list is stored, the call must
    // answer false, set the size to 0xFFFFFFFF and leave the pointer as it was.
    char* bytes = reinterpret_cast<char*>(0x1);
    DWORD size = 0;
    EXPECT_FALSE(reader->GetHyperQueryList(bytes, size));
    EXPECT_EQ(0xFFFFFFFFu, size);
    EXPECT_EQ(reinterpret_cast<char*>(0x1), bytes);

    char list[] = {1, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_TRUE(reader->SetHyperQueryList(list, sizeof list));
    EXPECT_EQ(8, OpenStore(adminTable)->GetValueLength(L"HyperSearchBooks"));
    EXPECT_EQ(
        -1,
        OpenStore(DataFolder() / "Network" / "reader" / "preferences")->GetValueLength(L"HyperSearchBooks"));

    // A user who never wrote a list receives the one written by the first user, since both go to
    // the administrator's table. The block belongs to the caller, who frees it with operator
    // delete.
    auto second = openAs(L"second", secondLibrary);
    ASSERT_TRUE(second->GetHyperQueryList(bytes, size));
    ASSERT_EQ(8u, size);
    EXPECT_EQ(0, std::memcmp(list, bytes, size));
    ::operator delete(bytes);

    // A name that differs from the administrator's only in letter case keeps its own table.
    auto admin = openAs(L"ADMIN", adminLibrary);
    // Four bytes instead of eight, so the lengths tell the two tables apart. The folders ADMIN and
    // Admin must be separate for this, which needs a file system that distinguishes letter case.
    char own[] = {9, 0, 0, 0};
    EXPECT_TRUE(admin->SetHyperQueryList(own, sizeof own));
    EXPECT_EQ(8, OpenStore(adminTable)->GetValueLength(L"HyperSearchBooks"));
    EXPECT_EQ(
        4,
        OpenStore(DataFolder() / "Network" / "ADMIN" / "preferences")->GetValueLength(L"HyperSearchBooks"));

    // An empty list is stored as an empty block.
    EXPECT_TRUE(reader->SetHyperQueryList(nullptr, 0));
    // The earlier block has been freed, so the pointer is cleared first. This user read eight
    // bytes before and now gets none, so the list is read from the table each time. An empty list
    // answers true with size 0, unlike a list that was never stored.
    bytes = nullptr;
    EXPECT_TRUE(second->GetHyperQueryList(bytes, size));
    EXPECT_EQ(0u, size);
    ::operator delete(bytes);
}

TEST_F(Startup, LastArticleValuesReopenAsWhatWasSaved) {
    using namespace lxd::user;
    MakePrefsTable(UserTable());
    // The load and save functions work on the state alone, so a store opened by hand is enough and
    // no preferences object is needed.
    LxdUserPrefsState state;
    state.userStore.reset(new LxdPreferences);
    ASSERT_TRUE(state.userStore->Init(UserTable().wstring()));
    EXPECT_EQ(LastArticleKind::None, ReopenKind(LoadLastArticle(state), true)) << "nothing saved";

    const fs::path page = Root() / "offline" / "Index.html";
    WriteFile(page, "<html/>");
    struct Case {
        const char* what;
        LxdLastArticle saved;
        bool haveLibrary;
        LastArticleKind kind;
    };
    // A web address is accepted as it stands, but a path on disk counts only while the file
    // exists. Notes and articles need a library to be reopened; web items do not.
    const std::vector<Case> cases = {
        {"a note: article id 0 and no URL", {0, 5, 0, 42, L"", L""}, true, LastArticleKind::Note},
        {"an article", {17, 5, 0, 0, L"", L""}, true, LastArticleKind::Article},
        {"an article without a library", {17, 5, 0, 0, L"", L""}, false, LastArticleKind::None},
        {"a web item needs no library",
         {0, 0, 0, 0, L"https://example.org/a", L"A page"},
         false,
         LastArticleKind::WebItem},
        {"an offline copy that is there",
         {0, 0, 0, 0, page.wstring(), L"Copy"},
         false,
         LastArticleKind::WebItem},
        {"an offline copy that is gone",
         {0, 0, 0, 0, (Root() / "gone.html").wstring(), L"Gone"},
         true,
         LastArticleKind::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, so each save must overwrite all the values of the one before.
        // The web item, for example, has to bring the 17 and 5 of the article back to 0.
        ASSERT_TRUE(SaveLastArticle(state, c.saved));
        const LxdLastArticle loaded = LoadLastArticle(state);
        EXPECT_EQ(c.saved.articleId, loaded.articleId);
        EXPECT_EQ(c.saved.bookId, loaded.bookId);
        EXPECT_EQ(c.saved.mediaDBId, loaded.mediaDBId);
        EXPECT_EQ(c.saved.annotationId, loaded.annotationId);
        EXPECT_EQ(c.saved.url, loaded.url);
        EXPECT_EQ(c.saved.title, loaded.title);
        // The missing copy still loads with its path and title unchanged. It is only the choice of
        // what to reopen that turns it down.
        EXPECT_EQ(c.kind, ReopenKind(loaded, c.haveLibrary));
    }
    // A failed write is reported.
    LxdUserPrefsState closed;
    // This state was never given a store, so there is nothing to write to.
    EXPECT_FALSE(SaveLastArticle(closed, cases[0].saved));
    EXPECT_FALSE(Open()->SetLastArticle(nullptr));
}

TEST_F(Startup, LastWebItemRoundTripsWithoutALibrary) {
    auto prefs = Open();
    EXPECT_EQ(nullptr, prefs->GetLastArticle()) << "nothing saved";
    LxdUrlMediaDO item;
    item.SetURL(L"https://example.org/page?id=7");
    item.SetName(L"A page");
    ASSERT_TRUE(prefs->SetLastArticle(&item));
    // The ids are written as 0 and not left out, so that ids of an article saved earlier cannot be
    // taken together with this address.
    EXPECT_EQ(L"0", Stored(L"ArticleID"));
    EXPECT_EQ(L"0", Stored(L"BookID"));
    EXPECT_EQ(L"0", Stored(L"LastMDBID"));
    EXPECT_EQ(L"0", Stored(L"LastAnnotationID"));
    EXPECT_EQ(L"A page", Stored(L"LastURLTitle"));

    // The caller owns the object returned. The preferences that made it are a temporary and are
    // gone after this line, so the item has to be usable without them.
    std::unique_ptr<LxdMediaDO> reopened(Open()->GetLastArticle());
    auto* web = dynamic_cast<LxdUrlMediaDO*>(reopened.get());
    ASSERT_NE(nullptr, web);
    EXPECT_EQ(L"https://example.org/page?id=7", web->GetURL(false, true));
    EXPECT_EQ(L"A page", web->GetName(0, false));

    // A media-database item is saved as the article it belongs to.
    LxdMediaDBDO mediaItem;
    LxdDOID itemId(31);
    mediaItem.SetID(&itemId);
    // Saving this item must also empty the address stored above, or the next start would still
    // find the web page.
    ASSERT_TRUE(prefs->SetLastArticle(&mediaItem));
    EXPECT_EQ(L"31", Stored(L"LastMDBID"));
    EXPECT_EQ(L"", Stored(L"LastURL"));
}

TEST_F(Startup, FailedWritesAreReportedAndMemoryKeepsTheValue) {
    // Init was never called, so there is no table behind this object. Each setter has to report
    // the failure, while the getters go on giving the value that was set.
    P unopened;
    EXPECT_FALSE(unopened.SetTextHyperLinks(true));
    EXPECT_TRUE(unopened.GetTextHyperLinks());
    EXPECT_FALSE(unopened.SetSearchLanguage(LXD_SEARCH_GERMAN, true));
    EXPECT_TRUE(unopened.GetSearchLanguage(LXD_SEARCH_GERMAN));
    std::wstring title = L"kept";
    EXPECT_FALSE(unopened.SetAnnotationMyTitle(title));
    EXPECT_EQ(L"kept", unopened.GetAnnotationMyTitle());
    EXPECT_FALSE(unopened.SetHistoryListSize(10));
    char block[] = {1};
    EXPECT_FALSE(unopened.SetHyperQueryList(block, 1));
}

TEST_F(Startup, ScopesThatMakeKeysTooLongAreRefused) {
    auto prefs = Open();
    std::wstring scope(30, L'x'); // "MaxSeHits" + 30 characters: 39, fits the 40 of NAME
    EXPECT_TRUE(prefs->SetMaximumSearchHits(42, scope));
    EXPECT_EQ(42, prefs->GetMaximumSearchHits(scope));
    std::vector<std::wstring> before, after;
    OpenStore(UserTable())->GetAllNames(L"", before);
    // With the nine characters of the prefix this makes a key of 49, too long for the name field.
    // Cut to fit, it could be written but would not be found again under the full name.
    std::wstring longer(40, L'x');
    EXPECT_FALSE(prefs->SetMaximumSearchHits(43, longer));
    EXPECT_FALSE(prefs->SetMaximumSearchHits(44, longer)) << "refused every time";
    // A refused value is not kept in memory either: the answer is the default of 1000, not 43 or
    // 44.
    EXPECT_EQ(1000, prefs->GetMaximumSearchHits(longer));
    OpenStore(UserTable())->GetAllNames(L"", after);
    EXPECT_EQ(before.size(), after.size()) << "no record appended that no read would find";
}

TEST_F(Startup, CopiesReadThroughTheirOwnStore) {
    auto prefs = Open();
    P copy(*prefs);
    // The original is destroyed before the copy is used, so a copy that merely pointed at the
    // original's store would fail here.
    prefs.reset();
    EXPECT_TRUE(copy.SetInfoVwBtnLabel(false));
    EXPECT_FALSE(copy.GetInfoVwBtnLabel());
    EXPECT_EQ(L"0", Stored(L"TipTextLabel"));
    P unopened;
    // Copying an object without a store must work as well, and the copy reports failed writes just
    // as its source does.
    P emptyCopy(unopened);
    EXPECT_FALSE(emptyCopy.SetInfoVwBtnLabel(false));
}

} // namespace
} // namespace prefstest
