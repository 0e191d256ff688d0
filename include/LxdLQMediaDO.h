#pragma once
// The article or media object of a native book: one record of the book's "tree" table (an
// article, or a picture, sound, film, Flash movie or AMI item hanging in the tree), with the
// media and HTML of its "viewdata" record fetched when its page is prepared. The factory makes it
// for record kind 4; the library makes it from a book and an id; a host from an "lq:" link.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdLQTable.h"
#include "LxdTemplatePrefs.h"
#include "LxdMediaSources.h"

class LxdBookID;
class LxdMediaDBDO;
class LxdTableCodebase;
class LxdTemplatePrefs;
class LxdUserPreferences;
enum eDriveType : std::int32_t;
enum eCdErrType : std::int32_t;
enum eFileType : std::int32_t;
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
    // The same article: both native articles of the same book, then the ids as media objects.
    bool IsSameDO(LxdDO& other) override;
    // The base comparison first, then ids, media type, media-database id and HTML level; the
    // first difference's code goes into `difference` (false without one).
    bool HaveSameContent(LxdDO* other, LxdContentDifference* difference) override;
    // "briefcase" selects the binder id, anything else the article id; with `create` and none
    // yet, one of 0xFFFFFFFF is made. Without a selector the article id, nothing made.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a copy of an article id; false for any other id.
    bool SetID(LxdDOID* id) override;
    LxdBookID* GetBookID() const override;
    LxdBookDO* GetBookDO() override;
    // The article id's value; 0 without one.
    DWORD GetIdAsDWORD();
    // The media type; for a book that cannot be reached, 105 on an Iomega disk and 18 on a CD-RW.
    int GetMediaType() const override;
    // Media types 1 to 8 and from 100 on.
    bool AppearsInMediaGallery() const override;
    void SetMediaType(int type) override;
    void SetMediaFormat(WORD format) override;
    eMOType GetMOType() override;
    DWORD GetMediaDBID() override;
    // AUTHOR, COPYDATE and COPYOWNR, each from the nearest ancestor that has one (read together on
    // the first request); empty when the tree has no such field.
    std::wstring GetAuthor() override;
    std::wstring GetCopyrightDate() override;
    std::wstring GetCopyrightOwner() override;
    // A new object for the parent record, the caller's; null at the top or when it cannot be read.
    LxdDO* GetParent() override;
    bool ShowInMediaTab() override;
    // Replaces the display name of the ancestor whose page the article is merged into.
    bool SetSecondaryName(std::wstring& name) override;
    // The files on the hard disk that the article's viewdata record names, as full paths: its first
    // media's, then its second's, each only when kept as a file and named by a plain name inside
    // the book's folder. False (and none) without a record on the hard disk.
    bool GetExternalFiles(std::vector<std::wstring>& files);
    // Deletes the files GetExternalFiles gives; false without a record.
    bool DeleteExternalFiles() override;
    // The values of a tree field (one text, 0), else of the page's field comment of that name
    // (1 when the page has it, 0 otherwise).
    WORD GetField(const char* field, std::vector<std::wstring>& values) override;
    // Depth in the tree (the top is 1), computed once; 0 when the ancestors cannot be listed.
    WORD GetMyLevel();
    // REFLIST of the record: a new buffer the caller frees, and its length. False, size 0 and no
    // buffer when the record cannot be read.
    bool GetReferenceList(char*& buffer, unsigned long& size);
    // The article's stored content, unedited: its HTML text or file; empty without a record.
    std::wstring GetViewableData();
    std::wstring GetViewdata();
    bool OpenHtml();
    bool CloseHtml();

    // ---- Finding media: the location search, disk prompts, the article's HTML and its second media ----
    // The article's stored HTML as its viewdata record holds it (unedited), found on the hard disk
    // or the product disk with disk prompts as allowed; false when the record cannot be had.
    bool ReadHtml(std::wstring& html);
    // The item's media format, searched for without ever prompting for a disk.
    WORD GetMediaFormat() override;

    // ---- Content sources and media copying ----
    // The fetch of the item `idText` names for the page being prepared: an article's HTML
    // into `html`; for a media item its media placed for the page (`mediaFile`, and the second
    // media's into `*secondFile` when given) and its stand-alone or full-screen page into `html`.
    // `pageFile` is the page's file name; `alreadyPrepared` says that the page exists and is used
    // as it is. False when the item cannot be fetched: no record, not printable where printing, a
    // refused disk, a file name that leads outside the book's folders, media that cannot be placed.
    bool GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared, std::wstring& pageFile,
                             std::wstring& mediaFile, std::wstring& html, std::wstring* secondFile);

    // Places the first (or the second) media of the record `table` stands on, kept at
    // `location`, and gives in `target` the file name or request the page uses: extracted from
    // the table or copied (on-line) into the output folder, referenced in place, a server
    // request, or a notice picture written in its place (then false).
    bool DumpMediaFile(LxdTableCodebase* table, eLocation location, const std::wstring& hardDiskFolder,
                       const std::wstring& dvdFolder, const std::wstring& idText, std::wstring& target,
                       bool second);
    // The HTML text of the record: from the file it names in `folder`, or from the table itself.
    // False for a record on the Internet and for a file name that leads outside `folder`.
    bool GetHTMLContent(LxdTableCodebase* table, eLocation location, const std::wstring& folder,
                        const std::wstring& pageFile, std::wstring& html, unsigned long id);
    // How the page code treats a format: the template's kind when it has per-format settings,
    // else the built-in one.
    eSpecialMediaFormats GetSpecialFormat(unsigned short format);
    using LxdMediaDO::DumpMediaToGivenDirectory;
    // Extracts the object's media for the host into `folder`; `fileName` the file made (or
    // referenced), `*format` the media format. False without an id or a record.
    bool DumpMediaToGivenDirectory(std::wstring& folder, std::wstring& fileName, WORD* format) override;

    // ---- Media strings, their format rules and embedding ----
    bool EmbedMedia(std::wstring& html, unsigned long articleId);
    std::wstring EmbedOneMedia(std::wstring& embeddedText, unsigned long id, bool right);

    // ---- AMI and full-screen pages; the media tab, picture sizes and captions ----
    // The full-screen page of the media item into `folder`; `result` receives its file name (or
    // may already hold it when the page could not be written). `toolbar` asks for the player's
    // buttons below the media; `diskPrompted` learns whether a disk was asked for.
    bool PrepareFullScreenData(const std::wstring& folder, std::wstring& result, bool toolbar,
                               bool* diskPrompted) override;
    // Whether the item's media has a full-screen form. Leaves the tables of its format search
    // open on the object (CloseAllTables closes them).
    bool IsFullScreenCapable() override;
    // The finished page of the item shown alone in the media tab, its file name into `fileName`;
    // an empty text for any failure. `other` is not used.
    std::wstring PrepareMediaTabData(std::wstring& folder, std::wstring& fileName, std::wstring& other,
                                     bool& reusedPage, bool highlight) override;
    // The caption in the book's HTML before and after captions (black under DM_PRINT); without
    // HTML before captions the caption alone, its colour into `color`. True.
    bool GetCaptionTextAndColor(const std::wstring& caption, std::wstring& html, std::wstring& color) const;
    // Removes the first picture tag, an upper-case one before any lower-case one: from the last
    // "<" before its name through the next ">" (or the end). False when there is none.
    bool RemoveImgTagFromWstring(std::wstring& html);
    // Forces a format to count as playable (or not), in the book's template; false without a book.
    bool SetOverrideIsPlayable(WORD format, bool playable) override;
    // Whether a media of the format is to be played: forced by the template, or its player is
    // installed. False without a book.
    bool GetShouldTryToPlayMedia(WORD format);
    // A JPEG's pixel width in decimal, empty when it cannot be read; a GIF's is taken as 406.
    static std::wstring GetJpgWidth(const std::wstring& file);
    static std::wstring GetGifWidth(const std::wstring& file);

    // ---- Page files, paths, disks and media requests; navigation, merge and headings ----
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
    // The article's own text cut out of a page the reader highlighted: from the ">" after the
    // article's anchor up to its end-of-text marker (7 characters of it stay), without the marks
    // of search hits. Without the anchor the text is the whole page. True.
    bool CleanHighlightedHTML(std::wstring& html, std::wstring& text);
    // Appends the copyright block (nothing when the book has no copyright page); `fromFinishing`
    // false also takes the links between articles out of the whole page.
    void AddCopyright(std::wstring& html, bool fromFinishing) override;

    // ---- Text editing, child articles and the page roads ----
    // The article's page into `folder` (a separator is appended): `result` receives the page's
    // file name, or the page itself under DM_OUTPUT_TO_WSTRING. `extra` goes to the merged
    // ancestor's preparation; `markHits` allows search hits to be marked; `diskPrompted` learns
    // whether the disk was asked for. False on a refused disk, no id, a failed fetch or write.
    bool PrepareData(std::wstring& folder, std::wstring& result, std::wstring& extra, bool markHits,
                     bool* diskPrompted) override;
    // The article with its merged children as one HTML text. With `offset` (the running position
    // in the publishing tool's concatenated text) the object takes the tool's fixed display mode,
    // and the text's place is recorded in the tree record and the position advanced.
    bool LoadToWstring(std::wstring& folder, std::wstring& text, std::int32_t* offset) override;
    // Records the position `offset` points to and the text's length in the article's USERNOTE,
    // and advances the position.
    void SaveOffsetInPlainBuffer(std::wstring& text, std::int32_t* offset);
    // The offset recorded in USERNOTE, its length into `length`; 0 when it cannot be read.
    std::int32_t GetOffsetInPlainBuffer(std::int32_t* length) override;

    // The object's state, read-only.
    const LxdLQMediaState& GetState() const;

protected:
    // Reads the object's briefcase row again (an object kept in the briefcase whose book became
    // reachable): false without a binder id or a book, or when the row is not found.
    bool ReloadDO();

    LxdLQMediaState m_lq;

    // The display name of the ancestor whose page the article is merged into, loaded when missing.
    std::wstring* GetSecondaryName() override;

    // The search for an item's record. Each gives one of the cached tables positioned on the
    // record, or null; `drive` tells where it was found (1 the hard disk, 2 the product disk).
    // The caller closes the tables (CloseAllTables) when its work is done.
    //
    // The format search: the book's viewdata tables with disk prompts, then, for an item kept in
    // the media database, the media databases and the Internet fallback. Sets the media format,
    // the location and the where-from flag.
    LxdTableCodebase* LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive);
    // The media-database record of the id; its FORMAT into the media format (the second with
    // `second`), its LOCATION into `location`; the record's object replaces both held ones.
    LxdTableCodebase* LoadFormatFromMediaDB(unsigned long mediaDbId, bool second, eLocation& location,
                                            eDriveType& drive);
    // Type 9 searches the book's viewdata tables, type 12 the media databases; others nothing.
    LxdTableCodebase* FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive);
    // The update viewdata table, the book's on the hard disk, on the product disk, then (for a
    // book kept on a named disk) the product disk asked for.
    LxdTableCodebase* FindInBookMedia(unsigned long id, eDriveType& drive);
    // The media database on the hard disk, on the product disk, then on the book's own disk.
    LxdTableCodebase* FindInMediaDB(unsigned long mediaDbId, eDriveType& drive);
    // Opens (and caches) the table of a file type on a drive; null when the book has no path.
    LxdTableCodebase* OpenMediaTable(eFileType type, eDriveType drive);
    // Opens (and caches) a viewdata table; on the product disk after the right disk is in.
    LxdTableCodebase* OpenViewdataTable(std::wstring& path, eDriveType drive);
    // The media database of the disk that carries the book, asked for when needed.
    LxdTableCodebase* OpenDVDMediaDBTableMatchingBook(unsigned long id);
    // The host's disk prompt for the book's disk (or the book, for other reasons); true when the
    // host reports the disk changed.
    bool DisplaySwapCDMsg(eCdErrType reason, bool flag);
    // The host's prompt for the removable disk that holds the book.
    bool DisplaySwapRemovableDiskMsg(eCdErrType reason);
    // MEDIATYP of the tree record of the id into the local media type; false when not read.
    bool LoadLocalMediaType(unsigned long id);
    // The second media of the record `table` is on: its format, and its media-database record
    // (replacing `table`) when it is kept there. False only for a media-database second media
    // without an id.
    bool LoadMedia2Format(LxdTableCodebase*& table, eLocation& location, eDriveType& drive);

    // Puts the reader's notes on the article into its text, each before the marker of its place
    // (the text's start or end, or a paragraph); true when done or when notes are not shown,
    // false without a book or a note supplier.
    bool InsertAnnotations(std::wstring& text, unsigned long articleId);

    // The HTML that shows the item's first media, or its second (`second`), from the template's
    // fragment of its format: `width` and `height` are the sizes asked for (may be empty),
    // `otherAttributes` go into the fragment, `widthResult` learns the width settled on and
    // `objectId` names the player object. Empty when the format has no string.
    std::wstring GetMediaStr(const std::wstring& mediaFile, bool second, std::wstring& width, std::wstring& height,
                             std::wstring& otherAttributes, std::wstring* widthResult, std::wstring* objectId);
    // What every media string gets: the file reference (or the id for the publishing tool), the
    // sizes unless `keepSizes`, format and type numbers, language and paths, tool-tips.
    void EditMediaStr(std::wstring& html, const std::wstring& mediaFile, bool second, std::wstring& width,
                      std::wstring& height, bool keepSizes);
    void InsertFileNameInMediaStr(std::wstring& html, const std::wstring& mediaFile, bool second);
    void InsertReferenceToMediaForLexiKern(std::wstring& html);
    // Moves a BORDER= of the attributes into the picture tag (replacing its value or added).
    bool ProcessBorder(std::wstring& attributes, std::wstring& html, const std::wstring& separator);
    // References of the folder of the player's button pictures ("emb", "ami") and of the icon of
    // the local media type.
    std::wstring GetFlashButtonsPath(const std::wstring& kind);
    std::wstring GetMediaTypeIconFile();
    // Every "**icon**" and the button pictures of the set (empty: the icons folder itself).
    void FillPlayerButtons(std::wstring& html, const std::wstring& set);
    // The per-format rules of players: sizes settled into `width` and `height` from the asked
    // `widthIn`, `heightIn` and the template, placeholders filled in `html`. False: no string. The
    // new form serves templates with per-format settings, the old one the fixed format codes.
    bool UpdateMediaStrNewFormat(WORD format, const std::wstring& mediaFile, std::wstring& widthIn,
                                 std::wstring& heightIn, std::wstring& width, std::wstring& height,
                                 std::wstring& html, std::wstring* objectId);
    bool UpdateMediaStrOldFormat(WORD format, const std::wstring& mediaFile, std::wstring& widthIn,
                                 std::wstring& heightIn, std::wstring& width, std::wstring& height,
                                 std::wstring& html, std::wstring* objectId);
    // Sizes noted as "width=..;height=.." in the first HTML comment at or after `start` that
    // notes a width; false when no such comment is found.
    bool LookForWidthAndHeight(std::wstring& html, DWORD start, DWORD& width, DWORD& height);
    // The publishing tool's stand-in for a media: a picture tag carrying the media id.
    std::wstring GetMediaStringForLexiKern(WORD format);
    // The book's template preferences, taken when none are held (the output folder untouched).
    LxdTemplatePrefs* TemplatePrefs();

    // The stand-alone page of a media item (the AMI page) from the template's fragment for one or
    // two media: media strings, sizes, colours, the full-screen button, the parent link, the
    // caption and the FlashPix link filled in.
    std::wstring CreateHTML(const std::wstring& mediaFile, const std::wstring& secondFile, const std::wstring& caption);
    // The full-screen page around the media: its full-screen string, the not-playable fragment, or
    // an empty body for a format without media.
    std::wstring CreateFullScreenHTML(const std::wstring& mediaFile);
    // Picture sizes as decimal texts, completed from the picture's proportions. A width "0" asks
    // for the template's default width of embedded pictures. Nothing under DM_LEXI_KERN.
    void EditImageSize(const std::wstring& file, std::wstring& width, std::wstring& height, WORD format);
    void EditJpegSize(const std::wstring& file, std::wstring& width, std::wstring& height);
    void EditGifSize(const std::wstring& file, std::wstring& width, std::wstring& height);
    // The picture's width in decimal for a JPEG or GIF format; empty for other formats.
    std::wstring GetImageWidth(const std::wstring& file, WORD format);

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

    // Tag finders: a tag written wholly in lower or wholly in upper case (npos: none).
    unsigned long FindTag(const std::wstring& text, const std::wstring& tag, unsigned long from);
    unsigned long RFindTag(const std::wstring& text, const std::wstring& tag, unsigned long from);
    unsigned long FindNextTableTag(std::wstring& text, unsigned long from);
    unsigned long FindNextTableEndTag(std::wstring& text, unsigned long from);
    unsigned long FindNextTypeMarker(std::wstring& text, unsigned long from);
    // Puts the book's HTML before every "<TABLE" (exact case), its attributes for every table
    // and for the table's type into the tag, and its HTML after every "</TABLE>"; `add` false
    // takes the attributes out again. True.
    bool EditTablesAttributes(std::wstring& text, bool add);
    bool RemoveGeneralTableAttributes(std::wstring& text);
    // The book's attributes for the type named by the marker at `markerPos`; `valueEnd` the end
    // of the type value (at most `tagEnd`, the tag's ">").
    std::wstring GetTableAttibutesByType(std::wstring& text, unsigned long markerPos, unsigned long tagEnd,
                                         unsigned long& valueEnd);
    // Where a paragraph tag ("<P ", "<p ", "<P>", "<p>") begins, at or after / at or before
    // `from`; npos when none.
    unsigned long FindParagraph(std::wstring& html, unsigned long from);
    unsigned long RFindParagraph(const std::wstring& html, unsigned long from);
    // Writes "<!p" n ">" before the paragraphs outside the tables and appends the end-of-text
    // marker. True.
    bool NumberParagraphs(std::wstring& html);
    // Numbers the paragraphs from `position` while they begin before `limit`.
    bool NumberParagraphs(std::wstring& html, unsigned long& position, unsigned long limit, unsigned char& counter);
    // Remove every "<!p" comment, or every comment but server directives ("<!--#"); false.
    bool RemoveParargraphNumbers(std::wstring& html);
    bool RemoveCommentTags(std::wstring& html);
    // Puts the book's HTML before every paragraph.
    void EditParagraphs(std::wstring& html);
    // Has the query handler that found the article mark its hits, while highlighting is asked
    // for and the handler still exists; a handler that is gone is forgotten.
    void HighlightViewableContent(unsigned long id, std::wstring& html, bool flag);
    // The reader's highlights as plain marks for a word processor. True.
    bool PrepareHighlightsForWord(std::wstring& html);
    // Under DM_MARK_ADDITIONS inserts `with` before the marker `what`, otherwise replaces it;
    // false when the marker is missing.
    bool FindAndReplace(std::wstring& html, const std::wstring& what, const std::wstring& with);
    // Page finishing: the frame, scripts, heading, copyright, pictures and links.
    void EditFinalContent(std::wstring& html);
    // The publishing tool's form: heading tag, copyright, links, footnote marks.
    void EditFinalContentForLexiKern(std::wstring& html);
    // "{" digits "}" becomes "<SUP>" digits "</SUP>".
    void FilterForLexiKern(std::wstring& html);
    // Rewrites or removes links as the mode's link and on-line bits say. True.
    bool ProcessHyperlinks(std::wstring& html);
    // The Flash player's button labels in the template's words, unless the interface is English.
    void AddHtmlToolTips(std::wstring& mediaHtml);
    // Copies the picture into the site's "images" folder and makes `path` its on-line path.
    void CopyIconToOnlineSite(std::wstring& path);
    // Every "**shvil**" name: the button copied from `buttonsFolder` into the site, its path in
    // place of the marker and the name.
    void EditFlashButtonsForOnline(std::wstring& mediaHtml, std::wstring buttonsFolder);
    std::wstring GetAnchorJavaScript();
    std::wstring GetOnLoadFunction();
    // The book's decorative pictures in place of their placeholders. True.
    bool InsertGifsToContent(std::wstring& html);

private:
    // The book's tree table positioned on the record of the id; null without one.
    std::unique_ptr<LxdTable> TreeRecord(unsigned long id);
    void CopyStateFrom(const LxdLQMediaDO& other);

    void LoadExtraAttributes();
    // The field of the table's current record, else of the nearest ancestor that has it.
    std::wstring GetFieldByHierarchy(LxdTable& table, const char* field);
    // The path in the book's folder of the file the field names; false for a name that would leave it.
    bool ExternalFile(LxdTable* table, const char* field, std::wstring& file);
    bool GetFieldFromHtml(const char* field, std::vector<std::wstring>& values, const std::wstring& html);
    DWORD GetNumberOfChildren(unsigned long id);

    // Empties the library's own "Temp" folder in the user folder (nothing without one).
    void ClearLibraryTempFolder();

    // Names of the files placed for a page, inside the output folder: the media subfolder (only
    // when media go into subfolders), the media file of an item and the notice picture of an item
    // that cannot be fetched.
    std::wstring MediaSubfolder(WORD format);
    std::wstring MediaFileName(const std::wstring& subfolder, const std::wstring& idText, WORD format);
    std::wstring NoticePictureName(const std::wstring& idText);
    std::wstring FormatExtension(WORD format);
    // A file of a book folder; none when there is no folder to look in.
    static std::wstring InBookFolder(const std::wstring& folder, const std::wstring& name);
    // The field that holds the first or second media's data in the record last found for it.
    const char* MediaField(bool second) const;
    // True for a file-located record whose file name in `field` would lead outside the folder it
    // is joined to.
    bool NamesUnsafeFile(LxdTableCodebase& table, eLocation location, const char* field);
    bool InternetConnected();
    // The fetch's second media, from the book's record of the item: its file into `secondFile`
    // and, when the media was looked for, into `*secondOut` (when given). False when the record
    // names a file that would lead outside the book's folders.
    bool FetchSecondMedia(LxdTableCodebase& record, eDriveType drive, const std::wstring& idText,
                          std::wstring& secondFile, std::wstring* secondOut);

    // The full-screen form of the media string: the template's full-screen fragment filled by the
    // flexible or the older rules, else the ordinary media string.
    std::wstring GetMediaStrForFullScreen(const std::wstring& mediaFile, std::wstring width, std::wstring* widthResult,
                                          std::wstring* objectId);
    bool UpdateMediaStrFSNewFormat(std::wstring& html, std::wstring& width, std::wstring& height, std::wstring* objectId);
    bool UpdateMediaStrFSOldFormat(std::wstring& html, std::wstring& width, std::wstring& height, std::wstring* objectId);
    // A picture of the library's icons folder as the page refers to it (copied to the site first
    // for on-line output).
    std::wstring IconReference(const std::wstring& name);
    // The AMI page's full-screen button and FlashPix link.
    std::wstring FullScreenButton(const std::wstring& idText);
    std::wstring FlashpixLink();

    // The ISBN as it goes into file names: characters that are not safe in a name replaced.
    std::wstring GetPageISBN();
    // "fs" for a full-screen page, "ra" for a related-articles page, else nothing.
    std::wstring PagePrefix() const;

    // The fixed display mode of the publishing tool's text.
    static constexpr DWORD kPublishingToolMode = 0x2108800B;
    // Edits a fetched text for the page: tables, heading block, hits, paragraphs, notes, links to
    // children, handheld flattening, media, comments and pictures. `isMain` is false for a merged
    // child, whose id, heading level and title are given.
    std::wstring EditContent(const std::wstring& html, bool isMain, unsigned long id, unsigned char level,
                             const std::wstring& title);
    bool ShouldInsertLinksToChildren(unsigned long id);
    // Appends the edited texts of the text children of `parentId` (and theirs) to `text`.
    bool GetChildrenData(unsigned long parentId, std::wstring& text);
    // Whether `parentId` has a text child that is an article of the outline.
    bool HasTextChildren(unsigned long parentId);
    // The edited text of article `id` with its merged children; empty when it has none to give.
    bool PrepareChild(unsigned long id, eMOType kind, std::wstring& text, bool isMain);
    // A book on a removed disk must be put back and the record reloaded.
    bool BookDiskInPlace();
    // Asks for the disk while the article's data cannot be read; false when the host declines.
    bool DataDiskInPlace();
};
