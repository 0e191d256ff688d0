#pragma once
// Statements: prepared once, executed with bound 32-bit parameters, rows fetched into bound
// column buffers.
#include <cstddef>
#include <cstdint>

#include "lxsql/sql_api.h"

namespace lxsql {

LxdSqlStatus Prepare(LxdSqlConnection* connection, const char* text, std::size_t length, const std::int32_t* kinds,
                     std::uint32_t columnCount, std::uint32_t textBytes, LxdSqlStatement** statement,
                     LxdSqlDiagnostic* diagnostic);
LxdSqlStatus Execute(LxdSqlStatement* statement, const std::int32_t* parameters, std::uint32_t count,
                     LxdSqlDiagnostic* diagnostic);
LxdSqlStatus Fetch(LxdSqlStatement* statement, LxdSqlValue* values, std::uint32_t count, LxdSqlDiagnostic* diagnostic);
void CloseCursor(LxdSqlStatement* statement);
void FreeStatement(LxdSqlStatement* statement);

} // namespace lxsql
