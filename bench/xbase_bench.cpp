// The engine's data and memo files against SQLite on the same data: appending 100,000 records
// (a 4-byte id, an 80-byte name, a memo of about 200 bytes, a 1-byte kind), reading them all in
// record order, and 100,000 memo reads by record number (SQLite inside one read transaction,
// with and without mmap; autocommit as an extra). Every memo read is checked against the value
// written. Counters report the heap growth of a read, to show that memory does not grow with
// the table.
#include "bench_engine.h"
#include "bench_sqlite.h"
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <xbase/engine.h>

namespace {

// A row's content depends on its number alone, so both engines store the same bytes and a reader
// can work out what any record must hold without keeping the data. The Ensure functions build a
// table at most once per size and process; the scan and memo benchmarks reopen it, while the
// append benchmarks write files of their own. Record numbers and SQLite rowids both start at 1 and
// follow the order of insertion, which is what lets one list of numbers drive both memo
// benchmarks. A wrong row count or memo value ends the process instead of yielding a figure.
constexpr int kRecords = 100000;

const std::string& Folder() { return bench::ScratchFolder("xbase_bench"); }

// The id is four raw bytes and the kind a single character, neither of them terminated, so every
// writer must pass an explicit length.
struct Row {
    char id[4];
    std::string name, notes;
    char kind;
};

Row MakeRow(int i) {
    Row r;
    // The most significant byte goes first: 100,000 (0x000186A0) is stored as 00 01 86 A0. The
    // scans add up id[3], the byte that changes from row to row.
    r.id[0] = char(i >> 24), r.id[1] = char(i >> 16), r.id[2] = char(i >> 8), r.id[3] = char(i);
    r.name = "Title of book number " + std::to_string(i);
    // The padding varies between 180 and 219 letters. Row 45 gets 185 times 't' (45 % 26 = 19)
    // behind an 18-character opening, 203 bytes in all.
    r.notes = "Notes on book " + std::to_string(i) + ": " + std::string(180 + i % 40, 'a' + i % 26);
    r.kind = char('A' + i % 5);
    return r;
}

// The order of the memo reads, and what each must give: the length, first and last byte of the
// value written.
std::vector<int> MemoReadOrder() {
    // The fixed seed gives both engines the same sequence in every run. Numbers may repeat, and
    // the remainder plus 1 keeps them within 1 to kRecords.
    std::mt19937 rng(7);
    std::vector<int> order(kRecords);
    for (int& n : order)
        n = static_cast<int>(rng() % kRecords) + 1;
    return order;
}

// Three small facts stand in for each 200-byte memo, so the check costs little beside the read it
// checks.
struct Memo {
    std::size_t length = 0;
    char first = 0, last = 0;
    // The length is compared first, so neither byte of the value is touched when it differs. An
    // equal length also means n is not 0, since every memo written has at least 180 bytes.
    bool Is(const char* value, std::size_t n) const { return n == length && value[0] == first && value[n - 1] == last; }
};

const std::vector<Memo>& Memos() {
    static const std::vector<Memo> memos = [] {
        // One slot more than there are records lets a record number serve as the index; slot 0
        // stays empty and is never asked for.
        std::vector<Memo> m(kRecords + 1);
        for (int i = 1; i <= kRecords; ++i) {
            const std::string notes = MakeRow(i).notes;
            m[i] = {notes.size(), notes.front(), notes.back()};
        }
        return m;
    }();
    return memos;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// --- our engine ---

using bench::Engine;

std::string XbasePath(int records) {
    return Folder() + "/books" + std::to_string(records);
}

DATA4* CreateBooks(Engine& e, const std::string& path) {
    char id[] = "ID", name[] = "NAME", notes[] = "NOTES", kind[] = "KIND";
    // The empty last entry ends the field list.
    FIELD4INFO fields[] = {
        {id, 'C', 4, 0, 0}, {name, 'C', 80, 0, 0}, {notes, 'M', 10, 0, 0}, {kind, 'C', 1, 0, 0}, {}};
    // No tag list is passed, so the appends here have no index to keep up.
    return d4create(&e.c4, path.c_str(), fields, nullptr);
}

void AppendBooks(DATA4* d, int records) {
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    FIELD4* notes = d4field(d, "NOTES");
    FIELD4* kind = d4field(d, "KIND");
    for (int i = 1; i <= records; ++i) {
        Row r = MakeRow(i);
        // The record is started, blanked, filled and only then appended. Blanking after the
        // assignments would wipe them.
        d4appendStart(d, 0);
        d4blank(d);
        f4assignN(id, r.id, 4);
        f4assignN(name, r.name.data(), static_cast<unsigned>(r.name.size()));
        f4memoAssignN(notes, r.notes.data(), static_cast<unsigned>(r.notes.size()));
        f4assignN(kind, &r.kind, 1);
        if (d4append(d) != 0) std::abort();
    }
    // The flush belongs to the append work, so the append benchmarks time it too.
    d4flush(d);
}

// The scan at 100,000 rows and the memo benchmark share one table, whichever runs first. The size
// is noted only after the table has been closed.
void EnsureXbase(int records) {
    static std::vector<int> made;
    for (int m : made)
        if (m == records) return;
    Engine e(XB_DENY_RW);
    DATA4* d = CreateBooks(e, XbasePath(records));
    AppendBooks(d, records);
    d4close(d);
    made.push_back(records);
}

// The access mode is the only difference between the two append benchmarks. Creating and closing
// the table count towards the time.
void XbaseAppend(benchmark::State& state, int accessMode) {
    for (auto _ : state) {
        Engine e(accessMode);
        DATA4* d = CreateBooks(e, Folder() + "/append");
        AppendBooks(d, kRecords);
        d4close(d);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_XbaseAppendExclusive(benchmark::State& state) {
    XbaseAppend(state, XB_DENY_RW);
}
void BM_XbaseAppendShared(benchmark::State& state) {
    XbaseAppend(state, XB_DENY_NONE);
}

void BM_XbaseScan(benchmark::State& state) {
    int records = static_cast<int>(state.range(0));
    EnsureXbase(records);
    Engine e(XB_DENY_NONE);
    DATA4* d = d4open(&e.c4, XbasePath(records).c_str());
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    FIELD4* notes = d4field(d, "NOTES");
    FIELD4* kind = d4field(d, "KIND");
    // The baseline is taken with the table already open, so its handles do not count as growth.
    // Starting the maximum at the baseline keeps the unsigned subtraction below from wrapping when
    // the heap shrinks.
    std::size_t heapBefore = HeapInUse(), heapMax = heapBefore;
    for (auto _ : state) {
        std::uint64_t sum = 0;
        int n = 0;
        for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++n) {
            // One byte or more of every column is used, so the record and its memo must really be
            // fetched.
            sum += static_cast<unsigned char>(f4ptr(id)[3]) + static_cast<unsigned char>(f4ptr(name)[0]);
            sum += f4memoLen(notes) + static_cast<unsigned char>(f4memoPtr(notes)[0]);
            sum += static_cast<unsigned char>(f4char(kind));
        }
        if (n != records) std::abort();
        // This is sampled after each pass, so it shows what a pass leaves allocated, not a peak
        // within it.
        heapMax = std::max(heapMax, HeapInUse());
        benchmark::DoNotOptimize(sum);
    }
    state.counters["heap_growth_kb"] = static_cast<double>(heapMax - heapBefore) / 1024.0;
    state.SetItemsProcessed(state.iterations() * records);
    d4close(d);
}

void BM_XbaseMemoByRecNo(benchmark::State& state) {
    EnsureXbase(kRecords);
    Engine e(XB_DENY_NONE);
    DATA4* d = d4open(&e.c4, XbasePath(kRecords).c_str());
    FIELD4* notes = d4field(d, "NOTES");
    const std::vector<int> order = MemoReadOrder();
    const std::vector<Memo>& memos = Memos();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int n : order) {
            // The move to the record is tested first; if it fails, no memo is read.
            if (d4go(d, n) != 0 || !memos[n].Is(f4memoPtr(notes), f4memoLen(notes))) std::abort();
            sum += f4memoLen(notes);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
    d4close(d);
}

// --- SQLite ---

using bench::Exec;

void SqliteAppendRows(sqlite3* db, int records) {
    // The table has no integer primary key of its own, so SQLite numbers the rows 1, 2, 3 and so
    // on as they are inserted. SqliteMemoByRowid relies on this.
    Exec(db, "CREATE TABLE books(id BLOB, name TEXT, notes BLOB, kind TEXT)");
    sqlite3_stmt* st = bench::Prepare(db, "INSERT INTO books VALUES(?, ?, ?, ?)");
    // Without the transaction each INSERT would be committed by itself.
    Exec(db, "BEGIN");
    for (int i = 1; i <= records; ++i) {
        Row r = MakeRow(i);
        // SQLITE_STATIC makes SQLite use the row's own memory without a copy; the row lives until
        // the statement has been stepped and reset.
        sqlite3_bind_blob(st, 1, r.id, 4, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(st, 3, r.notes.data(), static_cast<int>(r.notes.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 4, &r.kind, 1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        sqlite3_reset(st);
    }
    Exec(db, "COMMIT");
    sqlite3_finalize(st);
}

std::string SqlitePath(int records) {
    return Folder() + "/books" + std::to_string(records) + ".sqlite";
}

void EnsureSqlite(int records) {
    static std::vector<int> made;
    for (int m : made)
        if (m == records) return;
    sqlite3* db = bench::SqliteOpen(SqlitePath(records));
    SqliteAppendRows(db, records);
    sqlite3_close(db);
    made.push_back(records);
}

void BM_SqliteAppend(benchmark::State& state) {
    for (auto _ : state) {
        std::string path = Folder() + "/append.sqlite";
        // A file left by the previous iteration would make CREATE TABLE fail. Removing a missing
        // file is no error.
        std::filesystem::remove(path);
        sqlite3* db = bench::SqliteOpen(path);
        SqliteAppendRows(db, kRecords);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void SqliteScan(benchmark::State& state, bench::SqliteReads mode) {
    int records = static_cast<int>(state.range(0));
    EnsureSqlite(records);
    sqlite3* db = bench::SqliteOpen(SqlitePath(records));
    sqlite3_stmt* st = bench::Prepare(db, "SELECT id, name, notes, kind FROM books");
    bench::BeginReads(db, mode);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        int n = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += static_cast<const unsigned char*>(sqlite3_column_blob(st, 0))[3];
            sum += sqlite3_column_text(st, 1)[0];
            sum += static_cast<std::uint64_t>(sqlite3_column_bytes(st, 2)) +
                   static_cast<const unsigned char*>(sqlite3_column_blob(st, 2))[0];
            sum += sqlite3_column_text(st, 3)[0];
            ++n;
        }
        // The reset lets the next iteration run the same prepared query from its first row.
        sqlite3_reset(st);
        if (n != records) std::abort();
        benchmark::DoNotOptimize(sum);
    }
    bench::EndReads(db, mode);
    state.SetItemsProcessed(state.iterations() * records);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void SqliteMemoByRowid(benchmark::State& state, bench::SqliteReads mode) {
    EnsureSqlite(kRecords);
    sqlite3* db = bench::SqliteOpen(SqlitePath(kRecords));
    sqlite3_stmt* st = bench::Prepare(db, "SELECT notes FROM books WHERE rowid = ?");
    const std::vector<int> order = MemoReadOrder();
    const std::vector<Memo>& memos = Memos();
    bench::BeginReads(db, mode);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int n : order) {
            sqlite3_bind_int(st, 1, n);
            if (sqlite3_step(st) != SQLITE_ROW) std::abort();
            // The pointer is good only until the statement is stepped or reset, so the value is
            // checked before the reset below.
            const char* memo = static_cast<const char*>(sqlite3_column_blob(st, 0));
            const auto length = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
            if (!memos[n].Is(memo, length)) std::abort();
            sum += length;
            // SQLite refuses to bind a new number to a statement that has been stepped and not
            // reset.
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
    }
    bench::EndReads(db, mode);
    state.SetItemsProcessed(state.iterations() * kRecords);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

} // namespace

// Each iteration builds a whole table of 100,000 rows, so the count is fixed at three instead of
// being left to the library.
BENCHMARK(BM_XbaseAppendExclusive)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XbaseAppendShared)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteAppend)->Unit(benchmark::kMillisecond)->Iterations(3);
// Two sizes ten times apart let the heap counter be compared between a small and a large table.
BENCHMARK(BM_XbaseScan)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteScan, one_read_transaction, bench::SqliteReads::OneTransaction)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteScan, one_read_transaction_mmap, bench::SqliteReads::OneTransactionMmap)->Arg(10000)->Arg(kRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XbaseMemoByRecNo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteMemoByRowid, one_read_transaction, bench::SqliteReads::OneTransaction)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteMemoByRowid, one_read_transaction_mmap, bench::SqliteReads::OneTransactionMmap)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SqliteMemoByRowid, extra_autocommit, bench::SqliteReads::Autocommit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
