#pragma once
// Loading and saving the INI-style files of the utility layer (settings, media codes, registry).
// Files are code page 1252 bytes, passed through unconverted; readers accept CR LF and LF,
// writers write CR LF and replace the file in one step.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the packaged header keeps its template bodies behind this
#include <SimpleIni.h>

#include "lxu/semaphore.h"

#include <filesystem>
#include <string>

namespace lxu::detail {

// Case-insensitive sections and keys, one value per key, as the original platform's INI files.
using IniFile = CSimpleIniA;

// True when the file was read or does not exist (then `ini` stays empty); false when it exists
// but cannot be read.
bool LoadIni(const std::filesystem::path& file, IniFile& ini);
// Writes the whole file with CR LF line ends, creating missing parent folders.
bool SaveIni(const std::filesystem::path& file, const IniFile& ini);
// True for a section, key or value text that the file can hold and give back unchanged: no line
// break, and for names (`isName`) no "=" or "]" and no leading comment or section mark.
bool IsStorable(const char* text, bool isName);
// Replaces `file` with `bytes` through a temporary file in the same folder (which must exist).
bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes);

// Exclusive lock of a file being changed, held by every process that changes it through this
// layer: a named semaphore of the file's absolute path, so that replacing the file does not lose
// the lock and nothing is left beside the file.
class FileChangeLock {
public:
    explicit FileChangeLock(const std::filesystem::path& file);
    ~FileChangeLock();
    FileChangeLock(const FileChangeLock&) = delete;
    FileChangeLock& operator=(const FileChangeLock&) = delete;

private:
    LxuSemaphore semaphore_;
    bool locked_;
};

} // namespace lxu::detail
