// The places below which a book folder may be deleted.
#include "LxdBookFolderGuard.h"

#include <filesystem>
#include <system_error>

#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "lxu/disk.h"
#include "lxu/paths.h"

namespace lxd {

namespace {

namespace fs = std::filesystem;

// An absolute path with "." and ".." resolved and symbolic links of its folders followed, without
// a trailing separator; empty when it is not absolute.
fs::path Normal(const std::wstring& text) {
    fs::path path = fs::path(text).lexically_normal();
    if (!path.is_absolute()) return {};
    if (path.filename().empty()) path = path.parent_path();
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path.parent_path(), error);
    if (error) return {};
    return resolved / path.filename();
}

bool SameFolder(const fs::path& a, const std::wstring& b) {
    if (b.empty()) return false;
    const fs::path other = Normal(b);
    return !other.empty() && a == other;
}

} // namespace

bool IsDeletableBookFolder(LxdLibrary& library, const std::wstring& folder) {
    const fs::path target = Normal(folder);
    if (target.empty() || target.filename().empty() || target.filename() == "..") return false;
    std::wstring books;
    library.GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    const std::wstring places[] = {books, GetDiskBooksFolder(LXU_DISK_IOMEGA), GetDiskBooksFolder(LXU_DISK_CDRW)};
    LxdUserPreferences* prefs = library.GetUserPrefs();
    for (fs::path above = target.parent_path(); !above.empty(); above = above.parent_path()) {
        for (const std::wstring& place : places)
            if (SameFolder(above, place)) return true;
        if (prefs) {
            std::wstring custom = above.wstring();
            AddDirSeparator(custom);
            if (prefs->GetBookCustomFolderIndex(custom) >= 0) return true;
        }
        if (above == above.root_path()) break;
    }
    return false;
}

} // namespace lxd
