/*
 * Opens a connection that the caller then owns, and closes and frees it when handed back to
 * Disconnect.
 */
#pragma once
// Connecting and disconnecting.
#include <cstddef>
#include <cstdint>

#include "lxsql/sql_api.h"

namespace lxsql {

LxdSqlStatus Connect(const char* connectionString, std::size_t length, std::uint32_t loginTimeoutSeconds,
                     LxdSqlConnection** connection, LxdSqlDiagnostic* diagnostic);
void Disconnect(LxdSqlConnection* connection);

} // namespace lxsql
