#pragma once
// The database client's interface, shared by the client module (libLxdSql) and the system that
// loads it by name. One C entry, LxdSqlEntry, hands out the table of operations below; every
// record is a typed struct. Texts are UTF-8 as the driver sends them, each with its length.
//
// Statuses: 0 success; positive "no more" (no further row); negative failure, with the driver's
// diagnostic in the caller's record. A diagnostic never carries the connection string, and any
// password in it is masked.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t LxdSqlStatus;

enum {
    LXD_SQL_OK = 0,
    LXD_SQL_NO_DATA = 1,      // the rows are exhausted
    LXD_SQL_FAILED = -1,      // the driver, the server or the driver manager refused
    LXD_SQL_BAD_ARGUMENT = -2 // a null or malformed record
};

typedef struct LxdSqlConnection LxdSqlConnection; // one connection to a database
typedef struct LxdSqlStatement LxdSqlStatement;   // a statement prepared on a connection

typedef struct LxdSqlDiagnostic {
    char state[6];  // five characters, zero-terminated ("08001"); empty when none was given
    int32_t native; // the driver's or server's own code
    char text[1024]; // zero-terminated, cut to fit
} LxdSqlDiagnostic;

// What a result column is read as.
enum { LXD_SQL_INTEGER = 1, LXD_SQL_TEXT = 2 };

// One column's value of the current row. `text` points into the statement's buffer and stays
// valid until the next fetch or close; it is not zero-terminated when truncated.
typedef struct LxdSqlValue {
    int32_t isNull;
    int32_t truncated; // the text was longer than the column's buffer
    int32_t integer;
    uint32_t length;   // bytes at `text`
    const char* text;
} LxdSqlValue;

// ---- the table of operations ------------------------------------------------------------------
#define LXD_SQL_API_VERSION 1u

typedef struct LxdSqlApi {
    uint32_t version; // LXD_SQL_API_VERSION
    // Connects without prompting, the login timeout set first. The connection string is used for
    // the call only: the module keeps no copy of it.
    LxdSqlStatus (*Connect)(const char* connectionString, size_t length, uint32_t loginTimeoutSeconds,
                            LxdSqlConnection** connection, LxdSqlDiagnostic* diagnostic);
    void (*Disconnect)(LxdSqlConnection* connection);
    // Prepares `text` once; `kinds` gives each result column's kind, a text column read into a
    // buffer of `textBytes` bytes.
    LxdSqlStatus (*Prepare)(LxdSqlConnection* connection, const char* text, size_t length, const int32_t* kinds,
                            uint32_t columnCount, uint32_t textBytes, LxdSqlStatement** statement,
                            LxdSqlDiagnostic* diagnostic);
    // Binds the 32-bit input parameters and executes; results without columns are passed over.
    LxdSqlStatus (*Execute)(LxdSqlStatement* statement, const int32_t* parameters, uint32_t count,
                            LxdSqlDiagnostic* diagnostic);
    // The next row into `values` (`count` of them, one per column): LXD_SQL_OK, LXD_SQL_NO_DATA
    // at the end, negative on failure.
    LxdSqlStatus (*Fetch)(LxdSqlStatement* statement, LxdSqlValue* values, uint32_t count,
                          LxdSqlDiagnostic* diagnostic);
    // Ends the current result so that the statement can be executed again.
    void (*CloseCursor)(LxdSqlStatement* statement);
    void (*FreeStatement)(LxdSqlStatement* statement);
} LxdSqlApi;

// The module's one entry: the table of a version the caller speaks, or null.
typedef const LxdSqlApi* (*LxdSqlEntryFn)(uint32_t version);
const LxdSqlApi* LxdSqlEntry(uint32_t version);

#ifdef __cplusplus
}
#endif
