// Moving a folder's content into another folder.
#include "lxu/filemove.h"

#include "fileops.h"
#include "target_entries.h"

#include <cerrno>
#include <vector>

using namespace lxu::detail;

namespace {

bool IsRealFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

// True when `inner` is `outer` or lies below it, both taken as they are on disk.
bool IsSameOrBelow(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return true; // not to be decided: refused
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return true;
    const fs::path relative = a.lexically_relative(b);
    return !relative.empty() && *relative.begin() != "..";
}

// Puts one entry at `to`, replacing what is there: a rename, or across file systems a copy that
// is deleted from its old place once complete.
bool MoveEntry(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    const auto present = fs::symlink_status(to, ec);
    // A file renamed over a file replaces it at once; anything else in the way goes first.
    if (fs::exists(present) && (fs::is_directory(present) || IsRealFolder(from))) {
        fs::remove_all(to, ec);
        if (ec) return false;
    }
    fs::rename(from, to, ec);
    if (!ec) return true;
    if (ec.value() != EXDEV) return false;
    fs::copy(from, to,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                 fs::copy_options::overwrite_existing,
             ec);
    if (ec) {
        fs::remove_all(to, ec);
        return false;
    }
    fs::remove_all(from, ec);
    return !ec;
}

bool MoveInto(const fs::path& source, const fs::path& target) {
    std::error_code ec;
    fs::create_directories(target, ec);
    if (!IsRealFolder(target)) return false;
    const TargetEntries targetEntries(target);
    std::vector<fs::path> entries;
    bool ok = ListEntries(source, entries);
    for (const auto& entry : entries) {
        const fs::path to = targetEntries.For(entry);
        if (IsRealFolder(entry) && IsRealFolder(to)) {
            if (!MoveInto(entry, to)) {
                ok = false;
                continue;
            }
            fs::remove(entry, ec);
            if (ec) ok = false;
        } else if (!MoveEntry(entry, to)) {
            ok = false;
        }
    }
    return ok;
}

} // namespace

bool MoveDirContent(const std::wstring& source, const std::wstring& target) {
    if (source.empty() || target.empty()) return false;
    const fs::path from = Existing(source);
    const fs::path to = ForWrite(target);
    if (!IsRealFolder(from) || IsSameOrBelow(to, from)) return false;
    CloseTablesIn(from);
    CloseTablesIn(to);
    return MoveInto(from, to);
}
