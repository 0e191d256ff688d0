#pragma once
// The media-database benchmark's plain ODBC client: the peer that the database road is compared
// with, and the maker of the benchmark's links database. One environment and one connection per
// object, statements prepared once, 32-bit parameters and result columns bound to buffers of the
// caller with their length and NULL indicators, and rows fetched `rowsPerFetch` at a time.
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class OdbcStatement;

class OdbcConnection {
public:
    // Connects without prompting; ok() false (error() the driver's account) when it cannot.
    explicit OdbcConnection(const std::string& connectionString) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) return;
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) return;
        std::string text = connectionString;
        m_connected = SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                                     SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
        if (!m_connected) Note(SQL_HANDLE_DBC, m_dbc, "connect");
    }
    ~OdbcConnection() {
        if (m_connected) SQLDisconnect(m_dbc);
        if (m_dbc) SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        if (m_env) SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;

    bool ok() const { return m_connected && m_error.empty(); }
    const std::string& error() const { return m_error; }
    SQLHDBC dbc() const { return m_dbc; }

    // Runs a statement without results at once.
    bool Run(const std::string& sql) {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement))) return Note(SQL_HANDLE_DBC, m_dbc, sql);
        std::string text = sql;
        const bool ran = SQL_SUCCEEDED(SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
        if (!ran) Note(SQL_HANDLE_STMT, statement, sql);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return ran;
    }
    // One transaction from here to Commit.
    bool Begin() {
        return SQL_SUCCEEDED(SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT,
                                               reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)) ||
               Note(SQL_HANDLE_DBC, m_dbc, "autocommit off");
    }
    bool Commit() {
        return SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_COMMIT)) || Note(SQL_HANDLE_DBC, m_dbc, "commit");
    }

    // Keeps the driver's first account of a failed call; false.
    bool Note(SQLSMALLINT type, SQLHANDLE handle, const std::string& what) {
        SQLCHAR state[6] = {}, text[512] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (m_error.empty()) {
            m_error = what + " failed";
            if (SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
                m_error += std::string(" (") + reinterpret_cast<char*>(state) + ": " + reinterpret_cast<char*>(text) + ")";
        }
        return false;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    std::string m_error;
};

// The rows of a statement with an integer column and three text columns, as bound buffers.
struct LinkRows {
    static constexpr SQLLEN kTextBytes = 1024;
    struct Text {
        std::vector<char> bytes; // rows * (kTextBytes + 1)
        std::vector<SQLLEN> length;
    };
    std::vector<SQLINTEGER> id;
    std::vector<SQLLEN> idLength;
    Text texts[3]; // format, folder, file
    SQLULEN fetched = 0;

    explicit LinkRows(std::size_t rows) : id(rows), idLength(rows) {
        for (Text& text : texts) text.bytes.resize(rows * (kTextBytes + 1)), text.length.resize(rows);
    }
    // Column `column` (0 to 2) of row `row`; null for NULL or a text longer than its buffer.
    const char* TextAt(int column, std::size_t row, std::size_t& size) const {
        const SQLLEN length = texts[column].length[row];
        if (length == SQL_NULL_DATA || length == SQL_NO_TOTAL || length > kTextBytes) return nullptr;
        size = static_cast<std::size_t>(length);
        return texts[column].bytes.data() + row * (kTextBytes + 1);
    }
};

class OdbcStatement {
public:
    // Prepares `sql` once on the connection.
    OdbcStatement(OdbcConnection& connection, const std::string& sql) : m_connection(connection) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.dbc(), &m_statement))) {
            connection.Note(SQL_HANDLE_DBC, connection.dbc(), "statement");
            m_statement = SQL_NULL_HSTMT;
            return;
        }
        std::string text = sql;
        if (!SQL_SUCCEEDED(SQLPrepare(m_statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS)))
            connection.Note(SQL_HANDLE_STMT, m_statement, "prepare");
    }
    ~OdbcStatement() {
        if (m_statement) SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
    }
    OdbcStatement(const OdbcStatement&) = delete;
    OdbcStatement& operator=(const OdbcStatement&) = delete;

    // Binds input parameter `number` (from 1) to a 32-bit integer of the caller.
    bool BindInteger(SQLUSMALLINT number, SQLINTEGER& value) {
        return SQL_SUCCEEDED(SQLBindParameter(m_statement, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0,
                                              &value, 0, nullptr)) ||
               m_connection.Note(SQL_HANDLE_STMT, m_statement, "bind parameter");
    }
    // Binds input parameter `number` to a text of the caller (its bytes and length, or NULL).
    bool BindText(SQLUSMALLINT number, char* bytes, SQLLEN capacity, SQLLEN& length) {
        return SQL_SUCCEEDED(SQLBindParameter(m_statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                              static_cast<SQLULEN>(capacity), 0, bytes, capacity, &length)) ||
               m_connection.Note(SQL_HANDLE_STMT, m_statement, "bind parameter");
    }
    // Binds the four result columns to `rows`, whose size is the rows of one fetch.
    bool BindRows(LinkRows& rows) {
        const SQLULEN size = rows.id.size();
        bool bound = SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_BIND_TYPE,
                                                  reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) &&
                     SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROW_ARRAY_SIZE,
                                                  reinterpret_cast<SQLPOINTER>(size), 0)) &&
                     SQL_SUCCEEDED(SQLSetStmtAttr(m_statement, SQL_ATTR_ROWS_FETCHED_PTR, &rows.fetched, 0)) &&
                     SQL_SUCCEEDED(SQLBindCol(m_statement, 1, SQL_C_SLONG, rows.id.data(), 0, rows.idLength.data()));
        for (SQLUSMALLINT n = 0; n < 3 && bound; ++n)
            bound = SQL_SUCCEEDED(SQLBindCol(m_statement, n + 2, SQL_C_CHAR, rows.texts[n].bytes.data(),
                                             LinkRows::kTextBytes + 1, rows.texts[n].length.data()));
        return bound || m_connection.Note(SQL_HANDLE_STMT, m_statement, "bind columns");
    }
    bool Execute() {
        return SQL_SUCCEEDED(SQLExecute(m_statement)) || m_connection.Note(SQL_HANDLE_STMT, m_statement, "execute");
    }
    // The next rows into the bound buffers; false at the end (or on failure, noted).
    bool Fetch() {
        const SQLRETURN result = SQLFetch(m_statement);
        if (result == SQL_NO_DATA) return false;
        return SQL_SUCCEEDED(result) || m_connection.Note(SQL_HANDLE_STMT, m_statement, "fetch");
    }
    void Close() { SQLFreeStmt(m_statement, SQL_CLOSE); }

private:
    OdbcConnection& m_connection;
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
};

} // namespace bench
