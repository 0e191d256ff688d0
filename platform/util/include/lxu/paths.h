#pragma once
// Path texts of the library: the "/" separator, wildcards, name parts, the program's folders,
// the conversion of wide paths to the operating system's UTF-8 names and the case-insensitive
// look-up of paths that do not exist as spelled.
#include "lxu/export.h"
#include <filesystem>
#include <string>

// The directory separator, "/".
LXU_API const std::wstring& GetDirSeparator();
// The separator of URLs, "/".
LXU_API const std::wstring& GetURLDirSeparator();

// Ends the path in one separator for a name to follow (adds one only when missing; an empty
// path becomes "/").
LXU_API void AddDirSeparator(std::wstring& path);
// `name` below `folder`: the folder ended in one separator (as AddDirSeparator does), then the name.
LXU_API std::wstring JoinPath(std::wstring folder, const std::wstring& name);
// Appends the wildcard that selects every file of a folder ("*").
LXU_API void AddAllFilesWildcard(std::wstring& path);
// Appends the wildcard that selects every extension of a name (".*").
LXU_API void AddFileExtentionWildcard(std::wstring& path);
// Removes the extension of the last component (from its last "."); true when there was one.
LXU_API bool StripOffExtension(std::wstring& path);
// The last component of the path (everything after the last separator).
LXU_API std::wstring GetFileNameFromPath(const std::wstring& path);
// Splits the path into its folder (up to and including the last separator) and its name.
LXU_API void GetFileNameFromPath(const std::wstring& path, std::wstring& folder, std::wstring& name);
// True for an absolute path.
LXU_API bool IsFullPath(const std::wstring& path);

// The folder of the running program, ending in a separator.
LXU_API bool GetEXEPath(std::wstring& folder);
// The full path of the running program's file.
LXU_API bool GetFullExePath(std::wstring& path);
// The folders that stand for the system and main folders of the original platform, where the
// plug-in check looks for players: section "Folders", keys "WindowsDir" and "SystemDir" of the
// settings INI, ending in a separator. False and empty when not configured.
LXU_API bool GetWindowsDir(std::wstring& folder);
LXU_API bool GetSystemDir(std::wstring& folder);

namespace lxu {

// A wide path as the operating system's name (UTF-8). Code points U+DC80..U+DCFF stand for
// bytes of names that are not valid UTF-8, so names listed from the disk come back unchanged.
LXU_API std::filesystem::path ToOsPath(const std::wstring& path);
// An operating-system name as a wide path (the reverse of ToOsPath).
LXU_API std::wstring FromOsPath(const std::filesystem::path& path);

// The path as it exists on disk: when the path does not exist as spelled, each component is
// looked up case-insensitively (code page 1252 case map) and the existing spelling is returned;
// when some component cannot be found the path is returned as given.
LXU_API std::wstring ResolvePath(const std::wstring& path);
// Like ResolvePath, but resolves as many leading components as exist and keeps the rest as
// given: the spelling under which a file that is about to be created or replaced is written.
LXU_API std::wstring ResolvePathPrefix(const std::wstring& path);

} // namespace lxu
