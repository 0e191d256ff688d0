#pragma once
// What a user preference object holds, and the declaration forms of its cached and scoped
// settings. The settings themselves are declared in the LxdUser*Settings.h headers, one per area.
#include <array>
#include <string>
#include <vector>

#include "LxdUserPreferences.h"
#include "preferences/LxdSettingStore.h"

struct LxdUserPrefsState {
    using Store = lxd::prefs::OwnedStore<lxd::prefs::OnCopy::Reopen>;

    LxdUserPrefsState() = default;
    LxdUserPrefsState(const LxdUserPrefsState&) = default;
    LxdUserPrefsState& operator=(const LxdUserPrefsState&) = default;
    // Wipes the password from memory.
    ~LxdUserPrefsState();

    Store userStore;   // the user's own table
    Store sharedStore; // the administrator's table, open during one hyper-search list call only
    LxdLibrary* library = nullptr;
    eInitType initType{};

    // Reading.
    bool mediaHyperLinks = false;
    bool textHyperLinks = false;
    bool subArticles = false;
    bool useLongNames = false;
    bool addToCurrentBinder = false;
    bool printMedia = false;
    // Search languages, Dutch to Spanish.
    std::array<bool, 7> searchLanguages{};
    // Requests and stores.
    std::wstring flashpixHyperLink;
    std::wstring linkFileContent;
    std::wstring internetMediaCGI;
    std::wstring serverURL;
    std::wstring serverName;
    std::wstring activeStoreURL;
    std::wstring activeStoreName;
    std::wstring downloadsURL;
    std::wstring siteUserName;
    std::wstring sitePassword;
    std::vector<std::wstring> bookstoreURLs;
    std::vector<std::wstring> bookstoreNames;
    std::wstring librarian;
    // Search.
    bool partialMatch = false;
    short maximumHits = 1000;
    short topHits = 100;
    eSortingOrder sortingOrder{};
    eHyperSearchSortingOrder hyperSearchSortingOrder{};
    eMultipleWords multipleWords{};
    eScoreMethod scoreMethod{};
    bool searchTips = true;
    bool palmDialogBox = true;
    bool windowsCEDialogBox = true;
    eSearchMethod searchMethod{};
    eSearchLanguage searchMethodLanguage{};
    eSearchWithin searchWithin{};
    // Binder templates.
    std::wstring lastBinder;
    std::wstring binderTitle;
    std::wstring binderTitleiSilo;
    std::wstring binderArticleBegin;
    std::wstring binderArticleBeginWithParent;
    std::wstring binderArticleEnd;
    std::wstring binderTContentsEntry;
    std::wstring binderUrlTContentsEntry;
    std::wstring binderTContentsEntryWithParent;
    // Updates.
    bool dnloadBooksDlgOnStartUp = false;
    bool updatePrgrmDlgOnStartup = false;
    bool programUpdateAutoCheck = false;
    std::wstring maxUpdatePeriod;
    std::wstring updateProgramPeriod;
    std::wstring lastCheckedProgramUpdate;
    std::wstring hyperSearchScript;
    std::wstring backupPurchasesCGI;
    std::wstring restorePurchasesCGI;
    std::wstring deliverBookCGI;
    // Annotations.
    std::wstring annotationMyTitle;
    std::wstring annotationStyle;
    eAnnotationPlace annotationPlace{};
    eAnnotationDisplayType annotationDisplayType{};
    std::wstring annotationAuthor;
    bool displayAnnotationInTree = false;
    std::wstring annotationToolTipText;
    std::wstring defaultAnnotationPacketAuthor;
    // Binder tags.
    std::wstring articleNumberTag;
    std::wstring itemNameTag;
    std::wstring bookNameTag;
    std::wstring itemParentNameTag;
    std::wstring binderSubDirTag;
    std::wstring tocTag;
    std::wstring pageBreakTag;
    std::wstring binderTitleTag;
    std::wstring descriptionTag;
    std::wstring authorTag;
    std::wstring dateTag;
    std::wstring appendixATag;
    std::wstring appendixBTag;
    std::wstring offlineURLsTag;
    std::wstring onlineURLsTag;
    std::wstring highlightColor;
    eHypersearchSearchType hypersearchSearchType{};
    // Printing and book folders.
    WORD printingApplication = 0;
    bool printingHighlights = false;
    std::vector<std::wstring> customFolders;
    std::vector<BYTE> customFolderFlags;
    WORD totalCustomFolders = 0;
    eBookStorageLocation currentBooksLocation{};
    std::wstring currentBooksCustomFolder;

    LxdPreferences* store() const { return userStore.get(); }
};

namespace lxd::user {

using State = LxdUserPrefsState;
using lxd::prefs::Form;
using lxd::prefs::NumberSetting;
using lxd::prefs::TextSetting;

// What a cached number does when its key is missing.
enum class Missing : std::uint8_t { Default, KeepMember };

// A cached number: its stored setting and the member that holds it.
template <class T> struct Cached {
    NumberSetting setting;
    T State::*member;
    Missing missing = Missing::Default;
};

// A cached text: its stored setting (a null key: a fixed text) and its member.
struct CachedText {
    TextSetting setting;
    std::wstring State::*member;
};

// A scoped number: the key is the prefix followed by the caller's scope; the member holds the
// last value read or written.
template <class T> struct Scoped {
    NumberSetting setting;
    T State::*member;
};

template <class T> void Load(State& s, const Cached<T>& d) {
    DWORD stored = 0;
    if (lxd::prefs::ReadNumber(s.store(), d.setting.key, d.setting.form, stored))
        s.*d.member = lxd::prefs::FromStored<T>(stored);
    else if (d.missing == Missing::Default)
        s.*d.member = lxd::prefs::FromStored<T>(d.setting.byDefault);
}

inline void Load(State& s, const CachedText& d) {
    s.*d.member = lxd::prefs::TextOr(s.store(), d.setting);
}

// Memory first, then the table; a refused value changes neither.
template <class T> bool Set(State& s, const Cached<T>& d, T value) {
    if (!d.setting.range.Accepts(lxd::prefs::AsSigned(value))) return false;
    s.*d.member = value;
    return lxd::prefs::WriteNumber(s.store(), d.setting.key, d.setting.form, lxd::prefs::ToStored(value));
}

inline bool Set(State& s, const CachedText& d, const std::wstring& value) {
    s.*d.member = value;
    return lxd::prefs::WriteText(s.store(), d.setting.key, value);
}

template <class T> T Get(State& s, const Scoped<T>& d, const std::wstring& scope) {
    DWORD stored = 0;
    const bool found = lxd::prefs::ReadNumber(s.store(), d.setting.key + scope, d.setting.form, stored);
    s.*d.member = lxd::prefs::FromStored<T>(found ? stored : d.setting.byDefault);
    return s.*d.member;
}

template <class T> bool Set(State& s, const Scoped<T>& d, T value, const std::wstring& scope) {
    if (!d.setting.range.Accepts(lxd::prefs::AsSigned(value))) return false;
    s.*d.member = value;
    return lxd::prefs::WriteNumber(s.store(), d.setting.key + scope, d.setting.form,
                                   lxd::prefs::ToStored(value));
}

// Read-through settings of the user's table.
template <class T> T Get(State& s, const NumberSetting& d) {
    return lxd::prefs::Get<T>(s.store(), d);
}
template <class T> bool Set(State& s, const NumberSetting& d, T value) {
    return lxd::prefs::Set(s.store(), d, value);
}

// True when the settings INI says there is no on-line site ("Features"/"OnlineSite" exactly "no").
bool OnlineSiteOff(const State& s);
// A value of the settings INI; false when it is missing.
bool SettingsIniValue(const State& s, const char* section, const char* key, std::string& value);

// Loaders that do more than read one key.
void LoadBookstoreInfo(State& s);
void LoadSitePassword(State& s);
void LoadLibrarian(State& s);
void LoadPrintingApplication(State& s);
void LoadCustomFolders(State& s);
void LoadHypersearchSearchType(State& s);
void LoadProgramUpdateAutoCheck(State& s);
void LoadAnnotationMyTitle(State& s);
void LoadAnnotationStyle(State& s);
void LoadAnnotationToolTipText(State& s);

// The default request templates: the sign-in, deliver, backup and restore requests as HTTPS
// addresses on the configured store host; the update-service requests as host and path.
std::wstring DefaultSignInTemplate();
std::wstring DefaultDeliverBookTemplate();
std::wstring DefaultBackupPurchasesTemplate();
std::wstring DefaultRestorePurchasesTemplate();
std::wstring DefaultEngineStatusTemplate();
std::wstring DefaultConfigurationTemplate();
std::wstring DefaultUpdateFileTemplate();

} // namespace lxd::user
