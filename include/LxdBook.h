#pragma once
// An opened book of the library: it hands out the data suppliers over its own tables, builds the
// paths of its files through the library, reads and keeps the values of its attribute record
// under the "BookAttributes" lock, and looks after its own folder and pictures. The library's list
// of books makes one per row of its table (LxdFactory::CreateBook, then Init) and owns it.
//
// Attribute access: every operation that needs the attribute record takes the lock, opens a fresh
// record object, reads or writes, and gives both back. The accessor families are listed in
// LxdBookAccessors.h:
// - cached texts and numbers: read on the first call and kept until ResetAttribs (a setter does
//   not refresh them);
// - texts, numbers and flags read each time: the record's value now ("" / 0 / false without one);
// - forwarded operations: the record's own answer (false when the record cannot be read).
#include "LxdExport.h"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "LxdBookAccessors.h"
#include "LxdDS.h"
#include "LxdLibrary.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdTable;
class LxdBookAttribs;
class LxdBookDO;
class LxdHierarchicalDS;
class LxdHierarchicalListDS;
class LxdTemplatePrefs;
class LxdQryControl;
class LxdMediaDB;
class LxuSemaphore;

enum eQueryEngineType : std::int32_t;
enum eSearchLanguage : std::int32_t;
enum eUpdateStatus : std::int32_t;

// A book's status, stored as one byte (BOOKSTAT); it takes part in the search across books (the
// research desk) exactly when it is 0.
enum eBookStatus : std::int32_t {
    LXD_BOOK_STATUS_OK = 0,             // on the research desk
    LXD_BOOK_STATUS_OFF_DESK = 1,       // off the research desk
    LXD_BOOK_STATUS_BEING_PURGED = 2,   // a purge has begun
    LXD_BOOK_STATUS_NO_CHANGE = 3,      // never stored: no status change pending
    LXD_BOOK_STATUS_UPDATING = 4,       // an update is being applied
    LXD_BOOK_STATUS_COPYING_UPDATE = 5, // the files of an update are being copied
    LXD_BOOK_STATUS_DISK_MISSING = 7,   // on the desk, but its removable disk is missing
};

class LXD_API LxdBook : public LxdDSFactory {
public:
    // Defaults of every field; the attribute lock is the one named "BookAttributes".
    LxdBook();
    LxdBook(const LxdBook&) = delete;
    LxdBook& operator=(const LxdBook&) = delete;
    // Frees the caches and the cached suppliers (whatever their counts), writes the highlight
    // count into the record, deletes the book record and the cached tree table.
    ~LxdBook() override;

    // Suppliers of objects (12 article links, 16 notes of a packet, 17 notes of an article).
    LxdDS* GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* record) override;
    // The supplier of the object's own kind; kind 11 is the value list of a query type.
    LxdDS* GetDS(const LxdDO& object, const LxdBookDO* record) override;
    // The book's own suppliers: 3, 4, 5, 13, 15, 18, 19; null for others.
    LxdDS* GetDS(eDSType kind, const LxdBookDO* record) override;
    // Kinds 5 and 19: false unless it is the cached one, which is deleted when its count falls to
    // 0; others are deleted. Null: true.
    bool ReleaseDS(LxdDS* supplier) override;
    // Keeps the library and a clone of the record, takes the template's cached preferences and
    // reads the values of the opening; writes the pictures. Always true.
    virtual bool Init(LxdBookDO* record, LxdLibrary* library);
    virtual eBookType GetBookType() = 0;
    // The book record's id.
    virtual LxdBookID* GetID() const;
    // A new table object on the book's tree, the caller's; null when the book is unavailable or
    // the table cannot be opened. The flag has no effect.
    virtual LxdTable* GetTreeTable(bool shared);
    // The library's path of a book file: template types (3-7) by the template name, others by
    // the book's folder name. With `noCheck` false, whether it exists.
    virtual bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck) const;
    // The path of the book's "query" folder, whatever the test gives.
    virtual std::wstring GetQryPath(eDriveType drive, bool noCheck) const;

    // ---- State ----
    LxdBookDO* GetBookDO();
    LxdLibrary* GetLibrary();
    LxdTemplatePrefs* GetTemplatePrefs();
    void SetTemplatePrefs(LxdTemplatePrefs* prefs);
    std::wstring GetBookName();
    // The record's status (off the desk without a record); active exactly when it is 0.
    eBookStatus GetStatus();
    bool IsActive();
    // The merging level as the book record reports it (which asks the library's opened book of
    // its id); 0 without a record. GetMergingLevel is the book's own.
    WORD GetBookMergingLevel();
    bool GetIsAvailable() const;
    void SetIsAvailable(bool available);
    eBookStatus GetHyperQueryStatus() const;
    void SetHyperQueryStatus(const eBookStatus& status);
    // Reads the status again from the record (0 when it gives none) and keeps it.
    eBookStatus GetInitialHyperQueryStatus();
    bool GetSwapCDDisableCancel() const;
    void SetSwapCDDisableCancel(bool disable);
    // From now on the tree is opened from the hard disk's "tree" + number.
    void SetUpdateVersionNumber(std::wstring& number);
    // The next disk check reads the disk again.
    void NewCdInDrive();
    LxdQryControl* GetQryControl();
    LxdMediaDB* GetMediaDB();
    // A new table object on the book's "viewdata" table, the caller's; null when none opens.
    LxdTable* GetViewDataTable();
    // The tree object with this id, the caller's; null when there is none.
    LxdDO* CreateDObyID(DWORD id);

    // ---- Values of the opening ----
    eQueryEngineType GetQueryEngineType() const;
    eQueryEngineType GetMediaQueryEngineType() const;
    eDBType GetDBType() const;
    eSearchLanguage GetSearchLanguage() const;
    WORD GetOpenLevel() const;
    WORD GetNumOfHilights() const;
    std::wstring GetAuthor() const;
    bool GetIsWebSiteAttached() const;
    std::wstring GetWebSiteName() const;

    // ---- Attribute accessors (LxdBookAccessors.h) ----
#define LXD_BOOK_DECLARE_TEXT(name, op) std::wstring name();
#define LXD_BOOK_DECLARE_FORWARD(name, op, Arg) bool name(Arg value);
#define LXD_BOOK_DECLARE_NUMBER(name, op, Type, ...) Type name();
#define LXD_BOOK_DECLARE_ONLINE(name, op) std::wstring name() const;
    LXD_BOOK_CACHED_TEXTS(LXD_BOOK_DECLARE_TEXT)
    LXD_BOOK_TEXTS_EACH_TIME(LXD_BOOK_DECLARE_TEXT)
    LXD_BOOK_FORWARDED(LXD_BOOK_DECLARE_FORWARD)
    LXD_BOOK_NUMBERS_EACH_TIME(LXD_BOOK_DECLARE_NUMBER)
    LXD_BOOK_CACHED_NUMBERS(LXD_BOOK_DECLARE_NUMBER)
    LXD_BOOK_ONLINE_TEXTS(LXD_BOOK_DECLARE_ONLINE)
#undef LXD_BOOK_DECLARE_TEXT
#undef LXD_BOOK_DECLARE_FORWARD
#undef LXD_BOOK_DECLARE_NUMBER
#undef LXD_BOOK_DECLARE_ONLINE

    // Keeps `level` as the merging level until ResetAttribs, without writing the record.
    void SetMergingLevel(WORD level);
    // The attribute texts of a table type (first match, case counting); false and `attributes`
    // unchanged when the record has no such type. Read once for the book's life.
    bool GetTableAttibutesByType(std::wstring& type, std::wstring& attributes);
    // Frees every cached value: the next read goes to the record.
    void ResetAttribs();
    void ResetAreAttributesLoaded();
    void ReloadAttributesOfDO();
    // Opens the record, reads the values of the opening, writes the pictures, closes it.
    void LoadMinimalAttributes();
    // From now on the record is read from `folder` (a folder name or a full path). True.
    bool LoadAttributesFromDir(std::wstring folder);

    // ---- Paths and lookups ----
    std::wstring GetBookPath(eDriveType drive);
    std::wstring GetExePath() const;
    std::wstring GetTemplateQryTablePath() const;
    std::wstring GetDirName() const;
    eBookStorageLocation GetStorageLocationType() const;
    std::wstring GetMediaFilesDir() const;
    void SetMediaFilesDir(std::wstring folder);
    std::wstring GetArticleFilesDir() const;
    void SetArticleFilesDir(std::wstring folder);
    // The picture files in the user's "Backgrounds" folder; empty when the book has no ISBN.
    std::wstring GetBackgroundFilename() const;
    std::wstring Get2ndGifFileName() const;
    std::wstring GetOtherGifFilesName() const;
    // The id of the article on whose page the article is shown, or 0.
    DWORD GetParentID(DWORD id);
    // The relative folder of an article's page in an on-line book compile; empty when unknown.
    void GetOnlineArticleDir(DWORD id, bool up, bool ownFolder, bool sameLevel, std::wstring& out);
    // The disk that holds the book, from the library's "swap" table (looked up once).
    std::wstring GetCDNameForSwapTable();
    eCdErrType GetBookUnavailableErrorType() const;

    // ---- Highlights ----
    void OptimizeHilightQry();
    bool ResetNumOfHilights();

    // ---- Maintenance ----
    // Removes the book's folder and makes the library forget where its files were. False when a
    // folder that exists is kept: it could not be deleted, or it is no book folder below a books
    // location.
    bool Purge();
    // Reloads the record and the attributes after an update.
    bool ProcessUpdatedBook();
    // How the product disk's copy compares with the installed book: 0 older than the original
    // version, 1 between it and the installed update, 2 a newer update, 3 no copy of this book.
    eCompareResult VersionOnCD_IsCorrect();
    // Gives the page body a text colour and quotes the table width before the first heading.
    bool EditAttributes();

protected:
    // A book without a record of its own (the briefcase) is given its library and query engine.
    void SetLibrary(LxdLibrary* library) { m_library = library; }
    void SetQueryEngineType(eQueryEngineType type) { m_queryEngineType = type; }
    // A supplier of this book: its init pointer, kind and book id.
    void Prepare(LxdDS& supplier);
    // A book file as a supplier table: the path of `type` (drive 1), the table created first when
    // missing (`create`: a table class's CreateTable); "" when it cannot be had.
    std::wstring NotesTablePath(eFileType type, bool (*create)(const std::wstring&, LxdBook&));
    // A shared tree supplier: made over a new tree table once (then completed), counted per use.
    template <class DS> LxdDS* Shared(std::unique_ptr<DS>& cache, eDSType kind, bool (*complete)(std::type_identity_t<DS>&));
    // The notes of the "annotation" table whose `tag` key is the object's id.
    LxdDS* NotesByObject(eDSType kind, const LxdDO& object, const char* tag);

private:
    bool OpenAttributes();
    void CloseAttributes();
    void LoadAttributes();
    void LoadOnlineBookAttributes();
    bool DumpBackground();
    bool DumpGif();
    bool CompareBookVersions(LxdBookAttribs* disk);
    eCompareResult CompareUpdateVersions(LxdBookAttribs* disk);
    // The library forgets the remembered locations of the book's files under `folder`.
    void UpdateLibraryOnPurge(std::wstring& folder);
    // The book record's folder name, template name and ISBN; empty without a record.
    std::wstring RecordDirName() const;
    std::wstring RecordTemplateName() const;
    std::wstring RecordISBN() const;
    // The cached tree table, opened when needed.
    LxdTable* CachedTreeTable();
    // Reads a text, a number through the record, under the lock.
    std::wstring ReadText(bool (LxdBookAttribs::*op)(std::wstring&));
    std::wstring CachedText(std::size_t slot, bool (LxdBookAttribs::*op)(std::wstring&));
    template <class T> T ReadNumber(bool (LxdBookAttribs::*op)(T&), T none);
    template <class T> bool Forward(bool (LxdBookAttribs::*op)(T), std::type_identity_t<T> value);

public:
    // Slots of the cached texts.
    enum CachedTextSlot : std::size_t {
#define LXD_BOOK_TEXT_SLOT(name, op) kSlot_##name,
        LXD_BOOK_CACHED_TEXTS(LXD_BOOK_TEXT_SLOT)
#undef LXD_BOOK_TEXT_SLOT
        kCachedTextCount
    };

private:
    std::unique_ptr<LxdHierarchicalDS> m_treeDS;
    std::unique_ptr<LxdHierarchicalListDS> m_notesTreeDS;
    std::unique_ptr<LxdBookAttribs> m_attribs;
    WORD m_openLevel = 1;
    std::array<std::unique_ptr<std::wstring>, kCachedTextCount> m_cachedTexts;
#define LXD_BOOK_NUMBER_FIELD(name, op, Type) std::unique_ptr<Type> m_##name;
    LXD_BOOK_CACHED_NUMBERS(LXD_BOOK_NUMBER_FIELD)
#undef LXD_BOOK_NUMBER_FIELD
    std::wstring m_author;
    bool m_isWebSiteAttached = false;
    std::wstring m_webSiteName;
#define LXD_BOOK_ONLINE_FIELD(name, op) std::wstring m_##name;
    LXD_BOOK_ONLINE_TEXTS(LXD_BOOK_ONLINE_FIELD)
#undef LXD_BOOK_ONLINE_FIELD
    eQueryEngineType m_mediaQueryEngineType;
    eSearchLanguage m_searchLanguage;
    std::wstring m_updateVersionNumber;
    bool m_hasUpdateVersionNumber = false;
    bool m_diskVersionChecked = false;
    eBookStatus m_hyperQueryStatus = LXD_BOOK_STATUS_OFF_DESK;
    std::vector<std::wstring> m_tableAttribTypes;
    std::vector<std::wstring> m_tableAttribTexts;
    bool m_swapCDDisableCancel = false;
    bool m_diskNameLookedUp = false;
    std::wstring m_diskName;
    WORD m_numOfHilights = 0;
    // The count as this book last read it from its record or wrote it there (none: not known).
    std::optional<WORD> m_storedHilights;
    std::unique_ptr<LxdTable> m_treeTable;
    std::wstring m_mediaFilesDir;
    std::wstring m_articleFilesDir;
    bool m_isAvailable = true;
    std::unique_ptr<LxuSemaphore> m_attribLock;
    std::wstring m_attribDir;
    LxdLibrary* m_library = nullptr;
    std::unique_ptr<LxdBookDO> m_record;
    LxdTemplatePrefs* m_templatePrefs = nullptr;
    eQueryEngineType m_queryEngineType;
    // How many times OpenAttributes has taken the lock since the record was last closed.
    unsigned m_attribTakes = 0;
};

// The native book (kind 1).
class LXD_API LxdLQBook : public LxdBook {
public:
    LxdLQBook();
    ~LxdLQBook() override;
    eBookType GetBookType() override;
};
