// The second book's links database, written through ODBC: one connection to a new SQLite file,
// the table made, and the links inserted by one prepared statement in one transaction.
#include "mediadb_links.h"

#include "host_commands.h"

#include "LxdTextFiles.h"
#include "lxu/paths.h"

#include <sql.h>
#include <sqlext.h>

#include <fstream>
#include <iostream>
#include <system_error>

namespace host {
namespace {

// An ODBC handle, freed with its object.
class Handle {
public:
    // A failed allocation is reset to SQL_NULL_HANDLE, so bool conversion tells whether the handle
    // is usable and the destructor frees only what was allocated. A child must be freed before its
    // parent, which declaring the parent first ensures.
    Handle(SQLSMALLINT type, SQLHANDLE parent) : m_type(type) {
        if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &m_handle))) m_handle = SQL_NULL_HANDLE;
    }
    ~Handle() {
        if (m_handle != SQL_NULL_HANDLE) SQLFreeHandle(m_type, m_handle);
    }
    // A copy would free the same ODBC handle twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    SQLHANDLE get() const { return m_handle; }
    explicit operator bool() const { return m_handle != SQL_NULL_HANDLE; }

private:
    SQLSMALLINT m_type;
    SQLHANDLE m_handle = SQL_NULL_HANDLE;
};

// Prints the driver's first account of a failed call; false.
bool Failed(SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    // An SQLSTATE is five characters and a terminator. A message longer than the buffer is cut,
    // which still counts as success.
    SQLCHAR state[6] = {}, text[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    std::cout << "  links database: " << what << " failed";
    if (handle != SQL_NULL_HANDLE &&
        SQL_SUCCEEDED(SQLGetDiagRec(type, handle, 1, state, &native, text, sizeof text, &length)))
        std::cout << " (" << state << ", " << native << ": " << text << ")";
    std::cout << "\n";
    return false;
}

// The value of a text parameter: its bytes and their length, or NULL for an empty text.
struct TextParameter {
    std::string text;
    SQLLEN length = SQL_NULL_DATA;
    // An empty folder with emptyIsNull gives SQL_NULL_DATA, an empty format without it gives
    // length 0 and is stored as an empty string, and "abc" gives 3.
    void Set(const std::string& value, bool emptyIsNull) {
        text = value;
        length = value.empty() && emptyIsNull ? SQL_NULL_DATA : static_cast<SQLLEN>(value.size());
    }
};

} // namespace

bool RegisterSqliteDriver(const fs::path& folder) {
    // The section name is what DRIVER={...} in the connection string is looked up by, so both have
    // to use the same name.
    std::ofstream drivers(folder / "odbcinst.ini", std::ios::trunc);
    drivers << "[" << kSqliteDriverName << "]\nDescription = SQLite 3\nDriver = " << LXD_ODBC_SQLITE_DRIVER << "\n";
    std::ofstream sources(folder / "odbc.ini", std::ios::trunc);
    return static_cast<bool>(drivers) && static_cast<bool>(sources);
}

// Rows are appended to what `links` already holds, and those read before a short line stay there
// when the result is false.
bool ReadMediaLinks(const fs::path& list, std::vector<MediaLink>& links) {
    LxdInputFile in;
    if (!in.Open(lxu::FromOsPath(list))) return false;
    while (in.NextLine()) {
        std::wstring fields[5];
        for (std::wstring& field : fields)
            if (!in.GetField(field)) return false;
        // A line "12|JPG||cliff.jpg|1" becomes id 12, an empty folder and priority 1; the empty
        // folder turns into NULL only at the insert. The braces follow the member order of
        // MediaLink.
        links.push_back({static_cast<std::int32_t>(std::stol(fields[0])), Narrow(fields[1]), Narrow(fields[2]),
                         Narrow(fields[3]), static_cast<std::int32_t>(std::stol(fields[4]))});
    }
    return !links.empty();
}

bool MakeLinksDatabase(const fs::path& database, const std::string& driver, const std::vector<MediaLink>& links) {
    std::error_code ec;
    // A file that does not exist is no error here. If an old database could not be removed, its
    // MediaLinks table would make CREATE TABLE fail below.
    fs::remove(database, ec);
    Handle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    // The ODBC version has to be set before a connection handle can be allocated from the
    // environment.
    if (!environment ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(environment.get(), SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0)))
        return Failed(SQL_HANDLE_ENV, environment.get(), "the ODBC environment");
    Handle connection(SQL_HANDLE_DBC, environment.get());
    // The connection string names no secret: a SQLite file needs none.
    std::string text = "DRIVER={" + driver + "};Database=" + database.string();
    // SQL_DRIVER_NOPROMPT makes an incomplete connection string fail instead of opening a dialog.
    if (!connection || !SQL_SUCCEEDED(SQLDriverConnect(connection.get(), nullptr,
                                                       reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr,
                                                       0, nullptr, SQL_DRIVER_NOPROMPT)))
        return Failed(SQL_HANDLE_DBC, connection.get(), "the connect");
    bool made = false;
    {
        // The statement lives in this inner block so that it is freed before SQLDisconnect, which
        // releases the connection's remaining statements itself and would leave this handle stale.
        Handle statement(SQL_HANDLE_STMT, connection.get());
        auto run = [&](const char* sql) {
            return SQL_SUCCEEDED(SQLExecDirect(statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql)),
                                               SQL_NTS));
        };
        // The steps run in a lambda called at once, so a return on failure leaves only the lambda
        // and the disconnect below is still reached.
        made = [&] {
            if (!statement || !run("CREATE TABLE MediaLinks (MediaId INTEGER NOT NULL, Format TEXT, Folder TEXT, "
                                   "FileName TEXT, PriorityId INTEGER NOT NULL)"))
                return Failed(SQL_HANDLE_STMT, statement.get(), "creating the table");
            // Switched off after the table is made, so CREATE TABLE is committed by itself and the
            // inserts wait for the one SQLEndTran.
            SQLSetConnectAttr(connection.get(), SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF),
                              0);
            const char* insert = "INSERT INTO MediaLinks (MediaId, Format, Folder, FileName, PriorityId) "
                                 "VALUES (?, ?, ?, ?, ?)";
            if (!SQL_SUCCEEDED(SQLPrepare(statement.get(), reinterpret_cast<SQLCHAR*>(const_cast<char*>(insert)),
                                          SQL_NTS)))
                return Failed(SQL_HANDLE_STMT, statement.get(), "preparing the insert");
            // Binding stores addresses, and the values are read only at SQLExecute, so these
            // variables must outlive each execution.
            SQLINTEGER id = 0, priority = 0;
            TextParameter texts[3];
            for (const MediaLink& link : links) {
                id = link.id, priority = link.priority;
                texts[0].Set(link.format, false), texts[1].Set(link.folder, true), texts[2].Set(link.file, false);
                // Bound again for every link because assigning a longer text can move its string's
                // buffer, and the address bound for the previous link would then dangle.
                bool bound = SQL_SUCCEEDED(SQLBindParameter(statement.get(), 1, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                            SQL_INTEGER, 0, 0, &id, 0, nullptr));
                // Index n fills parameter n + 2, so format, folder and file go to 2, 3 and 4,
                // between the id at 1 and the priority at 5. The sizes have one added, which keeps
                // the column size above zero for an empty text.
                for (SQLUSMALLINT n = 0; n < 3 && bound; ++n)
                    bound = SQL_SUCCEEDED(SQLBindParameter(
                        statement.get(), n + 2, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, texts[n].text.size() + 1, 0,
                        texts[n].text.data(), static_cast<SQLLEN>(texts[n].text.size() + 1), &texts[n].length));
                bound = bound && SQL_SUCCEEDED(SQLBindParameter(statement.get(), 5, SQL_PARAM_INPUT, SQL_C_SLONG,
                                                                SQL_INTEGER, 0, 0, &priority, 0, nullptr));
                if (!bound || !SQL_SUCCEEDED(SQLExecute(statement.get())))
                    return Failed(SQL_HANDLE_STMT, statement.get(), "inserting a link");
            }
            // The transaction belongs to the connection, so a failed commit is reported from that
            // handle and not from the statement.
            if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, connection.get(), SQL_COMMIT)))
                return Failed(SQL_HANDLE_DBC, connection.get(), "the commit");
            return true;
        }();
    }
    SQLDisconnect(connection.get());
    return made;
}

} // namespace host
