// Prepared statements over ODBC. Parameters and columns are bound once to buffers of the
// statement's record; each execution writes the parameter values in place, each fetch reads the
// columns from their buffers with their length/indicator.
#include "statement.h"

#include <sqlext.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "diagnostics.h"
#include "handles.h"

namespace lxsql {

namespace {

// The largest text buffer a column is given.
constexpr std::uint32_t kMaxTextBytes = 1u << 20;

LxdSqlStatus Failed(LxdSqlStatement* s, LxdSqlDiagnostic* diagnostic) {
    ReadDiagnostic(SQL_HANDLE_STMT, s->stmt, diagnostic);
    return LXD_SQL_FAILED;
}

// A failed execution: the diagnostic read, then whatever the execution opened closed.
LxdSqlStatus FailedExecution(LxdSqlStatement* s, LxdSqlDiagnostic* diagnostic) {
    // The diagnostic must be read first: the next ODBC call on the handle discards its records.
    ReadDiagnostic(SQL_HANDLE_STMT, s->stmt, diagnostic);
    SQLFreeStmt(s->stmt, SQL_CLOSE);
    s->cursorOpen = false;
    s->hasRows = false;
    return LXD_SQL_FAILED;
}

// Each slot is textBytes + 1 wide, so with textBytes 10 column 2 starts at offset 22. Integer
// columns have a slot as well, which keeps the offset a plain product.
char* TextSlot(LxdSqlStatement* s, std::size_t column) {
    return s->texts.data() + column * (static_cast<std::size_t>(s->textBytes) + 1);
}

// The driver keeps the addresses given here and reads them at each execution, so the vectors may
// be resized only after SQL_RESET_PARAMS has dropped the old bindings. With an unchanged count the
// bindings are reused. The indicators stay 0, so a parameter is never sent as null.
bool BindParameters(LxdSqlStatement* s, std::uint32_t count) {
    if (s->parametersBound && s->parameters.size() == count) return true;
    SQLFreeStmt(s->stmt, SQL_RESET_PARAMS);
    s->parametersBound = false;
    s->parameters.assign(count, 0);
    s->parameterIndicators.assign(count, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const SQLRETURN rc = SQLBindParameter(s->stmt, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, SQL_C_SLONG,
                                              SQL_INTEGER, 0, 0, &s->parameters[i], 0, &s->parameterIndicators[i]);
        if (!SQL_SUCCEEDED(rc)) return false;
    }
    s->parametersBound = true;
    return true;
}

// Prepare sized the buffers and nothing resizes them later, so the addresses stay valid for the
// life of the statement. Closing a cursor does not unbind columns, which is why one binding serves
// all executions.
bool BindColumns(LxdSqlStatement* s) {
    if (s->columnsBound) return true;
    const std::size_t n = s->kinds.size();
    const SQLLEN slot = static_cast<SQLLEN>(s->textBytes) + 1;
    for (std::size_t i = 0; i < n; ++i) {
        const auto column = static_cast<SQLUSMALLINT>(i + 1);
        const SQLRETURN rc = s->kinds[i] == LXD_SQL_INTEGER
                                 ? SQLBindCol(s->stmt, column, SQL_C_SLONG, &s->integers[i], 0, &s->indicators[i])
                                 : SQLBindCol(s->stmt, column, SQL_C_CHAR, TextSlot(s, i), slot, &s->indicators[i]);
        if (!SQL_SUCCEEDED(rc)) return false;
    }
    s->columnsBound = true;
    return true;
}

} // namespace

LxdSqlStatus Prepare(LxdSqlConnection* connection, const char* text, std::size_t length, const std::int32_t* kinds,
                     std::uint32_t columnCount, std::uint32_t textBytes, LxdSqlStatement** statement,
                     LxdSqlDiagnostic* diagnostic) {
    // Kinds are checked here because BindColumns takes whatever is not LXD_SQL_INTEGER for text. A
    // null `kinds` is accepted when there are no columns.
    const bool kindsGood = [&] {
        if (columnCount && !kinds) return false;
        for (std::uint32_t i = 0; i < columnCount; ++i)
            if (kinds[i] != LXD_SQL_INTEGER && kinds[i] != LXD_SQL_TEXT) return false;
        return true;
    }();
    // The limits keep the later narrowing casts exact: the length becomes an SQLINTEGER and the
    // column numbers an SQLUSMALLINT. On a bad argument `*statement` is left untouched; on a later
    // failure it is null.
    if (!connection || !statement || !text || length > static_cast<std::size_t>(INT_MAX) || !kindsGood ||
        columnCount > SHRT_MAX || textBytes > kMaxTextBytes) {
        SetDiagnostic(diagnostic, "HY009", "a malformed statement request");
        return LXD_SQL_BAD_ARGUMENT;
    }
    *statement = nullptr;
    auto made = std::make_unique<LxdSqlStatement>();
    made->kinds.assign(kinds, kinds + columnCount);
    made->textBytes = textBytes;
    made->integers.assign(columnCount, 0);
    made->texts.assign(static_cast<std::size_t>(columnCount) * (textBytes + 1), '\0');
    made->indicators.assign(columnCount, 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection->dbc, &made->stmt))) {
        // No statement handle exists yet, so the driver manager leaves the records on the
        // connection.
        ReadDiagnostic(SQL_HANDLE_DBC, connection->dbc, diagnostic);
        return LXD_SQL_FAILED;
    }
    // SQLPrepare takes a pointer to non-const text, so it gets a copy; the length is passed along,
    // and the caller's text needs no terminator.
    std::string copy(text, length);
    if (!SQL_SUCCEEDED(SQLPrepare(made->stmt, reinterpret_cast<SQLCHAR*>(copy.data()),
                                  static_cast<SQLINTEGER>(copy.size())))) {
        ReadDiagnostic(SQL_HANDLE_STMT, made->stmt, diagnostic);
        SQLFreeHandle(SQL_HANDLE_STMT, made->stmt);
        return LXD_SQL_FAILED;
    }
    *statement = made.release();
    return LXD_SQL_OK;
}

LxdSqlStatus Execute(LxdSqlStatement* s, const std::int32_t* parameters, std::uint32_t count,
                     LxdSqlDiagnostic* diagnostic) {
    if (!s || (count && !parameters) || count > SHRT_MAX) {
        SetDiagnostic(diagnostic, "HY009", "a malformed execution request");
        return LXD_SQL_BAD_ARGUMENT;
    }
    // An open cursor from the previous execution would make SQLExecute fail, and its unread rows
    // are given up here.
    CloseCursor(s);
    if (!BindParameters(s, count)) return Failed(s, diagnostic);
    // Written after binding, since a new binding zeroes the values, and before SQLExecute, which
    // reads them through the bound addresses.
    for (std::uint32_t i = 0; i < count; ++i) s->parameters[i] = parameters[i];

    SQLRETURN rc = SQLExecute(s->stmt);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return FailedExecution(s, diagnostic);
    // Set for results without columns too, and before the loop, because CloseCursor does nothing
    // while it is false.
    s->cursorOpen = true;
    // Results without columns (the row counts a procedure sends first; SQL_NO_DATA is a count of
    // no rows) are passed over.
    bool withoutColumns = rc == SQL_NO_DATA;
    // For a procedure that updates three rows and then selects, the first round sees 0 columns and
    // moves on, and the second finds the rows and returns. If no result has columns, the call
    // still succeeds with hasRows false, and Fetch reports no data.
    for (;;) {
        SQLSMALLINT columns = 0;
        if (!withoutColumns && SQL_SUCCEEDED(SQLNumResultCols(s->stmt, &columns)) && columns > 0) {
            // Extra columns are allowed and stay unbound; binding more columns than the result has
            // would fail.
            if (static_cast<std::size_t>(columns) < s->kinds.size()) {
                SetDiagnostic(diagnostic, "07009", "the result has fewer columns than the statement reads");
                CloseCursor(s);
                return LXD_SQL_FAILED;
            }
            if (!BindColumns(s)) return FailedExecution(s, diagnostic);
            s->hasRows = true;
            return LXD_SQL_OK;
        }
        // SQL_NO_DATA from SQLExecute spoke only of the first result; the following ones are asked
        // for their columns.
        withoutColumns = false;
        rc = SQLMoreResults(s->stmt);
        if (rc == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(rc)) return FailedExecution(s, diagnostic);
    }
    return LXD_SQL_OK;
}

LxdSqlStatus Fetch(LxdSqlStatement* s, LxdSqlValue* values, std::uint32_t count, LxdSqlDiagnostic* diagnostic) {
    if (!s || count != s->kinds.size() || (count && !values)) {
        SetDiagnostic(diagnostic, "HY009", "a malformed fetch request");
        return LXD_SQL_BAD_ARGUMENT;
    }
    // Fetching on a statement without a result set is a sequence error in ODBC, so the driver is
    // not called.
    if (!s->hasRows) return LXD_SQL_NO_DATA;
    const SQLRETURN rc = SQLFetch(s->stmt);
    if (rc == SQL_NO_DATA) return LXD_SQL_NO_DATA;
    if (!SQL_SUCCEEDED(rc)) return Failed(s, diagnostic);
    for (std::uint32_t i = 0; i < count; ++i) {
        LxdSqlValue& v = values[i];
        const SQLLEN indicator = s->indicators[i];
        v.isNull = indicator == SQL_NULL_DATA;
        v.truncated = 0;
        v.integer = 0;
        v.length = 0;
        v.text = nullptr;
        if (v.isNull) continue;
        if (s->kinds[i] == LXD_SQL_INTEGER) {
            v.integer = s->integers[i];
            continue;
        }
        const char* slot = TextSlot(s, i);
        // The text points into the statement's own buffer: the next Fetch overwrites it and
        // FreeStatement releases it, so a caller that keeps it must copy it.
        v.text = slot;
        // The indicator gives the length before cutting. With textBytes 10 and a value of 25 bytes
        // the indicator is 25, and the length is counted in the slot, at most 10. SQL_NO_TOTAL
        // means the driver could not tell the full length.
        if (indicator == SQL_NO_TOTAL || indicator > static_cast<SQLLEN>(s->textBytes)) {
            v.truncated = 1;
            v.length = static_cast<std::uint32_t>(strnlen(slot, s->textBytes));
        } else {
            v.length = static_cast<std::uint32_t>(indicator < 0 ? 0 : indicator);
        }
    }
    return LXD_SQL_OK;
}

// Leaves the prepared text and the bindings in place, so the statement can be executed again; a
// second call does nothing.
void CloseCursor(LxdSqlStatement* s) {
    if (!s || !s->cursorOpen) return;
    SQLFreeStmt(s->stmt, SQL_CLOSE);
    s->cursorOpen = false;
    s->hasRows = false;
}

void FreeStatement(LxdSqlStatement* s) {
    if (!s) return;
    // The handle goes first, as the driver still holds addresses inside the record.
    SQLFreeHandle(SQL_HANDLE_STMT, s->stmt);
    delete s;
}

} // namespace lxsql
