// The process's ODBC environment.
#include "odbc_environment.h"

#include <sqlext.h>

#include <mutex>

namespace lxsql {

namespace {

SQLHENV MakeEnvironment() {
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return SQL_NULL_HENV;
    // The version has to be set before a connection can be allocated on the environment.
    if (!SQL_SUCCEEDED(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        return SQL_NULL_HENV;
    }
    return env;
}

} // namespace

SQLHENV Environment() {
    static std::once_flag once;
    static SQLHENV env = SQL_NULL_HENV;
    // A failed attempt counts as done too: the null handle is kept and every later call returns it
    // without trying again.
    std::call_once(once, [] { env = MakeEnvironment(); });
    return env;
}

} // namespace lxsql
