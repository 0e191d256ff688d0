// The user preference object: its stores, start-up and the fixed order of its loaders.
#include "LxdUserPreferences.h"

#include "preferences/LxdUserAnnotationSettings.h"
#include "preferences/LxdUserBinderSettings.h"
#include "preferences/LxdUserConnectionSettings.h"
#include "preferences/LxdUserReadingSettings.h"
#include "preferences/LxdUserSearchSettings.h"
#include "preferences/LxdUserServerSettings.h"

#include <sodium.h>

using namespace lxd::user;

namespace {

using Loader = void (*)(State&);

template <const auto& setting> void Cache(State& s) {
    Load(s, setting);
}

// Every cached setting, in the order Init loads them. Later loaders may rely on earlier ones:
// the custom folder lists use the total loaded just before them.
constexpr Loader kLoadOrder[] = {
    LoadBookstoreInfo,
    Cache<kMediaHyperLinks>,
    Cache<kTextHyperLinks>,
    Cache<kSubArticles>,
    Cache<kPartMatSe>,
    Cache<kHyperSSortOrder>,
    Cache<kScoMeth>,
    Cache<kSearchTips>,
    Cache<kPalmDialogBox>,
    Cache<kWindowsCEDialogBox>,
    Cache<kSearchMethodLanguage>,
    Cache<kUseLongNames>,
    Cache<kAddToCurrentBinder>,
    LoadSearchLanguages,
    Cache<kLastBinder>,
    Cache<kBinderTitle>,
    Cache<kBinderTitleiSilo>,
    Cache<kBinderArticleBegin>,
    Cache<kBinderABeginWP>,
    Cache<kBinderAEnd>,
    Cache<kBinderTCEntry>,
    Cache<kBinderUrlTCEntry>,
    Cache<kBindTCEntryWP>,
    Cache<kFlashpixHLink>,
    Cache<kLinkFileContents>,
    Cache<kInternetMediaCGI>,
    Cache<kDownloadsURL>,
    Cache<kSiteUserName>,
    LoadSitePassword,
    LoadLibrarian,
    Cache<kShowDnloadBooksDlg>,
    Cache<kMaxUpdatePeriod>,
    Cache<kUpdateProgramPeriod>,
    Cache<kCheckedProgramUpdate>,
    Cache<kShowProgramUpdateDlg>,
    Cache<kHyperSearchScript>,
    Cache<kBackupPurchasesCGI>,
    Cache<kRestorePurchasesCGI>,
    Cache<kDeliverBookCGI>,
    LoadProgramUpdateAutoCheck,
    LoadAnnotationMyTitle,
    LoadAnnotationStyle,
    Cache<kAnnotationPlace>,
    Cache<kAnnotationDisplayType>,
    Cache<kAnnotationAuthor>,
    Cache<kAnnotatDisplayInTree>,
    LoadAnnotationToolTipText,
    Cache<kAnnotatPacketAuthor>,
    Cache<kArticleNumberTag>,
    Cache<kItemNameTag>,
    Cache<kBookNameTag>,
    Cache<kItemParentNameTag>,
    Cache<kBinderSubDirTag>,
    Cache<kTOCTag>,
    Cache<kPageBreakTag>,
    Cache<kBinderTitleTag>,
    Cache<kDescriptionTag>,
    Cache<kAuthorTag>,
    Cache<kDateTag>,
    Cache<kAppendixATag>,
    Cache<kAppendixBTag>,
    Cache<kOfflineURLsTag>,
    Cache<kOnlineURLsTag>,
    Cache<kHighlightColor>,
    Cache<kPrintMedia>,
    LoadHypersearchSearchType,
    LoadPrintingApplication,
    Cache<kPrintHighlights>,
    LoadCustomFolders,
};

} // namespace

LxdUserPrefsState::~LxdUserPrefsState() {
    if (!sitePassword.empty()) sodium_memzero(sitePassword.data(), sitePassword.size() * sizeof(wchar_t));
}

LxdUserPreferences::LxdUserPreferences() : m_pState(std::make_unique<LxdUserPrefsState>()) {}

LxdUserPreferences::LxdUserPreferences(const LxdUserPreferences& other)
    : m_pState(std::make_unique<LxdUserPrefsState>(*other.m_pState)) {}

LxdUserPreferences& LxdUserPreferences::operator=(const LxdUserPreferences& other) {
    if (this != &other) m_pState = std::make_unique<LxdUserPrefsState>(*other.m_pState);
    return *this;
}

LxdUserPreferences::~LxdUserPreferences() = default;

bool LxdUserPreferences::Init(LxdLibrary* library, eInitType type) {
    if (!library) return false;
    State& s = *m_pState;
    s.library = library;
    s.initType = type;
    std::wstring path;
    if (!library->GetPath(path, LXD_FT_USER_PREFERENCES, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return false;
    s.userStore.reset(new LxdPreferences);
    if (!s.userStore->Init(path)) return false;
    for (Loader load : kLoadOrder)
        load(s);
    return true;
}
