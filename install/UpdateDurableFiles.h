#pragma once
// Files and folders changed so that a process killed at any instant leaves either the old or the
// new state: bytes are synced before a rename puts them in place, and a folder is synced after
// its entries change.
#include <filesystem>
#include <string>
#include <vector>

namespace lxd::update {

// A library path as the operating system's name, spelled as far as it exists as on the disk.
std::filesystem::path OsPath(const std::wstring& path);

// Syncs a file or a folder (not following a link) to the disk; false when it cannot.
bool SyncEntry(const std::filesystem::path& path);
// Syncs every file and folder of a tree, the tree's top included.
bool SyncTree(const std::filesystem::path& top);
// Copies a file's bytes and permissions into `to` (created or truncated) and syncs it.
bool CopyFileSynced(const std::filesystem::path& from, const std::filesystem::path& to);
// Puts `bytes` (or a copy of the file `from`) in place of `target` through a temporary file
// beside it, synced and renamed over it; the folder is synced.
bool WriteFileDurably(const std::filesystem::path& target, const std::string& bytes);
bool ReplaceFileDurably(const std::filesystem::path& from, const std::filesystem::path& target);
// Removes a file, a link or a folder tree and syncs the folder it was in; true when it is gone.
bool RemoveDurably(const std::filesystem::path& path);

// The entries directly in a folder (links as they are, not followed); false when it cannot be read.
bool ListFolder(const std::filesystem::path& folder, std::vector<std::filesystem::path>& entries);
// True when `name` is a table's file: it ends in ".dbf", ".cdx" or ".fpt" (letter case aside);
// `base` is the name without that extension.
bool IsTableFileName(const std::wstring& name, std::wstring& base);
// A name with its ASCII letters in lower case: the form names of the book folder are compared in,
// as the library finds them letter case aside.
std::wstring FoldName(const std::wstring& name);

} // namespace lxd::update
