#pragma once
// The settings of a library's user, kept in the user's NAME/VALUE table "preferences".
//
// Accessors come in four kinds. Cached: loaded once by Init, the getter answers from memory and
// the setter changes memory first and then the table (memory keeps the new value even when the
// write fails). Read-through: the table is read on every get. Scoped: the key is a prefix followed
// by the caller's scope text, read on every get. Memory-only: never stored. A setter with a range
// returns false and changes nothing for a value outside it. A value that comes from the settings
// INI, the annotation INI or the registry when the key is missing is never written to the table.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "lxu/types.h"

class LxdMediaDO;
struct LxdUserPrefsState;

// Enumerations of 32 bits whose values the host or another subsystem gives their meaning; the
// settings store and return the numbers only (defaults and refused values are those of the
// setters below). They are declared without values so that the subsystem that names values can
// define them without a clash.
enum eFontSize : std::int32_t;
enum eStartUpMode : std::int32_t;
enum eLKSaveProfile : std::int32_t;
enum eSortingOrder : std::int32_t;
enum eHyperSearchSortingOrder : std::int32_t;
enum eMultipleWords : std::int32_t;
enum eScoreMethod : std::int32_t; // the full-text search tells 1, 2 and 3 apart
enum eSearchMethod : std::int32_t;
enum eHypersearchSearchType : std::int32_t;
enum eConnectionType : std::int32_t; // 3: there is no on-line site
enum eWhenToConnect : std::int32_t;
enum eAnnotationPlace : std::int32_t;       // 1 article start, 2 article end, 3 the note's paragraph
enum eAnnotationDisplayType : std::int32_t; // 2 compact links, 3 no notes, others the full block
enum eQueryEngineType : std::int32_t;       // 1: full text
enum eSearchWithin : std::int32_t;          // 1 books and binder imports, 2 books, 3 binder imports
// Where books are stored: 1 the library's book folders, 2 an Iomega disk, 3 a custom book
// folder, 4 a CD-RW disk.
enum eBookStorageLocation : std::int32_t;

// The languages of a search; each has a flag of its own.
enum eSearchLanguage : std::int32_t {
    LXD_SEARCH_DUTCH = 1,
    LXD_SEARCH_ENGLISH = 2,
    LXD_SEARCH_FRENCH = 3,
    LXD_SEARCH_GERMAN = 4,
    LXD_SEARCH_ITALIAN = 5,
    LXD_SEARCH_PORTUGUESE = 6,
    LXD_SEARCH_SPANISH = 7,
};

class LXD_API LxdUserPreferences {
public:
    // No stores, no library, empty texts and lists; maximum hits 1000, top hits 100, search
    // tips and the two handheld dialogs on. The other cached settings get their values in Init.
    LxdUserPreferences();
    // A copy opens a store of its own on the same table (none when the original has none).
    LxdUserPreferences(const LxdUserPreferences& other);
    LxdUserPreferences& operator=(const LxdUserPreferences& other);
    // Closes the stores.
    virtual ~LxdUserPreferences();

    // Opens the user's "preferences" table that the library finds (file type 19) and loads every
    // cached setting in a fixed order. False for a null library, when the library finds no table
    // or the store cannot be opened; a table that cannot be opened at all raises LxuException 9.
    // The init type is handed on to the INI reads.
    bool Init(LxdLibrary* library, eInitType type);

    // ---- Reading, library and printing ----

    // Saves which article, note or web item was seen last (the six keys written together); false
    // for an object that cannot be saved or when a write fails.
    bool SetLastArticle(LxdMediaDO* object);
    // A new object (owned by the caller) for what was saved last; null when nothing was saved, a
    // saved file is gone, or the book is not there.
    LxdMediaDO* GetLastArticle();

    // Read-through flags and numbers; the by-reference getters return true.
    bool GetShouldSaveArticle(bool& value); // "SaveArticle", false
    bool SetShouldSaveArticle(bool value);
    bool GetFirstTimeInLibrary(bool& value); // "FirstTimeInLibrary", true
    bool SetFirstTimeInLibrary(bool value);
    bool GetHistoryListSize(short& value); // "HistListSize", 50; 5 to 1000
    bool SetHistoryListSize(short value);
    bool GetBrowserFontSize(eFontSize& value); // "BrowserFontSize", 2; 0 to 4
    bool SetBrowserFontSize(eFontSize value);
    bool GetInfoVwBtnLabel(); // "TipTextLabel", true
    bool SetInfoVwBtnLabel(bool value);
    bool GetInfoVwBtnSound(); // "ToolButtonSounds", true
    bool SetInfoVwBtnSound(bool value);
    eStartUpMode GetStartUpMode(); // "StartUpMode", 2; 0 to 2
    bool SetStartUpMode(eStartUpMode value);
    WORD GetBriefcaseVersion(); // "BriefcaseVersion", 1
    bool SetBriefcaseVersion(WORD value);
    DWORD GetExportNumber(); // "ExportNumber", 1
    bool SetExportNumber(DWORD value);
    eQueryEngineType GetBriefCaseQryEngineType(); // "Search Engine Type", 1
    bool SetBriefCaseQryEngineType(eQueryEngineType value);
    eLKSaveProfile GetSaveProfile(); // "SaveProfile", 1
    void SetSaveProfile(eLKSaveProfile value);
    eBookStorageLocation GetDefaultBooksLocation(); // "DefaultBooksLocation", 1
    bool SetDefaultBooksLocation(eBookStorageLocation value);
    bool GetShowIomegaDefaultDlgOnStartup(bool& value); // "ShowIomegaDefaultDlgOnStartup", true
    void SetShowIomegaDefaultDlgOnStartup(bool value);

    // Read-through texts. The getters with a result argument return false, the text emptied,
    // when the key is missing.
    bool GetLibraryName(std::wstring& value);
    bool SetLibraryName(const std::wstring& value);
    bool GetSiteUserID(std::wstring& value);
    bool SetSiteUserID(const std::wstring& value);
    bool GetLexiquillVersionNumber(std::wstring& value);
    bool SetLexiquillVersionNumber(const std::wstring& value);
    std::wstring GetLastDataEngineSync(); // "0" when missing
    void SetLastDataEngineSync(std::wstring& value);
    std::wstring GetLastBookname();
    void SetLastBookname(std::wstring& value);
    std::wstring GetDefaultBookCustomFolder();
    bool SetDefaultBookCustomFolder(std::wstring& value);

    // Cached reading settings.
    bool GetMediaHyperLinks();
    bool SetMediaHyperLinks(bool value);
    bool GetTextHyperLinks();
    bool SetTextHyperLinks(bool value);
    bool GetSubArticles(); // child articles merged into their parent's page
    bool SetSubArticles(bool value);
    bool GetUseLongNames();
    bool SetUseLongNames(bool value);
    bool GetAddToCurrentBinder();
    bool SetAddToCurrentBinder(bool value);
    bool GetPrintMedia();
    bool SetPrintMedia(bool value);
    // The librarian: the table, else the settings INI "2DLibrary"/"Librarian", else "ZaziRora".
    std::wstring GetLibrarian();
    bool SetLibrarian(const std::wstring& value);
    // 0 the word processor, 1 the browser; a stored 0 counts only while the web authoring tool
    // is installed.
    WORD GetPrintingApplication();
    bool SetPrintingApplication(WORD value);
    bool GetIsPrintingHighlights();
    bool SetIsPrintingHighlights(bool value);

    // Custom book folders: numbered slots of folder paths (each ending in a separator) with a
    // display flag. A deleted folder leaves its slot empty; the next added folder takes the
    // lowest empty slot, and slot numbers never change.
    std::wstring GetBookCustomFolder(WORD slot); // empty for a slot not in use
    // The displayed folders in slot order (the flag has no effect); true.
    bool GetBookCustomFolderList(std::vector<std::wstring>& folders, bool flag);
    short GetBookCustomFolderIndex(std::wstring& folder); // -1 when not listed
    bool AddBookCustomFolder(std::wstring& folder, bool display);
    bool DeleteBookCustomFolder(std::wstring& folder);

    // Kept in memory only. The location reads 1 while none is set; the folder is kept with a
    // separator at its end.
    eBookStorageLocation GetCurrentBooksLocation();
    void SetCurrentBooksLocation(eBookStorageLocation location);
    std::wstring GetCurrentBooksCustomFolder();
    void SetCurrentBooksCustomFolder(std::wstring& folder);

    // ---- Search ----

    bool GetPartialMatchSearch(); // cached, true
    bool SetPartialMatchSearch(bool value);
    // Scoped per host scope: the prefix followed by the scope text. Hits 1 to 5000; the
    // enumerations refuse 0.
    short GetMaximumSearchHits(std::wstring& scope); // 1000
    bool SetMaximumSearchHits(short value, std::wstring& scope);
    short GetTopNumberOfHits(std::wstring& scope); // 100
    bool SetTopNumberOfHits(short value, std::wstring& scope);
    eSortingOrder GetSortingOrder(std::wstring& scope); // 2
    bool SetSortingOrder(eSortingOrder value, std::wstring& scope);
    eMultipleWords GetMultipleSearchWords(std::wstring& scope); // 1
    bool SetMultipleSearchWords(eMultipleWords value, std::wstring& scope);
    eSearchMethod GetSearchMethod(std::wstring& scope); // 1
    bool SetSearchMethod(eSearchMethod value, std::wstring& scope);
    eSearchWithin GetSearchWithin(std::wstring& scope); // 1
    bool SetSearchWithin(eSearchWithin value, std::wstring& scope);
    // Cached search settings.
    eHyperSearchSortingOrder GetHyperSearchSortingOrder(); // kept as it was when not stored
    bool SetHyperSearchSortingOrder(eHyperSearchSortingOrder value);
    eScoreMethod GetScoreMethod(); // 2; 0 refused
    bool SetScoreMethod(eScoreMethod value);
    bool GetSearchTips();
    bool SetSearchTips(bool value);
    bool GetPalmDialogBox();
    bool SetPalmDialogBox(bool value);
    bool GetWindowsCEDialogBox();
    bool SetWindowsCEDialogBox(bool value);
    eSearchLanguage GetSearchMethodLanguage(); // 2; 0 refused
    bool SetSearchMethodLanguage(eSearchLanguage value);
    // The flag of one of the seven languages; false (nothing written) for other values.
    bool GetSearchLanguage(eSearchLanguage language);
    bool SetSearchLanguage(eSearchLanguage language, bool value);
    // The table, else the settings INI "UserOptions"/"HypersearchType", else 3; stored as a byte.
    eHypersearchSearchType GetHypersearchSearchType();
    bool SetHypersearchSearchType(eHypersearchSearchType value);
    std::wstring GetHyperSearchScript();
    // The stored list of books left out of the hyper-search, as raw bytes. For a network user
    // other than the administrator it lives in the administrator's table. The getter hands out
    // a new buffer (release with the global operator delete); false, with the size 0xFFFFFFFF,
    // when no list is stored. A null buffer of size 0 stores an empty list.
    bool GetHyperQueryList(char*& bytes, DWORD& size);
    bool SetHyperQueryList(char* bytes, DWORD size);

    // ---- Connection and updates ----
    // The on-line site is off when the settings INI "Features"/"OnlineSite" is exactly "no": the
    // automatic update and the program update check then read false whatever is stored.

    bool GetEnableAutomaticUpdate(bool& value); // true
    bool SetEnableAutomaticUpdate(bool value);
    bool GetDisplayUpdateReport(bool& value); // false
    bool SetDisplayUpdateReport(bool value);
    bool GetShowUpdatesFilterDlg(bool& value); // true
    bool SetShowUpdatesFilterDlg(bool value);
    bool GetUpdateReportDate(std::wstring& value);
    bool SetUpdateReportDate(const std::wstring& value);
    bool GetExeDownload(std::wstring& value);
    bool SetExeDownload(const std::wstring& value);
    eConnectionType GetConnectionType();           // 3 with the site off, else 0
    bool SetConnectionType(eConnectionType value); // stored as a byte
    eWhenToConnect GetConnectionTime();            // 3
    bool SetConnectionTime(eWhenToConnect value);
    bool GetNumberOfRedials(unsigned char& value); // 3
    bool SetNumberOfRedials(unsigned char value);
    bool GetPromptOnConnection(bool& value); // true
    bool SetPromptOnConnection(bool value);
    bool GetDisconnectAfterDownloads(bool& value); // false
    bool SetDisconnectAfterDownloads(bool value);
    bool GetConnectionEntryName(std::wstring& value);
    bool SetConnectionEntryName(std::wstring& value);
    // Cached.
    bool GetProgramUpdateAutoCheck();
    bool SetProgramUpdateAutoCheck(bool value);
    bool GetDnloadBooksDlgOnStartUp();
    bool SetDnloadBooksDlgOnStartUp(bool value);
    bool GetUpdatePrgrmDlgOnStartup();
    bool SetUpdatePrgrmDlgOnStartup(bool value);
    std::wstring GetMaxUpdatePeriod(); // "03/00/00"
    bool SetMaxUpdatePeriod(std::wstring& value);
    std::wstring GetUpdateProgramPeriod(); // "00/30/00"
    bool SetUpdateProgramPeriod(std::wstring& value);
    std::wstring GetLastCheckedProgramUpdate();
    bool SetLastCheckedProgramUpdate(std::wstring& value);

    // ---- Binder print and export templates and tags (cached) ----

    std::wstring GetLastBinder();
    bool SetLastBinder(std::wstring& value);
    std::wstring GetBinderTitlePage();
    std::wstring GetBinderTitlePageiSilo();
    std::wstring GetBinderArticleBegin();
    std::wstring GetBinderArticleBeginWithParent();
    std::wstring GetBinderArticleEnd();
    std::wstring GetBinderTContentsEntry();
    std::wstring GetBinderUrlTContentsEntry(); // fixed, never stored
    std::wstring GetBinderTContentsEntryWithParent();
    // Tags: the token texts the host replaces. Four of them are fixed and have no setter.
    std::wstring GetArticleNumberTag();
    bool SetArticleNumberTag(std::wstring& value);
    std::wstring GetTOCTag();
    bool SetTOCTag(std::wstring& value);
    std::wstring GetPageBreakTag();
    bool SetPageBreakTag(std::wstring& value);
    std::wstring GetBinderTitleTag();
    bool SetBinderTitleTag(std::wstring& value);
    std::wstring GetDescriptionTag();
    bool SetDescriptionTag(std::wstring& value);
    std::wstring GetAuthorTag();
    bool SetAuthorTag(std::wstring& value);
    std::wstring GetDateTag();
    bool SetDateTag(std::wstring& value);
    std::wstring GetAppendixATag();
    std::wstring GetAppendixBTag();
    std::wstring GetOfflineURLsTag();
    std::wstring GetOnlineURLsTag();
    std::wstring GetItemNameTag();
    bool SetItemNameTag(std::wstring& value);
    std::wstring GetBookNameTag();
    bool SetBookNameTag(std::wstring& value);
    std::wstring GetItemParentNameTag();
    bool SetItemParentNameTag(std::wstring& value);
    std::wstring GetBinderSubDirTag();
    bool SetBinderSubDirTag(std::wstring& value);
    // Fixed print and export templates, the same for every user.
    std::wstring GetBinderArticleBeginForWordPrint();
    std::wstring GetBinderArticleEndForWordPrint();
    std::wstring GetBinderArticleBeginForiSiloExport();
    std::wstring GetBinderTableOfContentsForWordPrint();
    std::wstring GetBinderCoverPageForWordPrint();
    std::wstring GetURLCoverPage();

    // ---- Annotations and highlights (cached) ----

    // The own packet's title: the table, else the annotation INI's "default" of the interface
    // language's section.
    std::wstring GetAnnotationMyTitle();
    bool SetAnnotationMyTitle(std::wstring& value);
    // The note block's template: the table, else the annotation INI's "Default"/"Style".
    std::wstring GetAnnotationStyle();
    bool SetAnnotationStyle(std::wstring& value);
    // Place and display type keep the whole value in memory and store the low byte; 1 when not
    // stored.
    eAnnotationPlace GetAnnotationPlace();
    bool SetAnnotationPlace(eAnnotationPlace value);
    eAnnotationDisplayType GetAnnotationDisplayType();
    bool SetAnnotationDisplayType(eAnnotationDisplayType value);
    std::wstring GetAnnotationAuthor();
    bool SetAnnotationAuthor(std::wstring& value);
    bool GetDisplayAnnotationInTree();
    bool SetDisplayAnnotationInTree(bool value);
    // Only from the annotation INI: "IconToolTip" of the interface language's section.
    std::wstring GetAnnotationToolTipText();
    std::wstring GetDefaultAnnotationPacketAuthor();
    bool SetDefaultAnnotationPacketAuthor(std::wstring& value);
    // Six hexadecimal digits of an RGB colour, "FFFF00" when not stored.
    std::wstring GetHighlightColor();
    bool SetHighlightColor(std::wstring& value);

    // ---- Server, store and purchase requests ----
    // Request templates are full addresses whose query values are tokens; whoever fills a token
    // must URL-encode the value it puts in. A stored template is returned exactly as stored.

    std::wstring GetFlashpixHyperLink();
    std::wstring GetLinkFileContent();
    std::wstring GetInternetMediaCGI();
    std::wstring GetLQServerURL();
    bool SetLQServerURL(std::wstring& value);
    std::wstring GetLQServerName();
    bool SetLQServerName(std::wstring& value);
    std::wstring GetActiveStoreURL();
    bool SetActiveStoreURL(std::wstring& value);
    std::wstring GetActiveStoreName();
    bool SetActiveStoreName(std::wstring& value);
    std::wstring GetDownloadsURL();
    std::wstring GetSiteUserName();
    // The site password: kept protected in the table, read back unprotected (a value stored in
    // the clear by earlier versions is still read). Never logged or shown.
    std::wstring GetSitePassword();
    // The known stores: parallel lists of addresses and names.
    void GetListOfURLs(std::vector<std::wstring>& urls);
    bool SetListOfURLs(std::vector<std::wstring>* urls); // null stores the list held in memory
    void GetListOfStoreNames(std::vector<std::wstring>& names);
    bool SetListOfStoreNames(std::vector<std::wstring>* names);
    std::wstring GetBackupPurchasesCGI();
    bool SetBackupPurchasesCGI(std::wstring& value);
    std::wstring GetRestorePurchasesCGI();
    bool SetRestorePurchasesCGI(std::wstring& value);
    std::wstring GetDeliverBookCGI();
    bool SetDeliverBookCGI(std::wstring& value);
    // Read-through.
    std::wstring GetEngineStatusCgi();
    std::wstring GetLatestConfigurationCgi();
    std::wstring GetDnloadEngineUpdateFileCgi();
    bool GetIsReadyForUpdate();
    bool SetIsReadyForUpdate(bool value);
    std::wstring GetPurchaseTransactions();
    bool SetPurchaseTransactions(std::wstring& value);

private:
    std::unique_ptr<LxdUserPrefsState> m_pState;
};
