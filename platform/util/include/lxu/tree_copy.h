#pragma once
// Copies of folder trees that can leave parts out, as the installation of an unpacked book makes
// them: the book into its book folder, its viewdata table and media folders apart, its tools.
// Paths are wide text with "/" separators, looked up as lxu::ResolvePath does. Symbolic links
// are neither copied nor followed, and a link met in the target where a copy is written is
// replaced, never written through. Name lists hold "<*>" before each name; the list name "data"
// stands for the numbered media folders ("data" and four hexadecimal digits, with or without an
// update suffix "-U..."), and a file name without extension for the table of that name (its
// data, index and memo files). Progress is that of CopyDirTreeContents: each copied file adds
// its size to `*count` (when given; held at INT32_MAX) and is reported to `progress` (when
// given) as (count, total, 0, 0, file name); a false answer stops the copy and fails it. A
// target inside the source is refused. Results are true when every entry was copied.
#include "lxu/export.h"
#include "lxu/files.h"
#include "lxu/types.h"

#include <cstdint>
#include <string>

// Copies the whole tree of `source` into `target` (made with its parents when missing),
// replacing files already there.
LXU_API bool CopyDirTree(const std::wstring& source, const std::wstring& target, LxuProgressCallback progress = nullptr,
                         std::int32_t total = 0, std::int32_t* count = nullptr);
// Copies the tree of `source` into `target` (made with its parents when missing), leaving out
// the files of `files` and the folders of `folders` that lie directly in `source` (the same
// names deeper down are copied). Without `overwrite` files already in the target are kept.
LXU_API bool CopyDirTreeContentsWithExclusions(const std::wstring& source, const std::wstring& target,
                                               const std::wstring& files, const std::wstring& folders, bool overwrite,
                                               LxuProgressCallback progress = nullptr, std::int32_t total = 0,
                                               std::int32_t* count = nullptr);
// Copies each subfolder of `source` that `pattern` selects, with its tree, to the same name in
// `target`, which must exist. The pattern is a name with "*" for any run of characters (letter
// case aside), or "data" for the numbered media folders. A source without such folders copies
// nothing and succeeds.
LXU_API bool CopySubDirsByWildcard(const std::wstring& source, const std::wstring& target, const std::wstring& pattern,
                                   bool overwrite, LxuProgressCallback progress = nullptr, std::int32_t total = 0,
                                   std::int32_t* count = nullptr);
// The summed size in bytes of the regular files of a folder's whole tree, as GetDirTreeSize;
// 0 for a link to a folder.
LXU_API DWORD GetSizeOfDir(const std::wstring& folder);
