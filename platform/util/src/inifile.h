#pragma once
// Loading and saving the INI-style files of the utility layer (settings, media codes, registry).
// Files are code page 1252 bytes, passed through unconverted; readers accept CR LF and LF,
// writers write CR LF and replace the file in one step.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION // the packaged header keeps its template bodies behind this
#include <SimpleIni.h>

#include <filesystem>
#include <string>

namespace lxu::detail {

// Case-insensitive sections and keys, one value per key, as the original platform's INI files.
using IniFile = CSimpleIniA;

// True when the file was read or does not exist (then `ini` stays empty); false when it exists
// but cannot be read (a folder, a device, no permission).
bool LoadIni(const std::filesystem::path& file, IniFile& ini);

// An INI file loaded to be changed and written back. Loading fails, besides where LoadIni fails,
// for a file that the parser would not keep whole when it is written back (see
// SplitWholeIniText): a damaged file is left as it is rather than rewritten from the part that
// could be read.
class IniChange {
public:
    bool Load(const std::filesystem::path& file);
    IniFile& Values() { return ini_; }
    // Writes the whole file with CR LF line ends, creating missing parent folders; the file is
    // readable by the user alone when it is new.
    bool Save(const std::filesystem::path& file) const;

private:
    IniFile ini_;
    std::string tail_; // the comment lines after the last entry, which the parser leaves out
};

} // namespace lxu::detail
