#pragma once
// The article or media object of a native book: one record of the book's "tree" table (an
// article, or a picture, sound, film, Flash movie or AMI item hanging in the tree), with the
// media and HTML of its "viewdata" record fetched when its page is prepared. The factory makes it
// for record kind 4; the library makes it from a book and an id; a host from an "lq:" link.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdMediaSources.h"

class LxdBookID;
class LxdMediaDBDO;
class LxdTableCodebase;
class LxdTemplatePrefs;
class LxdUserPreferences;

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
    int GetMediaType() const override;
    LxdBookDO* GetBookDO() override;

    // ---- Finding media: the location search, disk prompts, the article's HTML and its second media ----
    // (area: location)
    bool DisplaySwapCDMsg(eCdErrType reason, bool flag);

    // ---- Reader's notes in the article text ----
    // (area: notes)

    // ---- Content sources and media copying ----
    // (area: content)
    bool GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared, std::wstring& pageFile,
                             std::wstring& mediaFile, std::wstring& html, std::wstring* secondFile);
    // The fetch above, of the item `idText` names for the page being prepared: an article's HTML
    // into `html`; for a media item its media placed for the page (`mediaFile`, and the second
    // media's into `*secondFile` when given) and its stand-alone or full-screen page into `html`.
    // `pageFile` is the page's file name; `alreadyPrepared` says that the page exists and is used
    // as it is. False when the item cannot be fetched: no record, not printable where printing, a
    // refused disk, a file name that leads outside the book's folders, media that cannot be placed.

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
    // (area: strings)

    // ---- AMI and full-screen pages; the media tab, picture sizes and captions ----
    // (area: pages)

    // ---- Page files, paths, disks and media requests; navigation, merge and headings ----
    // (area: files)

    // ---- Tables and tag finders; paragraph markers and highlights; page finishing ----
    // (area: paragraphs)
    void HighlightViewableContent(unsigned long id, std::wstring& html, bool flag);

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
    LxdTableCodebase* LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive);
    bool LoadLocalMediaType(unsigned long id);
    LxdTableCodebase* FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive);
    bool LoadMedia2Format(LxdTableCodebase*& table, eLocation& location, eDriveType& drive);

    // (private, area: notes)

    // (private, area: content)
    // The template preferences, taken when none are held yet.
    LxdTemplatePrefs* TemplatePrefs();
    // Names of the files placed for a page, inside the output folder: the media subfolder (only
    // when media go into subfolders), the media file of an item and the notice picture of an item
    // that cannot be fetched.
    std::wstring MediaSubfolder(WORD format);
    std::wstring MediaFileName(const std::wstring& subfolder, const std::wstring& idText, WORD format);
    std::wstring NoticePictureName(const std::wstring& idText);
    // The book's ISBN as a part of a file name.
    std::wstring IsbnForFileName();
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

    // (private, area: strings)

    // (private, area: pages)
    std::wstring CreateHTML(const std::wstring& mediaFile, const std::wstring& secondFile, const std::wstring& caption);
    std::wstring CreateFullScreenHTML(const std::wstring& mediaFile);
    bool GetShouldTryToPlayMedia(unsigned short format);

    // (private, area: files)
    bool CalculateFileName(std::wstring& idText, LxdTableCodebase* table, eLocation location, bool& reused,
                           std::wstring& fullScreenHtml, std::wstring& name, std::wstring& mediaName);
    std::wstring GetPath(bool mediaDatabase, eDriveType drive);
    std::wstring GetISBN();
    void CreateCgiCall(bool secondMedia, std::wstring& idText, std::wstring& url);

    // (private, area: paragraphs)

    // (private, area: road)
};
