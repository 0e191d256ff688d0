// The user's search settings and the hyper-search book list.
#include "LxdUserPreferences.h"

#include "lxu/codepage.h"
#include "lxu/product.h"
#include "preferences/LxdUserSearchSettings.h"

#include <cstdlib>
#include <memory>
#include <new>

using namespace lxd::user;

namespace {

// The index of a language's flag, or -1 for a value that has none.
int LanguageIndex(eSearchLanguage language) {
    return language >= LXD_SEARCH_DUTCH && language <= LXD_SEARCH_SPANISH ? language - LXD_SEARCH_DUTCH : -1;
}

// The store that holds the hyper-search list: the administrator's table for a network user
// other than the administrator, else the user's own. `opened` tells the caller that it opened
// the administrator's table for this one call and must close it again.
LxdPreferences* HyperQueryStore(State& s, bool& opened) {
    opened = false;
    if (!LxuProduct::GetNetworkEnabled() || !s.library) return s.store();
    const std::wstring user = s.library->GetNetworkUserName();
    if (user.empty()) return s.store();
    if (WstrToLower(user) == WstrToLower(LxuProduct::GetNetworkAdminUsername())) return s.store();
    if (s.sharedStore) {
        opened = true;
        return s.sharedStore.get();
    }
    std::wstring path;
    s.library->GetPath(path, LXD_FT_ADMIN_PREFERENCES, LXD_DRIVE_HARD_DISK, false);
    if (path.empty()) return nullptr;
    // Kept only once open: a table that cannot be opened at all raises, and must leave nothing.
    auto shared = std::make_unique<LxdPreferences>();
    if (!shared->Init(path)) return nullptr;
    s.sharedStore.reset(shared.release());
    opened = true;
    return s.sharedStore.get();
}

// Closes the administrator's table after the one call that opened it, also when that call fails.
struct SharedStoreCall {
    State& s;
    bool opened = false;
    ~SharedStoreCall() {
        if (opened) s.sharedStore.reset();
    }
};

} // namespace

namespace lxd::user {

void LoadSearchLanguages(State& s) {
    for (std::size_t i = 0; i < kSearchLanguageFlags.size(); ++i)
        s.searchLanguages[i] = lxd::prefs::Get<bool>(s.store(), kSearchLanguageFlags[i]);
}

void LoadHypersearchSearchType(State& s) {
    DWORD stored = 0;
    const NumberSetting& d = kHypersearchSrchType.setting;
    std::string ini;
    if (lxd::prefs::ReadNumber(s.store(), d.key, d.form, stored))
        s.hypersearchSearchType = eHypersearchSearchType(static_cast<std::int32_t>(stored));
    else if (SettingsIniValue(s, kHypersearchTypeSection, kHypersearchTypeKey, ini))
        s.hypersearchSearchType =
            eHypersearchSearchType(static_cast<std::int32_t>(std::strtol(ini.c_str(), nullptr, 10)));
    else
        s.hypersearchSearchType = eHypersearchSearchType(static_cast<std::int32_t>(d.byDefault));
}

} // namespace lxd::user

bool LxdUserPreferences::GetPartialMatchSearch() {
    return m_pState->partialMatch;
}
bool LxdUserPreferences::SetPartialMatchSearch(bool value) {
    return Set(*m_pState, kPartMatSe, value);
}

short LxdUserPreferences::GetMaximumSearchHits(std::wstring& scope) {
    return Get(*m_pState, kMaxSeHits, scope);
}
bool LxdUserPreferences::SetMaximumSearchHits(short value, std::wstring& scope) {
    return Set(*m_pState, kMaxSeHits, value, scope);
}
short LxdUserPreferences::GetTopNumberOfHits(std::wstring& scope) {
    return Get(*m_pState, kTopNumHits, scope);
}
bool LxdUserPreferences::SetTopNumberOfHits(short value, std::wstring& scope) {
    return Set(*m_pState, kTopNumHits, value, scope);
}
eSortingOrder LxdUserPreferences::GetSortingOrder(std::wstring& scope) {
    return Get(*m_pState, kSO, scope);
}
bool LxdUserPreferences::SetSortingOrder(eSortingOrder value, std::wstring& scope) {
    return Set(*m_pState, kSO, value, scope);
}
eMultipleWords LxdUserPreferences::GetMultipleSearchWords(std::wstring& scope) {
    return Get(*m_pState, kMultWord, scope);
}
bool LxdUserPreferences::SetMultipleSearchWords(eMultipleWords value, std::wstring& scope) {
    return Set(*m_pState, kMultWord, value, scope);
}
eSearchMethod LxdUserPreferences::GetSearchMethod(std::wstring& scope) {
    return Get(*m_pState, kSearchMeth, scope);
}
bool LxdUserPreferences::SetSearchMethod(eSearchMethod value, std::wstring& scope) {
    return Set(*m_pState, kSearchMeth, value, scope);
}
eSearchWithin LxdUserPreferences::GetSearchWithin(std::wstring& scope) {
    return Get(*m_pState, kSearchWithin, scope);
}
bool LxdUserPreferences::SetSearchWithin(eSearchWithin value, std::wstring& scope) {
    return Set(*m_pState, kSearchWithin, value, scope);
}

eHyperSearchSortingOrder LxdUserPreferences::GetHyperSearchSortingOrder() {
    return m_pState->hyperSearchSortingOrder;
}
bool LxdUserPreferences::SetHyperSearchSortingOrder(eHyperSearchSortingOrder value) {
    return Set(*m_pState, kHyperSSortOrder, value);
}
eScoreMethod LxdUserPreferences::GetScoreMethod() {
    return m_pState->scoreMethod;
}
bool LxdUserPreferences::SetScoreMethod(eScoreMethod value) {
    return Set(*m_pState, kScoMeth, value);
}
bool LxdUserPreferences::GetSearchTips() {
    return m_pState->searchTips;
}
bool LxdUserPreferences::SetSearchTips(bool value) {
    return Set(*m_pState, kSearchTips, value);
}
bool LxdUserPreferences::GetPalmDialogBox() {
    return m_pState->palmDialogBox;
}
bool LxdUserPreferences::SetPalmDialogBox(bool value) {
    return Set(*m_pState, kPalmDialogBox, value);
}
bool LxdUserPreferences::GetWindowsCEDialogBox() {
    return m_pState->windowsCEDialogBox;
}
bool LxdUserPreferences::SetWindowsCEDialogBox(bool value) {
    return Set(*m_pState, kWindowsCEDialogBox, value);
}
eSearchLanguage LxdUserPreferences::GetSearchMethodLanguage() {
    return m_pState->searchMethodLanguage;
}
bool LxdUserPreferences::SetSearchMethodLanguage(eSearchLanguage value) {
    return Set(*m_pState, kSearchMethodLanguage, value);
}

bool LxdUserPreferences::GetSearchLanguage(eSearchLanguage language) {
    const int index = LanguageIndex(language);
    return index >= 0 && m_pState->searchLanguages[static_cast<std::size_t>(index)];
}

bool LxdUserPreferences::SetSearchLanguage(eSearchLanguage language, bool value) {
    const int index = LanguageIndex(language);
    if (index < 0) return false;
    m_pState->searchLanguages[static_cast<std::size_t>(index)] = value;
    return lxd::prefs::Set(m_pState->store(), kSearchLanguageFlags[static_cast<std::size_t>(index)], value);
}

eHypersearchSearchType LxdUserPreferences::GetHypersearchSearchType() {
    return m_pState->hypersearchSearchType;
}
bool LxdUserPreferences::SetHypersearchSearchType(eHypersearchSearchType value) {
    return Set(*m_pState, kHypersearchSrchType, value);
}
std::wstring LxdUserPreferences::GetHyperSearchScript() {
    return m_pState->hyperSearchScript;
}

bool LxdUserPreferences::GetHyperQueryList(char*& bytes, DWORD& size) {
    size = 0;
    SharedStoreCall call{*m_pState};
    LxdPreferences* store = HyperQueryStore(*m_pState, call.opened);
    if (!store) return false;
    const std::int32_t length = store->GetValueLength(kHyperSearchBooks);
    if (length < 0) {
        size = 0xFFFFFFFF;
        return false;
    }
    size = static_cast<DWORD>(length);
    bytes = static_cast<char*>(::operator new(size));
    return store->GetData(kHyperSearchBooks, reinterpret_cast<BYTE*>(bytes), size);
}

bool LxdUserPreferences::SetHyperQueryList(char* bytes, DWORD size) {
    if (!bytes && size != 0) return false;
    SharedStoreCall call{*m_pState};
    LxdPreferences* store = HyperQueryStore(*m_pState, call.opened);
    if (!store) return false;
    static const BYTE none = 0;
    const BYTE* data = bytes ? reinterpret_cast<const BYTE*>(bytes) : &none;
    return store->SetData(kHyperSearchBooks, data, size);
}
