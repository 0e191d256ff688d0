#pragma once
// The checks a name from outside (a package's ISBN or template name) and a book folder pass before
// anything is built from them, created, overwritten or deleted. An empty ISBN would otherwise name
// the "Books" folder itself, and a name with a separator or ".." a folder anywhere on the machine.
#include <cstddef>
#include <string>

namespace lxd {

// True for a name that may become one folder below another: a safe relative name
// (lxu::IsSafeRelativeName) of one component (no "/"), without control characters, not empty and
// at most `width` characters (the width of the table field it comes from).
bool IsSafeBookFolderName(const std::wstring& name, std::size_t width);

// True when `path` lies strictly below `folder` (never the folder itself), both absolute, with "."
// and ".." resolved and symbolic links followed, so that a link inside the folder that points out
// of it does not count as inside.
bool IsStrictlyInside(const std::wstring& path, const std::wstring& folder);

} // namespace lxd
