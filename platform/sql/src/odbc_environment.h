#pragma once
// The process's one ODBC environment (ODBC 3 behaviour), made on first use and kept.
#include <sql.h>

namespace lxsql {

// The environment handle, or SQL_NULL_HENV when the driver manager refused to make one.
SQLHENV Environment();

} // namespace lxsql
