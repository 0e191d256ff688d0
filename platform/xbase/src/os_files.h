#pragma once
// File-system calls of the engine: narrow (1252) names to OS paths, case-insensitive lookup of
// the files a table is made of, whole reads and writes at an offset.
#include <cstddef>
#include <cstdint>
#include <string>

namespace xbase_internal {

// The UTF-8 path of a narrow (code page 1252) name.
std::string NarrowToOsPath(const char* narrow);
// The path as spelled when it exists, else the one entry of its folder whose name matches in
// any letter case; empty when there is none.
std::string FindExistingPath(const std::string& osPath);
// The path with its last extension replaced (or added when it has none).
std::string ReplaceExtension(const std::string& osPath, const char* ext);
// The path without its last extension.
std::string StripExtension(const std::string& osPath);
// True when the last path component has an extension.
bool HasExtension(const std::string& path);

// Every file the engine opens goes through here, so that tests can make opens fail.
using OpenFunction = int (*)(const char* path, int flags, unsigned mode);
int OpenFile(const std::string& osPath, int flags, unsigned mode = 0666);
// Replaces open(2) for the engine's opens; null restores it.
void SetOpenFunctionForTests(OpenFunction fn);

// Whole pread / pwrite; false on any error or short transfer.
bool ReadFull(int fd, void* buf, std::size_t n, std::uint64_t off);
bool WriteFull(int fd, const void* buf, std::size_t n, std::uint64_t off);
// The file's current size, or -1.
std::int64_t FileSize(int fd);
// True when the descriptor and the path name the same file (the path was not replaced).
bool SameFile(int fd, const std::string& osPath);
// Commits the folder holding `osPath` (its names, after a create or rename) to disk.
void SyncFolder(const std::string& osPath);

} // namespace xbase_internal
