#pragma once
// What the library's supplier of purchase records (kind 14) takes from the installation side.
#include <string>

#include "LxdTypes.h"

namespace lxd::rights {

// Creates the missing "bookrights" table at `path` through LxdBookRightsTable; false when it
// is not created or the registry step of its creation fails.
bool CreateBookRightsTable(const std::wstring& path, eDBType type);

} // namespace lxd::rights
