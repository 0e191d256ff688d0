// The operations of the table: each turns every exception into a failure (nothing escapes into
// the caller).
#include "api_table.h"

#include "connection.h"
#include "diagnostics.h"
#include "statement.h"

namespace lxsql {

namespace {

// Runs one operation and returns its status unchanged; an ordinary failure has already filled the
// diagnostic by then. Only an exception reaches the handler, which can itself run under noexcept
// because SetDiagnostic copies into the caller's fixed record and allocates nothing.
template <class Work> LxdSqlStatus Guarded(LxdSqlDiagnostic* diagnostic, Work&& work) noexcept {
    try {
        return work();
    } catch (...) {
        SetDiagnostic(diagnostic, "HY001", "the database client ran out of memory");
        return LXD_SQL_FAILED;
    }
}

LxdSqlStatus ConnectOp(const char* text, size_t length, uint32_t timeout, LxdSqlConnection** connection,
                       LxdSqlDiagnostic* diagnostic) {
    return Guarded(diagnostic, [&] { return Connect(text, length, timeout, connection, diagnostic); });
}

LxdSqlStatus PrepareOp(LxdSqlConnection* connection, const char* text, size_t length, const int32_t* kinds,
                       uint32_t columnCount, uint32_t textBytes, LxdSqlStatement** statement,
                       LxdSqlDiagnostic* diagnostic) {
    return Guarded(diagnostic, [&] {
        return Prepare(connection, text, length, kinds, columnCount, textBytes, statement, diagnostic);
    });
}

LxdSqlStatus ExecuteOp(LxdSqlStatement* statement, const int32_t* parameters, uint32_t count,
                       LxdSqlDiagnostic* diagnostic) {
    return Guarded(diagnostic, [&] { return Execute(statement, parameters, count, diagnostic); });
}

// The initialisers are positional, so their order must match the fields of LxdSqlApi; an operation
// added there needs its entry at the same place here.
const LxdSqlApi kApi = {
    LXD_SQL_API_VERSION, ConnectOp, Disconnect, PrepareOp, ExecuteOp, Fetch, CloseCursor, FreeStatement,
};

} // namespace

// The version must match exactly, so neither an older nor a newer caller gets a table. The table
// is a constant of the module and is not the caller's to free.
const LxdSqlApi* SqlApi(std::uint32_t version) { return version == LXD_SQL_API_VERSION ? &kApi : nullptr; }

} // namespace lxsql
