#pragma once
// The root object of one opened library: its folders and start-up, the paths of every table and
// folder of its layout, its preference objects and template cache, and its temporary-name
// counters. The host makes one, starts it with Init in one of its start-up modes and deletes it at
// the end; every other object reaches the library through a pointer to it.
#include "LxdExport.h"
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdCompress.h"
#include "LxdDS.h"
#include "LxdTypes.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookID;
class LxdMediaDO;
class LxdBookCase;
class LxdBriefCase;
class LxdBooksVector;
class LxdQryControl;
class LxdMediaDB;
class LxdFileCounter;
class LxdTableSetup;
class LxdUserPreferences;
class LxdPublisherPreferences;
class LxdTemplatePrefs;
enum eSearchLanguage : std::int32_t;

// Start-up modes; each stops at its own point of the start-up.
enum eInitType : std::int32_t {
    LXD_INIT_COMPLETE = 2,            // everything (no DVD: the drive root)
    LXD_INIT_PREFERENCES = 3,         // up to the user preferences and the language
    LXD_INIT_CASES = 4,               // up to the bookcase and the briefcase
    LXD_INIT_FOLDERS = 5,             // folders only
    LXD_INIT_NEW_LIBRARY = 6,         // folders and an empty "library" table
    LXD_INIT_NEW_LIBRARY_SEARCH = 7,  // an empty "library" table, up to the search control
    LXD_INIT_NO_WORK_FOLDERS = 8,     // no user working folders, up to the list of books
    LXD_INIT_FOLDERS_NO_DVD = 10,     // folders only
    LXD_INIT_FOLDERS_NEED_DVD = 11,   // folders only; the DVD is required
};

// Files and folders of a library by number; the comment gives the path without and with a name
// (base: the data folder, or the DVD's for drive 2; net: "Network/<user>/" in network mode).
enum eFileType : std::int32_t {
    LXD_FT_LIBRARY = 1,                       // base/library
    LXD_FT_BOOKCASE = 2,                      // base/bookcase
    LXD_FT_TEMPLATE_LANGUAGE_DIR = 3,         // base/Template/<name>/<language>/ (a folder)
    LXD_FT_TEMPLATE_PREFERENCES = 4,          // base/Template/<name>/preferences
    LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES = 5, // base/Template/<name>/<language>/preferences
    LXD_FT_TEMPLATE_DIR = 6,                  // base/Template/<name>
    LXD_FT_TEMPLATE_QUERY = 7,                // base/Template/<name>/<language>/query
    LXD_FT_BOOK_TREE = 8,                     // base/Books/<name>/tree
    LXD_FT_BOOK_VIEWDATA = 9,                 // base/Books/<name>/viewdata
    LXD_FT_QUERY_CONFIG = 10,                 // base/QryConfig
    LXD_FT_BOOK_QUERY = 11,                   // base/Books/<name>/query
    LXD_FT_MEDIA = 12,                        // media root/MediaDB/media
    LXD_FT_BOOK_DIR = 13,                     // base/Books/<name>/ (a folder)
    LXD_FT_BOOK_UPDATE_DIR = 14,              // base/Books/<name>/Update (a folder)
    LXD_FT_BOOK_VIEWDATA_2 = 15,              // base/Books/<name>/viewdata
    LXD_FT_BOOK_UPDATE_VIEWDATA = 16,         // base/Books/<name>/Update/viewdata
    LXD_FT_LIBENTRY = 17,                     // base/libentry, base/Books/<name>/libentry
    LXD_FT_BRIEFCASE = 18,                    // base/net/briefcase
    LXD_FT_USER_PREFERENCES = 19,             // base/net/preferences
    LXD_FT_PUBLISHER_PREFERENCES = 20,        // base/Publisher/PublisherPrefs
    LXD_FT_MEDIADB_DIR = 21,                  // media root/MediaDB/ (a folder)
    LXD_FT_ICONS = 22,                        // base/Icons
    LXD_FT_DATA_ROOT = 23,                    // the data root
    LXD_FT_USER_DIR = 24,                     // the user folder
    LXD_FT_BACKGROUNDS = 25,                  // user/Backgrounds
    LXD_FT_BOOK_ATTRIBUTES = 26,              // base/Books/<name>/attributes
    LXD_FT_BACKGROUND_PICTURE = 27,           // base/bgd.jpg
    LXD_FT_COPYRIGHT = 28,                    // base/MediaDB/copyright
    LXD_FT_PHOTOGRAPHER = 29,                 // base/MediaDB/photographer
    LXD_FT_NONE_30 = 30,                      // nothing
    LXD_FT_BOOK_FONTS = 31,                   // base/Books/<name>/Fonts
    LXD_FT_DATA_DIR = 32,                     // base/
    LXD_FT_INTERNET_MEDIA = 33,               // base/MediaDB/InternetMedia
    LXD_FT_BOOK_RIGHTS = 34,                  // base/bookrights
    LXD_FT_BOOK_ANNOTATIONS = 35,             // base/Books/<name>/annotation
    LXD_FT_BOOK_ANNOTATION_PACKETS = 36,      // base/Books/<name>/anpackets
    LXD_FT_EXPORT_ANNOTATIONS = 37,           // user/Export/anofpackt
    LXD_FT_EXPORT_PACKET_INFO = 38,           // user/Export/anpcktinfo
    LXD_FT_EXPORT_DIR = 39,                   // user/Export
    LXD_FT_BOOK_PACKETS_DIR = 40,             // base/Books/<name>/AnnotationPackets
    LXD_FT_USER_BINDER_IMPORTS = 41,          // base/net/BinderImports/<name>/
    LXD_FT_BRIEFCASE_NEW = 42,                // base/briefcasenew
    LXD_FT_BINDER_IMPORTS_QUERY = 43,         // base/net/BinderImports/query
    LXD_FT_BOOK_ICON = 44,                    // base/Books/<name>/BookIcon.bmp
    LXD_FT_SWAP = 45,                         // base/swap
    LXD_FT_NETWORK_USERS = 46,                // base/networkusr
    LXD_FT_NETWORK_DIR = 47,                  // base/Network
    LXD_FT_BINDER_IMPORTS = 48,               // base/BinderImports/<name>/
    LXD_FT_BOOK_EXTERNAL_FILES = 49,          // base/Books/<name>/ExternalFiles
    LXD_FT_ADMIN_PREFERENCES = 50,            // base/[Network/<administrator>/]preferences
    LXD_FT_BOOK_TOOLS = 51,                   // base/Books/<name>/tools
    LXD_FT_ROOT_TOOLS = 52,                   // root/tools
    LXD_FT_BOOK_TOOLS_2 = 53,                 // base/Books/<name>/tools
    LXD_FT_ROOT_FONTS = 54,                   // root/Fonts
};

// Where a file is looked for.
enum eDriveType : std::int32_t {
    LXD_DRIVE_HARD_DISK_OR_DVD = 0, // the data folder, else the product DVD's copy
    LXD_DRIVE_HARD_DISK = 1,        // the data folder only
    LXD_DRIVE_DVD = 2,              // the product DVD's data folder only (never cached)
};

// Where a book's folder lies.
enum eBookStorageLocation : std::int32_t {
    LXD_BOOK_IN_LIBRARY = 1,     // under "Books", or at a full path
    LXD_BOOK_ON_IOMEGA = 2,      // on the Iomega disk
    LXD_BOOK_IN_CUSTOM_DIR = 3,  // in one of the user's custom book folders
    LXD_BOOK_ON_CDRW = 4,        // on the CD-RW
};

// The help files.
enum eHelpType : std::int32_t {
    LXD_HELP_CONTENTS = 0, // "Lexiquill.cnt"
    LXD_HELP_FILE = 1,     // "Lexiquill.hlp"
};

// Why a disk is asked for; passed to the host unchanged.
enum eCdErrType : std::int32_t {
    LXD_CD_ERR_BOOK_DISK = 1,          // the book's product CD or DVD
    LXD_CD_ERR_BOOK_DISK_FOR_COPY = 2, // the same, for export, print or a binder
    LXD_CD_ERR_OLDER_UPDATE = 3,       // the disk in the drive holds an older update of the book
    LXD_CD_ERR_NEWER_UPDATE = 4,       // the disk in the drive holds a newer update of the book
    LXD_CD_ERR_IOMEGA = 5,             // the Iomega disk that holds the book
    LXD_CD_ERR_CDRW = 6,               // the CD-RW that holds the book
};

// The messages the host shows for the library in its data-message dialog.
enum eDataMsg : std::int32_t {
    LXD_MSG_NONE = 0,                    // with "clear": no message
    LXD_MSG_OPTIMISING_HIGHLIGHTS = 1,   // the book's highlight data is being reorganised
    LXD_MSG_INSIDE_ANNOTATION = 2,       // the selection lies inside a note
    LXD_MSG_INSIDE_TITLE = 3,            // the selection lies inside a title
    LXD_MSG_OUT_OF_RANGE = 4,            // before the article's text, or in a forbidden area
    LXD_MSG_INSIDE_EMBEDDED_MEDIA = 5,   // the selection lies inside embedded media
    LXD_MSG_PAST_END = 6,                // the selection reaches past the article's text
};

// The host's answers, each kept with the context the host gave.
extern "C" {
using LxdInternetTestCallback = bool (*)(void* context);
using LxdSwapDiskCallback = bool (*)(void* context, std::wstring& name, eCdErrType reason, bool first,
                                     bool second, LxdBook* book);
using LxdDataMessageCallback = void (*)(void* context, bool show, eDataMsg message);
}

// One remembered answer to "does this file exist".
struct LXD_API FileLocationObj {
    std::wstring path;
    bool exists = false;
};

class LXD_API LxdLibrary : public LxdDSFactory {
public:
    // Empty folders, nothing owned, tables of the xBase kind; creates no file.
    LxdLibrary();
    // Each owned object refers to this one: a copy would delete them twice.
    LxdLibrary(const LxdLibrary&) = delete;
    LxdLibrary& operator=(const LxdLibrary&) = delete;
    // Shut-down: releases the cached suppliers, then deletes the owned objects in a fixed order.
    ~LxdLibrary() override;

    // Suppliers of the library: 1 its book records, 9 the first pages of its readable books, 14
    // and 24 book rights and network users (shared and counted), other kinds through the opened
    // book that the record names; 2 goes to the bookcase, 7 and 21-23 to the briefcase.
    LxdDS* GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* book) override;
    LxdDS* GetDS(const LxdDO& object, const LxdBookDO* book) override;
    LxdDS* GetDS(eDSType kind, const LxdBookDO* book) override;
    bool ReleaseDS(LxdDS* supplier) override;

    // Start-up: fixes the folders (data root with a separator, data folder root + "Data", media
    // root given or the data folder), finds the DVD when none is given (modes 2-8 and 10 do
    // without: the drive root; others raise LxuException type 6), makes the user's "lqqry" and
    // "Backgrounds" folders (not in mode 8), installs the compressor, makes an empty "library" in
    // modes 6 and 7, and for modes other than 5, 6, 10 and 11 goes on with CompleteInstall.
    // False when a folder or table cannot be made or an owned object fails to start.
    virtual bool Init(std::wstring& dataRoot, std::wstring& userFolder, eInitType type,
                      std::wstring* mediaRoot, std::wstring* dvdDataFolder);
    // The path of a named item (a book folder name, a template or binder-import name) into
    // `path`; other types as the unnamed form. With `noCheck` true at once; otherwise whether it
    // exists, and for drive 0 a missing item is looked for on the DVD. Book and binder types take
    // "", a full path or a safe relative name; template types a safe relative name. A refused
    // name gives false and an empty `path`.
    virtual bool GetPath(std::wstring& path, eFileType type, std::wstring name, eDriveType drive,
                         bool noCheck);
    // The path of a library file or folder, with the same check and DVD fallback.
    virtual bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck);

    // The second half of start-up, up to the mode's stopping point: user preferences and language
    // (3), media database, bookcase and briefcase (4), list of books (8), search control (7), the
    // counters and the engine check. False when an owned object fails to start.
    bool CompleteInstall(eInitType type);
    // A new, empty "library" table in the data folder (made when missing).
    bool CreateLibraryFile();
    // The product DVD's data folder: the disk's root + "/Data"; false when no disk holds one.
    bool LocateDVDPath(std::wstring& folder);

    // The file or table name of a type; empty for a type without one.
    std::wstring GetFileName(eFileType type);

    // Corrects the remembered answer for a path after it was made (true) or removed (false: the
    // next question asks the disk again). A path never asked about is left alone.
    bool UpdateLocationsArray(std::wstring& path, bool exists);
    // The same for the path of a book or template item (named GetPath, drive 1).
    bool UpdateLocationsArray(eFileType type, std::wstring& name, bool exists);
    // Forgets every remembered answer whose path contains `text` (all for ""); true.
    bool ClearPathFromLocationsArray(std::wstring& text);
    // Resolves the location token of a stored book folder name ("<CDW>", "<IOM>", "<n>") in
    // place and reports where the book lies; false for a malformed or unresolvable token.
    bool CompleteBookDirName(eBookStorageLocation& location, std::wstring& folder);
    // The help file's path: "Help" beside the data folder, else beside the DVD's, in the
    // interface language's subfolder when it has one.
    bool GetHelpPath(std::wstring& path, eHelpType type);

    // ---- Host callbacks, disk changes, the library's book lists and book packages ----
    // The host's Internet test; without one there is no connection.
    void SetInetConnCallback(LxdInternetTestCallback test, void* context);
    bool IsThereInternetConnection();
    // The host's disk prompt. DisplaySwapCDMsg passes its arguments on; when the user changed the
    // disk every opened book checks the disk's version again (OnCDRemoval). False without a prompt.
    void SetSwapCD_Callback(LxdSwapDiskCallback prompt, void* context);
    bool DisplaySwapCDMsg(std::wstring& text, eCdErrType reason, bool first, bool second, LxdBook* book);
    // The host's data-message dialog: shown with (true, message), cleared with (false, 0); nothing
    // without a callback.
    void SetDataMsgCallback(LxdDataMessageCallback callback, void* context);
    void DisplayMessageDlg(eDataMsg message);
    void ClearMessageDlg();
    // Set while a disk is asked for because its copy of a book is another version.
    void SetFullTextInstallDiskSwap(bool on);
    bool GetFullTextInstallDiskSwap() const;
    // A disk went: every opened book forgets that the disk's copy was found right.
    void OnCDRemoval();
    // A disk was swapped: the media database reopens its tables and the parked tables under the
    // DVD's data folder are closed (those elsewhere stay).
    void OnCDSwap();
    // The title that "swap" records for the ISBN (looked up unchanged); "" when there is none.
    std::wstring GetCDBookTitle(std::wstring isbn);

    // A new article object of the opened book (by id, or by ISBN, then only when the book is
    // available; `record` reports the book's record or null), owned by the caller; null when the
    // book is not opened or the article subsystem makes no objects.
    LxdMediaDO* GetMediaDO(DWORD articleID, DWORD bookID);
    LxdMediaDO* GetMediaDO(DWORD articleID, std::wstring& isbn, LxdBookDO*& record);
    // Append new records to the caller's vector (the caller deletes them): books in the library
    // or a custom folder whose folder is missing (books on removable disks are never listed), and
    // books whose status is an update status (4 or 5). True.
    bool GetBooksWithNoDirectories(std::vector<LxdBookDO*>& records);
    bool GetBooksWithStatusOfUpdate(std::vector<LxdBookDO*>& records);
    // After a book was installed in `folder`: its locations become known, it is opened into the
    // list, its research-desk status read and checked; on the desk its id joins the stored list
    // (`keepDeskList`) or the list is rewritten from the books and read again on the next use.
    bool UpdateDataStructures(DWORD bookID, std::wstring& folder, bool keepDeskList);
    // The record of the book in `folder`, whose attributes are read from there from now on: the
    // opened book of the ISBN when given, else the book the adder installs from the folder under
    // `bookID`. Null when there is no such book or it cannot be installed.
    LxdBookDO* BuildBookFromDir(std::wstring folder, DWORD bookID, std::wstring* isbn);

    // The packages (".lqb") in the hard disk's and then the DVD's "Books" folders whose book is
    // not in "library", with their titles in the same order. Incomplete packages are skipped; a
    // package that cannot be read makes the result false and both lists empty.
    bool GetUninstalledBooks(std::vector<std::wstring>& paths, std::vector<std::wstring>& titles);
    // Deletes the table object (when given) and the temporary "libentry" of the user folder.
    bool DeleteTempLibEntryTable(LxdTable* table);
    // Whether the downloadable books the registry announces are all waiting as subfolders of the
    // books folder (`folder` gets its path, `subfolders` their names).
    bool NeedToInstallDownloadableBooks(std::wstring& folder, std::vector<std::wstring>& subfolders);
    // Removes the registry's notice of downloadable books.
    bool CompleteInstallationOfDownloadableBooks();

protected:
    // One folder's share of GetUninstalledBooks: the packages `names` (emptied) of `folder`, looked
    // up in the open "library" table; titles and paths are appended.
    bool ListUninstalledBooks(std::vector<std::wstring>& titles, std::vector<std::wstring>& paths,
                              std::vector<std::wstring>& names, std::wstring folder, LxdTable* library);

public:

    // The cached preferences of a template (one object per exact name, kept for the library's
    // life); a template that cannot be opened is cached with its defaults.
    LxdTemplatePrefs* GetTemplatePrefs(std::wstring name);
    // Copies the template `name` (one safe folder name) from `sourceRoot` and its form in
    // sourceRoot/"MAC TEMPLATE" into the data folder's "Template" and "MAC TEMPLATE", replacing the
    // local copies; nothing is touched unless the source exists. True when both copies succeeded.
    bool CopyTemplateLocal(std::wstring name, std::wstring sourceRoot);

    // The next temporary name parts of the page and link files; empty while there are no counters.
    std::wstring GetFileCount();
    std::wstring GetLinkCount();
    void SetTempFilesDeletionMode(bool on);

    // Builds a new list of opened books from "library" (the old one is deleted first); false
    // when the list cannot be filled (the books opened so far stay).
    bool CreateBookList();
    // The opened book whose number the id holds; null for a null id, the briefcase's id
    // (0xFFFFFFFF) or a book not opened.
    LxdBook* GetBook(const LxdBookID* id);
    // The record of the opened book with that ISBN (letter case aside), or null.
    LxdBookDO* GetBookDO(const std::wstring& isbn);
    // The data object with that id in the record's book, owned by the caller; null for a null
    // record, a record without book id or a book not opened.
    LxdDO* CreateDObyID(DWORD id, LxdBookDO* record);
    // Removes the record's book: its data, its row of "library" and its slot. The record may be
    // the opened book's own: it is not used once the book is gone.
    bool PurgeBook(LxdBookDO& record);
    // Sets the opened books' research-desk statuses from the stored list, once; a profile that
    // stores none gets every opened book on the desk.
    bool SetHyperQueryStatuses();
    // Stores the list of desk books from the books' statuses (`reset`: every book goes on the
    // desk first, and the bytes written are handed to the caller, who releases them with
    // the global operator delete). Before the statuses were loaded it loads them instead.
    bool SaveHyperQueryStatuses(bool reset, char** bytes, DWORD* size);

    // ---- Bookcase and briefcase ----
    // Start-up's making of the bookcase and then the briefcase, each given the library (the
    // ones made before are deleted); false when either fails to start.
    bool CreateBookCaseAndBriefCase();
    // The briefcase's one-time conversion of a briefcase table of the previous layout; false
    // without a briefcase.
    bool InitialBriefcaseProcessing();

    // ---- Search support: the books' collections and the engine's languages ----
    // Opens the collection of the book in the next slot of the list of books (the walk starts at
    // slot 1), when the slot holds a book that is available; empty slots take their call too.
    // False once every slot had its call, and without a search control.
    bool InitQryControl();
    // The search control's answer to closing the book's collection; true without a control.
    bool CloseQryControlForBook(LxdBook* book);
    // Whether the engine's locale of the language is installed (the search control's answer;
    // without one, what the process knows).
    bool IsLocaleAvailable(eSearchLanguage language);

protected:
    // Prepares every opened book again for the search engine when the running engine is newer
    // than the one recorded in the user preferences: each book's attributes are upgraded and an
    // adder rebuilds its query data, then the running version is recorded. Only the network
    // administrator does it in network mode; without an adder the books are upgraded but the
    // version is not recorded, so that they are prepared once an adder exists. True.
    bool SynchronizeDataWithEngine();

public:
    // The publisher preferences, made and opened on the first call.
    LxdPublisherPreferences* GetPublisherPrefs();

    // Accessors; owned objects are null before their start-up step made them.
    std::wstring& GetLanguage();
    void SetLanguage(std::wstring& language);
    void SetLibraryPath(std::wstring& dataFolder);
    LxdCompress* GetCompressor();
    LxdUserPreferences* GetUserPrefs();
    LxdMediaDB* GetMediaDB();
    LxdBriefCase* GetBriefCase();
    LxdBooksVector* GetBooksList();
    LxdQryControl* GetQryControl();
    // Replaces the control without deleting the old one.
    void SetQryControl(LxdQryControl* control);
    // Books in the list, and slots of the list (empty ones included); 0 without a list.
    DWORD GetNumberOfBooks();
    DWORD GetBookListSize();
    std::wstring GetNetworkUserName();
    void SetNetworkUserName(const std::wstring& name);
    std::wstring GetNetworkPassword();
    void SetNetworkPassword(const std::wstring& password);
    std::wstring GetBackgroudsDirName();
    std::wstring GetDVDPath();
    eDBType GetDBType() const;

protected:
    // The remembered answer for a path (the DVD is asked afresh every time).
    bool DoesFileExist(std::wstring& path, eFileType type, eDriveType drive);
    // Asks the disk.
    bool SeekFile(std::wstring& path, eFileType type);
    // The cache array of a path: the sum of its code units modulo 65536, then modulo 20.
    WORD WhichBucket(std::wstring& path);
    // A new answer for a path, asked of the disk now.
    std::unique_ptr<FileLocationObj> CreateFileLocObj(std::wstring& path, eFileType type);
    void FlushLocationArray();
    // `path` up to the last occurrence of `part`; false and empty when it has none.
    bool RemoveSubPath(const std::wstring& path, const std::wstring& part, std::wstring& out);
    void FlushTemplatePrefs();

private:
    // The DVD's data folder when no disk holds one: the root of the data folder's file system.
    void UseDriveRootAsDVD();
    // The part of a path that the network mode puts before a user's files; false for a user
    // name that cannot be a folder.
    bool NetworkPart(std::wstring& part, bool admin);
    // The template's language folder name, "English" when it is missing.
    std::wstring TemplateLanguage(const std::wstring& templateFolder);
    // The shared supplier of one of the library's own tables (Suppliers).
    LxdDS* SharedSupplier(LxdDS*& cached, eDSType kind, eFileType file, eDriveType drive, bool check,
                          eDOType shown, bool (*create)(const std::wstring&, eDBType));
    // Checks, caches and falls back to the DVD for both GetPath forms.
    bool CheckPath(std::wstring& path, eFileType type, eDriveType drive, const std::wstring* name);

    LxdDS* m_libraryBooksDS = nullptr;
    LxdDS* m_networkUsersDS = nullptr;
    LxdDS* m_bookRightsDS = nullptr;
    LxdBookCase* m_bookCase = nullptr;
    LxdBriefCase* m_briefCase = nullptr;
    LxdBooksVector* m_books = nullptr;
    LxdQryControl* m_qryControl = nullptr;
    std::wstring m_dataRoot;
    std::wstring m_dataFolder;
    std::wstring m_dvdDataFolder;
    std::wstring m_language;
    std::wstring m_userFolder;
    std::wstring m_mediaRoot;
    std::array<std::vector<std::unique_ptr<FileLocationObj>>, 20> m_locations;
    std::unique_ptr<LxdUserPreferences> m_userPrefs;
    std::unique_ptr<LxdPublisherPreferences> m_publisherPrefs;
    std::vector<std::unique_ptr<LxdTemplatePrefs>> m_templatePrefs;
    std::unique_ptr<LxdTableSetup> m_tableSetup;
    LxdCompress m_compressor;
    DWORD m_qryControlCursor = 1;
    LxdMediaDB* m_mediaDB = nullptr;
    std::unique_ptr<LxdFileCounter> m_fileCounter;
    std::unique_ptr<LxdFileCounter> m_linkCounter;
    LxdInternetTestCallback m_internetTest = nullptr;
    void* m_internetTestContext = nullptr;
    LxdSwapDiskCallback m_swapDisk = nullptr;
    void* m_swapDiskContext = nullptr;
    bool m_fullTextInstallDiskSwap = false;
    LxdDataMessageCallback m_dataMessage = nullptr;
    void* m_dataMessageContext = nullptr;
    bool m_researchDeskStatusesLoaded = false;
    std::wstring m_networkUserName;
    std::wstring m_networkPassword;
    std::wstring m_userQueryFolder;
};
