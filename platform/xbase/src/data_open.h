#pragma once
// Opening a data file whose descriptor is already share-locked (shared by open and create).
#include <string>

#include "data4_internal.h"

namespace xbase_internal {

// Reads and checks the header, opens the memo file, registers the handle and opens the
// production index when `openIndex` is set and the header flags one. Takes over `fd` (closed
// on failure). Null with `rc` set on failure.
DATA4* FinishOpen(CODE4* c4, int fd, const std::string& dbfPath, const std::string& alias, bool readOnly,
                  bool exclusive, bool openIndex, int& rc);
// Reads the header of the open data file: whether its records refer to a memo file.
int ReadHasMemo(int fd, bool& hasMemo);
// The alias of a narrow table name: its last component without extension.
std::string NarrowAlias(const char* name);
// The OS path of a table name, with ".dbf" added when it has no extension.
std::string DataPathOf(const char* name);

} // namespace xbase_internal
