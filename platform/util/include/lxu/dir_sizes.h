#pragma once
// Sizes of the parts of a book folder that the disk-space planning adds up: groups of subfolders
// chosen by name, and tables. Paths are wide text with "/" separators, looked up as
// lxu::ResolvePath does. Sizes are bytes of regular files (symbolic links are neither counted nor
// followed), held at 0xFFFFFFFF when the sum does not fit 32 bits; 0 for what is missing.
#include "lxu/export.h"
#include "lxu/types.h"

#include <string>

// The summed tree size (as GetDirTreeSize) of the subfolders of `folder` that `pattern` selects:
// a name in which "*" stands for any run of characters (letter case aside); the name "data" also
// chooses the numbered media folders ("data" and four hexadecimal digits, with or without an
// update suffix "-U...").
LXU_API DWORD GetSizeOfSubDirsByWildcard(const std::wstring& folder, const std::wstring& pattern);
// The summed size of a table's data, index and memo files; the path may be given with or without
// ".dbf".
LXU_API DWORD GetSizeOfTable(const std::wstring& path);
