// The database client over the client module, loaded by name on first use as the full-text
// engine is; the module stays loaded for the process.
#include "SqlSource.h"

#include "lxsql/sql_api.h"
#include "lxw/windows.h"

#include <cstring>
#include <mutex>

namespace lxd::sql {

namespace {

constexpr const char* kModuleName = "LxdSql.dll";
constexpr const char* kEntryName = "LxdSqlEntry";

// Written at most once, inside the call_once of Api, and null for as long as no usable module has
// been loaded.
const LxdSqlApi* g_api = nullptr;

void LoadModule() {
    HMODULE module = LoadLibraryA(kModuleName);
    if (!module) return;
    auto entry = reinterpret_cast<LxdSqlEntryFn>(GetProcAddress(module, kEntryName));
    // The entry is told which interface version this side was built for; a null answer is treated
    // like a module that did not load.
    const LxdSqlApi* api = entry ? entry(LXD_SQL_API_VERSION) : nullptr;
    if (!api) {
        FreeLibrary(module);
        return;
    }
    g_api = api;
}

const LxdSqlApi* Api() {
    static std::once_flag once;
    // A failed load also counts as done, so it is not tried again: later calls get null until the
    // process restarts.
    std::call_once(once, LoadModule);
    return g_api;
}

// The lengths are bounded by the array sizes less one, so a text without a terminating zero is cut
// rather than read past its end.
void Take(const LxdSqlDiagnostic& from, Diagnostic& to) {
    to.state.assign(from.state, strnlen(from.state, sizeof(from.state) - 1));
    to.native = from.native;
    to.text.assign(from.text, strnlen(from.text, sizeof(from.text) - 1));
}

void Clear(Diagnostic& diagnostic) {
    diagnostic.state.clear();
    diagnostic.native = 0;
    diagnostic.text.clear();
}

// The module's connection, closed when the connection and every statement made on it are gone.
struct ConnectionHandle {
    const LxdSqlApi* api;
    LxdSqlConnection* handle;
    ~ConnectionHandle() { api->Disconnect(handle); }
};

class ModuleStatement final : public Statement {
public:
    // values_ takes its size from the member columns_, not from the parameter, which has been
    // moved from by then. This relies on columns_ being declared before values_.
    ModuleStatement(std::shared_ptr<ConnectionHandle> connection, LxdSqlStatement* handle,
                    std::vector<ColumnKind> columns)
        : connection_(std::move(connection)), handle_(handle), columns_(std::move(columns)), values_(columns_.size()) {}
    // The body runs before the members are destroyed, so the statement is freed while its
    // connection is still open, even when this is the last owner of the connection.
    ~ModuleStatement() override { connection_->api->FreeStatement(handle_); }

    bool Execute(const std::vector<std::int32_t>& parameters, Diagnostic& diagnostic) override {
        LxdSqlDiagnostic d{};
        if (connection_->api->Execute(handle_, parameters.data(), static_cast<std::uint32_t>(parameters.size()), &d) ==
            LXD_SQL_OK)
            return true;
        Take(d, diagnostic);
        return false;
    }

    bool Fetch(std::vector<Value>& row, Diagnostic& diagnostic) override {
        LxdSqlDiagnostic d; // filled by the module on failure only (a row costs no clearing)
        // Only the first characters and the number are set, which is enough for Take to read an
        // empty diagnostic if the module writes nothing.
        d.state[0] = d.text[0] = '\0';
        d.native = 0;
        const LxdSqlStatus status =
            connection_->api->Fetch(handle_, values_.data(), static_cast<std::uint32_t>(values_.size()), &d);
        if (status != LXD_SQL_OK) {
            // Clearing is what tells the end of the rows from a failure, as both return false:
            // callers look for an empty state, so one left from an earlier call must not remain.
            if (status == LXD_SQL_NO_DATA) Clear(diagnostic);
            else Take(d, diagnostic);
            return false;
        }
        // A row passed in again keeps its strings, so their storage can be reused from fetch to
        // fetch.
        row.resize(values_.size());
        for (std::size_t i = 0; i < values_.size(); ++i) {
            const LxdSqlValue& from = values_[i];
            Value& to = row[i];
            to.isNull = from.isNull != 0;
            to.truncated = from.truncated != 0;
            to.integer = from.integer;
            // The text is copied by its given length into the caller's string, so the row does not
            // depend on the module's buffer after the next fetch. Integer columns and null
            // pointers give an empty text.
            if (columns_[i] == ColumnKind::Text && from.text) to.text.assign(from.text, from.length);
            else to.text.clear();
        }
        return true;
    }

    void CloseCursor() override { connection_->api->CloseCursor(handle_); }

private:
    std::shared_ptr<ConnectionHandle> connection_;
    LxdSqlStatement* handle_;
    std::vector<ColumnKind> columns_;
    std::vector<LxdSqlValue> values_;
};

class ModuleConnection final : public Connection {
public:
    explicit ModuleConnection(std::shared_ptr<ConnectionHandle> handle) : handle_(std::move(handle)) {}

    std::unique_ptr<Statement> Prepare(const std::string& text, const std::vector<ColumnKind>& columns,
                                       std::uint32_t textBytes, Diagnostic& diagnostic) override {
        std::vector<std::int32_t> kinds;
        kinds.reserve(columns.size());
        // The kinds are translated into the module's own codes one by one, so the enumeration's
        // values need not agree with them.
        for (ColumnKind kind : columns) kinds.push_back(kind == ColumnKind::Integer ? LXD_SQL_INTEGER : LXD_SQL_TEXT);
        LxdSqlDiagnostic d{};
        LxdSqlStatement* statement = nullptr;
        if (handle_->api->Prepare(handle_->handle, text.data(), text.size(), kinds.data(),
                                  static_cast<std::uint32_t>(kinds.size()), textBytes, &statement, &d) != LXD_SQL_OK) {
            Take(d, diagnostic);
            return nullptr;
        }
        // The statement shares the connection handle, so it stays usable after the
        // ModuleConnection that made it is destroyed.
        return std::make_unique<ModuleStatement>(handle_, statement, columns);
    }

private:
    std::shared_ptr<ConnectionHandle> handle_;
};

} // namespace

std::unique_ptr<Connection> Connect(const std::string& connectionString, std::uint32_t loginTimeoutSeconds,
                                    Diagnostic& diagnostic) {
    const LxdSqlApi* api = Api();
    if (!api) {
        // A state is set here too, so that a missing module reads as a failure and not as an empty
        // diagnostic.
        diagnostic.state = "HY000";
        diagnostic.native = 0;
        diagnostic.text = "the database client module could not be loaded";
        return nullptr;
    }
    LxdSqlDiagnostic d{};
    LxdSqlConnection* handle = nullptr;
    if (api->Connect(connectionString.data(), connectionString.size(), loginTimeoutSeconds, &handle, &d) !=
        LXD_SQL_OK) {
        Take(d, diagnostic);
        return nullptr;
    }
    // The owner is made only after a successful connect, so Disconnect is not called for a
    // connection that never opened.
    auto owner = std::shared_ptr<ConnectionHandle>(new ConnectionHandle{api, handle});
    return std::make_unique<ModuleConnection>(std::move(owner));
}

} // namespace lxd::sql
