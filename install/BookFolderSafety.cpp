// The name and folder checks of book installation.
#include "BookFolderSafety.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace lxd {

namespace {

namespace fs = std::filesystem;

// The absolute path with "." and ".." resolved and every symbolic link of its existing part
// followed, without a trailing separator; empty when the path is relative or cannot be resolved.
fs::path Resolved(const std::wstring& text) {
    if (text.empty()) return {};
    fs::path path = lxu::ToOsPath(text).lexically_normal();
    if (!path.is_absolute()) return {};
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return {};
    if (resolved.filename().empty() && resolved.has_relative_path()) resolved = resolved.parent_path();
    return resolved;
}

} // namespace

bool IsSafeBookFolderName(const std::wstring& name, std::size_t width) {
    if (name.empty() || name.size() > width) return false;
    if (name.find(L'/') != std::wstring::npos) return false;
    if (std::any_of(name.begin(), name.end(), [](wchar_t c) { return c < 0x20 || c == 0x7F; })) return false;
    return lxu::IsSafeRelativeName(name);
}

std::wstring WithoutTrailingSeparators(std::wstring path) {
    while (path.size() > 1 && path.back() == L'/')
        path.pop_back();
    return path;
}

bool IsSafeBookFolder(const std::wstring& folder, const FullPathBookFolder* fullPath) {
    if (!IsFullPath(folder)) return IsSafeBookFolderName(folder, kIsbnFieldWidth);
    if (!fullPath) return false;
    const std::wstring path = WithoutTrailingSeparators(folder);
    const std::size_t start = path.find_first_not_of(L'/');
    if (start == std::wstring::npos || !lxu::IsSafeRelativeName(path.substr(start))) return false;
    if (!IsSafeBookFolderName(GetFileNameFromPath(path), fullPath->nameWidth)) return false;
    if (!fullPath->library) return true;
    std::wstring root, data, books;
    LxdLibrary& library = *fullPath->library;
    library.GetPath(root, LXD_FT_DATA_ROOT, LXD_DRIVE_HARD_DISK, true);
    library.GetPath(data, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, true);
    library.GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    for (const std::wstring* own : {&root, &data, &books})
        if (!own->empty() && WithoutTrailingSeparators(*own) == path) return false;
    return true;
}

bool IsStrictlyInside(const std::wstring& path, const std::wstring& folder) {
    const fs::path inner = Resolved(path);
    const fs::path outer = Resolved(folder);
    if (inner.empty() || outer.empty()) return false;
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue; // the empty last element of a root-only path
        if (i == inner.end() || *i != *o) return false;
    }
    // At least one more component than the folder has.
    for (; i != inner.end(); ++i)
        if (!i->empty()) return true;
    return false;
}

} // namespace lxd
