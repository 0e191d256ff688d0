// Copying files, folders and tables.
#include "lxu/files.h"

#include "fileops.h"
#include "target_entries.h"
#include "lxu/paths.h"

#include "lxu/codepage.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

using namespace lxu::detail;

namespace {

// Running progress of one copy operation.
struct Progress {
    // May be null, in which case Add only counts and the copy cannot be stopped by the host.
    LxuProgressCallback callback;
    std::int32_t total;
    // Belongs to the caller and may be null. With a count starting at 0, files of 100 and 50 bytes
    // are reported as 100 and then 150; without one they are reported as 100 and then 50.
    std::int32_t* count;
    // Stays set once the host has asked to stop. CopyTree hands the same Progress down by
    // reference, so a stop in a deep subfolder is seen by each level above it.
    bool stopped = false;

    // Counts a copied file and reports it; false when the host asks to stop.
    bool Add(const fs::path& file, std::uintmax_t size) {
        // Counted before the callback is looked at, so the caller's count also grows when nobody
        // listens.
        if (count) *count += static_cast<std::int32_t>(size);
        if (!callback) return true;
        std::wstring name = lxu::FromOsPath(file.filename());
        const DWORD done = count ? static_cast<DWORD>(*count) : static_cast<DWORD>(size);
        stopped =
            !callback(done, static_cast<DWORD>(total), static_cast<eContextProgressIndicator>(0), 0, &name);
        return !stopped;
    }
};

// What CopyFileTo does when the target name is already taken.
enum class OnExisting { Replace, Keep, Fail };

// Copies one regular file; an existing target is replaced, kept (success) or fails the copy.
bool CopyFileTo(const fs::path& source, const fs::path& target, OnExisting existing, bool makeWritable) {
    std::error_code ec;
    if (!fs::is_regular_file(source, ec)) return false;
    // The link itself is looked at, not what it points to, so a dangling symbolic link also counts
    // as an existing target.
    const bool targetExists = fs::exists(fs::symlink_status(target, ec));
    if (targetExists && existing == OnExisting::Fail) return false;
    if (targetExists && existing == OnExisting::Keep) return true;
    // Both paths may lead to one file, for example through a hard link. Such a copy is refused,
    // but only in Replace mode, because the other two modes have returned by now.
    if (targetExists && fs::equivalent(source, target, ec)) return false;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    // The copy can take over a read-only mode from its source. An error here is not reported,
    // since the content has already been copied.
    if (makeWritable) fs::permissions(target, fs::perms::owner_write, fs::perm_options::add, ec);
    return true;
}

// Copies the entries of `source` into `target`; a failed entry fails the copy but the others are
// still copied, unless the host asked to stop.
bool CopyTree(const fs::path& source, const fs::path& target, bool overwrite, bool recurse, bool makeWritable,
              Progress& progress) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!fs::is_directory(target, ec)) return false;
    const TargetEntries targetEntries(target);
    std::vector<fs::path> entries;
    // When the listing breaks off, the entries read so far are still copied and the result is
    // false.
    bool ok = ListEntries(source, entries);
    for (const auto& entry : entries) {
        const fs::path to = targetEntries.For(entry);
        // A link to a folder is not a folder for this test, so the recursion cannot follow links
        // in circles. The test below does follow links: a link to a file is copied as a file with
        // that content, and a link to a folder is passed over without failing the copy.
        if (fs::is_directory(fs::symlink_status(entry, ec))) {
            if (recurse && !CopyTree(entry, to, overwrite, recurse, makeWritable, progress)) ok = false;
        } else if (fs::is_regular_file(fs::status(entry, ec))) {
            // A target that was kept counts as success too, so the progress moves on by the size
            // of its source although nothing was written.
            if (!CopyFileTo(entry, to, overwrite ? OnExisting::Replace : OnExisting::Keep, makeWritable))
                ok = false;
            else
                progress.Add(entry, fs::file_size(entry, ec));
        }
        // Checked after subfolders as well as files, so that a stop inside a nested call also ends
        // the loops around it.
        if (progress.stopped) return false;
    }
    return ok;
}

// Checks the two folders and closes their tables once, before CopyTree starts; the recursion does
// not repeat either step.
bool CopyFolder(const std::wstring& source, const std::wstring& target, bool overwrite, bool recurse,
                bool makeWritable, Progress progress) {
    const fs::path from = Existing(source);
    const fs::path to = ForWrite(target);
    std::error_code ec;
    // A target inside the source would never finish: CopyTree creates the target before it lists
    // the source, so copying /a into /a/b would find b in /a, copy it to /a/b/b, find b again
    // there, and so on. IsInside is also true for equal paths, so a folder is not copied onto
    // itself.
    if (source.empty() || target.empty() || !fs::is_directory(from, ec) || IsInside(to, from)) return false;
    CloseTablesIn(from);
    CloseTablesIn(to);
    return CopyTree(from, to, overwrite, recurse, makeWritable, progress);
}

} // namespace

// The target's folder has to exist already, because only the folder copies create missing folders.
bool CopyOneFile(const std::wstring& source, const std::wstring& target, bool failIfExists) {
    if (source.empty() || target.empty()) return false;
    const fs::path from = Existing(source);
    const fs::path to = ForWrite(target);
    CloseTablesBeside(from);
    CloseTablesBeside(to);
    return CopyFileTo(from, to, failIfExists ? OnExisting::Fail : OnExisting::Replace, false);
}

// Copies just the files directly in the folder; subfolders are skipped and do not make the call
// fail.
bool CopyDirContent(const std::wstring& source, const std::wstring& target, bool overwrite,
                    bool makeWritable) {
    return CopyFolder(source, target, overwrite, false, makeWritable, Progress{nullptr, 0, nullptr});
}

// The count is added to and not reset, so a caller can carry one count through several calls.
bool CopyDirTreeContents(const std::wstring& source, const std::wstring& target, bool overwrite,
                         LxuProgressCallback progress, std::int32_t total, std::int32_t* count) {
    return CopyFolder(source, target, overwrite, true, false, Progress{progress, total, count});
}

// Copies the data file first, then the index and memo files that exist. After a failure or a stop,
// the files copied so far remain in the target folder.
bool CopyTable(const std::wstring& name, const std::wstring& sourceFolder, const std::wstring& targetFolder,
               LxuProgressCallback progress, std::int32_t total, std::int32_t* count) {
    if (!lxu::IsSafeRelativeName(name) || sourceFolder.empty() || targetFolder.empty()) return false;
    std::wstring from = sourceFolder, to = targetFolder;
    AddDirSeparator(from);
    AddDirSeparator(to);
    // "Orders" and "Orders.DBF" both give the base "Orders", to which each extension is then
    // added.
    const std::wstring base = TableBase(name);
    const fs::path fromFolder = Existing(from);
    const fs::path toFolder = ForWrite(to);
    std::error_code ec;
    // Unlike the folder copies, this one does not create its target folder.
    if (!fs::is_directory(toFolder, ec)) return false;
    CloseTablesIn(fromFolder);
    CloseTablesIn(toFolder);
    Progress running{progress, total, count};
    bool first = true;
    for (const std::wstring& extension : TableExtensions()) {
        const fs::path source = Existing(from + base + extension);
        const bool present = fs::is_regular_file(source, ec);
        const fs::path target = ForWrite(to + base + extension);
        if (!present) {
            // Still true only while the data file is being looked for, as it heads the extension
            // list; the other two files are optional.
            if (first) return false; // no data file: no table
            fs::remove(target, ec);  // a stale index or memo file would not fit the copied data
            continue;
        }
        if (!CopyFileTo(source, target, OnExisting::Replace, false)) return false;
        if (!running.Add(source, fs::file_size(source, ec))) return false;
        first = false;
    }
    return true;
}

// Renames or moves one file or folder without replacing a different one that already has the new
// name.
bool Rename(const std::wstring& from, const std::wstring& to) {
    if (from.empty() || to.empty()) return false;
    const fs::path source = Existing(from);
    // The new name keeps its spelling; only its existing folders are resolved.
    std::wstring toFolder, toName;
    GetFileNameFromPath(to, toFolder, toName);
    if (toName.empty()) return false;
    const fs::path target = (toFolder.empty() ? fs::path() : ForWrite(toFolder)) / lxu::ToOsPath(toName);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec))) return false;
    // An existing target fails, unless it is the source itself (a change of letter case only).
    const fs::path present = Existing(lxu::FromOsPath(target));
    // Renaming Report.txt to report.txt finds Report.txt as the present target; it is equivalent
    // to the source, so the rename goes on.
    if (fs::exists(fs::symlink_status(present, ec)) && !fs::equivalent(source, present, ec)) return false;
    CloseTablesBeside(source);
    CloseTablesBeside(target);
    if (fs::is_directory(source, ec)) CloseTablesIn(source);
    // Refused by the kernel too when a target appeared meanwhile.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
    // These two codes can mean that the no-replace flag is not supported. Other errors are final,
    // among them EEXIST for a target that has just appeared.
    if (errno != EINVAL && errno != ENOSYS) return false;
    fs::rename(source, target, ec); // a file system without the no-replace form
    return !ec;
}

bool RenameFiles(const std::wstring& from, const std::wstring& to) {
    if (from.empty() || to.empty()) return false;
    std::wstring fromFolder, fromName, toFolder, toName;
    GetFileNameFromPath(lxu::ResolvePathPrefix(from), fromFolder, fromName);
    GetFileNameFromPath(to, toFolder, toName);
    if (fromName.empty() || toName.empty()) return false;
    const fs::path folder = Existing(fromFolder.empty() ? L"." : fromFolder);
    std::vector<fs::path> entries;
    if (!ListEntries(folder, entries)) return false;
    int renamed = 0;
    bool ok = true;
    for (const auto& entry : entries) {
        const std::wstring name = lxu::FromOsPath(entry.filename());
        std::wstring rest;
        if (SameFolded(name, fromName)) {
            rest.clear();
        } else if (name.size() > fromName.size() && name[fromName.size()] == L'.' &&
                   SameFolded(name.substr(0, fromName.size()), fromName)) {
            // Keeps everything from the dot after the base name, so "orders.dbf.bak" leaves
            // ".dbf.bak" for the new name.
            rest = name.substr(fromName.size());
        } else {
            continue;
        }
        // A new name without a folder keeps the entry in its old folder. One failed rename does
        // not hold back the others.
        if (Rename(lxu::FromOsPath(entry), (toFolder.empty() ? fromFolder : toFolder) + toName + rest))
            ++renamed;
        else
            ok = false;
    }
    // Finding nothing to rename counts as failure.
    return ok && renamed > 0;
}
