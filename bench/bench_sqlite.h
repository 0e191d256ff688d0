#pragma once
// SQLite as the engine benchmarks' peer, set up as a user who wants speed sets it up: prepared
// statements, reads inside one read transaction, optionally memory-mapped. One statement per
// read in autocommit mode (every read takes and drops the file lock) is kept only as a labelled
// extra. Every failure ends the run: a figure from a failed step would mean nothing.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

enum class SqliteReads { Autocommit, OneTransaction, OneTransactionMmap };

[[noreturn]] inline void SqliteFailed(sqlite3* db, const char* what) {
    std::fprintf(stderr, "sqlite: %s: %s\n", what, db ? sqlite3_errmsg(db) : "no connection");
    std::abort();
}

inline void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) SqliteFailed(db, sql);
}

inline sqlite3* SqliteOpen(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) SqliteFailed(db, path.c_str());
    return db;
}

inline sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) SqliteFailed(db, sql);
    return st;
}

// Starts the reads of a benchmark in the given way; EndReads closes what this opened.
inline void BeginReads(sqlite3* db, SqliteReads mode) {
    if (mode == SqliteReads::OneTransactionMmap) Exec(db, "PRAGMA mmap_size = 4294967296");
    if (mode != SqliteReads::Autocommit) Exec(db, "BEGIN");
}

inline void EndReads(sqlite3* db, SqliteReads mode) {
    if (mode != SqliteReads::Autocommit) Exec(db, "COMMIT");
}

// The one integer a query gives (a count, say).
inline sqlite3_int64 QueryInt(sqlite3* db, const char* sql) {
    sqlite3_stmt* st = Prepare(db, sql);
    if (sqlite3_step(st) != SQLITE_ROW) SqliteFailed(db, sql);
    const sqlite3_int64 v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

} // namespace bench
