#pragma once
// The opened book's attribute accessors as data: each list names the book's operation and the
// attribute record's operation it reads or writes; the family of a list says how (see LxdBook.h).
// The book declares and defines every accessor from these lists.

// Texts read once and kept until ResetAttribs: (book operation, record operation).
#define LXD_BOOK_CACHED_TEXTS(X)                                                                      \
    X(GetBodyAttributes, GetBodyAttributes) X(GetTableAttributes, GetTableAttributes)                 \
    X(GetH1Attributes, GetH1Attributes) X(GetH2Attributes, GetH2Attributes)                           \
    X(GetH3Attributes, GetH3Attributes) X(GetH4Attributes, GetH4Attributes)                           \
    X(GetH5Attributes, GetH5Attributes) X(GetH6Attributes, GetH6Attributes)                           \
    X(GetHtmlAfterBody, GetHtmlAfterBody) X(GetHtmlBeforeH1, GetHtmlBeforeH1)                         \
    X(GetHtmlAfterH1, GetHtmlAfterH1) X(GetHtmlEndOfH1, GetHtmlEndOfH1)                               \
    X(GetHtmlBeforeH2_6, GetHtmlBeforeH2_6) X(GetHtmlAfterH2_6, GetHtmlAfterH2_6)                     \
    X(GetHtmlEndOfH2_6, GetHtmlEndOfH2_6) X(GetHtmlBeforeH2, GetHtmlBeforeH2)                         \
    X(GetHtmlAfterH2, GetHtmlAfterH2) X(GetHtmlEndOfH2, GetHtmlEndOfH2)                               \
    X(GetHtmlBeforeH3, GetHtmlBeforeH3) X(GetHtmlAfterH3, GetHtmlAfterH3)                             \
    X(GetHtmlEndOfH3, GetHtmlEndOfH3) X(GetHtmlBeforeH4, GetHtmlBeforeH4)                             \
    X(GetHtmlAfterH4, GetHtmlAfterH4) X(GetHtmlEndOfH4, GetHtmlEndOfH4)                               \
    X(GetHtmlBeforeH5, GetHtmlBeforeH5) X(GetHtmlAfterH5, GetHtmlAfterH5)                             \
    X(GetHtmlEndOfH5, GetHtmlEndOfH5) X(GetHtmlBeforeH6, GetHtmlBeforeH6)                             \
    X(GetHtmlAfterH6, GetHtmlAfterH6) X(GetHtmlEndOfH6, GetHtmlEndOfH6)                               \
    X(GetHtmlBeforeCaption, GetHtmlBeforeCaption) X(GetHtmlAfterCaption, GetHtmlAfterCaption)         \
    X(GetCaptionBGColor, GetCaptionBG) X(GetCaptionColor, GetCaptionColor) X(GetBorder, GetBorder)    \
    X(GetCopyrightsPageNum, GetCopyrightsPageNum) X(GetCellSpacing, GetCellSpacing)                   \
    X(GetRealISBN, GetISBN) X(GetHtmlBeforeCopyright, GetHtmlBeforeCopyright)                         \
    X(GetHtmlAfterCopyright, GetHtmlAfterCopyright) X(GetHtmlBeforeParagraph, GetHtmlBeforeParagraph) \
    X(GetHtmlAfterParagraph, GetHtmlAfterParagraph) X(GetHtmlBeforeTable, GetHtmlBeforeTable)         \
    X(GetHtmlAfterTable, GetHtmlAfterTable)                                                           \
    X(GetHtmlBeforeChildHyperlinks, GetHtmlBeforeChildHyperlinks)                                     \
    X(GetHyperlinkAttribs, GetHyperlinkAttribs) X(GetJavaScript, GetJavaScript)                       \
    X(GetDeweyDecimal, GetDeweyDecimal) X(GetPublisher, GetPublisher) X(GetCopyright, GetCopyright)   \
    X(GetCopyrightHLinkTxt, GetCopyrightHLinkTxt) X(GetLibraryOfCongress, GetLibraryOfCongress)       \
    X(GetBookVersion, GetBookVersion) X(GetMinPCEngineVersion, GetMinPcEngineVersion)                 \
    X(GetTextDate, GetTextDate) X(GetCompileDate, GetCompileDate) X(GetUrlBase, GetUrlBase)           \
    X(GetWebSiteURL, GetWebSiteURL)

// Texts read from the record on every call.
#define LXD_BOOK_TEXTS_EACH_TIME(X)                                                                   \
    X(GetSubscriptionSite, GetSubscriptionSite) X(GetUpdatesServerName, GetUpdatesServerName)         \
    X(GetBookOriginalVersion, GetBookOriginalVersion) X(GetLastLookedForPacket, GetLastLookedForPacket) \
    X(GetUpdateCreationDate, GetUpdateCreationDate) X(GetUpdateVersion, GetUpdateVersion)             \
    X(GetUpdateLastChecked, GetUpdateLastChecked) X(GetUpdateHowOftenToCheck, GetUpdateHowOftenToCheck) \
    X(GetUpdateHowOftenToRecheck, GetUpdateHowOftenToRecheck) X(GetUpdatesURL, GetUpdatesURL)         \
    X(GetUpdatesSiteUser, GetUpdatesSiteUser) X(GetUpdatesPassword, GetUpdatesSitePassword)           \
    X(GetUpdatesCGIPath, GetUpdatesCGIPath) X(GetUpdatesRegistrationInfo, GetUpdatesRegistrationInfo) \
    X(GetUpdateNextExpected, GetUpdateNextExpected)

// Operations handed straight to the record under the lock: (book operation, record operation,
// argument type). The getters among them read the record every time and leave the caches alone.
#define LXD_BOOK_FORWARDED(X)                                                                         \
    X(GetBodyAttributes, GetBodyAttributes, std::wstring&)                                            \
    X(GetTableAttributes, GetTableAttributes, std::wstring&)                                          \
    X(GetJavaScript, GetJavaScript, std::wstring&) X(GetHtmlAfterBody, GetHtmlAfterBody, std::wstring&) \
    X(GetHtmlBeforeH1, GetHtmlBeforeH1, std::wstring&) X(GetHtmlAfterH1, GetHtmlAfterH1, std::wstring&) \
    X(GetHtmlEndOfH1, GetHtmlEndOfH1, std::wstring&)                                                  \
    X(GetHtmlBeforeH2_6, GetHtmlBeforeH2_6, std::wstring&)                                            \
    X(GetHtmlAfterH2_6, GetHtmlAfterH2_6, std::wstring&)                                              \
    X(GetHtmlEndOfH2_6, GetHtmlEndOfH2_6, std::wstring&)                                              \
    X(GetH1Attributes, GetH1Attributes, std::wstring&) X(GetH2Attributes, GetH2Attributes, std::wstring&) \
    X(GetH3Attributes, GetH3Attributes, std::wstring&) X(GetH4Attributes, GetH4Attributes, std::wstring&) \
    X(GetH5Attributes, GetH5Attributes, std::wstring&) X(GetH6Attributes, GetH6Attributes, std::wstring&) \
    X(GetBorder, GetBorder, std::wstring&) X(GetCaptionColor, GetCaptionColor, std::wstring&)         \
    X(GetCopyrightsPageNum, GetCopyrightsPageNum, std::wstring&)                                      \
    X(GetDefaultShelfInternalName, GetDefaultShelfInternalName, std::wstring&)                        \
    X(GetDefaultBookshelf, GetDefaultBookShelf, std::wstring&)                                        \
    X(SetDefaultBookshelf, SetDefaultBookShelf, const std::wstring&)                                  \
    X(GetSearchLanguage, GetSearchLanguage, eSearchLanguage&)                                         \
    X(GetHighlightQryEnabled, GetHighlightQryEnabled, bool&)                                          \
    X(SetUserTurnedOffUpdate, SetUserTurnedOffUpdate, bool) X(SetIsPacketFree, SetIsPacketFree, bool) \
    X(SetInvisibleUpdate, SetInvisibleUpdate, bool) X(SetUpdateActiveStatus, SetUpdateActiveStatus, bool) \
    X(SetUpdateNextExpected, SetUpdateNextExpected, const std::wstring&)                              \
    X(SetLastLookedForPacket, SetLastLookedForPacket, const std::wstring&)                            \
    X(SetUpdateLastChecked, SetUpdateLastChecked, const std::wstring&)                                \
    X(SetUpdateHowOftenToRecheck, SetUpdateHowOftenToRecheck, const std::wstring&)                    \
    X(SetUpdateFileName, SetUpdateFileName, const std::wstring&)                                      \
    X(SetUpdateVersion, SetUpdateVersion, const std::wstring&)                                        \
    X(SetUpdateStatus, SetUpdateStatus, eUpdateStatus)                                                \
    X(SetVersionOfLastUpdatePacketFound, SetVersionOfLastUpdatePacketFound, const DWORD&)             \
    X(SetCurrentUpdatePacketDownloadVersion, SetCurrentUpdatePacketDownloadVersion, const DWORD&)     \
    X(SetUpdatePacketSize, SetUpdatePacketSize, DWORD)

// Numbers and flags read on every call: (book operation, record operation, value type, value
// when the record gives none).
#define LXD_BOOK_NUMBERS_EACH_TIME(X)                                                                 \
    X(GetVersionOfLastUpdatePacketFound, GetVersionOfLastUpdatePacketFound, DWORD, 0)                 \
    X(GetCurrentUpdatePacketDownloadVersion, GetCurrentUpdatePacketDownloadVersion, DWORD, 0)         \
    X(GetUpdatePacketSize, GetUpdatePacketSize, DWORD, 0) X(GetIsPacketFree, GetIsPacketFree, bool, false) \
    X(GetInvisibleUpdate, GetInvisibleUpdate, bool, false)                                            \
    X(GetUpdateActiveStatus, GetUpdateActiveStatus, bool, false)                                      \
    X(GetUserTurnedOffUpdate, GetUserTurnedOffUpdate, bool, false)                                    \
    X(GetUpdateStatus, GetUpdateStatus, eUpdateStatus, static_cast<eUpdateStatus>(0))

// Numbers read once and kept until ResetAttribs: (book operation, record operation, value type).
#define LXD_BOOK_CACHED_NUMBERS(X)                                                                    \
    X(GetFullScreenWidth, GetFullScreenWidth, DWORD) X(GetOverviewPageNum, GetBookOverviewPageNum, DWORD) \
    X(GetMergingLevel, GetMergingRootLevel, WORD)

// The fifteen texts of an on-line book compile, read by LoadAttributesFromDir: (book operation,
// record operation).
#define LXD_BOOK_ONLINE_TEXTS(X)                                                                      \
    X(GetHtmlBeforeIndexLevel, GetHtmlBeforeIndexLevel) X(GetHtmlAfterIndexLevel, GetHtmlAfterIndexLevel) \
    X(GetHtmlBeforeIndexList, GetHtmlBeforeIndexList) X(GetHtmlAfterIndexList, GetHtmlAfterIndexList) \
    X(GetHtmlBeforeTOCList, GetHtmlBeforeTOCList) X(GetHtmlAfterTOCList, GetHtmlAfterTOCList)         \
    X(GetHyperLinkNextPage, GetHyperLinkNextPage) X(GetHyperLinkPrevPage, GetHyperLinkPrevPage)       \
    X(GetIndexItem, GetIndexItem) X(GetBeforeMediaList, GetHtmlBeforeMediaList)                       \
    X(GetBeforeMediaListOnlyTitle, GetHtmlBeforeMediaListOnlyTitle)                                   \
    X(GetAfterMediaList, GetHtmlAfterMediaList) X(GetFirstTOCItem, GetTOCFirstItem)                   \
    X(GetLastTOCItem, GetTOCLastItem) X(GetAspPathPrefix, GetAspPathPrefix)
