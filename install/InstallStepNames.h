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

inline constexpr std::size_t kIsbnWidth = kIsbnFieldWidth;
inline constexpr std::size_t kTemplateNameWidth = 20;

using lxd::WithoutTrailingSeparators;

// One safe folder name (no separator, no ".", "..", control character) of at most `width`
// characters.
inline bool IsOneFolderName(const std::wstring& name, std::size_t width) {
    return IsSafeBookFolderName(name, width);
}

// A book folder name the steps may work in: an ISBN, or a full path whose last component is an
// ISBN-wide folder name and which is none of the library's own folders.
inline bool IsUsableBookFolder(LxdLibrary& library, const std::wstring& folder) {
    const FullPathBookFolder rule{kIsbnWidth, &library};
    return IsSafeBookFolder(folder, &rule);
}

// A template name: one folder name within TEMPNAME's field.
inline bool IsUsableTemplateName(const std::wstring& name) {
    return IsOneFolderName(name, kTemplateNameWidth);
}

} // namespace lxd::install_names
