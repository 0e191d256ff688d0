#pragma once
// The book record's questions to the opened book, as data: each list names the record's
// operation and the opened book's operation it hands the call to; the family of a list says the
// form. LxdBookDO declares and defines every one of them from these lists; each looks the book up
// on every call and answers "", false or 0 when it is not open.

// Texts: (record operation, book operation), the book's form that gives the text.
#define LXD_BOOKDO_TEXTS(X)                                                                           \
    X(GetDeweyDecimal, GetDeweyDecimal) X(GetPublisher, GetPublisher) X(GetAuthor, GetAuthor)         \
    X(GetCopyright, GetCopyright) X(GetCopyrightHLinkTxt, GetCopyrightHLinkTxt)                       \
    X(GetLibraryOfCongress, GetLibraryOfCongress) X(GetBookVersion, GetBookVersion)                   \
    X(GetMinPCEngineVersion, GetMinPCEngineVersion) X(GetTextDate, GetTextDate)                       \
    X(GetCompileDate, GetCompileDate) X(GetWebSiteName, GetWebSiteName) X(GetWebSiteURL, GetWebSiteURL) \
    X(GetCaptionBGColor, GetCaptionBGColor) X(GetSubscriptionSite, GetSubscriptionSite)               \
    X(GetUpdatesServerName, GetUpdatesServerName) X(GetBookOriginalVersion, GetBookOriginalVersion)   \
    X(GetLastLookedForPacket, GetLastLookedForPacket) X(GetUpdateCreationDate, GetUpdateCreationDate) \
    X(GetUpdateVersion, GetUpdateVersion) X(GetUpdateLastChecked, GetUpdateLastChecked)               \
    X(GetUpdatesURL, GetUpdatesURL) X(GetUpdatesCGIPath, GetUpdatesCGIPath)                           \
    X(GetUpdatesRegistrationInfo, GetUpdatesRegistrationInfo)                                         \
    X(GetUpdateNextExpected, GetUpdateNextExpected)                                                   \
    X(GetHowOftenToCheckUpdate, GetUpdateHowOftenToCheck)                                             \
    X(GetHowOftenToRecheckUpdate, GetUpdateHowOftenToRecheck)                                         \
    X(GetUpdatesUser, GetUpdatesSiteUser) X(GetUpdatesPassword, GetUpdatesPassword)

// Texts through the book's form that fills a string and gives a bool (read each time); the
// string is returned whatever the bool: (operation of both).
#define LXD_BOOKDO_FILLED_TEXTS(X)                                                                    \
    X(GetJavaScript) X(GetTableAttributes) X(GetBodyAttributes) X(GetHtmlAfterBody)                   \
    X(GetHtmlBeforeH1) X(GetHtmlAfterH1) X(GetHtmlEndOfH1) X(GetHtmlBeforeH2_6) X(GetHtmlAfterH2_6)   \
    X(GetHtmlEndOfH2_6) X(GetH1Attributes) X(GetH2Attributes) X(GetH3Attributes) X(GetH4Attributes)  \
    X(GetH5Attributes) X(GetH6Attributes) X(GetBorder) X(GetCaptionColor) X(GetCopyrightsPageNum)

// Numbers and flags: (operation of both, value type); 0 or false when the book is not open.
#define LXD_BOOKDO_VALUES(X)                                                                          \
    X(GetMergingLevel, WORD) X(GetOpenLevel, WORD) X(GetFullScreenWidth, DWORD)                       \
    X(GetVersionOfLastUpdatePacketFound, DWORD) X(GetCurrentUpdatePacketDownloadVersion, DWORD)       \
    X(GetUpdatePacketSize, DWORD) X(GetUpdateStatus, eUpdateStatus) X(GetIsWebSiteAttached, bool)     \
    X(GetIsPacketFree, bool) X(GetInvisibleUpdate, bool) X(GetUpdateActiveStatus, bool)               \
    X(GetUserTurnedOffUpdate, bool) X(GetIsAvailable, bool)

// Operations that give the book's bool: (record operation, book operation, argument type).
#define LXD_BOOKDO_CALLS(X)                                                                           \
    X(GetSearchLanguage, GetSearchLanguage, eSearchLanguage&)                                         \
    X(SetUserTurnedOffUpdate, SetUserTurnedOffUpdate, bool)                                           \
    X(SetUpdateNextExpected, SetUpdateNextExpected, const std::wstring&)                              \
    X(SetLastLookedForPacket, SetLastLookedForPacket, const std::wstring&)                            \
    X(SetUpdateLastChecked, SetUpdateLastChecked, const std::wstring&)                                \
    X(SetIsPacketFree, SetIsPacketFree, bool) X(SetInvisibleUpdate, SetInvisibleUpdate, bool)         \
    X(SetUpdateStatus, SetUpdateStatus, eUpdateStatus)                                                \
    X(SetUpdateHowOftenToRecheck, SetUpdateHowOftenToRecheck, const std::wstring&)                    \
    X(SetUpdateActiveStatus, SetUpdateActiveStatus, bool)                                             \
    X(SetUpdateFileName, SetUpdateFileName, const std::wstring&)                                      \
    X(SetUpdateVersion, SetUpdateVersion, const std::wstring&)                                        \
    X(SetVersionOfLastUpdatePacketFound, SetVersionOfLastUpdatePacketFound, const DWORD&)             \
    X(SetCurrentUpdatePacketDownloadVersion, SetCurrentUpdatePacketDownloadVersion, const DWORD&)     \
    X(SetUpdatePacketSize, SetUpdatePacketSize, DWORD)

// The default bookshelf's names, which the record uses itself (GetDefaultBookshelf).
#define LXD_BOOKDO_SHELF_CALLS(X)                                                                     \
    X(GetDefaultBookshelfName, GetDefaultBookshelf, std::wstring&)                                    \
    X(SetDefaultBookshelfName, SetDefaultBookshelf, const std::wstring&)                              \
    X(GetDefaultShelfInternalName, GetDefaultShelfInternalName, std::wstring&)
