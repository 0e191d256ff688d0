#pragma once
// The database client of the media-database compiler: a connection made from a connection
// string, statements prepared once on it, 32-bit input parameters, and rows of 32-bit integers
// and UTF-8 texts. The client module is loaded by name on first use; without it every
// connection fails. Diagnostics never carry the connection string.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lxd::sql {

// The driver's account of a failure: its state, native code and text.
struct Diagnostic {
    std::string state;
    std::int32_t native = 0;
    std::string text;
};

// What a result column is read as.
enum class ColumnKind { Integer, Text };

// One column's value of the current row.
struct Value {
    bool isNull = false;
    bool truncated = false; // a text longer than the column's buffer
    std::int32_t integer = 0;
    std::string text; // UTF-8, as the driver sent it
};

class Statement {
public:
    virtual ~Statement() = default;
    // Binds the parameters (in order) and executes; results that have no columns (row counts a
    // procedure sends first) are passed over. False with a diagnostic on failure.
    virtual bool Execute(const std::vector<std::int32_t>& parameters, Diagnostic& diagnostic) = 0;
    // The next row into `row` (one value per declared column); false at the end of the rows or
    // on failure (`diagnostic.state` then set).
    virtual bool Fetch(std::vector<Value>& row, Diagnostic& diagnostic) = 0;
    // Ends the current result so that the statement can be executed again.
    virtual void CloseCursor() = 0;
};

// A statement keeps the connection it was prepared on open until it is gone too.
class Connection {
public:
    virtual ~Connection() = default;
    // Prepares `text` once with result columns of these kinds, each text column read into a
    // buffer of `textBytes` bytes; null with a diagnostic on failure.
    virtual std::unique_ptr<Statement> Prepare(const std::string& text, const std::vector<ColumnKind>& columns,
                                               std::uint32_t textBytes, Diagnostic& diagnostic) = 0;
};

// Connects without prompting, waiting at most `loginTimeoutSeconds`; null with a diagnostic when
// the module, the driver or the server refuses.
std::unique_ptr<Connection> Connect(const std::string& connectionString, std::uint32_t loginTimeoutSeconds,
                                    Diagnostic& diagnostic);

} // namespace lxd::sql
