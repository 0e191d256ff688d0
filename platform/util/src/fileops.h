#pragma once
// Helpers shared by the file operations of the utility layer.
#include <filesystem>
#include <string>
#include <vector>

namespace lxu::detail {

namespace fs = std::filesystem;

// The operating-system path of an existing file or folder (resolved case-insensitively).
fs::path Existing(const std::wstring& path);
// The operating-system path under which a file or folder is written: existing leading folders
// resolved, the rest as given.
fs::path ForWrite(const std::wstring& path);
// Closes the parked tables under a folder (given as spelled and as an absolute path).
void CloseTablesIn(const fs::path& folder);
// Closes the parked tables of the folder holding a file.
void CloseTablesBeside(const fs::path& file);
// Equality of two names under the code page 1252 case map.
bool SameFolded(const std::wstring& a, const std::wstring& b);
// The extensions of a table's files, data file first.
const std::wstring (&TableExtensions())[3];
// A table path without its data-file extension (".dbf" in any letter case is dropped).
std::wstring TableBase(const std::wstring& path);
// The entries of a folder, read before anything in it changes; false when it cannot be read.
bool ListEntries(const fs::path& folder, std::vector<fs::path>& entries);
// True for the root folder or an empty path, which no operation deletes or empties.
bool IsRootOrEmpty(const fs::path& path);

// True when `inner` is `outer` or lies below it (both resolved as far as they exist).
bool IsInside(const fs::path& inner, const fs::path& outer);

} // namespace lxu::detail
