#pragma once
// The user's server, store and purchase request settings.
#include "preferences/LxdUserPrefsState.h"
#include "storage/LxdSecretSettings.h"

namespace lxd::user {

std::wstring DefaultSiteUserName();

inline constexpr CachedText kFlashpixHLink{{L"Flashpix HLink", L""}, &State::flashpixHyperLink};
inline constexpr CachedText kLinkFileContents{{L"Link File Contents", L""}, &State::linkFileContent};
inline constexpr CachedText kInternetMediaCGI{{L"Internet Media CGI", L""}, &State::internetMediaCGI};
inline constexpr CachedText kDownloadsURL{{L"Downloads URL", L""}, &State::downloadsURL};
inline constexpr CachedText kSiteUserName{{L"Site User Name", L"", DefaultSiteUserName},
                                          &State::siteUserName};
inline constexpr CachedText kBackupPurchasesCGI{{L"BackupPurchasesCGI", L"", DefaultBackupPurchasesTemplate},
                                                &State::backupPurchasesCGI};
inline constexpr CachedText kRestorePurchasesCGI{
    {L"RestorePurchasesCGI", L"", DefaultRestorePurchasesTemplate}, &State::restorePurchasesCGI};
inline constexpr CachedText kDeliverBookCGI{{L"DeliverBookCGI", L"", DefaultDeliverBookTemplate},
                                            &State::deliverBookCGI};

// Settled together by LoadBookstoreInfo.
inline constexpr CachedText kServerURL{{L"Lexiquill Server URL", L"", DefaultSignInTemplate},
                                       &State::serverURL};
inline constexpr CachedText kServerName{{L"Lexiquill Server Name", L"LexiquillStore"}, &State::serverName};
inline constexpr CachedText kActiveStoreURL{{L"Active Store URL", L""}, &State::activeStoreURL};
inline constexpr CachedText kActiveStoreName{{L"Active Store Name", L""}, &State::activeStoreName};
// One record per list entry.
inline constexpr const wchar_t* kBookstoreURL = L"Bookstore URL";
inline constexpr const wchar_t* kBookstoreName = L"Bookstore Name";

// Kept protected in the table.
inline constexpr const wchar_t* kSitePassword = lxd::secret::kSitePassword;

// Read-through.
inline constexpr TextSetting kEngineStatusCGI{L"Engine Status CGI", L"", DefaultEngineStatusTemplate};
inline constexpr TextSetting kDnloadConfigCGI{L"Dnload Config CGI", L"", DefaultConfigurationTemplate};
inline constexpr TextSetting kDnloadEngUpdateCGI{L"Dnload EngUpdate CGI", L"", DefaultUpdateFileTemplate};
inline constexpr NumberSetting kReadyForEngUpdate{L"Ready for Eng update", Form::Bool, 0};
inline constexpr TextSetting kPurchaseTransactions{L"PurchaseTransactions", L""};

// The store's request host, from the settings INI; empty when not configured.
inline constexpr const char* kStoreHostSection = "Product";
inline constexpr const char* kStoreHostKey = "StoreServerHost";

} // namespace lxd::user
