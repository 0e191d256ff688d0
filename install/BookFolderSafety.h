#pragma once
// The checks a name from outside (a package's ISBN or template name) and a book folder pass before
// anything is built from them, created, overwritten or deleted. An empty ISBN would otherwise name
// the "Books" folder itself, and a name with a separator or ".." a folder anywhere on the machine.
#include <cstddef>
#include <string>

class LxdLibrary;

namespace lxd {

// The width of the library's ISBN field: a book folder in the "Books" folder is named by the ISBN.
inline constexpr std::size_t kIsbnFieldWidth = 30;

// True for a name that may become one folder below another: a safe relative name
// (lxu::IsSafeRelativeName) of one component (no "/"), without control characters, not empty and
// at most `width` characters (the width of the table field it comes from).
bool IsSafeBookFolderName(const std::wstring& name, std::size_t width);

// The path without the separators it ends in; a root alone stays.
std::wstring WithoutTrailingSeparators(std::wstring path);

// What a full path must also be to name a book folder (a book on a disk, in a custom folder, or a
// compiled book taken in place).
struct FullPathBookFolder {
    std::size_t nameWidth; // the widest last component: kIsbnFieldWidth, or npos for any
    LxdLibrary* library;   // when set, none of its own folders (data root, data folder, "Books")
};

// True for a book folder name paths may be built from: an ISBN, one safe folder name within the
// ISBN field; or, with `fullPath`, a full path of safe components (no empty, "." or ".."
// component; trailing separators allowed) that meets it. Without `fullPath` a full path is refused.
bool IsSafeBookFolder(const std::wstring& folder, const FullPathBookFolder* fullPath);

// True when `path` lies strictly below `folder` (never the folder itself), both absolute, with "."
// and ".." resolved and symbolic links followed, so that a link inside the folder that points out
// of it does not count as inside.
bool IsStrictlyInside(const std::wstring& path, const std::wstring& folder);

} // namespace lxd
