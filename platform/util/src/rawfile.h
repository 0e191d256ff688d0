#pragma once
// Whole files read and replaced through the operating system's calls, so that a folder, a
// device or an unreadable file in place of a file is a failed call and never an exception.
#include <cstdint>
#include <filesystem>
#include <string>

namespace lxu::detail {

// Writes all `n` bytes to the descriptor, going on after interrupted or partial writes.
bool WriteAll(int fd, const void* data, std::size_t n);

enum class ReadResult { Read, Missing, Failed };

// Reads at most `limit` bytes of a regular file. Missing: no such file (or a component of its
// folder is not a folder); Failed: anything else that is not a readable regular file.
ReadResult ReadRegularFile(const std::filesystem::path& file, std::string& bytes,
                           std::uintmax_t limit = static_cast<std::uintmax_t>(-1));

// Who may read a file that a replacement creates: the user alone (settings and registry files,
// which may hold what others must not see) or whoever the process's umask lets.
enum class NewFileAccess { OwnerOnly, Umask };

// Replaces `file` with `bytes` through a temporary file in the same folder (which must exist),
// renamed over it when complete. The temporary file has the replaced file's permissions from its
// creation on, before any byte is written; a new file gets those of `access`.
bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes,
                         NewFileAccess access = NewFileAccess::Umask);

} // namespace lxu::detail
