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
enum eDriveType : std::int32_t;
enum eFileType : std::int32_t;
enum eLocation : std::int32_t;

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
    // Deletes the files on the hard disk that the article's viewdata record names (never the
    // disk's, never a name that would leave the book's folder); false without a record.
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
    // (area: location)
    bool ReadHtml(std::wstring& html);

    // ---- Reader's notes in the article text ----
    // (area: notes)

    // ---- Content sources and media copying ----
    // (area: content)

    // ---- Media strings, their format rules and embedding ----
    // (area: strings)

    // ---- AMI and full-screen pages; the media tab, picture sizes and captions ----
    // (area: pages)

    // ---- Page files, paths, disks and media requests; navigation, merge and headings ----
    // (area: files)
    void GetDirectoryNameByID(std::wstring& name);
    LxdMediaDO* GetMergeRootLevelDO(bool firstAncestor, bool includeSelf) override;

    // ---- Tables and tag finders; paragraph markers and highlights; page finishing ----
    // (area: paragraphs)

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
    // The display name of the ancestor whose page the article is merged into, loaded when missing.
    std::wstring* GetSecondaryName() override;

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
    void LoadExtraAttributes();
    // The field of the table's current record, else of the nearest ancestor that has it.
    std::wstring GetFieldByHierarchy(LxdTable& table, const char* field);
    // Deletes the file named by the field in the book's folder; false for a name that would leave it.
    bool DeleteViewdata(LxdTable* table, const char* field);
    bool GetFieldFromHtml(const char* field, std::vector<std::wstring>& values, const std::wstring& html);
    DWORD GetNumberOfChildren(unsigned long id);

    // (private, area: location)
    LxdTableCodebase* LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive);
    LxdTableCodebase* FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive);

    // (private, area: notes)

    // (private, area: content)
    bool GetHTMLContent(LxdTableCodebase* table, eLocation location, std::wstring& folder, std::wstring& pageFile,
                        std::wstring& html, unsigned long id);

    // (private, area: strings)

    // (private, area: pages)

    // (private, area: files)
    void LoadParentName(bool html);

    // (private, area: paragraphs)

    // (private, area: road)
};
