#pragma once
// The module's table of operations, as its entry hands it out.
#include <cstdint>

#include "lxsql/sql_api.h"

namespace lxsql {

// The table of the version the caller speaks, or null.
const LxdSqlApi* SqlApi(std::uint32_t version);

} // namespace lxsql
