// Copies of folder trees that leave parts out and never copy or follow symbolic links.
#include "lxu/tree_copy.h"

#include "fileops.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "name_match.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

using namespace lxu::detail;

namespace {

// What a copy leaves out of the top level of its source.
struct Exclusions {
    std::vector<std::wstring> files, folders;

    bool LeavesOutFile(const std::wstring& name) const {
        return std::any_of(files.begin(), files.end(), [&](const std::wstring& listed) {
            if (SameFolded(name, listed)) return true;
            const auto& extensions = TableExtensions();
            return std::any_of(std::begin(extensions), std::end(extensions),
                               [&](const std::wstring& extension) { return SameFolded(name, listed + extension); });
        });
    }
    bool LeavesOutFolder(const std::wstring& name) const {
        return std::any_of(folders.begin(), folders.end(),
                           [&](const std::wstring& listed) { return IsListedFolder(name, listed); });
    }
};

// The entries of a folder by their folded names, so that a copy meets an entry already there
// whatever its letter case.
std::unordered_map<std::wstring, fs::path> ByFoldedName(const fs::path& folder) {
    std::vector<fs::path> present;
    ListEntries(folder, present);
    std::unordered_map<std::wstring, fs::path> byName;
    for (auto& entry : present) byName.emplace(WstrToUpper(lxu::FromOsPath(entry.filename())), entry);
    return byName;
}

// A link where a copy is about to be written goes first: the copy takes its place.
bool DropLink(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return true;
    return fs::remove(path, ec) && !ec;
}

// One copy run: its options and its running progress.
class TreeCopy {
public:
    TreeCopy(bool overwrite, LxuProgressCallback progress, std::int32_t total, std::int32_t* count)
        : m_overwrite(overwrite), m_progress(progress), m_total(total), m_count(count) {}

    // Copies the entries of `source` into the folder `target`, made when missing. `leaveOut`
    // applies to this level only. A failed entry fails the copy; the others are still copied
    // unless the host asked to stop.
    bool Copy(const fs::path& source, const fs::path& target, const Exclusions* leaveOut) {
        if (!MakeFolder(target)) return false;
        const auto present = ByFoldedName(target);
        std::vector<fs::path> entries;
        bool ok = ListEntries(source, entries);
        for (const auto& entry : entries) {
            std::error_code ec;
            const auto status = fs::symlink_status(entry, ec);
            const std::wstring name = lxu::FromOsPath(entry.filename());
            const auto found = present.find(WstrToUpper(name));
            const fs::path to = found != present.end() ? found->second : target / entry.filename();
            if (ec) {
                ok = false;
            } else if (fs::is_directory(status)) {
                if (!(leaveOut && leaveOut->LeavesOutFolder(name)) && !Copy(entry, to, nullptr)) ok = false;
            } else if (fs::is_regular_file(status)) {
                if (!(leaveOut && leaveOut->LeavesOutFile(name)) && !CopyFile(entry, to)) ok = false;
            } // links and special files are no part of a copy
            if (m_stopped) return false;
        }
        return ok;
    }
    bool Stopped() const { return m_stopped; }

private:
    static bool MakeFolder(const fs::path& folder) {
        std::error_code ec;
        if (!DropLink(folder)) return false;
        if (fs::is_directory(fs::symlink_status(folder, ec))) return true;
        fs::create_directories(folder, ec);
        return fs::is_directory(fs::symlink_status(folder, ec));
    }

    bool CopyFile(const fs::path& source, const fs::path& target) {
        std::error_code ec;
        if (!DropLink(target)) return false;
        const auto status = fs::symlink_status(target, ec);
        if (fs::exists(status)) {
            if (!fs::is_regular_file(status) || fs::equivalent(source, target, ec)) return false;
            if (!m_overwrite) return Counted(source);
        }
        fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
        return !ec && Counted(source);
    }

    // Adds a copied file to the count and reports it; false when the host asks to stop.
    bool Counted(const fs::path& file) {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (m_count) {
            const auto sum = static_cast<std::uintmax_t>(std::max(*m_count, 0)) + (ec ? 0 : size);
            *m_count = static_cast<std::int32_t>(std::min<std::uintmax_t>(sum, INT32_MAX));
        }
        if (!m_progress) return true;
        std::wstring name = lxu::FromOsPath(file.filename());
        const DWORD done = m_count ? static_cast<DWORD>(*m_count) : static_cast<DWORD>(size);
        m_stopped = !m_progress(done, static_cast<DWORD>(m_total), static_cast<eContextProgressIndicator>(0), 0, &name);
        return !m_stopped;
    }

    bool m_overwrite;
    LxuProgressCallback m_progress;
    std::int32_t m_total;
    std::int32_t* m_count;
    bool m_stopped = false;
};

// The source and target of a copy as operating-system paths, the tables open under both closed;
// false for a missing source or a target inside it.
bool Prepare(const std::wstring& source, const std::wstring& target, fs::path& from, fs::path& to) {
    if (source.empty() || target.empty()) return false;
    from = Existing(source);
    to = ForWrite(target);
    std::error_code ec;
    if (!fs::is_directory(from, ec) || IsInside(to, from)) return false;
    CloseTablesIn(from);
    CloseTablesIn(to);
    return true;
}

} // namespace

bool CopyDirTree(const std::wstring& source, const std::wstring& target, LxuProgressCallback progress,
                 std::int32_t total, std::int32_t* count) {
    fs::path from, to;
    return Prepare(source, target, from, to) && TreeCopy(true, progress, total, count).Copy(from, to, nullptr);
}

bool CopyDirTreeContentsWithExclusions(const std::wstring& source, const std::wstring& target,
                                       const std::wstring& files, const std::wstring& folders, bool overwrite,
                                       LxuProgressCallback progress, std::int32_t total, std::int32_t* count) {
    fs::path from, to;
    if (!Prepare(source, target, from, to)) return false;
    const Exclusions leaveOut{SplitNameList(files), SplitNameList(folders)};
    return TreeCopy(overwrite, progress, total, count).Copy(from, to, &leaveOut);
}

bool CopySubDirsByWildcard(const std::wstring& source, const std::wstring& target, const std::wstring& pattern,
                           bool overwrite, LxuProgressCallback progress, std::int32_t total, std::int32_t* count) {
    fs::path from, to;
    std::error_code ec;
    if (pattern.empty() || !Prepare(source, target, from, to) || !fs::is_directory(to, ec)) return false;
    std::vector<fs::path> entries;
    if (!ListEntries(from, entries)) return false;
    const auto present = ByFoldedName(to);
    TreeCopy copy(overwrite, progress, total, count);
    bool ok = true;
    for (const auto& entry : entries) {
        const std::wstring name = lxu::FromOsPath(entry.filename());
        if (!fs::is_directory(fs::symlink_status(entry, ec))) continue;
        if (!IsSelectedSubfolder(name, pattern)) continue;
        const auto found = present.find(WstrToUpper(name));
        if (!copy.Copy(entry, found != present.end() ? found->second : to / entry.filename(), nullptr)) ok = false;
        if (copy.Stopped()) return false;
    }
    return ok;
}

DWORD GetSizeOfDir(const std::wstring& folder) {
    std::error_code ec;
    // A link standing for the folder counts as nothing, as links inside it do.
    if (folder.empty() || fs::is_symlink(fs::symlink_status(Existing(folder), ec))) return 0;
    return GetDirTreeSize(folder);
}
