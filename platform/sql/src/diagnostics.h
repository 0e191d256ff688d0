#pragma once
// The driver's diagnostics of a failed call, as the module hands them out.
#include <sql.h>

#include <string>
#include <string_view>
#include <vector>

#include "lxsql/sql_api.h"

namespace lxsql {

// The diagnostic records of `handle` into `out`: the first record's state and native code, the
// texts of all joined by "; ", masked (see Masked) and cut to fit.
void ReadDiagnostic(SQLSMALLINT handleType, SQLHANDLE handle, LxdSqlDiagnostic* out,
                    const std::vector<std::string>& secrets = {}, std::string_view connectionString = {});

// A failure of the module's own (no driver record): the state and the text as given.
void SetDiagnostic(LxdSqlDiagnostic* out, const char* state, std::string_view text);

} // namespace lxsql
