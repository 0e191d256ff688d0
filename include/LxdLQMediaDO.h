#pragma once
// The article or media object of a native book: one record of the book's "tree" table (an
// article, or a picture, sound, film, Flash movie or AMI item hanging in the tree), with the
// media and HTML of its "viewdata" record fetched when its page is prepared. The factory makes it
// for record kind 4; the library makes it from a book and an id; a host from an "lq:" link.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdMediaDO.h"

class LxdBookID;
class LxdMediaDBDO;
class LxdTableCodebase;
class LxdTemplatePrefs;
class LxdUserPreferences;
enum eDriveType : std::int32_t;
enum eLocation : std::int32_t;
enum eSpecialMediaFormats : std::int32_t;

// Everything the article object keeps besides its LxdMediaDO part, in one place.
//
// Ownership: the object owns the book id, the three inherited texts, the two media-database
// objects, the two secondary names and the five cached tables; each object holds its own copies
// of them (a copy or an assignment copies them deeply, null stays null). It does not own the
// preferences (they belong to the book and the library).
//
// Values that have none before the record or a media search sets them start at 0 and false.
// The cached tables live only between the first media search of a preparation and the closing
// of its tables; a copy never takes them.
struct LXD_API LxdLQMediaState {
    LxdLQMediaState();
    ~LxdLQMediaState();
    LxdLQMediaState(const LxdLQMediaState&) = delete;
    LxdLQMediaState& operator=(const LxdLQMediaState&) = delete;

    // ---- The tree record (VERSION, HTMLLEVEL, BOOKID, MEDIATYP, MOTYPE, MEDIADBID, LANG) ----
    WORD updateVersion = 0;
    BYTE htmlLevel = 1;                 // heading level of the article's title
    std::unique_ptr<LxdBookID> bookID;  // the record's book, or the book's own id
    WORD mediaType = 0;                 // 9 is a text article
    DWORD localMediaType = 0;           // MEDIATYP of the item last looked up
    WORD mediaFormat = 0;               // formats of the item's first and second media
    WORD secondMediaFormat = 0;
    DWORD currentID = 0;                // the id last passed to the media search
    eMOType moType{};                   // 1 MC, 2 ME, 3 AMI, 4 embedded, 5 MB, 6 MG
    DWORD lookedUpMediaDBID = 0;        // MEDIADBID of the item last looked up
    DWORD mediaDBID = 0;
    // AUTHOR, COPYDATE and COPYOWNR, loaded together on the first request (null until then).
    std::unique_ptr<std::wstring> author;
    std::unique_ptr<std::wstring> copyrightDate;
    std::unique_ptr<std::wstring> copyrightOwner;
    DWORD language = 0;

    // ---- The page being prepared ----
    bool highlight = false;             // search hits are marked only while it is set
    bool fullScreen = false;            // set while the full-screen page is prepared
    bool fullScreenToolbar = true;      // the full-screen page's toolbar, while it is prepared
    bool firstMediaOnInternet = false;
    bool secondMediaOnInternet = false;
    std::unique_ptr<LxdTableCodebase> tables[5]; // viewdata and media tables; the fifth on the disk
    LxdTemplatePrefs* templatePrefs = nullptr;
    LxdUserPreferences* userPrefs = nullptr;
    std::wstring outputFolder;          // ends with a separator once the preferences are taken
    std::unique_ptr<LxdMediaDBDO> mediaDBObject;
    std::unique_ptr<LxdMediaDBDO> secondMediaDBObject;
    std::wstring fileCount;             // makes generated file names unique; renewed per page
    std::wstring updateVersionText;
    bool updateVersionSet = false;
    std::wstring onLoadScript;
    WORD level = 0;                     // depth in the tree (root 1); 0 until computed
    BYTE embeddedMediaCounter = 1;      // media embedded in the page so far, plus one
    bool fromMediaDB = false;           // where the item last looked up came from
    bool secondFromMediaDB = false;     // where the second media came from
    bool internetAvailable = true;
    // The name and HTML name of the ancestor whose page the article is merged into (null until
    // loaded).
    std::unique_ptr<std::wstring> secondaryName;
    std::unique_ptr<std::wstring> secondaryHtmlName;
    bool diskPromptShown = false;       // handed to the host after a preparation
    std::wstring hyperData;             // the article's anchor on a merged page; empty: its id text
    bool diskPromptAllowed = true;      // false suppresses every disk prompt
    std::wstring caption;
    bool embedding = false;             // set while a media item is embedded in a page
    bool internetFallback = true;
    // Set by Init when the object came from a library-level supplier: its rows are briefcase
    // rows. Kept apart from the library pointer, which the base also fills from the book.
    bool fromLibrary = false;

    // (state of area: record)

    // (state of area: location)

    // (state of area: notes)

    // (state of area: content)

    // (state of area: strings)

    // (state of area: pages)

    // (state of area: files)

    // (state of area: paragraphs)

    // (state of area: road)
};

class LXD_API LxdLQMediaDO : public LxdMediaDO {
public:
    // No book, no id.
    LxdLQMediaDO();
    // An object of the book, loaded from the book's tree record of the id. Without such a record
    // the object has no id at all (the base's copy of the id is dropped).
    LxdLQMediaDO(LxdBook& book, const LxdLocalMOID& id);
    // The text of an article link: its first "lq:" removed, the rest read as the id's number. No
    // book until one is given.
    explicit LxdLQMediaDO(const std::wstring& link);
    // The record's fields, the flags and the owned members (deeply) are copied; the cached
    // tables, the user preferences, the page's folder and its texts start as at construction.
    LxdLQMediaDO(const LxdLQMediaDO& other);
    // Copies as the copy constructor does; what this object owned before is released.
    LxdLQMediaDO& operator=(const LxdLQMediaDO& other);
    ~LxdLQMediaDO() override;

    LxdLQMediaDO* clone() const override;

    // A library keeps it as the object's library (its rows are then briefcase rows); a book
    // keeps it as the object's book.
    void Init(LxdDSFactory* factory) override;
    // Loads the current record: the book's tree table (the object has no library), or a
    // briefcase row that names the book and the article (the object was given the library).
    bool LoadData(LxdTable* table) override;
    // A briefcase row takes BOOKID and MOID; a tree record the type fields. Then the name, sort
    // name and kind. Writes are not looked at: true.
    bool SaveData(LxdTable* table) override;

    // Fields of another record of the book's tree, by id (empty or 0 when it cannot be read):
    // its NAME, the same cleaned of HTML and of characters past plain ASCII, its MOTYPE byte.
    std::wstring GetEmbeddedCaption(unsigned long id);
    std::wstring GetMediaName(unsigned long id);
    eMOType GetMOType(unsigned long id);
    using LxdMediaDO::GetMOType;

    WORD GetUpdateVersion() const;
    void SetUpdateVersion(WORD version);
    // Stores the update version text and notes that it was set.
    void SetUpdateVersionNumber(std::wstring& text);
    // The anchor name of the article on a merged page.
    void SetHyperData(std::wstring& name);
    // False suppresses every disk prompt of the object.
    void SetSwapDisplay(bool allowed);

    // Deletes the cached tables, closes the book's media-database table and, with a library,
    // every table under the library's media-database folder on the disk.
    void CloseAllTables();
    // Drops the table cached from the disk and tells the library that the disk was swapped.
    void ReOpenTablesOnDVD();
    // Takes the book's template preferences when missing, ends the output folder with a
    // separator and takes the library's user preferences.
    void OpenPreferences();
    void OpenUserPrefs();

    // NUMCHILD of the record, plus the notes when the object came from the book's tree supplier
    // (which shows notes as children).
    DWORD GetNumberOfChildren() const override;
    // The note count packed into the record's USERNOTE; 0 without a book or an id.
    DWORD GetNumberOfAnnotations() const override;

    // ---- The record: ids, parent, comparisons, fields by id and inherited from ancestors, external files, field values ----
    // (area: record)
    LxdBookDO* GetBookDO() override;
    eMOType GetMOType() override;
    LxdDO* GetParent() override;
    bool SetSecondaryName(std::wstring& name) override;
    WORD GetMyLevel();

    // ---- Finding media: the location search, disk prompts, the article's HTML and its second media ----
    // (area: location)
    LxdTableCodebase* FindInBookMedia(unsigned long id, eDriveType& drive);
    WORD GetMediaFormat() override;

    // ---- Reader's notes in the article text ----
    // (area: notes)

    // ---- Content sources and media copying ----
    // (area: content)
    eSpecialMediaFormats GetSpecialFormat(WORD format);
    bool DumpMediaFile(LxdTableCodebase* table, eLocation location, const std::wstring& hardDiskFolder,
                       const std::wstring& dvdFolder, const std::wstring& idText, std::wstring& target,
                       bool second);

    // ---- Media strings, their format rules and embedding ----
    // (area: strings)

    // ---- AMI and full-screen pages; the media tab, picture sizes and captions ----
    // (area: pages)
    std::wstring CreateFullScreenHTML(const std::wstring& mediaFile);

    // ---- Page files, paths, disks and media requests; navigation, merge and headings ----
    // (area: files)
    // Page files. The name of the article's page: id text and ISBN (the page extension after them
    // for an HTML item); the tables are closed afterwards.
    std::wstring GetFileName() override;
    // Whether a page of the article (id text `idText`, else its own) lies in `folder`, without a
    // counter or with one of the library's form ("_..._"); the first such file's name into `found`.
    bool DoesFileExist(std::wstring& folder, std::wstring& found, std::wstring* idText) override;
    // Paths of an on-line page, rewritten in place: the output folder inside the path becomes the
    // way up from an article's page ("../", "../../" under DM_CREATE_FILE_PER_ARTICLE), or the
    // book's server prefix with "/" separators (the result also returned).
    void GetRelativePath(std::wstring& path);
    std::wstring GetAspPath(std::wstring& path);
    // The web-site folder of the article: the first six digits of its id, then "a" when the next
    // three read below 500, else "b".
    void GetDirectoryNameByID(std::wstring& name);
    // 0 when the article's data can be read; 2 the book is not available; 1 the book is listed on
    // a disk whose copy of the book folder cannot be found.
    eDataAccessibility IsDataAccessible() override;
    // The disk that holds the book: the swap table's name for its ISBN, else the book's name;
    // empty without an available book or a swap table path.
    std::wstring GetDiskName() override;

    // Navigation and merging. The ancestor on whose page the article is shown, at the book's
    // merging level below the top ancestors of MO types 1 and 6 (counted from the very root with
    // `firstAncestor`): a new object, the caller's, or null.
    LxdMediaDO* GetMergeRootLevelDO(bool firstAncestor, bool includeSelf) override;
    bool IsMergedWithOtherArticles() override;
    // This object when merging is off; else a new merge root, the caller's, or null.
    LxdMediaDO* GetMainArticleDO();
    // The name, followed by " - " and the name of the ancestor at the merging level when there is
    // one (that name alone with `parentOnly`); the HTML forms in the second.
    std::wstring GetDisplayName(bool parentOnly) override;
    std::wstring GetDisplayHTMLName(bool parentOnly) override;
    // The same from the normalised lower-case names: the search's title of the article.
    std::wstring GetNormalizedDiplayName();

    // ---- Tables and tag finders; paragraph markers and highlights; page finishing ----
    // (area: paragraphs)

    // ---- Text editing, child articles and the page roads ----
    // (area: road)
    bool HasTextChildren(unsigned long parentId);

    // The object's state, read-only.
    const LxdLQMediaState& GetState() const;

protected:
    // Reads the object's briefcase row again (an object kept in the briefcase whose book became
    // reachable): false without a binder id or a book, or when the row is not found.
    bool ReloadDO();

    LxdLQMediaState m_lq;

    // (protected, area: record)

    // (protected, area: location)

    // (protected, area: notes)

    // (protected, area: content)

    // (protected, area: strings)

    // (protected, area: pages)

    // (protected, area: files)
    // The page's file name into `name` (the speech page under exactly DM_READ_ARTICLE). A page of
    // the article already on screen is reused (`reused`), its counter kept, unless DM_REWRITE_HTML;
    // a full-screen page reused has its media copied again and its HTML made anew. False only when
    // that copy fails.
    bool CalculateFileName(std::wstring& idText, LxdTableCodebase* table, eLocation location, bool& reused,
                           std::wstring& fullScreenHtml, std::wstring& name, std::wstring& mediaName);
    // The counter of the previous page's name: from its second-to-last "_" to its last; empty
    // without two.
    std::wstring ExtractFileCountFromPrevFileName();
    // Under DM_ONLINE the path unchanged, else as the base translates it.
    void TranslateFileName(std::wstring& result, const std::wstring& path, bool flag);
    // The book's media-database folder or book folder on the drive, with a separator.
    std::wstring GetPath(bool mediaDatabase, eDriveType drive);
    // The ISBN of the book's record; empty without one.
    std::wstring GetISBN();
    // The page shown when the Internet cannot be reached, written as "NoConnection" + a new
    // counter into the output folder; the write's answer.
    bool GetNoConnectionNotification(std::wstring& html, std::wstring& fileName, std::wstring& address);
    // The server request for a medium, from the book's URL template, its values URL-encoded.
    void CreateCgiCall(bool secondMedia, std::wstring& idText, std::wstring& url);
    std::wstring GetDirectorPlayerPath();
    std::wstring Get2ndGifFileName();

    // The article id in decimal (0: the own id); its anchor on a merged page.
    std::wstring GetIDString(unsigned long id);
    std::wstring GetAnchorString(unsigned long id);
    // The parent's link and name for the AMI page; both empty without a parent. True.
    bool GetHyperlinkToParent(std::wstring& link, std::wstring& name);
    // The links to the children of article `id`; empty when none is wanted or a child is missing.
    std::wstring GetHyperLinksToChildern(unsigned long id, bool textForSpecial3);
    // Before the article's own page: when it is merged, the merge root's page is prepared (or
    // found) instead and `handled` set.
    bool PrepareDataOfMergeLevel(bool& handled, std::wstring& result, std::wstring& extra, bool& subArticles,
                                 bool flag);
    bool PrepareAncesorData(LxdLQMediaDO* root, bool flag, std::wstring& result, std::wstring& extra);
    // The merge root's page as the speech page, cut to begin at the article's anchor (whole when
    // the page lacks it).
    bool PrepareDataForReading(LxdLQMediaDO* root, bool flag, std::wstring& anchor, std::wstring& result,
                               std::wstring& extra);
    // Loads the name (HTML form with `html`) of the ancestor at the merging level; empty when the
    // article is not below that level.
    void LoadParentName(bool html);

    // Heading HTML of the book for a level (1 to 6; other levels empty). With `useH1`, a level's
    // text that is empty or the shared one of levels 2 to 6 gives way to the level-1 text.
    std::wstring GetHeadingAttributes(unsigned char level);
    std::wstring GetHeadingBeforeHtml(unsigned char level, bool useH1);
    std::wstring GetHeadingAfterHtml(unsigned char level, bool useH1);
    std::wstring GetHeadingEndHtml(unsigned char level, bool useH1);
    std::wstring CreateHeadingTag(unsigned char level, bool closing);
    // What goes before an embedded media: nothing right after a heading, else the template's text;
    // after it, the template's text.
    std::wstring GetBeforeEmbeddedStr(const std::wstring& html, unsigned long position);
    std::wstring GetAfterEmbeddedStr(const std::wstring& html, unsigned long position);

    // (protected, area: paragraphs)
    unsigned long RFindTag(const std::wstring& text, const std::wstring& tag, unsigned long from);
    unsigned long RFindParagraph(const std::wstring& html, unsigned long from);
    void CopyIconToOnlineSite(std::wstring& path);

    // (protected, area: road)

private:
    // The book's tree table positioned on the record of the id; null without one.
    std::unique_ptr<LxdTable> TreeRecord(unsigned long id);
    void CopyStateFrom(const LxdLQMediaDO& other);

    // (private, area: record)
    DWORD GetNumberOfChildren(unsigned long id);

    // (private, area: location)

    // (private, area: notes)

    // (private, area: content)

    // (private, area: strings)

    // (private, area: pages)

    // (private, area: files)
    // The ISBN as it goes into file names: characters that are not safe in a name replaced.
    std::wstring GetPageISBN();
    // "fs" for a full-screen page, "ra" for a related-articles page, else nothing.
    std::wstring PagePrefix() const;

    // (private, area: paragraphs)

    // (private, area: road)
};
