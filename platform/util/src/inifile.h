#pragma once
// Loading and saving the INI-style files of the utility layer (settings, media codes, registry).
// Files are code page 1252 bytes, passed through unconverted; readers accept CR LF and LF,
// writers write CR LF and replace the file in one step.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the packaged header keeps its template bodies behind this
#include <SimpleIni.h>

#include <filesystem>
#include <functional>
#include <string>

namespace lxu::detail {

// Case-insensitive sections and keys, one value per key, as the original platform's INI files.
using IniFile = CSimpleIniA;

// True when the file was read or does not exist (then `ini` stays empty); false when it exists
// but cannot be read (a folder, a device, no permission).
bool LoadIni(const std::filesystem::path& file, IniFile& ini);

// Changes an INI file under its lock (FileChangeLock): loads it, lets `change` work on its values
// and writes the whole file back with CR LF line ends, creating missing parent folders; a new file
// is readable by the user alone. False, with the file as it was, when the lock cannot be taken in
// time, the file cannot be read, `change` gives false or the file cannot be written; and when the
// parser would not keep the file whole (see SplitWholeIniText): a damaged file is left as it is
// rather than rewritten from the part that could be read.
bool ChangeIniFile(const std::filesystem::path& file, const std::function<bool(IniFile&)>& change);

} // namespace lxu::detail
