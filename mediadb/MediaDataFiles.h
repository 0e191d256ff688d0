#pragma once
// Names of the media table's data files: the numbered data folders beside the table, the file
// names made of an item's id and its format's extension, and the check that a stored relative
// path really names such a file before it is opened or deleted.
#include <string>

#include "lxu/types.h"

namespace lxd::mediadb {

// "data" + the number in four upper-case hexadecimal digits.
std::wstring DataFolderName(WORD number);
// The id in eight upper-case hexadecimal digits, with "." + the extension unless it is empty or
// holds anything but ASCII letters and digits.
std::wstring DataFileName(DWORD id, const std::wstring& extension);
// True for "data" + four hexadecimal digits + "/" + one safe file name: the only form a stored
// relative path may take to be joined to the table's folder.
bool IsDataFilePath(const std::wstring& relative);
// A stored relative path below the table's folder; an empty folder adds no separator, so that the
// path never turns into one below the root.
std::wstring BelowTableFolder(const std::wstring& tableFolder, const std::wstring& relative);

} // namespace lxd::mediadb
