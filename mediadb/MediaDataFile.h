#pragma once
// The names of the media table's data files: VIEWDATA of a LOCATION 2 record names its file
// relative to the table's folder.
#include <string>

namespace lxd::mediadb {

// Whether a VIEWDATA text names a data file the table may check or delete: "data" and four
// hexadecimal digits, "/", then one safe file name. Anything else (a path leaving the table's
// folder, a nested or absolute name) names no data file.
bool IsDataFileReference(const std::wstring& viewdata);

} // namespace lxd::mediadb
