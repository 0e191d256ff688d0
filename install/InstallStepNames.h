#pragma once
// The names the font and template steps join into paths come from outside (a package's library
// entry, a library row): each must stay one folder name, within its field, before a path is
// built from it.
#include <string>

#include "BookFolderSafety.h"
#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/paths.h"

namespace lxd::install_names {

inline constexpr std::size_t kIsbnWidth = 30;
inline constexpr std::size_t kTemplateNameWidth = 20;

// One safe folder name (no separator, no ".", "..", control character) of at most `width`
// characters.
inline bool IsOneFolderName(const std::wstring& name, std::size_t width) {
    return IsSafeBookFolderName(name, width);
}

inline std::wstring WithoutTrailingSeparators(std::wstring path) {
    while (path.size() > 1 && path.back() == L'/')
        path.pop_back();
    return path;
}

// A book folder name the steps may work in: an ISBN (one folder name within the ISBN's field), or
// a full path without "." or ".." whose last component is such a name and which is none of the
// library's own folders (data root, data folder, "Books").
inline bool IsUsableBookFolder(LxdLibrary& library, const std::wstring& folder) {
    if (!IsFullPath(folder)) return IsOneFolderName(folder, kIsbnWidth);
    const std::wstring path = WithoutTrailingSeparators(folder);
    const std::size_t start = path.find_first_not_of(L'/');
    if (start == std::wstring::npos || !lxu::IsSafeRelativeName(path.substr(start))) return false;
    if (!IsOneFolderName(GetFileNameFromPath(path), kIsbnWidth)) return false;
    std::wstring root, data, books;
    library.GetPath(root, LXD_FT_DATA_ROOT, LXD_DRIVE_HARD_DISK, true);
    library.GetPath(data, LXD_FT_DATA_DIR, LXD_DRIVE_HARD_DISK, true);
    library.GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    for (const std::wstring* own : {&root, &data, &books})
        if (!own->empty() && WithoutTrailingSeparators(*own) == path) return false;
    return true;
}

// A template name: one folder name within TEMPNAME's field.
inline bool IsUsableTemplateName(const std::wstring& name) {
    return IsOneFolderName(name, kTemplateNameWidth);
}

} // namespace lxd::install_names
