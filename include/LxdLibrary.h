#pragma once
// The root object of one opened library: its folders, the paths of its files and its network
// user. This is the part that the preference objects rely on; the library's owned objects (books,
// bookcase, briefcase, media database, search control) join it with the rest of the library.
#include "LxdExport.h"
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lxu/types.h"

class LxdBook;
class LxdBookID;

// Start-up modes of a library (numbers); each stops at its own point of the start-up.
enum eInitType : std::int32_t;

// Files and folders of a library by number.
enum eFileType : std::int32_t {
    LXD_FT_TEMPLATE_LANGUAGE_DIR = 3,         // Template/<name>/<language>/ (a folder)
    LXD_FT_TEMPLATE_PREFERENCES = 4,          // Template/<name>/preferences
    LXD_FT_TEMPLATE_LANGUAGE_PREFERENCES = 5, // Template/<name>/<language>/preferences
    LXD_FT_USER_PREFERENCES = 19,             // [Network/<user>/]preferences
    LXD_FT_PUBLISHER_PREFERENCES = 20,        // Publisher/PublisherPrefs
    LXD_FT_ADMIN_PREFERENCES = 50,            // [Network/<administrator>/]preferences
};

// Where a file is looked for.
enum eDriveType : std::int32_t {
    LXD_DRIVE_HARD_DISK_OR_DVD = 0, // the data folder, else the product DVD's copy
    LXD_DRIVE_HARD_DISK = 1,        // the data folder only
    LXD_DRIVE_DVD = 2,              // the product DVD's data folder only (never cached)
};

// One remembered answer to "does this file exist".
struct LXD_API FileLocationObj {
    std::wstring path;
    bool exists = false;
};

class LXD_API LxdLibrary {
public:
    // Empty folders, no network user; creates no file.
    LxdLibrary();
    LxdLibrary(const LxdLibrary&) = default;
    LxdLibrary& operator=(const LxdLibrary&) = default;
    virtual ~LxdLibrary();

    // Fixes the folders: data root (a separator added), data folder (root + "Data"), media root
    // (given, else the data folder), the product DVD's data folder (given, else the root of the
    // data folder's file system for the modes that do without a DVD; the other modes raise
    // LxuException type 6), the user folder and its "lqqry" and "Backgrounds" folders (not in
    // mode 8), and the interface language from the registry. False when a folder cannot be made.
    virtual bool Init(std::wstring& dataRoot, std::wstring& userFolder, eInitType type,
                      std::wstring* mediaRoot, std::wstring* dvdDataFolder);
    // The path of a named item (template types 3, 4, 5; other types as the unnamed form) into
    // `path`. With `noCheck` true at once; otherwise whether it exists, and for drive 0 a missing
    // item is looked for on the DVD, `path` then naming the DVD's copy. A name that is empty,
    // absolute or has ".." is refused (false, `path` empty).
    virtual bool GetPath(std::wstring& path, eFileType type, std::wstring name, eDriveType drive,
                         bool noCheck);
    // The path of a library file (types 19, 20 and 50), with the same check and DVD fallback.
    virtual bool GetPath(std::wstring& path, eFileType type, eDriveType drive, bool noCheck);

    // The opened book whose number the id holds; null when there is none (no opened books yet).
    LxdBook* GetBook(const LxdBookID* id);

    // The network user of this library: a copy, empty without one.
    std::wstring GetNetworkUserName();
    void SetNetworkUserName(const std::wstring& name);

    // The interface language (a folder name below a template).
    std::wstring& GetLanguage();
    void SetLanguage(std::wstring& language);
    // Replaces the data folder.
    void SetLibraryPath(std::wstring& dataFolder);
    // A copy of the DVD's data folder.
    std::wstring GetDVDPath();

protected:
    // The file or table name of a type; empty for a type without one.
    std::wstring GetFileName(eFileType type);
    // The remembered answer for a path (the DVD is asked afresh every time).
    bool DoesFileExist(std::wstring& path, eFileType type, eDriveType drive);
    // Asks the disk: a folder for type 3, else a file or a table without extension.
    bool SeekFile(std::wstring& path, eFileType type);
    // The cache array of a path: the sum of its code units modulo 65536, then modulo 20.
    WORD WhichBucket(std::wstring& path);

private:
    // The base folder of a drive, ending in a separator; empty when the drive has no folder.
    std::wstring BaseFolder(eDriveType drive);
    // Type 3 and 5: the template's language folder name, "English" when it is missing.
    std::wstring TemplateLanguage(const std::wstring& templateFolder);

    std::wstring m_dataRoot;
    std::wstring m_dataFolder;
    std::wstring m_dvdDataFolder;
    std::wstring m_language;
    std::wstring m_userFolder;
    std::wstring m_mediaRoot;
    std::array<std::vector<FileLocationObj>, 20> m_locations;
    std::wstring m_networkUserName;
    std::wstring m_userQueryFolder;
};
