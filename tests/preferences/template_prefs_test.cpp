// A book template's settings: its two stores, the settings loaded into memory, the operations
// that go to a store, and the per-media-format tables with their built-in defaults.
#include "LxdTemplatePrefs.h"
#include "lxu/exception.h"
#include "lxu/rcstring.h"
#include "prefs_fixture.h"

#include <functional>

namespace prefstest {
namespace {

using T = LxdTemplatePrefs;
using Pairs = std::vector<std::pair<std::wstring, std::wstring>>;

class TemplateTest : public PrefsTest {
protected:
    fs::path Folder() const { return Root() / "templates" / "Classic"; }
    fs::path General() const { return Folder() / "preferences"; }
    fs::path Language(const char* language = "English") const { return Folder() / language / "preferences"; }

    // A template folder with its general store and one language store.
    void MakeTemplate(const Pairs& general, const Pairs& language = {},
                      const char* languageName = "English") {
        MakePrefsTable(General());
        MakePrefsTable(Language(languageName));
        auto g = OpenStore(General());
        for (const auto& [key, value] : general)
            ASSERT_TRUE(g->SetString(key, value));
        auto l = OpenStore(Language(languageName));
        for (const auto& [key, value] : language)
            ASSERT_TRUE(l->SetString(key, value));
    }

    std::unique_ptr<T> Open(bool skipLoad = false) {
        if (!library_) library_ = MakeLibrary();
        auto prefs = std::make_unique<T>();
        std::wstring folder = Folder().wstring();
        EXPECT_TRUE(prefs->Init(library_.get(), L"Classic", &folder, skipLoad));
        return prefs;
    }

    std::optional<std::wstring> Stored(const fs::path& table, const std::wstring& key) {
        std::wstring value;
        if (!OpenStore(table)->GetString(key, value)) return std::nullopt;
        return value;
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(TemplateTest, LanguageStoreFallsBackToEnglish) {
    SetRegistry("[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nLanguage=French\n");
    MakeTemplate({}, {{L"Play TT", L"Play"}});
    EXPECT_EQ(L"Play", Open()->GetPlayTT());
    MakePrefsTable(Language("French"));
    OpenStore(Language("French"))->SetString(L"Play TT", L"Jouer");
    EXPECT_EQ(L"Jouer", Open()->GetPlayTT());

    // A folder without the table: the table layer's exception leaves Init.
    CloseAllTablesFromPath(Folder().wstring());
    fs::remove_all(Folder() / "French");
    fs::remove_all(Folder() / "English");
    auto library = MakeLibrary();
    std::wstring folder = Folder().wstring();
    T prefs;
    try {
        prefs.Init(library.get(), L"Classic", &folder, false);
        ADD_FAILURE() << "Init without a language table";
    } catch (const LxuException& e) {
        EXPECT_EQ(LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED, e.GetType());
    }
}

TEST_F(TemplateTest, InitThroughTheLibraryAndItsRefusals) {
    auto library = MakeLibrary();
    T prefs;
    EXPECT_FALSE(prefs.Init(nullptr, L"Classic", nullptr, false));
    EXPECT_FALSE(prefs.Init(library.get(), L"", nullptr, false));
    EXPECT_FALSE(prefs.Init(library.get(), L"../Classic", nullptr, false));
    EXPECT_FALSE(prefs.Init(library.get(), L"Classic", nullptr, false)) << "no template tables";
    const fs::path folder = DataFolder() / "Template" / "Classic";
    MakePrefsTable(folder / "preferences");
    MakePrefsTable(folder / "English" / "preferences");
    OpenStore(folder / "preferences")->SetString(L"OnLoad Function", L"start()");
    // The library remembers a file it found missing: a new one looks again.
    EXPECT_FALSE(prefs.Init(library.get(), L"Classic", nullptr, false));
    library = MakeLibrary();
    EXPECT_TRUE(prefs.Init(library.get(), L"Classic", nullptr, false));
    EXPECT_EQ(L"Classic", prefs.GetTemplateName());
    EXPECT_EQ(L"start()", prefs.GetOnLoadFunction());
}

TEST_F(TemplateTest, LoadedSettingsComeFromTheirKeys) {
    using TextGet = std::function<std::wstring(T&)>;
    using NumberGet = std::function<DWORD(T&)>;
    const std::vector<std::pair<const wchar_t*, TextGet>> texts = {
        {L"OnLoad Function", &T::GetOnLoadFunction},
        {L"Alignment default", &T::GetDefaultAlignment},
        {L"Flash JavaScript", &T::GetFlashJavaScript},
        {L"FlPix VBScript", &T::GetFlPixVBS},
        {L"Flash SFr height", &T::GetFlashSFHeight},
        {L"Flash SFr width", &T::GetFlashSFWidth},
        {L"FlashSF JavaScript", &T::GetFlashSFJavaScript},
        {L"Embedded - 1 media", &T::GetEmbedded1Str},
        {L"Embedded - 2 medias", &T::GetEmbedded2Str},
        {L"EmbedAMI - 1 media", &T::GetEmbeddedAmi1Str},
        {L"EmbedAMI - 2 medias", &T::GetEmbeddedAmi2Str},
        {L"Embed- left wrap S", &T::GetLeftWrapS},
        {L"Embed- left wrap E", &T::GetLeftWrapE},
        {L"Before Embedded", &T::GetBeforeEmbeddedStr},
        {L"After Embedded", &T::GetAfterEmbeddedStr},
        {L"AMI html - 1 media", &T::GetAMI1Html},
        {L"AMI html - 2 medias", &T::GetAMI2Html},
        {L"Flash Obj Html", &T::GetFlashObjHtml},
        {L"Copyright Text", &T::GetCopyrightsStr},
        {L"Copyright Hyperlink", &T::GetCopyrightsHL},
        {L"Full Screen HLink", &T::GetFullScreenHL},
        {L"Full Screen HLink #16", &T::GetFullScreenHLmfFlashSF},
        {L"FullScreenHLink#18", &T::GetFullScreenHLmfFlashHL},
        {L"Not Connected HTML", &T::GetNoConnectionHTML},
    };
    const std::vector<std::pair<const wchar_t*, NumberGet>> numbers = {
        {L"Flash height", &T::GetDefaultFlashHeight},
        {L"Flash width", &T::GetDefaultFlashWidth},
        {L"Flash (Embd) height", &T::GetDfltEmbeddedFlashHeight},
        {L"Flash (Embd) width", &T::GetDfltEmbeddedFlashWidth},
        {L"Sound height", &T::GetDefaultSoundHeight},
        {L"Sound width", &T::GetDefaultSoundWidth},
        {L"Video height", &T::GetDefaultVideoHeight},
        {L"Video width", &T::GetDefaultVideoWidth},
        {L"Video (Embd) height", &T::GetDfltEmbeddedVideoHeight},
        {L"Video (Embd) width", &T::GetDfltEmbeddedVideoWidth},
        {L"Vob height", &T::GetDefaultVobHeight},
        {L"Vob width", &T::GetDefaultVobWidth},
        {L"Vob (Embd) height", &T::GetDfltEmbeddedVobHeight},
        {L"Vob (Embd) width", &T::GetDfltEmbeddedVobWidth},
        {L"Square Def Wid Emb", &T::GetSquareDefWidthEmb},
        {L"Ldscpe Def Wid Emb", &T::GetLandscapeDefWidthEmb},
        {L"Prtrt  Def Wid Emb", &T::GetPortraitDefWidthEmb},
        {L"Square Def Wid Ami", &T::GetSquareDefWidthAmi},
        {L"Ldscpe Def Wid Ami", &T::GetLandscapeDefWidthAmi},
        {L"Prtrt  Def Wid Ami", &T::GetPortraitDefWidthAmi},
        {L"Min Jpg AMI Wid", &T::GetDefMinimunWidth},
    };
    const std::vector<std::pair<const wchar_t*, TextGet>> toolTips = {
        {L"Play TT", &T::GetPlayTT},         {L"Stop TT", &T::GetStopTT},
        {L"Rewind TT", &T::GetRewindTT},     {L"FullScreen TT", &T::GetFullScreenTT},
        {L"OrigSize TT", &T::GetOrigSizeTT}, {L"ZoomIn TT", &T::GetZoomInTT},
        {L"ZoomOut TT", &T::GetZoomOutTT},
    };
    Pairs general, language;
    DWORD n = 100;
    for (const auto& [key, get] : texts)
        general.emplace_back(key, std::wstring(L"<") + key + L">");
    for (const auto& [key, get] : numbers)
        general.emplace_back(key, std::to_wstring(n++));
    for (const auto& [key, get] : toolTips)
        language.emplace_back(key, std::wstring(L"tip ") + key);
    MakeTemplate(general, language);

    auto prefs = Open();
    for (const auto& [key, get] : texts)
        EXPECT_EQ(std::wstring(L"<") + key + L">", get(*prefs)) << key;
    n = 100;
    for (const auto& [key, get] : numbers)
        EXPECT_EQ(n++, get(*prefs)) << key;
    for (const auto& [key, get] : toolTips)
        EXPECT_EQ(std::wstring(L"tip ") + key, get(*prefs)) << key;

    // Skipping the load leaves every loaded setting empty.
    auto skipped = Open(true);
    for (const auto& [key, get] : texts)
        EXPECT_EQ(L"", get(*skipped)) << key;
    for (const auto& [key, get] : numbers)
        EXPECT_EQ(0u, get(*skipped)) << key;
}

TEST_F(TemplateTest, SettersStoreInTheGeneralStore) {
    MakeTemplate({});
    auto prefs = Open();
    using Set = std::function<bool(T&, DWORD)>;
    using Get = std::function<DWORD(T&)>;
    const std::vector<std::tuple<const wchar_t*, Set, Get>> numbers = {
        {L"Video height", [](T& t, DWORD v) { return t.SetDefaultVideoHeight(v); },
         &T::GetDefaultVideoHeight},
        {L"Video width", [](T& t, DWORD v) { return t.SetDefaultVideoWidth(v); }, &T::GetDefaultVideoWidth},
        {L"Sound height", [](T& t, DWORD v) { return t.SetDefaultSoundHeight(v); },
         &T::GetDefaultSoundHeight},
        {L"Sound width", [](T& t, DWORD v) { return t.SetDefaultSoundWidth(v); }, &T::GetDefaultSoundWidth},
        {L"Flash height", [](T& t, DWORD v) { return t.SetDefaultFlashHeight(v); },
         &T::GetDefaultFlashHeight},
        {L"Flash width", [](T& t, DWORD v) { return t.SetDefaultFlashWidth(v); }, &T::GetDefaultFlashWidth},
    };
    for (const auto& [key, set, get] : numbers) {
        EXPECT_TRUE(set(*prefs, 480)) << key;
        EXPECT_EQ(480u, get(*prefs)) << key;
        EXPECT_EQ(L"480", Stored(General(), key)) << key;
    }
    std::wstring alignment = L"center", script = L"go();";
    EXPECT_TRUE(prefs->SetDefaultAlignment(alignment));
    EXPECT_TRUE(prefs->SetFlashJavaScript(script));
    EXPECT_EQ(L"center", Stored(General(), L"Alignment default"));
    EXPECT_EQ(L"go();", Open()->GetFlashJavaScript());

    // A store that cannot be opened: false, with the new value already in memory.
    T unopened;
    DWORD height = 300;
    EXPECT_FALSE(unopened.SetDefaultVideoHeight(height));
    EXPECT_EQ(300u, unopened.GetDefaultVideoHeight());
}

TEST_F(TemplateTest, ReloadEmptiesRemovedTextsAndKeepsNumbers) {
    MakeTemplate({{L"Copyright Text", L"(c)"}, {L"Video width", L"640"}});
    auto prefs = Open();
    std::vector<std::wstring> none;
    OpenStore(General())->SetAllValues(L"Copyright Text", none);
    OpenStore(General())->SetAllValues(L"Video width", none);
    EXPECT_TRUE(prefs->ReloadDefaultSettings());
    EXPECT_EQ(L"", prefs->GetCopyrightsStr());
    EXPECT_EQ(640u, prefs->GetDefaultVideoWidth());
}

TEST_F(TemplateTest, OnDemandSettings) {
    MakeTemplate({{L"Default Bookshelf", L"shelf-internal"}, {L"CompileForMAC", L"0"}},
                 {{L"Default Bookshelf", L"My Shelf"}});
    auto prefs = Open(true);
    DWORD version = 77;
    EXPECT_FALSE(prefs->GetVersion(version));
    EXPECT_EQ(77u, version);
    DWORD newVersion = 5;
    EXPECT_TRUE(prefs->SetVersion(newVersion));
    EXPECT_TRUE(prefs->GetVersion(version));
    EXPECT_EQ(5u, version);
    EXPECT_TRUE(prefs->GetCompileForMac()) << "any stored text means yes, \"0\" included";

    std::wstring shelf;
    EXPECT_TRUE(prefs->GetDefaultBookshelf(shelf));
    EXPECT_EQ(L"My Shelf", shelf);
    std::wstring renamed = L"Renamed";
    EXPECT_TRUE(prefs->SetDefaultBookshelf(renamed));
    EXPECT_EQ(L"Renamed", Stored(Language(), L"Default Bookshelf"));
    EXPECT_TRUE(prefs->GetDefaultBookshelfInternalName(shelf));
    EXPECT_EQ(L"shelf-internal", shelf);

    std::vector<std::wstring> none;
    OpenStore(General())->SetAllValues(L"CompileForMAC", none);
    EXPECT_FALSE(prefs->GetCompileForMac());

    const std::string gif("GIF89a\0\x01\x02", 9);
    OpenStore(Language())->SetData(L"No connection Gif", reinterpret_cast<const BYTE*>(gif.data()), 9);
    std::wstring out = (Root() / "out.gif").wstring();
    EXPECT_TRUE(prefs->DumpNoConnectionGif(out));
    std::ifstream in(Root() / "out.gif", std::ios::binary);
    EXPECT_EQ(gif, std::string(std::istreambuf_iterator<char>(in), {}));
    EXPECT_FALSE(prefs->DumpNoSwapMsgGif(out));
}

TEST_F(TemplateTest, RawAccessOnlyInsideTheBracket) {
    MakeTemplate({{L"Media HTML(MAC) #4", L"<mac>"}, {L"version", L"3"}});
    auto prefs = Open();
    std::wstring value;
    std::vector<std::wstring> names;
    EXPECT_FALSE(prefs->GetGeneralPreference(L"version", value));
    EXPECT_FALSE(prefs->GetAllPreferencesFields(L"", names));

    ASSERT_TRUE(prefs->InitBeforeScroll());
    EXPECT_TRUE(prefs->GetAllPreferencesFields(L"ignored", names));
    EXPECT_EQ((std::vector<std::wstring>{L"Media HTML(MAC) #4", L"version"}), names);
    EXPECT_TRUE(prefs->GetGeneralPreference(L"media html(mac) #4", value));
    EXPECT_EQ(L"<mac>", value);
    EXPECT_TRUE(prefs->SetGeneralPreference(L"Media HTML #4", L"<mac>"));
    T copy(*prefs);
    EXPECT_FALSE(copy.GetGeneralPreference(L"version", value)) << "a copy's stores start closed";
    EXPECT_TRUE(prefs->InitAfterScroll());
    EXPECT_FALSE(prefs->SetGeneralPreference(L"x", L"y"));
    EXPECT_EQ(L"<mac>", Open()->GetMediaHTMLStr(4));

    // Any other general operation ends the bracket.
    ASSERT_TRUE(prefs->InitBeforeScroll());
    DWORD version = 0;
    EXPECT_TRUE(prefs->GetVersion(version));
    EXPECT_FALSE(prefs->GetGeneralPreference(L"version", value));
}

TEST_F(TemplateTest, HighestFormatSizesEveryList) {
    struct Case {
        const char* what;
        Pairs stored;
        WORD highest;
        bool flexible;
        WORD lastInRange;
    };
    const std::vector<Case> cases = {
        {"neither key: 23", {{L"Width23", L"230"}, {L"Width24", L"240"}}, 23, false, 23},
        {"flexible with 30",
         {{L"FlexibleFormats", L"0"}, {L"Max Media Format", L"30"}, {L"Width30", L"300"}},
         30,
         true,
         30},
        {"flexible without a highest format",
         {{L"FlexibleFormats", L""}, {L"Width0", L"7"}, {L"Width1", L"8"}},
         0,
         true,
         0},
        {"a highest format without flexibility",
         {{L"Max Media Format", L"12"}, {L"Width12", L"120"}},
         12,
         false,
         12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllTablesFromPath(Folder().wstring());
        fs::remove_all(Folder());
        MakeTemplate(c.stored);
        auto prefs = Open();
        EXPECT_EQ(c.highest, prefs->GetMaxMediaFormat());
        EXPECT_EQ(c.flexible, prefs->GetSupportsFlexibleFormats());
        const std::wstring stored = c.highest == 0 ? L"7" : std::to_wstring(c.highest * 10);
        EXPECT_EQ(stored, std::to_wstring(prefs->GetMediaWidth(c.lastInRange)));
        EXPECT_EQ(0u, prefs->GetMediaWidth(c.lastInRange + 1));
        // Lists of a highest format 0 end at their first gap, so a missing entry is out of range.
        EXPECT_EQ(c.highest != 0, prefs->GetFormatIsIEPrintable(c.lastInRange));
        EXPECT_FALSE(prefs->GetFormatIsIEPrintable(c.lastInRange + 1));
    }
}

TEST_F(TemplateTest, FormatListsReadTheirOwnKeys) {
    using Get = std::function<std::wstring(T&, WORD)>;
    auto text = [](std::wstring (T::*get)(WORD)) -> Get {
        return [get](T& t, WORD f) { return (t.*get)(f); };
    };
    auto number = [](auto get) -> Get {
        return [get](T& t, WORD f) { return std::to_wstring(long((t.*get)(f))); };
    };
    struct Case {
        const wchar_t* prefix;
        const wchar_t* value;
        Get get;
        std::wstring expected;
        bool language = false;
    };
    const std::vector<Case> cases = {
        {L"Media HTML #", L"<m>", text(&T::GetMediaHTMLStr), L"<m>"},
        {L"Gallery HTML #", L"<g>", text(&T::GetGalleryMediaHTMLStr), L"<g>"},
        {L"FS Media HTML #", L"<fs>", text(&T::GetMediaHTMLStrForFS), L"<fs>"},
        {L"MediaFormatText #", L"Movie", text(&T::GetMediaFormatText), L"Movie"},
        {L"NotPlayableHTML #", L"<no>", text(&T::GetNotPlayableHTML), L"<no>", true},
        {L"Width", L"11", number(&T::GetMediaWidth), L"11"},
        {L"Height", L"12", number(&T::GetMediaHeight), L"12"},
        {L"(Embd) width", L"13", number(&T::GetMediaEmbeddedWidth), L"13"},
        {L"(Embd) height", L"14", number(&T::GetMediaEmbeddedHeight), L"14"},
        {L"SpecialFormat #", L"3", number(&T::GetSpecialMediaFormat), L"3"},
        {L"NeedExtension #", L"1", number(&T::GetNeedFileExtension), L"1"},
        {L"FSCapable #", L"1", number(&T::GetFullScreenCapable), L"1"},
        {L"UsesToolBar #", L"1", number(&T::GetUsesToolBar), L"1"},
        {L"FullScreenButton #", L"1", number(&T::GetAddFullScreenButton), L"1"},
        {L"FmtIEPrintable #", L"0", number(&T::GetFormatIsIEPrintable), L"0"},
        {L"FmtWORDPrintable #", L"0", number(&T::GetFormatIsWORDPrintable), L"0"},
        {L"OverridePlayable #", L"1", number(&T::GetOverrideIsPlayable), L"1"},
        {L"FmtIEPrintable #", L"2", number(&T::GetFormatIsIEPrintable), L"1"},
    };
    // Each case stores its entry for a format of its own, so that a getter reading the wrong
    // list or number shows.
    Pairs general, language;
    for (std::size_t i = 0; i < cases.size(); ++i)
        (cases[i].language ? language : general)
            .emplace_back(cases[i].prefix + std::to_wstring(i), cases[i].value);
    MakeTemplate(general, language);
    auto prefs = Open();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const WORD format = static_cast<WORD>(i);
        EXPECT_EQ(cases[i].expected, cases[i].get(*prefs, format)) << cases[i].prefix << i;
    }
    EXPECT_EQ(L"", prefs->GetMediaFormatText(24)) << "above the highest format";
}

TEST_F(TemplateTest, BuiltInDefaultsOfTheFormatLists) {
    MakeTemplate({{L"FormatExtension #4", L"avi"},
                  {L"FormatExtension #7", L"swf,,mov,"},
                  {L"NeedExtension #22", L"1"}},
                 {{L"NotPlayableHTML #10", L"<stored>"}});
    auto prefs = Open();
    std::vector<std::wstring> list{L"old"};
    EXPECT_TRUE(prefs->GetFormatExtensions(22, list));
    EXPECT_EQ((std::vector<std::wstring>{L"rpm", L"ra"}), list);
    EXPECT_TRUE(prefs->GetFormatExtensions(4, list));
    EXPECT_EQ(std::vector<std::wstring>{L"avi"}, list);
    EXPECT_TRUE(prefs->GetFormatExtensions(7, list));
    EXPECT_EQ((std::vector<std::wstring>{L"swf", L"", L"mov"}), list);
    EXPECT_FALSE(prefs->GetFormatExtensions(5, list));
    EXPECT_TRUE(list.empty());
    list = {L"old"};
    EXPECT_FALSE(prefs->GetFormatExtensions(30, list));
    EXPECT_EQ(std::vector<std::wstring>{L"old"}, list) << "out of range leaves the list alone";

    EXPECT_TRUE(prefs->GetFormatExtensionsIfNeeded(10, list));
    EXPECT_TRUE(list.empty()) << "no NeedExtension entry";
    EXPECT_TRUE(prefs->GetFormatExtensionsIfNeeded(22, list));
    EXPECT_EQ((std::vector<std::wstring>{L"rpm", L"ra"}), list);

    EXPECT_EQ(
        L"<EMBED SRC=\"**Kovetz**\" WIDTH=\"**rochav**\" HEIGHT=\"**gova**\" CONTROLLER=TRUE LOOP=FALSE "
        L"AUTOPLAY=FALSE SCALE=\"TOFIT\">",
        prefs->GetMediaHTMLStrForFS(4));
    EXPECT_EQ(L"", prefs->GetMediaHTMLStrForFS(10));

    const std::pair<WORD, int> messages[] = {{4, 181},  {21, 182}, {16, 184}, {18, 185},
                                             {19, 186}, {20, 187}, {22, 188}, {23, 189}};
    for (const auto& [format, message] : messages) {
        const std::string text = LxuRCString::GetString(eLQMessage{message});
        ASSERT_FALSE(text.empty()) << message;
        EXPECT_EQ(std::wstring(text.begin(), text.end()), prefs->GetNotPlayableHTML(format)) << format;
    }
    EXPECT_EQ(L"<stored>", prefs->GetNotPlayableHTML(10));
    EXPECT_EQ(L"", prefs->GetNotPlayableHTML(5));
}

TEST_F(TemplateTest, OverrideIsSetInMemoryAndStore) {
    MakeTemplate({});
    auto prefs = Open();
    EXPECT_TRUE(prefs->SetOverrideIsPlayable(5, true));
    EXPECT_TRUE(prefs->GetOverrideIsPlayable(5));
    EXPECT_EQ(L"1", Stored(General(), L"OverridePlayable #5"));
    EXPECT_FALSE(prefs->SetOverrideIsPlayable(24, true));
    EXPECT_FALSE(Stored(General(), L"OverridePlayable #24"));
    T unopened;
    EXPECT_FALSE(unopened.SetOverrideIsPlayable(0, true));
}

} // namespace
} // namespace prefstest
