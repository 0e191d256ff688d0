// A connection made from a connection string without prompting. The string and the passwords
// in it live only for the call and are wiped before it returns.
#include "connection.h"

#include <sqlext.h>

#include <climits>
#include <memory>
#include <string>

#include "diagnostics.h"
#include "handles.h"
#include "odbc_environment.h"
#include "secret_mask.h"

namespace lxsql {

namespace {

// The copy of the caller's string the driver manager is handed, wiped when the call ends.
struct WipedText {
    std::string text;
    std::vector<std::string> passwords;
    ~WipedText() {
        Wipe(text);
        Wipe(passwords);
    }
};

void SetTimeout(SQLHDBC dbc, SQLINTEGER attribute, std::uint32_t seconds) {
    // A driver that does not know the attribute still connects; the failure is not the caller's.
    SQLSetConnectAttr(dbc, attribute, reinterpret_cast<SQLPOINTER>(static_cast<std::uintptr_t>(seconds)), 0);
}

} // namespace

LxdSqlStatus Connect(const char* connectionString, std::size_t length, std::uint32_t loginTimeoutSeconds,
                     LxdSqlConnection** connection, LxdSqlDiagnostic* diagnostic) {
    if (!connection || (!connectionString && length)) {
        SetDiagnostic(diagnostic, "HY009", "no connection string or no place for the connection");
        return LXD_SQL_BAD_ARGUMENT;
    }
    if (length > static_cast<std::size_t>(SHRT_MAX)) {
        SetDiagnostic(diagnostic, "HY090", "the connection string is too long");
        return LXD_SQL_BAD_ARGUMENT;
    }
    *connection = nullptr;
    const SQLHENV env = Environment();
    if (env == SQL_NULL_HENV) {
        SetDiagnostic(diagnostic, "HY001", "the ODBC environment could not be made");
        return LXD_SQL_FAILED;
    }
    WipedText call;
    call.text.assign(connectionString ? connectionString : "", length);
    call.passwords = PasswordsOf(call.text);

    auto made = std::make_unique<LxdSqlConnection>();
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        ReadDiagnostic(SQL_HANDLE_ENV, env, diagnostic, call.passwords, call.text);
        return LXD_SQL_FAILED;
    }
    SetTimeout(dbc, SQL_ATTR_LOGIN_TIMEOUT, loginTimeoutSeconds);
    SetTimeout(dbc, SQL_ATTR_CONNECTION_TIMEOUT, loginTimeoutSeconds);
    // No output string is asked for: the completed string would hold the password again.
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(call.text.data()),
                                          static_cast<SQLSMALLINT>(call.text.size()), nullptr, 0, nullptr,
                                          SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        ReadDiagnostic(SQL_HANDLE_DBC, dbc, diagnostic, call.passwords, call.text);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        return LXD_SQL_FAILED;
    }
    made->dbc = dbc;
    *connection = made.release();
    return LXD_SQL_OK;
}

void Disconnect(LxdSqlConnection* connection) {
    if (!connection) return;
    SQLDisconnect(connection->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, connection->dbc);
    delete connection;
}

} // namespace lxsql
