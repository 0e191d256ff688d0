#pragma once
// The article or media object of a native book: one record of the book's "tree" table (an
// article, or a picture, sound, film, Flash movie or AMI item hanging in the tree), with the
// media and HTML of its "viewdata" record fetched when its page is prepared. The factory makes it
// for record kind 4; the library makes it from a book and an id; a host from an "lq:" link.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdMediaDO.h"

class LxdBookID;
class LxdMediaDBDO;
class LxdTableCodebase;
class LxdTemplatePrefs;
class LxdUserPreferences;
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

    // ---- Finding media: the location search, disk prompts, the article's HTML and its second media ----
    // (area: location)

    // ---- Reader's notes in the article text ----
    // (area: notes)

    // ---- Content sources and media copying ----
    // (area: content)
    bool GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared, std::wstring& pageFile,
                             std::wstring& mediaFile, std::wstring& html, std::wstring* secondFile);
    eSpecialMediaFormats GetSpecialFormat(WORD format);

    // ---- Media strings, their format rules and embedding ----
    // (area: strings)
    bool EmbedMedia(std::wstring& html, unsigned long articleId);
    std::wstring EmbedOneMedia(std::wstring& embeddedText, unsigned long id, bool right);

    // ---- AMI and full-screen pages; the media tab, picture sizes and captions ----
    // (area: pages)
    std::wstring GetImageWidth(const std::wstring& file, unsigned short format);
    void EditImageSize(const std::wstring& file, std::wstring& width, std::wstring& height, unsigned short format);
    bool GetCaptionTextAndColor(const std::wstring& caption, std::wstring& html, std::wstring& color) const;

    // ---- Page files, paths, disks and media requests; navigation, merge and headings ----
    // (area: files)
    std::wstring GetIDString(unsigned long id);
    std::wstring GetBeforeEmbeddedStr(const std::wstring& html, unsigned long position);
    std::wstring GetAfterEmbeddedStr(const std::wstring& html, unsigned long position);
    void TranslateFileName(std::wstring& out, const std::wstring& in, bool flag);
    std::wstring GetAspPath(std::wstring& path);

    // ---- Tables and tag finders; paragraph markers and highlights; page finishing ----
    // (area: paragraphs)
    bool FindAndReplace(std::wstring& html, const std::wstring& what, const std::wstring& with);
    void AddHtmlToolTips(std::wstring& mediaHtml);
    void CopyIconToOnlineSite(std::wstring& path);
    void EditFlashButtonsForOnline(std::wstring& mediaHtml, std::wstring buttonsFolder);

    // ---- Text editing, child articles and the page roads ----
    // (area: road)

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

    // (protected, area: pages)

    // (protected, area: files)

    // (protected, area: paragraphs)

    // (protected, area: road)

private:
    // The book's tree table positioned on the record of the id; null without one.
    std::unique_ptr<LxdTable> TreeRecord(unsigned long id);
    void CopyStateFrom(const LxdLQMediaDO& other);

    // (private, area: record)

    // (private, area: location)

    // (private, area: notes)

    // (private, area: content)

    // (private, area: strings)

    // (private, area: pages)

    // (private, area: files)

    // (private, area: paragraphs)

    // (private, area: road)
};
