// The engine's compound index against SQLite with the same indexes, on the same rows (a 4-byte
// id, an 80-byte name, and PARENTID + CHILDNUM; tags and indexes on the id, UPPER(NAME) and the
// pair):
// - 100,000 random seeks on the id at 10,000, 100,000 and 1,000,000 rows, with the work per seek;
// - 2,000 prefix scans on UPPER(NAME) at 100,000 rows: seek to the prefix, then step while the
//   key begins with it;
// - 100,000 appends keeping the three tags onto tables of 10,000 and 100,000 rows, exclusive and
//   durable on both sides (ours flushed to disk at the end, SQLite one transaction with
//   synchronous FULL);
// - a full walk in name order, and marking 10% of the records deleted then packing (SQLite:
//   DELETE and VACUUM).
// SQLite reads inside one read transaction, with and without mmap; its autocommit figures are
// an extra. Every seek and scan checks what it found. The tables of each size are made once per
// process and shared by the benchmarks.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>
#include <xbase/engine.h>
#include <xbase/index.h>

#include "bench_engine.h"
#include "bench_sqlite.h"
#include "instruction_counter.h"

namespace {

using bench::SqliteReads;

// Rows are computed from their numbers, so the expected record of a seek and the expected count of
// a prefix scan are known without asking either engine. The Ensure functions load the rows first
// and build the indexes afterwards, at most once per size. Read benchmarks open these base tables
// directly; the append and delete benchmarks work on a fresh copy in each iteration, so the base
// tables stay as they were built. Seek orders, prefixes and copies are prepared outside the
// measured time, and a result that differs from the expected one aborts the run.
constexpr int kRecords = 100000;
constexpr int kSeeks = 100000;
constexpr int kAppends = 100000;
constexpr int kPrefixScans = 2000;

const std::string& Folder() { return bench::ScratchFolder("xbase_index_bench"); }

// With the most significant byte first, comparing the bytes gives the numeric order: 255 is 00 00
// 00 FF and sorts before 256, 00 00 01 00. The index on parent and child needs this to keep
// children in number order.
void Be32(char* out, std::uint32_t v) {
    out[0] = char(v >> 24), out[1] = char(v >> 16), out[2] = char(v >> 8), out[3] = char(v);
}

// Ids in a scattered order (a multiplicative permutation, so every id is distinct).
std::uint32_t IdOf(int i) { return static_cast<std::uint32_t>(i) * 2654435761u; }

// The three keys are raw bytes without a terminator and may contain zeros, so they are always
// passed with the length 4.
struct Row {
    char id[4], parent[4], child[4];
    std::string name;
};

// Names in mixed case.
Row MakeRow(int i) {
    Row r;
    // The product wraps at 32 bits. Row 1 gets 2654435761 and row 2 gets 1013904226, so
    // neighbouring rows lie far apart in the id index.
    Be32(r.id, IdOf(i));
    // Parent and child together give back the row number, so no two rows share a pair: row 1000
    // has parent 3 and child 1, and 1 * 997 + 3 = 1000.
    Be32(r.parent, static_cast<std::uint32_t>(i % 997));
    Be32(r.child, static_cast<std::uint32_t>(i / 997));
    // Odd and even rows differ in the case of the first letter, so a prefix scan finds them all
    // only when both the index key and the comparison ignore case. The closing row number keeps
    // the names distinct.
    r.name = (i % 2 ? "Title " : "title ") + std::to_string((i * 7919) % 1000003) + " of book " + std::to_string(i);
    return r;
}

std::string Upper(std::string s) {
    // The cast is needed because toupper is undefined for negative values, which a plain char may
    // hold.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Only the text is folded, so the prefix must already be in upper case. "title 7919 of book 1"
// begins with "TITLE 7919".
bool BeginsWithUpper(const char* text, std::size_t length, const std::string& prefix) {
    // A text shorter than the prefix cannot match, and the loop below would read past its end.
    if (length < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(prefix[i])) return false;
    return true;
}

// The list has kSeeks entries whatever the table's size, so at 10,000 rows each row is sought ten
// times on average. The fixed seed gives both engines the same order.
std::vector<int> SeekOrder(int records) {
    std::mt19937 rng(7);
    std::vector<int> order(kSeeks);
    for (int& n : order) n = static_cast<int>(rng() % records) + 1;
    return order;
}

// The scans' prefixes ("TITLE " and four digits of some row's number) with the number of rows
// each must find, counted here from the rows themselves.
struct PrefixScans {
    // The two lists run in parallel: matches[k] belongs to prefixes[k]. Their sum is kept in total
    // for the rows_per_scan counter.
    std::vector<std::string> prefixes;
    std::vector<int> matches;
    long total = 0;
};

PrefixScans MakePrefixScans(int records) {
    std::vector<std::string> names;
    names.reserve(records);
    for (int i = 1; i <= records; ++i) names.push_back(Upper(MakeRow(i).name));
    // Sorting the folded names puts all those with a common prefix next to each other, so each
    // count is a single run.
    std::sort(names.begin(), names.end());
    PrefixScans s;
    std::mt19937 rng(5);
    for (int k = 0; k < kPrefixScans; ++k) {
        const std::string name = Upper(MakeRow(static_cast<int>(rng() % records) + 1).name);
        // The number starts at index 6, and the search from there finds the space behind it.
        // "TITLE 15838 OF BOOK 2" is cut at 10 characters to "TITLE 1583"; a number of fewer than
        // four digits is taken whole, without the space.
        std::string prefix = name.substr(0, std::min<std::size_t>(name.find(' ', 6), 10));
        // This is the first name not below the prefix, where the run of matches starts. The run is
        // never empty, since the prefix was cut from one of these names.
        auto first = std::lower_bound(names.begin(), names.end(), prefix);
        auto last = first;
        while (last != names.end() && last->compare(0, prefix.size(), prefix) == 0) ++last;
        s.prefixes.push_back(prefix);
        s.matches.push_back(static_cast<int>(last - first));
        s.total += last - first;
    }
    return s;
}

// The counts are worked out once per table size and shared by both engines. A map does not move
// its entries when others are added, so the returned reference stays good.
const PrefixScans& Prefixes(int records) {
    static std::map<int, PrefixScans> made;
    auto it = made.find(records);
    if (it == made.end()) it = made.emplace(records, MakePrefixScans(records)).first;
    return it->second;
}

// --- our engine ---

using bench::Engine;

// The names are writable arrays at file scope because the tables below keep pointers to them.
char kId[] = "ID", kName[] = "NAME", kParent[] = "PARENTID", kChild[] = "CHILDNUM", kTree[] = "TREE";
FIELD4INFO kFields[] = {{kId, 'C', 4, 0, 0}, {kName, 'C', 80, 0, 0}, {kParent, 'C', 4, 0, 0}, {kChild, 'C', 4, 0, 0}, {}};
// The tag called NAME is keyed on the upper-case name, so callers must seek it with upper-case
// text. TREE joins two fields of 4 bytes into one key that sorts by parent first and by child
// within it.
TAG4INFO kTags[] = {{kId, "ID", nullptr, 0, 0, 0}, {kName, "UPPER(NAME)", nullptr, 0, 0, 0}, {kTree, "PARENTID + CHILDNUM", nullptr, 0, 0, 0}, {}};

// Appends rows `from` to `to` and flushes them to disk.
void Append(DATA4* d, int from, int to) {
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    FIELD4* parent = d4field(d, "PARENTID");
    FIELD4* child = d4field(d, "CHILDNUM");
    for (int i = from; i <= to; ++i) {
        Row r = MakeRow(i);
        // The new record is blanked before its fields are set, so nothing but this row's values
        // can stand in it.
        d4appendStart(d, 0);
        d4blank(d);
        f4assignN(id, r.id, 4);
        f4assignN(name, r.name.data(), static_cast<unsigned>(r.name.size()));
        f4assignN(parent, r.parent, 4);
        f4assignN(child, r.child, 4);
        if (d4append(d) != 0) std::abort();
    }
    // A failed flush aborts, because the durable append benchmark counts only if the rows have
    // reached the disk.
    if (d4flush(d) != 0) std::abort();
}

std::string XbasePath(int records) { return Folder() + "/books" + std::to_string(records); }

// A table of `records` rows with the three tags (appended first, then indexed at once).
void EnsureXbase(int records) {
    static std::set<int> made;
    // The insertion reports whether the size is new. Marking it before the table exists does no
    // harm, as a failed build ends the process.
    if (!made.insert(records).second) return;
    Engine e(XB_DENY_RW);
    DATA4* d = d4create(&e.c4, XbasePath(records).c_str(), kFields, nullptr);
    if (!d) std::abort();
    Append(d, 1, records);
    // All three tags are built in one go from the filled table, which spares the load from
    // updating them row by row. Passing no name leaves the index under the table's own name, where
    // CopyTable picks up the .cdx file.
    if (!i4create(d, nullptr, kTags)) std::abort();
    d4close(d);
}

DATA4* OpenXbase(Engine& e, const std::string& path, const char* tag) {
    DATA4* d = d4open(&e.c4, path.c_str());
    if (!d) std::abort();
    // The selected tag decides what d4seekN searches and the order d4top and d4skip follow.
    // Callers that only append or go by record number pass null.
    if (tag) d4tagSelect(d, d4tag(d, tag));
    return d;
}

void BM_XbaseSeekId(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    EnsureXbase(records);
    Engine e;
    DATA4* d = OpenXbase(e, XbasePath(records), "ID");
    FIELD4* name = d4field(d, "NAME");
    // The order is drawn before the loop so that the random numbers are not part of the measured
    // work.
    const std::vector<int> order = SeekOrder(records);
    bench::InstructionCounter instructions;
    for (auto _ : state) {
        instructions.Start();
        std::uint64_t sum = 0;
        for (int n : order) {
            char key[4];
            Be32(key, IdOf(n));
            // The rows were appended in order to an empty table, so the record found for the id of
            // row n must have the number n.
            if (d4seekN(d, key, 4) != 0 || d4recNo(d) != n) std::abort();
            // Reading a byte of the name makes the seek fetch the record as well, not just its
            // index entry.
            sum += static_cast<unsigned char>(f4ptr(name)[6]);
        }
        benchmark::DoNotOptimize(sum);
        instructions.Stop();
    }
    instructions.Report(state, "instructions_per_seek", state.iterations() * kSeeks);
    state.SetItemsProcessed(state.iterations() * kSeeks);
    d4close(d);
}

void BM_XbasePrefixScanName(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    EnsureXbase(records);
    // The expected counts are made here, ahead of the timed loop; for 100,000 rows that means
    // building and sorting all the names.
    const PrefixScans& scans = Prefixes(records);
    Engine e;
    DATA4* d = OpenXbase(e, XbasePath(records), "NAME");
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    bench::InstructionCounter instructions;
    for (auto _ : state) {
        instructions.Start();
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < scans.prefixes.size(); ++k) {
            const std::string& prefix = scans.prefixes[k];
            int found = 0;
            // The seek is given only the beginning of a key and lands on the first one that starts
            // with it. The return code is tested before the name, so no field is read once the
            // walk has run off the end.
            for (int rc = d4seekN(d, prefix.data(), static_cast<int>(prefix.size()));
                 rc == 0 && BeginsWithUpper(f4ptr(name), f4len(name), prefix); rc = d4skip(d, 1)) {
                sum += static_cast<unsigned char>(f4ptr(id)[3]);
                ++found;
            }
            // Both a missed key and one too many show up here, since the count came from the rows
            // and not from an index.
            if (found != scans.matches[k]) std::abort();
        }
        benchmark::DoNotOptimize(sum);
        instructions.Stop();
    }
    instructions.Report(state, "instructions_per_scan", state.iterations() * kPrefixScans);
    // The average number of rows visited puts the time per scan in proportion.
    state.counters["rows_per_scan"] = double(scans.total) / kPrefixScans;
    state.SetItemsProcessed(state.iterations() * kPrefixScans);
    d4close(d);
}

// Copies a table's files (the extensions given) to `work`.
void CopyTable(const std::string& from, const std::string& work, std::initializer_list<const char*> extensions) {
    namespace fs = std::filesystem;
    // The extension is simply added to both paths. The SQLite callers pass an empty one because
    // their paths already end in .sqlite.
    for (const char* ext : extensions)
        fs::copy_file(from + ext, work + ext, fs::copy_options::overwrite_existing);
}

void BM_XbaseAppendThreeTagsDurable(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    EnsureXbase(base);
    const std::string work = Folder() + "/append";
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration starts from the untouched base table; otherwise the second would append
        // the same rows again to a table already grown.
        CopyTable(XbasePath(base), work, {".dbf", ".cdx"});
        state.ResumeTiming();
        Engine e(XB_DENY_RW);
        DATA4* d = OpenXbase(e, work, nullptr);
        // The numbering goes on where the base table stops: with 10,000 rows, rows 10,001 to
        // 110,000 are added, so ids stay distinct and row numbers still equal record numbers.
        Append(d, base + 1, base + kAppends);
        d4close(d);
        state.PauseTiming();
        // Every row is there and the last one is found through its tag.
        Engine check;
        // A second engine opens the table again after the first has closed it, so the check looks
        // at what was stored in the files.
        DATA4* c = OpenXbase(check, work, "ID");
        char key[4];
        Be32(key, IdOf(base + kAppends));
        if (d4recCount(c) != base + kAppends || d4seekN(c, key, 4) != 0 || d4recNo(c) != base + kAppends)
            std::abort();
        d4close(c);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

void BM_XbaseWalkByName(benchmark::State& state) {
    EnsureXbase(kRecords);
    Engine e;
    DATA4* d = OpenXbase(e, XbasePath(kRecords), "NAME");
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    for (auto _ : state) {
        std::uint64_t sum = 0;
        int n = 0;
        // With the NAME tag selected, the walk follows the index while the records lie in another
        // order in the data file. The name and id bytes make it fetch each one.
        for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++n)
            sum += static_cast<unsigned char>(f4ptr(id)[3]) + static_cast<unsigned char>(f4ptr(name)[6]);
        if (n != kRecords) std::abort();
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    d4close(d);
}

void BM_XbaseDeleteTenthAndPack(benchmark::State& state) {
    EnsureXbase(kRecords);
    const std::string work = Folder() + "/pack";
    for (auto _ : state) {
        state.PauseTiming();
        CopyTable(XbasePath(kRecords), work, {".dbf", ".cdx"});
        Engine e(XB_DENY_RW);
        // Copying and opening are left out of the time; marking and packing are what is measured.
        // The engine opens the table exclusively, as the pack rewrites it.
        DATA4* d = OpenXbase(e, work, nullptr);
        state.ResumeTiming();
        // Records 10, 20, up to 100,000 are marked, 10,000 in all. Marking leaves the numbers of
        // the others alone, so the loop can go by record number; the pack, which closes the gaps,
        // must come after it.
        for (int n = 10; n <= kRecords; n += 10) {
            if (d4go(d, n) != 0 || d4delete(d) != 0) std::abort();
        }
        if (d4pack(d) != 0) std::abort();
        state.PauseTiming();
        // Of 100,000 records 90,000 must be left.
        if (d4recCount(d) != kRecords - kRecords / 10) std::abort();
        d4close(d);
        state.ResumeTiming();
    }
}

// --- SQLite ---

using bench::Exec;

void SqliteCreateIndexes(sqlite3* db) {
    Exec(db, "CREATE INDEX books_id ON books(id)");
    // SQLite uses an index on an expression only where a query contains the same expression, so
    // the queries below must keep writing upper(name).
    Exec(db, "CREATE INDEX books_name ON books(upper(name))");
    Exec(db, "CREATE INDEX books_tree ON books(parentid, childnum)");
}

// Inserts rows `from` to `to` in one transaction.
void SqliteAppend(sqlite3* db, int from, int to) {
    sqlite3_stmt* st = bench::Prepare(db, "INSERT INTO books VALUES(?, ?, ?, ?)");
    // One transaction covers all the rows, so the cost of making them durable is paid once, at the
    // COMMIT.
    Exec(db, "BEGIN");
    for (int i = from; i <= to; ++i) {
        Row r = MakeRow(i);
        // The bound memory belongs to the row of this iteration and is not copied, so the step
        // must come before the row goes out of scope.
        sqlite3_bind_blob(st, 1, r.id, 4, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(st, 3, r.parent, 4, SQLITE_STATIC);
        sqlite3_bind_blob(st, 4, r.child, 4, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) bench::SqliteFailed(db, "insert");
        sqlite3_reset(st);
    }
    Exec(db, "COMMIT");
    sqlite3_finalize(st);
}

std::string SqlitePath(int records) { return Folder() + "/books" + std::to_string(records) + ".sqlite"; }

void EnsureSqlite(int records) {
    static std::set<int> made;
    if (!made.insert(records).second) return;
    sqlite3* db = bench::SqliteOpen(SqlitePath(records));
    Exec(db, "CREATE TABLE books(id BLOB, name TEXT, parentid BLOB, childnum BLOB)");
    SqliteAppend(db, 1, records);
    // The indexes are created after the rows, the same order of work as in EnsureXbase.
    SqliteCreateIndexes(db);
    sqlite3_close(db);
}

// The row found for an id is the row of that number (rows are inserted in order).
void SqliteSeekId(benchmark::State& state, SqliteReads mode) {
    const int records = static_cast<int>(state.range(0));
    EnsureSqlite(records);
    sqlite3* db = bench::SqliteOpen(SqlitePath(records));
    // The index on id leads to the rowid, but the name has to come from the table itself, which
    // matches the record read on the engine's side.
    sqlite3_stmt* st = bench::Prepare(db, "SELECT rowid, name FROM books WHERE id = ?");
    const std::vector<int> order = SeekOrder(records);
    bench::InstructionCounter instructions;
    bench::BeginReads(db, mode);
    for (auto _ : state) {
        instructions.Start();
        std::uint64_t sum = 0;
        for (int n : order) {
            char key[4];
            Be32(key, IdOf(n));
            // The key is used in place without a copy; it stays alive until the statement has been
            // stepped and reset.
            sqlite3_bind_blob(st, 1, key, 4, SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_ROW || sqlite3_column_int(st, 0) != n) std::abort();
            sum += sqlite3_column_text(st, 1)[6];
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
        instructions.Stop();
    }
    bench::EndReads(db, mode);
    instructions.Report(state, "instructions_per_seek", state.iterations() * kSeeks);
    state.SetItemsProcessed(state.iterations() * kSeeks);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Seek to the first key not below the prefix on the expression index, step while it matches.
void SqlitePrefixScanName(benchmark::State& state, SqliteReads mode) {
    const int records = static_cast<int>(state.range(0));
    EnsureSqlite(records);
    const PrefixScans& scans = Prefixes(records);
    sqlite3* db = bench::SqliteOpen(SqlitePath(records));
    // Ordering by the indexed expression lets SQLite walk the index from the prefix on without
    // sorting. The query sets no upper end, so the loop itself must stop at the first name that
    // does not match.
    sqlite3_stmt* st = bench::Prepare(db, "SELECT id, name FROM books WHERE upper(name) >= ? ORDER BY upper(name)");
    bench::InstructionCounter instructions;
    bench::BeginReads(db, mode);
    for (auto _ : state) {
        instructions.Start();
        std::uint64_t sum = 0;
        for (std::size_t k = 0; k < scans.prefixes.size(); ++k) {
            const std::string& prefix = scans.prefixes[k];
            sqlite3_bind_text(st, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_STATIC);
            int found = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                if (!BeginsWithUpper(name, static_cast<std::size_t>(sqlite3_column_bytes(st, 1)), prefix)) break;
                sum += static_cast<const unsigned char*>(sqlite3_column_blob(st, 0))[3];
                ++found;
            }
            // The loop usually leaves the query in the middle of its rows, so it must be reset
            // before the next prefix can be bound.
            sqlite3_reset(st);
            if (found != scans.matches[k]) std::abort();
        }
        benchmark::DoNotOptimize(sum);
        instructions.Stop();
    }
    bench::EndReads(db, mode);
    instructions.Report(state, "instructions_per_scan", state.iterations() * kPrefixScans);
    state.counters["rows_per_scan"] = double(scans.total) / kPrefixScans;
    state.SetItemsProcessed(state.iterations() * kPrefixScans);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_SqliteAppendThreeIndexesDurable(benchmark::State& state) {
    const int base = static_cast<int>(state.range(0));
    EnsureSqlite(base);
    const std::string work = Folder() + "/append.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        // The database is a single file that holds its indexes too, so one copy is enough.
        CopyTable(SqlitePath(base), work, {""});
        state.ResumeTiming();
        sqlite3* db = bench::SqliteOpen(work);
        // This is the counterpart of the exclusive access the engine is opened with.
        Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
        // The setting must come before SqliteAppend begins its transaction, as SQLite does not let
        // it change inside one.
        Exec(db, "PRAGMA synchronous = FULL");
        SqliteAppend(db, base + 1, base + kAppends);
        sqlite3_close(db);
        state.PauseTiming();
        sqlite3* check = bench::SqliteOpen(work);
        if (bench::QueryInt(check, "SELECT count(*) FROM books") != base + kAppends) std::abort();
        sqlite3_close(check);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kAppends);
}

void SqliteWalkByName(benchmark::State& state, SqliteReads mode) {
    EnsureSqlite(kRecords);
    sqlite3* db = bench::SqliteOpen(SqlitePath(kRecords));
    // The order comes from the index on upper(name), while id and name are read from the table row
    // by row, as in the engine's walk.
    sqlite3_stmt* st = bench::Prepare(db, "SELECT id, name FROM books ORDER BY upper(name)");
    bench::BeginReads(db, mode);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += static_cast<const unsigned char*>(sqlite3_column_blob(st, 0))[3] + sqlite3_column_text(st, 1)[6];
            ++n;
        }
        sqlite3_reset(st);
        if (n != kRecords) std::abort();
        benchmark::DoNotOptimize(sum);
    }
    bench::EndReads(db, mode);
    state.SetItemsProcessed(state.iterations() * kRecords);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_SqliteDeleteTenthAndVacuum(benchmark::State& state) {
    EnsureSqlite(kRecords);
    const std::string work = Folder() + "/pack.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        CopyTable(SqlitePath(kRecords), work, {""});
        sqlite3* db = bench::SqliteOpen(work);
        state.ResumeTiming();
        // Rowids equal row numbers, so this removes the same rows, 10, 20 and so on, as the
        // engine's benchmark.
        Exec(db, "DELETE FROM books WHERE rowid % 10 = 0");
        // The DELETE has been committed by itself at this point, which is necessary because VACUUM
        // cannot run inside a transaction. It rebuilds the file without the freed space.
        Exec(db, "VACUUM");
        state.PauseTiming();
        if (bench::QueryInt(db, "SELECT count(*) FROM books") != kRecords - kRecords / 10) std::abort();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

// This has to be a macro: BENCHMARK expands to a declaration, and the calls are chained onto its
// end. The three sizes grow tenfold each time, to show how the cost of a seek changes with the
// table.
#define LXD_SIZES(b) b->Arg(10000)->Arg(kRecords)->Arg(1000000)->Unit(benchmark::kMillisecond)
LXD_SIZES(BENCHMARK(BM_XbaseSeekId));
LXD_SIZES(BENCHMARK_CAPTURE(SqliteSeekId, one_read_transaction, SqliteReads::OneTransaction));
LXD_SIZES(BENCHMARK_CAPTURE(SqliteSeekId, one_read_transaction_mmap, SqliteReads::OneTransactionMmap));
LXD_SIZES(BENCHMARK_CAPTURE(SqliteSeekId, extra_autocommit, SqliteReads::Autocommit));
BENCHMARK(BM_XbasePrefixScanName)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqlitePrefixScanName, one_read_transaction, SqliteReads::OneTransaction)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqlitePrefixScanName, one_read_transaction_mmap, SqliteReads::OneTransactionMmap)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqlitePrefixScanName, extra_autocommit, SqliteReads::Autocommit)->Arg(kRecords)->Unit(benchmark::kMillisecond);
// Each iteration copies a table and appends 100,000 rows, so the count is fixed at three. The
// argument is the size of the table before the append.
BENCHMARK(BM_XbaseAppendThreeTagsDurable)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteAppendThreeIndexesDurable)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XbaseWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteWalkByName, one_read_transaction, SqliteReads::OneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteWalkByName, one_read_transaction_mmap, SqliteReads::OneTransactionMmap)->Unit(benchmark::kMillisecond);
// Both delete benchmarks use up their copy in one pass and need a new one each time, hence the
// small fixed count.
BENCHMARK(BM_XbaseDeleteTenthAndPack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteDeleteTenthAndVacuum)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
