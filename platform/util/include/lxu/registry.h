#pragma once
// The registry of the original platform, emulated by an INI-style file: LXD_REGISTRY when set,
// else ~/.config/lxd/registry.ini. The file is read afresh by every query, so values written by
// other programs are seen at once; changes replace the file in one step under a lock, and fail
// when the lock cannot be taken in time (LXD_LOCK_TIMEOUT_MS) or when the file is not one that
// the parser reads whole (it then stays as it is). A file that is new is readable by the user
// alone; a replaced one keeps its permissions.
//
// Layout: one section per key, named by the root and the key path joined by "\", such as
// [hkey_local_machine\SOFTWARE\LxdData\Library]; one line per value, "name=text"; the key's
// default (unnamed) value is the name "@". Roots: hkey_classes_root, hkey_current_user,
// hkey_local_machine, hkey_users, hkey_current_config. Key paths, value names and roots are
// compared without regard to letter case. Values are narrow code page 1252 text.
//
// Keys opened by code (directory and group):
//   group 0 hkey_classes_root, 1 hkey_current_user, 2 hkey_local_machine, 3 hkey_users;
//   directory 0 "SOFTWARE\LxdData\Library" (the library's own values),
//   directory 5 "SOFTWARE\LxdData\WebBrowser" (value "Path": the browser's folders, ";"-separated).
// Values opened by number (in directory 0): 6 "BookRightsState", 21 "DownloadableBooks".
// Values read by LxuRegistryUser:
//   hkey_current_user\SOFTWARE\LxdData\Library: "Language" (else the same value of
//     hkey_local_machine, else "English"), "CdlessMode" (a number, not 0: on);
//   hkey_local_machine\SOFTWARE\LxdData\Library: "DownloadableBooks" (the number of books plus
//     the offset shared with its writer), "WebAuthoringTool" (the tool's program file);
//   hkey_classes_root\.<extension> "@": the program id of the extension, and
//   hkey_classes_root\<program id>\shell\open\command "@": its command line, whose first word
//     (or quoted text) is the program's file.
#include "lxu/export.h"
#include "lxu/types.h"

#include <string>

enum eLqRegDir : int {
    eLqRegDirLibrary = 0,
    eLqRegDirWebBrowser = 5,
};

enum eLqRegGroup : int {
    eLqRegClassesRoot = 0,
    eLqRegCurrentUser = 1,
    eLqRegLocalMachine = 2,
    eLqRegUsers = 3,
};

namespace lxu {
// The file that stands in for the registry.
LXU_API std::wstring RegistryFilePath();
// What "DownloadableBooks" holds above the number of books left to install: 0 means no value
// was written, the offset alone means none is left.
inline constexpr WORD kDownloadableBooksOffset = 1;
} // namespace lxu

// One open key of the emulated registry.
class LXU_API LxuRegistery {
public:
    LxuRegistery() = default;

    // Opens the library's key of a directory and group code, with an optional subkey below it;
    // false for codes without a key, and for a subkey with a control character (a line break
    // among them), a "]" or a blank at its end. The key need not hold values yet.
    bool OpenKey(int directory, int group, const char* subkey = nullptr);
    // Opens an existing key by its path under a root named as in the layout above.
    bool OpenKey(const std::wstring& keyPath, const std::wstring& root);
    void CloseKey();
    bool IsOpen() const { return open_; }

    // Reads a value (null or empty name: the default value) into a buffer of `size` bytes: a longer
    // text is cut and always ends in a zero; `size` becomes the bytes written with the zero. With a
    // null buffer `size` becomes the bytes the whole value needs. False when the key is not open,
    // the value is missing or the buffer has 0 bytes.
    bool QueryValueEx(const char* name, BYTE* buffer, DWORD& size) const;
    // Reads a whole value.
    bool QueryValue(const char* name, std::string& value) const;
    // Stores `length` bytes of text (up to a zero byte) under the name; the type is not kept.
    // Refused for text with line breaks, and for a name with a control character, "=" or "]", a
    // blank at either end, or a first character that begins a comment or a section line.
    bool SetValueEx(const char* name, const char* data, DWORD length, DWORD type = 0);
    bool SetValueEx(int valueNumber, const char* data, DWORD length, DWORD type = 0);
    bool SetValue(const char* name, const std::string& value);
    // Removes a value; false when the key is not open or the value is missing.
    bool DeleteValue(const char* name);
    bool DeleteValue(int valueNumber);

private:
    bool open_ = false;
    std::string section_;
};

// The user's settings kept in the registry; made per query.
class LXU_API LxuRegistryUser {
public:
    // The interface language (a folder and section name); "English" when none is set.
    std::wstring GetLanguage();
    // The full path of the program associated with a file extension (with or without its dot).
    bool GetDLLPath(const std::wstring& extension, std::wstring& path);
    // True when the web authoring tool's program is registered and present.
    bool IsMSWebAuthoringToolInstalled();
    // True when the books' data lies on the hard disk and no product disk is expected.
    bool IsCdlessMode();
    // The registered number of downloadable books plus its offset; 0 when none is registered.
    WORD GetNumberOfDownloadableBooksToInstall();
};
