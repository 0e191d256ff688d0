#pragma once
// INI values of the library's configuration and of named INI files. Sections, keys and values
// are narrow code page 1252 text; sections and keys are compared without regard to case.
// Readers accept CR LF and LF line ends; writers write CR LF.
#include "lxu/export.h"
#include <cstddef>
#include <string>

// Kinds of the library's own INI files. The settings INI is LXD_SETTINGS_INI when set, else
// "settings.ini" of the configuration folder; the media-code lists are LXD_MEDIACODES_INI,
// else "mediacodes.ini" there; the book compiler's settings are LXD_COMPILER_INI, else
// "compiler.ini" there. Other kinds have no file.
enum eIniType : int {
    eIniSettings = 0,
    eIniMediaCodes = 4,
    eIniCompiler = 5,
};

// The section of folder settings ("Directories") in the book compiler's INI.
LXU_API const char* GetConstStrDirSection();

// The file of an INI kind; empty for a kind without one.
LXU_API std::wstring GetIniFilePath(int iniType);

// Reads `key` of `section` from the INI file of the kind; true when found. The start-up mode
// (`eInitType`) does not change the file. `out` is emptied when the value is missing.
LXU_API bool GetIniValue(const char* section, const char* key, std::string& out, int iniType, int initType);
// The same into a caller buffer of `outSize` bytes: a longer value is cut, always ending in a
// zero, never written past the buffer. False for a missing value or a buffer of 0 bytes.
LXU_API bool GetIniValue(const char* section, const char* key, char* out, std::size_t outSize, int iniType,
                 int initType);
// Reads a value of a named INI file.
LXU_API bool GetIniValue(const std::wstring& file, const char* section, const char* key, std::string& out);
LXU_API bool GetIniValue(const std::wstring& file, const char* section, const char* key, char* out,
                 std::size_t outSize);

// Stores a value in a named INI file (created with its folders when missing, readable by the user
// alone); true on success. Refused for a section or key with a control character or a "]", a
// blank at either end, a key with "=" or beginning like a comment or a section line, and for a
// value with a line break. Fails, leaving the file as it is, when the file's lock cannot be taken
// in time (LXD_LOCK_TIMEOUT_MS) or when the file holds lines that the parser would drop.
LXU_API bool SetIniValue(const std::wstring& file, const char* section, const char* key, const char* value);
// Stores a value in the INI file of the kind.
LXU_API bool SetIniValue(const char* section, const char* key, const char* value, int iniType, int initType);
