// The user's server, store and purchase request settings.
#include "LxdUserPreferences.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/product.h"
#include "preferences/LxdUserServerSettings.h"

#include <algorithm>

using namespace lxd::user;

namespace {

std::wstring StoreHost() {
    std::string host;
    GetIniValue(kStoreHostSection, kStoreHostKey, host, eIniSettings, 0);
    return PCharToWstring(host);
}

// Store requests go over HTTPS: they carry the registration and transaction ids.
std::wstring StoreRequest(const wchar_t* pathAndQuery) {
    return L"https://" + StoreHost() + pathAndQuery;
}

// The update service's requests are the host followed by the path, without a scheme.
std::wstring UpdateRequest(const wchar_t* pathAndQuery) {
    return StoreHost() + pathAndQuery;
}

// Writes a store list only when the table does not hold exactly these values already: the
// rewrite packs the table, and a crash between the pack and the appends would lose the list.
bool StoreListUnlessSame(LxdPreferences* store, const wchar_t* key, std::vector<std::wstring>& list) {
    if (!store) return false;
    std::vector<std::wstring> stored;
    if (store->GetAllValues(key, stored) && stored == list) return true;
    return store->SetAllValues(key, list);
}

} // namespace

namespace lxd::user {

std::wstring DefaultSiteUserName() {
    return LxuProduct::GetDefaultUserName();
}

std::wstring DefaultSignInTemplate() {
    return StoreRequest(
        L"/scripts/redirectcgi.exe?function=signin&RegistrationID=**aidee**&ProductID=**motzar**"
        L"&SKU=**$SKU$**&EngineVersion=**girsa**");
}
std::wstring DefaultDeliverBookTemplate() {
    return StoreRequest(
        L"/scripts/redirectcgi.exe?function=DeliverBook&TransID=**peula**&ProductID=**motzar**"
        L"&RegistrationID=**aidee**&EngineVersion=**girsa**&Platform=**platforma**");
}
std::wstring DefaultBackupPurchasesTemplate() {
    return StoreRequest(L"/scripts/redirectcgi.exe?function=BackupPurchase&RegistrationID=**aidee**");
}
std::wstring DefaultRestorePurchasesTemplate() {
    return StoreRequest(L"/scripts/redirectcgi.exe?function=RestorePurchase&RegistrationID=**aidee**");
}
std::wstring DefaultEngineStatusTemplate() {
    return UpdateRequest(
        L"/scripts/redirectcgi.exe?function=UpdateProduct&Action=EngineStatus&ProductID=**aidee**"
        L"&SKU=**$SKU$**&ProductVersion=**girsa**&RegistrationID=**regid**");
}
std::wstring DefaultConfigurationTemplate() {
    return UpdateRequest(
        L"/scripts/redirectcgi.exe?function=UpdateProduct&Action=GetConfigFile&ProductID=**aidee**"
        L"&SKU=**$SKU$**&RegistrationID=**regid**");
}
std::wstring DefaultUpdateFileTemplate() {
    return UpdateRequest(
        L"/scripts/redirectcgi.exe?function=UpdateProduct&Action=GetUpdateFile&ProductID=**aidee**"
        L"&SKU=**$SKU$**&RegistrationID=**regid**&FileID=**kovetzid**&Location=**mikum**"
        L"&Path=**shvil**");
}

void LoadSitePassword(State& s) {
    if (!lxd::prefs::ReadSecret(s.store(), kSitePassword, s.sitePassword, [] { return std::wstring(); }))
        s.sitePassword = LxuProduct::GetDefaultPassword();
}

void LoadBookstoreInfo(State& s) {
    LxdPreferences* store = s.store();
    const std::wstring signIn = DefaultSignInTemplate();
    const bool nameFound = lxd::prefs::ReadText(store, kServerName.setting.key, s.serverName);
    if (!lxd::prefs::ReadText(store, kServerURL.setting.key, s.serverURL)) s.serverURL = signIn;
    if (!nameFound) {
        s.serverName = kServerName.setting.byDefault;
        s.activeStoreURL = s.serverURL;
        if (s.serverURL == signIn) {
            s.activeStoreName = s.serverName;
        } else {
            // The store the user had stays the active one, named by its address.
            s.activeStoreName = s.serverURL;
            s.serverURL = signIn;
        }
    } else if (!lxd::prefs::ReadText(store, kActiveStoreURL.setting.key, s.activeStoreURL)) {
        s.activeStoreURL = s.serverURL;
        s.activeStoreName = s.serverName;
    } else if (!lxd::prefs::ReadText(store, kActiveStoreName.setting.key, s.activeStoreName)) {
        s.activeStoreName = s.activeStoreURL == s.serverURL ? s.serverName : s.activeStoreURL;
    }

    s.bookstoreURLs.clear();
    s.bookstoreNames.clear();
    if (store) store->GetAllValues(kBookstoreURL, s.bookstoreURLs);
    if (s.bookstoreURLs.empty()) {
        s.bookstoreURLs.push_back(s.serverURL);
        s.bookstoreNames.push_back(s.serverName);
    } else {
        if (store) store->GetAllValues(kBookstoreName, s.bookstoreNames);
        // The lists are parallel: a store without a stored name is named by its address.
        for (std::size_t i = s.bookstoreNames.size(); i < s.bookstoreURLs.size(); ++i)
            s.bookstoreNames.push_back(s.bookstoreURLs[i]);
        s.bookstoreNames.resize(s.bookstoreURLs.size());
        const auto& names = s.bookstoreNames;
        if (std::find(names.begin(), names.end(), s.serverName) == names.end()) {
            const auto url = std::find(s.bookstoreURLs.begin(), s.bookstoreURLs.end(), s.serverURL);
            if (url != s.bookstoreURLs.end()) {
                s.bookstoreNames[static_cast<std::size_t>(url - s.bookstoreURLs.begin())] = s.serverName;
            } else {
                s.bookstoreURLs.push_back(s.serverURL);
                s.bookstoreNames.push_back(s.serverName);
            }
        }
    }

    // Written back at every start; the results cannot fail the start.
    lxd::prefs::WriteText(store, kServerName.setting.key, s.serverName);
    lxd::prefs::WriteText(store, kServerURL.setting.key, s.serverURL);
    lxd::prefs::WriteText(store, kActiveStoreName.setting.key, s.activeStoreName);
    lxd::prefs::WriteText(store, kActiveStoreURL.setting.key, s.activeStoreURL);
    StoreListUnlessSame(store, kBookstoreName, s.bookstoreNames);
    StoreListUnlessSame(store, kBookstoreURL, s.bookstoreURLs);
}

} // namespace lxd::user

std::wstring LxdUserPreferences::GetFlashpixHyperLink() {
    return m_pState->flashpixHyperLink;
}
std::wstring LxdUserPreferences::GetLinkFileContent() {
    return m_pState->linkFileContent;
}
std::wstring LxdUserPreferences::GetInternetMediaCGI() {
    return m_pState->internetMediaCGI;
}
std::wstring LxdUserPreferences::GetLQServerURL() {
    return m_pState->serverURL;
}
bool LxdUserPreferences::SetLQServerURL(std::wstring& value) {
    return Set(*m_pState, kServerURL, value);
}
std::wstring LxdUserPreferences::GetLQServerName() {
    return m_pState->serverName;
}
bool LxdUserPreferences::SetLQServerName(std::wstring& value) {
    return Set(*m_pState, kServerName, value);
}
std::wstring LxdUserPreferences::GetActiveStoreURL() {
    return m_pState->activeStoreURL;
}
bool LxdUserPreferences::SetActiveStoreURL(std::wstring& value) {
    return Set(*m_pState, kActiveStoreURL, value);
}
std::wstring LxdUserPreferences::GetActiveStoreName() {
    return m_pState->activeStoreName;
}
bool LxdUserPreferences::SetActiveStoreName(std::wstring& value) {
    return Set(*m_pState, kActiveStoreName, value);
}
std::wstring LxdUserPreferences::GetDownloadsURL() {
    return m_pState->downloadsURL;
}
std::wstring LxdUserPreferences::GetSiteUserName() {
    return m_pState->siteUserName;
}
std::wstring LxdUserPreferences::GetSitePassword() {
    return m_pState->sitePassword;
}

void LxdUserPreferences::GetListOfURLs(std::vector<std::wstring>& urls) {
    urls = m_pState->bookstoreURLs;
}
bool LxdUserPreferences::SetListOfURLs(std::vector<std::wstring>* urls) {
    if (urls) m_pState->bookstoreURLs = *urls;
    return m_pState->store() && m_pState->store()->SetAllValues(kBookstoreURL, m_pState->bookstoreURLs);
}
void LxdUserPreferences::GetListOfStoreNames(std::vector<std::wstring>& names) {
    names = m_pState->bookstoreNames;
}
bool LxdUserPreferences::SetListOfStoreNames(std::vector<std::wstring>* names) {
    if (names) m_pState->bookstoreNames = *names;
    return m_pState->store() && m_pState->store()->SetAllValues(kBookstoreName, m_pState->bookstoreNames);
}

std::wstring LxdUserPreferences::GetBackupPurchasesCGI() {
    return m_pState->backupPurchasesCGI;
}
bool LxdUserPreferences::SetBackupPurchasesCGI(std::wstring& value) {
    return Set(*m_pState, kBackupPurchasesCGI, value);
}
std::wstring LxdUserPreferences::GetRestorePurchasesCGI() {
    return m_pState->restorePurchasesCGI;
}
bool LxdUserPreferences::SetRestorePurchasesCGI(std::wstring& value) {
    return Set(*m_pState, kRestorePurchasesCGI, value);
}
std::wstring LxdUserPreferences::GetDeliverBookCGI() {
    return m_pState->deliverBookCGI;
}
bool LxdUserPreferences::SetDeliverBookCGI(std::wstring& value) {
    return Set(*m_pState, kDeliverBookCGI, value);
}

std::wstring LxdUserPreferences::GetEngineStatusCgi() {
    return lxd::prefs::TextOr(m_pState->store(), kEngineStatusCGI);
}
std::wstring LxdUserPreferences::GetLatestConfigurationCgi() {
    return lxd::prefs::TextOr(m_pState->store(), kDnloadConfigCGI);
}
std::wstring LxdUserPreferences::GetDnloadEngineUpdateFileCgi() {
    return lxd::prefs::TextOr(m_pState->store(), kDnloadEngUpdateCGI);
}
bool LxdUserPreferences::GetIsReadyForUpdate() {
    return Get<bool>(*m_pState, kReadyForEngUpdate);
}
bool LxdUserPreferences::SetIsReadyForUpdate(bool value) {
    return Set(*m_pState, kReadyForEngUpdate, value);
}
std::wstring LxdUserPreferences::GetPurchaseTransactions() {
    return lxd::prefs::TextOr(m_pState->store(), kPurchaseTransactions);
}
bool LxdUserPreferences::SetPurchaseTransactions(std::wstring& value) {
    return lxd::prefs::WriteText(m_pState->store(), kPurchaseTransactions.key, value);
}
