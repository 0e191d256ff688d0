/*
 * Writes, replaces, copies and removes files so that the results reach the disk, and holds the
 * name helpers for table files. New content for an existing name goes to a ".part" file beside it,
 * is synced, renamed over the target, and then the folder is synced; an interruption thus leaves
 * the old or the new content under that name, not a mixture. CopyFileSynced writes straight to its
 * destination, and ReplaceFileDurably points it at the temporary file. Failures come back as
 * false.
 */
#include "UpdateDurableFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "lxu/paths.h"

namespace lxd::update {

namespace fs = std::filesystem;

namespace {

// Writes the whole buffer, going on after short writes and interruptions.
bool WriteAll(int fd, const char* data, std::size_t size) {
    // One write may take less than asked: if 40000 of 65536 bytes are taken, the next round goes
    // on with the remaining 25536.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= std::size_t(n);
    }
    return true;
}

// The temporary file beside `target` that its new content is written to.
fs::path TemporaryBeside(const fs::path& target) {
    // The suffix is added, not swapped for the extension, so tree.dbf and tree.cdx get separate
    // temporary files. Staying in the target's folder keeps the rename within one directory, and
    // IsTableFileName does not take a leftover ".part" for a table file.
    fs::path temporary = target;
    temporary += ".part";
    return temporary;
}

// Opens `path` for a new content (truncated), never through a link.
int OpenForWriting(const fs::path& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
}

// Renames the synced temporary file over the target and syncs the folder; the temporary file
// is removed when the rename fails.
bool RenameInPlace(const fs::path& temporary, const fs::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // When this sync fails the result is false although the target already has its new content.
    return SyncEntry(target.parent_path());
}

} // namespace

fs::path OsPath(const std::wstring& path) { return lxu::ToOsPath(lxu::ResolvePathPrefix(path)); }

// fsync acts on the file and not just on what this descriptor wrote, so opening read-only is
// enough; folders can be opened no other way.
bool SyncEntry(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool SyncTree(const fs::path& top) {
    std::error_code error;
    bool ok = true;
    for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (error) break;
        // Links and special files are skipped. One failed sync does not stop the walk, but it
        // makes the final result false.
        if (fs::is_regular_file(status) || fs::is_directory(status)) ok = SyncEntry(it->path()) && ok;
    }
    return !error && SyncEntry(top) && ok;
}

bool CopyFileSynced(const fs::path& from, const fs::path& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0) return false;
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return false;
    }
    const int out = OpenForWriting(to, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // The mode given to open is cut by the umask and ignored for a file that already exists, so it
    // is set again: under umask 022, 0664 would otherwise become 0644.
    bool ok = ::fchmod(out, st.st_mode & 0777) == 0;
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ok = WriteAll(out, buffer, std::size_t(n));
    }
    // Both calls stand before "&& ok" so that they run after a failed copy too. A partly written
    // destination is left for the caller to remove.
    ok = ::fsync(out) == 0 && ok;
    ok = ::close(out) == 0 && ok;
    ::close(in);
    return ok;
}

bool WriteFileDurably(const fs::path& target, const std::string& bytes) {
    const fs::path temporary = TemporaryBeside(target);
    const int fd = OpenForWriting(temporary, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    return RenameInPlace(temporary, target);
}

bool ReplaceFileDurably(const fs::path& from, const fs::path& target) {
    const fs::path temporary = TemporaryBeside(target);
    if (!CopyFileSynced(from, temporary)) {
        ::unlink(temporary.c_str());
        return false;
    }
    return RenameInPlace(temporary, target);
}

bool RemoveDurably(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    // A path that is already gone counts as removed, so a removal may be repeated.
    if (!fs::exists(status)) return !error || error == std::errc::no_such_file_or_directory;
    fs::remove_all(path, error);
    if (error) return false;
    SyncEntry(path.parent_path());
    return !fs::exists(fs::symlink_status(path, error));
}

bool ListFolder(const fs::path& folder, std::vector<fs::path>& entries) {
    entries.clear();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    if (error) return false;
    // Directory order is unspecified; sorting makes callers take the files in the same order each
    // time.
    std::sort(entries.begin(), entries.end());
    return true;
}

bool IsTableFileName(const std::wstring& name, std::wstring& base) {
    static const std::wstring extensions[] = {L".dbf", L".cdx", L".fpt"};
    const std::wstring folded = FoldName(name);
    for (const std::wstring& extension : extensions) {
        // The strict comparison refuses a file named just ".dbf", which would have an empty base.
        // The base is cut from the unfolded name, so "Tree.DBF" gives "Tree".
        if (folded.size() > extension.size() &&
            folded.compare(folded.size() - extension.size(), extension.size(), extension) == 0) {
            base = name.substr(0, name.size() - extension.size());
            return true;
        }
    }
    return false;
}

// Only A to Z are folded, one character for one, so the length never changes; IsTableFileName
// relies on that when it cuts the original name.
std::wstring FoldName(const std::wstring& name) {
    std::wstring folded = name;
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z') c = wchar_t(c - L'A' + L'a');
    return folded;
}

} // namespace lxd::update
