#pragma once
// A book's attribute record: the typed front of the book folder's NAME/VALUE table "attributes"
// (page HTML fragments, descriptive data, engine and table types, update and subscription
// settings, default bookshelf, stored pictures).
//
// Common rules of the getters: with no table open every operation gives false (text getters
// give an empty text; number getters leave their value as it was, except the two packet
// versions, which give 0). A missing text key gives false and an empty text unless the key has a
// default. A missing number or flag key gives false and leaves the value as it was unless the key
// has a default, which is then given (with true, or false where noted).
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdPreferences;

enum eQueryEngineType : std::int32_t;
enum eSearchLanguage : std::int32_t;
enum eBookStatus : std::int32_t;
// A book's update state as the updater numbers it; stored as its number.
enum eUpdateStatus : std::int32_t;

class LXD_API LxdBookAttribs {
public:
    // No table open.
    LxdBookAttribs();
    // A table object of its own on the other's file (none when the other has none, or when the
    // file can no longer be opened).
    LxdBookAttribs(const LxdBookAttribs& other);
    LxdBookAttribs& operator=(const LxdBookAttribs&) = delete;
    // Closes the table.
    virtual ~LxdBookAttribs();

    // Opens the "attributes" table of the book folder `bookDir` as the library finds it on
    // `drive`. False, with no table open, for a null library, a missing table or one that cannot
    // be read.
    bool Init(LxdLibrary* library, std::wstring& bookDir, eDriveType drive);
    // Closes any table and opens the one at `path` (without extension); false as above.
    bool Init(std::wstring& path);

    // Whether an update may change the key `name`: false for the keys that hold the reader's own
    // update state (compared whole, letter case counting).
    bool ChangeableByUpdate(std::wstring& name);

    // ---- Descriptive data ----
    bool GetDeweyDecimal(std::wstring& value);
    bool GetAuthor(std::wstring& value);
    bool SetAuthor(const std::wstring& value);
    bool GetPublisher(std::wstring& value);
    bool GetLibraryOfCongress(std::wstring& value);
    bool SetLibraryOfCongress(const std::wstring& value);
    bool GetCopyright(std::wstring& value);
    bool SetCopyright(const std::wstring& value);
    bool GetCopyrightHLinkTxt(std::wstring& value);
    bool SetCopyrightHLinkTxt(const std::wstring& value);
    // "Copyrights Page #" as decimal text; missing: false and "".
    bool GetCopyrightsPageNum(std::wstring& value);
    bool GetBookVersion(std::wstring& value);
    bool GetMinPcEngineVersion(std::wstring& value);
    bool GetTextDate(std::wstring& value);
    bool GetCompileDate(std::wstring& value);
    // "RealISBN" (what the compiler writes).
    bool GetISBN(std::wstring& value);
    // Writes "ISBN", which nothing reads back.
    bool SetISBN(const std::wstring& value);
    bool GetDefaultBookShelf(std::wstring& value);
    bool SetDefaultBookShelf(const std::wstring& value);
    bool GetDefaultShelfInternalName(std::wstring& value);
    bool GetWebSiteName(std::wstring& value);
    bool GetWebSiteURL(std::wstring& value);
    bool GetIsWebSiteAttached(bool& value); // missing: false (true)
    // The book's overview article; missing: false.
    bool GetBookOverviewPageNum(DWORD& value);

    // ---- Engines, tables and display ----
    bool GetSearchEngineType(eQueryEngineType& value);      // missing: 1 (true)
    bool GetMediaSearchEngineType(eQueryEngineType& value); // missing: 2 (true)
    bool GetTableType(eDBType& value);                      // missing: 1 (true)
    bool GetSearchLanguage(eSearchLanguage& value);         // missing: 2 (true)
    bool GetSearchMDB1st(bool& value);                      // missing: false (true)
    bool GetHighlightQryEnabled(bool& value);               // missing: false (true)
    bool GetFullScreenWidth(DWORD& value);                  // missing: 62 (true)
    // The stored merging level; missing: false.
    bool GetMergingRootLevel(WORD& value);
    // The stored level minus 1 (a stored 0 gives 65535); missing: 1 (true).
    bool GetOpenLevel(WORD& value);
    bool GetNumOfHilights(WORD& value); // missing: false
    bool SetNumOfHilights(WORD value);
    // The book's status for the research desk; 0 when missing or with no table open.
    eBookStatus GetHyperQueryStatus();

    // ---- Page HTML fragments ----
    bool GetHtmlAfterBody(std::wstring& value);
    bool GetBodyAttributes(std::wstring& value);
    bool SetBodyAttributes(const std::wstring& value);
    bool GetHtmlBeforeH1(std::wstring& value);
    bool SetHtmlBeforeH1(const std::wstring& value);
    bool GetHtmlAfterH1(std::wstring& value);
    bool GetHtmlEndOfH1(std::wstring& value);
    // The fragments shared by the levels 2 to 6.
    bool GetHtmlBeforeH2_6(std::wstring& value);
    bool GetHtmlAfterH2_6(std::wstring& value);
    bool GetHtmlEndOfH2_6(std::wstring& value);
    // A level's own fragment: missing gives false and "" (whatever the shared one holds); stored
    // but empty gives the shared fragment of the same place.
    bool GetHtmlBeforeH2(std::wstring& value);
    bool GetHtmlAfterH2(std::wstring& value);
    bool GetHtmlEndOfH2(std::wstring& value);
    bool GetHtmlBeforeH3(std::wstring& value);
    bool GetHtmlAfterH3(std::wstring& value);
    bool GetHtmlEndOfH3(std::wstring& value);
    bool GetHtmlBeforeH4(std::wstring& value);
    bool GetHtmlAfterH4(std::wstring& value);
    bool GetHtmlEndOfH4(std::wstring& value);
    bool GetHtmlBeforeH5(std::wstring& value);
    bool GetHtmlAfterH5(std::wstring& value);
    bool GetHtmlEndOfH5(std::wstring& value);
    bool GetHtmlBeforeH6(std::wstring& value);
    bool GetHtmlAfterH6(std::wstring& value);
    bool GetHtmlEndOfH6(std::wstring& value);
    bool GetH1Attributes(std::wstring& value);
    bool GetH2Attributes(std::wstring& value);
    bool GetH3Attributes(std::wstring& value);
    bool GetH4Attributes(std::wstring& value);
    bool GetH5Attributes(std::wstring& value);
    bool GetH6Attributes(std::wstring& value);
    bool GetTableAttributes(std::wstring& value);
    bool GetBorder(std::wstring& value);
    bool GetCellSpacing(std::wstring& value);
    bool GetCaptionColor(std::wstring& value);
    bool GetCaptionBG(std::wstring& value);
    bool GetHtmlBeforeCopyright(std::wstring& value);
    bool GetHtmlAfterCopyright(std::wstring& value);
    bool GetHtmlBeforeParagraph(std::wstring& value);
    bool GetHtmlAfterParagraph(std::wstring& value);
    bool GetHtmlBeforeCaption(std::wstring& value);
    bool GetHtmlAfterCaption(std::wstring& value);
    bool GetHtmlBeforeTable(std::wstring& value);
    bool GetHtmlAfterTable(std::wstring& value);
    bool GetHtmlBeforeChildHyperlinks(std::wstring& value);
    bool GetHyperlinkAttribs(std::wstring& value);
    // "JavaPC" when stored, else "Java".
    bool GetJavaScript(std::wstring& value);
    // The first and second fields of each line of "Table Attribute Type".
    bool GetTableAttibuteTypes(std::vector<std::wstring>& first, std::vector<std::wstring>& second);

    // ---- On-line book fragments ----
    bool GetHtmlBeforeIndexLevel(std::wstring& value);
    bool GetHtmlAfterIndexLevel(std::wstring& value);
    bool GetHtmlBeforeIndexList(std::wstring& value);
    bool GetHtmlAfterIndexList(std::wstring& value);
    bool GetIndexItem(std::wstring& value);
    bool GetHyperLinkNextPage(std::wstring& value);
    bool GetHyperLinkPrevPage(std::wstring& value);
    bool GetHtmlBeforeTOCList(std::wstring& value);
    bool GetHtmlAfterTOCList(std::wstring& value);
    bool GetTOCFirstItem(std::wstring& value);
    bool GetTOCLastItem(std::wstring& value);
    bool GetAspPathPrefix(std::wstring& value);
    bool GetHtmlBeforeMediaList(std::wstring& value);
    bool GetHtmlBeforeMediaListOnlyTitle(std::wstring& value);
    bool GetHtmlAfterMediaList(std::wstring& value);

    // ---- Versions and updates ----
    bool GetUpdateVersion(std::wstring& value);
    bool SetUpdateVersion(const std::wstring& value);
    // "Original Version #"; when missing, "Update Version #", which is then kept as the original
    // version (best effort: the value is given even when it cannot be written).
    bool GetBookOriginalVersion(std::wstring& value);
    bool SetBookOriginalVersion(const std::wstring& value);
    bool GetUpdateCreationDate(std::wstring& value);
    bool SetUpdateCreationDate(const std::wstring& value);
    bool GetIsPacketFree(bool& value); // missing: false
    bool SetIsPacketFree(bool value);
    bool GetInvisibleUpdate(bool& value); // missing: false (true)
    bool SetInvisibleUpdate(bool value);
    bool GetLastLookedForPacket(std::wstring& value);
    bool SetLastLookedForPacket(const std::wstring& value);
    bool GetUpdateLastChecked(std::wstring& value);
    bool SetUpdateLastChecked(const std::wstring& value);
    bool GetUpdateHowOftenToCheck(std::wstring& value);
    bool SetUpdateHowOftenToCheck(const std::wstring& value);
    // Days between checks: missing "14", a stored 0 "1"; true.
    bool GetUpdateHowOftenToRecheck(std::wstring& value);
    bool SetUpdateHowOftenToRecheck(const std::wstring& value);
    bool GetVersionOfLastUpdatePacketFound(DWORD& value); // missing: false
    bool SetVersionOfLastUpdatePacketFound(DWORD value);
    bool GetCurrentUpdatePacketDownloadVersion(DWORD& value); // missing: false
    bool SetCurrentUpdatePacketDownloadVersion(DWORD value);
    bool GetUpdateStatus(eUpdateStatus& value); // missing: 1 and false
    bool SetUpdateStatus(eUpdateStatus value);
    bool GetUpdateActiveStatus(bool& value); // missing: true (true)
    bool SetUpdateActiveStatus(bool value);
    bool GetUserTurnedOffUpdate(bool& value); // missing: false and false
    bool SetUserTurnedOffUpdate(bool value);
    bool GetUpdateFileName(std::wstring& value);
    bool SetUpdateFileName(const std::wstring& value);
    bool GetUpdatePacketSize(DWORD& value); // missing: 0 (true)
    bool SetUpdatePacketSize(DWORD value);
    bool GetUpdateNextExpected(std::wstring& value);
    bool SetUpdateNextExpected(const std::wstring& value);

    // ---- Servers ----
    // Request templates and the update server's address. Missing: a default built on the
    // configured book server; stored or not, the configured replacement server is put in place
    // of the book server. True.
    bool GetUrlBase(std::wstring& value);
    bool GetSubscriptionSite(std::wstring& value);
    bool SetSubscriptionSite(const std::wstring& value);
    bool GetUpdatesURL(std::wstring& value);
    bool SetUpdatesURL(const std::wstring& value);
    bool GetUpdatesCGIPath(std::wstring& value); // missing: the update request path (true)
    bool SetUpdatesCGIPath(const std::wstring& value);
    bool GetUpdatesServerName(std::wstring& value); // missing: "LexiquillStore" (true)
    bool SetUpdatesServerName(const std::wstring& value);
    bool GetUpdatesRegistrationInfo(std::wstring& value);
    bool SetUpdatesRegistrationInfo(const std::wstring& value);
    // Missing: the configured default user name (true).
    bool GetUpdatesSiteUser(std::wstring& value);
    bool SetUpdatesSiteUser(const std::wstring& value);
    // The password is kept protected with the user's key. A value stored in the clear by earlier
    // versions is read as it is; missing, or protected with another key: the configured default
    // password (empty unless configured). True.
    bool GetUpdatesSitePassword(std::wstring& value);
    // False, with nothing written, when the password cannot be protected.
    bool SetUpdatesSitePassword(const std::wstring& value);

    // ---- Stored pictures ----
    bool DumpBackgroundToFile(std::wstring path);
    bool DumpGifToFile(std::wstring path);
    // Writes each stored "Gif File #<n>" (n 1 to 20) to prefix + n; true whatever the writes gave.
    bool DumpOtherGifs(std::wstring& prefix);

private:
    std::unique_ptr<LxdPreferences> m_pStore;
};

// The attribute keys, each the one shared instance, valid while the library is loaded.
LXD_API const std::wstring& GetConstStrDeweyDecimalFld();
LXD_API const std::wstring& GetConstStrBackground();
LXD_API const std::wstring& GetConstStrCaptionBG();
LXD_API const std::wstring& GetConstStrMergeLevel();
LXD_API const std::wstring& GetConstStrOpenLevel();
LXD_API const std::wstring& GetConstStrUrlBase();
LXD_API const std::wstring& GetConstStrSearchMDB();
LXD_API const std::wstring& GetConstStrAfterBODY();
LXD_API const std::wstring& GetConstStrBeforeH1();
LXD_API const std::wstring& GetConstStrAfterH1();
LXD_API const std::wstring& GetConstStrEndH1();
LXD_API const std::wstring& GetConstStrBeforeH2_6();
LXD_API const std::wstring& GetConstStrAfterH2_6();
LXD_API const std::wstring& GetConstStrEndH2_6();
LXD_API const std::wstring& GetConstStrBeforeH2();
LXD_API const std::wstring& GetConstStrAfterH2();
LXD_API const std::wstring& GetConstStrEndH2();
LXD_API const std::wstring& GetConstStrBeforeH3();
LXD_API const std::wstring& GetConstStrAfterH3();
LXD_API const std::wstring& GetConstStrEndH3();
LXD_API const std::wstring& GetConstStrBeforeH4();
LXD_API const std::wstring& GetConstStrAfterH4();
LXD_API const std::wstring& GetConstStrEndH4();
LXD_API const std::wstring& GetConstStrBeforeH5();
LXD_API const std::wstring& GetConstStrAfterH5();
LXD_API const std::wstring& GetConstStrEndH5();
LXD_API const std::wstring& GetConstStrBeforeH6();
LXD_API const std::wstring& GetConstStrAfterH6();
LXD_API const std::wstring& GetConstStrEndH6();
LXD_API const std::wstring& GetConstStrAttribH1();
LXD_API const std::wstring& GetConstStrAttribH2();
LXD_API const std::wstring& GetConstStrAttribH3();
LXD_API const std::wstring& GetConstStrAttribH4();
LXD_API const std::wstring& GetConstStrAttribH5();
LXD_API const std::wstring& GetConstStrAttribH6();
LXD_API const std::wstring& GetConstStrBodyAttributes();
LXD_API const std::wstring& GetConstStrTableAttributes();
LXD_API const std::wstring& GetConstStrBorder();
LXD_API const std::wstring& GetConstStrCaptionColor();
LXD_API const std::wstring& GetConstStrCopyrightsPageNum();
LXD_API const std::wstring& GetConstStrCopyright();
LXD_API const std::wstring& GetConstStrCopyrightHLinkTxt();
LXD_API const std::wstring& GetConstStrBeforeCopyright();
LXD_API const std::wstring& GetConstStrAfterCopyright();
LXD_API const std::wstring& GetConstStrAuthor();
LXD_API const std::wstring& GetConstStrPublisher();
LXD_API const std::wstring& GetConstStrLibraryOfCongress();
LXD_API const std::wstring& GetConstStrGifFile();
LXD_API const std::wstring& GetConstStrBookVersion();
LXD_API const std::wstring& GetConstStrBookOriginalVersion();
LXD_API const std::wstring& GetConstStrSearchEngineType();
LXD_API const std::wstring& GetConstStrMediaSearchEngineType();
LXD_API const std::wstring& GetConstStrTableType();
LXD_API const std::wstring& GetConstStrCellSpacing();
LXD_API const std::wstring& GetConstStrOverviewPageNum();
LXD_API const std::wstring& GetConstStrTextDate();
LXD_API const std::wstring& GetConstStrCompileDate();
LXD_API const std::wstring& GetConstStrUpdateCreated();
LXD_API const std::wstring& GetConstStrPacketFree();
LXD_API const std::wstring& GetConstStrLastLookedForPacket();
LXD_API const std::wstring& GetConstStrUpdateLastChecked();
LXD_API const std::wstring& GetConstStrUpdateHowOftenToCheck();
LXD_API const std::wstring& GetConstStrUpdateHowOftenToRecheck();
LXD_API const std::wstring& GetConstStrUpdatesURL();
LXD_API const std::wstring& GetConstStrUpdatesSiteUser();
LXD_API const std::wstring& GetConstStrUpdatesSitePassword();
LXD_API const std::wstring& GetConstStrUpdateVersion();
LXD_API const std::wstring& GetConstStrLastPacketVersionFound();
LXD_API const std::wstring& GetConstStrCurrentDownloadedPacketVersion();
LXD_API const std::wstring& GetConstStrUpdateStatus();
LXD_API const std::wstring& GetConstStrUpdateActiveStatus();
LXD_API const std::wstring& GetConstStrUpdateFileName();
LXD_API const std::wstring& GetConstStrUpdatesCGIPath();
LXD_API const std::wstring& GetConstStrUpdateServerName();
LXD_API const std::wstring& GetConstStrUpdatesRegistrationInfo();
LXD_API const std::wstring& GetConstStrUpdateNextExpected();
LXD_API const std::wstring& GetConstStrUserTurnedOffUpdate();
LXD_API const std::wstring& GetConstStrSubscriptionSite();
LXD_API const std::wstring& GetConstStrDefBkShelf();
LXD_API const std::wstring& GetConstStrDefBkShelfInternal();
LXD_API const std::wstring& GetConstStrISBN();
LXD_API const std::wstring& GetConstStrRealISBN();
LXD_API const std::wstring& GetConstStrHyperQueryStatus();
LXD_API const std::wstring& GetConstStrInvisbleUpdate();
LXD_API const std::wstring& GetConstStrBeforeParagraph();
LXD_API const std::wstring& GetConstStrAfterParagraph();
LXD_API const std::wstring& GetConstStrBeforeCaption();
LXD_API const std::wstring& GetConstStrAfterCaption();
LXD_API const std::wstring& GetConstStrJava();
LXD_API const std::wstring& GetConstStrWebSiteAttached();
LXD_API const std::wstring& GetConstStrWebSiteName();
LXD_API const std::wstring& GetConstStrWebSiteURL();
LXD_API const std::wstring& GetConstStrTableAttributeTypes();
LXD_API const std::wstring& GetConstStrBeforeTable();
LXD_API const std::wstring& GetConstStrAfterTable();
LXD_API const std::wstring& GetConstStrBeforeChildHyperlinks();
const std::wstring& GetConstFullScreenWidth();
LXD_API const std::wstring& GetConstStrUserName();
LXD_API const std::wstring& GetConstStrBeforeIndexLevel();
LXD_API const std::wstring& GetConstStrAfterIndexLevel();
LXD_API const std::wstring& GetConstStrBeforeIndexList();
LXD_API const std::wstring& GetConstStrAfterIndexList();
LXD_API const std::wstring& GetConstStrIndexItem();
LXD_API const std::wstring& GetConstStrHilightQry();
LXD_API const std::wstring& GetConstStrNumOfHilights();
LXD_API const std::wstring& GetConstStrSearchLanguage();
LXD_API const std::wstring& GetConstStrUpdatePacketSize();
LXD_API const std::wstring& GetConstStrHyperlinkAttribute();
