// The engine's compound index against SQLite with the same indexes, on the same rows: appending
// 100,000 records while three tags are kept (a 4-byte id, UPPER of an 80-byte name, and the
// compound PARENTID + CHILDNUM); 100,000 random seeks on the id, on tables of 10,000, 100,000
// and 1,000,000 records; a full walk in name order; and marking 10% of the records deleted
// followed by a pack (SQLite: DELETE and VACUUM). SQLite appends in one transaction.
#include "bench_engine.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>
#include <xbase/engine.h>
#include <xbase/index.h>

namespace {

constexpr int kRecords = 100000;
constexpr int kSeeks = 100000;

const std::string& Folder() { return bench::ScratchFolder("xbase_index_bench"); }

void Be32(char* out, std::uint32_t v) {
    out[0] = char(v >> 24), out[1] = char(v >> 16), out[2] = char(v >> 8), out[3] = char(v);
}

struct Row {
    char id[4], parent[4], child[4];
    std::string name;
};

// Ids in a scattered order (a multiplicative permutation), names in mixed case.
Row MakeRow(int i) {
    Row r;
    Be32(r.id, static_cast<std::uint32_t>(i) * 2654435761u);
    Be32(r.parent, static_cast<std::uint32_t>(i % 997));
    Be32(r.child, static_cast<std::uint32_t>(i / 997));
    r.name = (i % 2 ? "Title " : "title ") + std::to_string((i * 7919) % 1000003) + " of book " + std::to_string(i);
    return r;
}

// --- our engine ---

using bench::Engine;

char kId[] = "ID", kName[] = "NAME", kParent[] = "PARENTID", kChild[] = "CHILDNUM", kTree[] = "TREE";
FIELD4INFO kFields[] = {{kId, 'C', 4, 0, 0}, {kName, 'C', 80, 0, 0}, {kParent, 'C', 4, 0, 0}, {kChild, 'C', 4, 0, 0}, {}};
TAG4INFO kTags[] = {{kId, "ID", nullptr, 0, 0}, {kName, "UPPER(NAME)", nullptr, 0, 0}, {kTree, "PARENTID + CHILDNUM", nullptr, 0, 0}, {}};

void Append(DATA4* d, int from, int to) {
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    FIELD4* parent = d4field(d, "PARENTID");
    FIELD4* child = d4field(d, "CHILDNUM");
    for (int i = from; i <= to; ++i) {
        Row r = MakeRow(i);
        d4appendStart(d, 0);
        d4blank(d);
        f4assignN(id, r.id, 4);
        f4assignN(name, r.name.data(), static_cast<unsigned>(r.name.size()));
        f4assignN(parent, r.parent, 4);
        f4assignN(child, r.child, 4);
        if (d4append(d) != 0) std::abort();
    }
    d4flush(d);
}

std::string XbasePath(int records) { return Folder() + "/books" + std::to_string(records); }

// A table of `records` rows with the three tags (appended first, then indexed at once).
void EnsureXbase(int records) {
    static std::vector<int> made;
    for (int m : made)
        if (m == records) return;
    Engine e;
    DATA4* d = d4create(&e.c4, XbasePath(records).c_str(), kFields, nullptr);
    Append(d, 1, records);
    if (!i4create(d, nullptr, kTags)) std::abort();
    d4close(d);
    made.push_back(records);
}

void BM_XbaseAppendThreeTags(benchmark::State& state) {
    for (auto _ : state) {
        Engine e;
        DATA4* d = d4create(&e.c4, (Folder() + "/append").c_str(), kFields, kTags);
        if (!d) std::abort();
        Append(d, 1, kRecords);
        d4close(d);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

std::vector<int> SeekOrder(int records) {
    std::mt19937 rng(7);
    std::vector<int> order(kSeeks);
    for (int& n : order) n = static_cast<int>(rng() % records) + 1;
    return order;
}

void BM_XbaseSeekId(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    EnsureXbase(records);
    Engine e;
    DATA4* d = d4open(&e.c4, XbasePath(records).c_str());
    d4tagSelect(d, d4tag(d, "ID"));
    FIELD4* name = d4field(d, "NAME");
    const std::vector<int> order = SeekOrder(records);
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int n : order) {
            char key[4];
            Be32(key, static_cast<std::uint32_t>(n) * 2654435761u);
            if (d4seekN(d, key, 4) != 0) std::abort();
            sum += static_cast<unsigned char>(f4ptr(name)[6]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kSeeks);
    d4close(d);
}

void BM_XbaseWalkByName(benchmark::State& state) {
    EnsureXbase(kRecords);
    Engine e;
    DATA4* d = d4open(&e.c4, XbasePath(kRecords).c_str());
    d4tagSelect(d, d4tag(d, "NAME"));
    FIELD4* id = d4field(d, "ID");
    FIELD4* name = d4field(d, "NAME");
    for (auto _ : state) {
        std::uint64_t sum = 0;
        int n = 0;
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
    namespace fs = std::filesystem;
    const std::string work = Folder() + "/pack";
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* ext : {".dbf", ".cdx"})
            fs::copy_file(XbasePath(kRecords) + ext, work + ext, fs::copy_options::overwrite_existing);
        Engine e;
        e.c4.accessMode = XB_DENY_RW;
        DATA4* d = d4open(&e.c4, work.c_str());
        state.ResumeTiming();
        for (int n = 10; n <= kRecords; n += 10) {
            if (d4go(d, n) != 0 || d4delete(d) != 0) std::abort();
        }
        if (d4pack(d) != 0) std::abort();
        state.PauseTiming();
        if (d4recCount(d) != kRecords - kRecords / 10) std::abort();
        d4close(d);
        state.ResumeTiming();
    }
}

// --- SQLite ---

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

void SqliteCreate(sqlite3* db) {
    Exec(db, "CREATE TABLE books(id BLOB, name TEXT, parentid BLOB, childnum BLOB)");
    Exec(db, "CREATE INDEX books_id ON books(id)");
    Exec(db, "CREATE INDEX books_name ON books(upper(name))");
    Exec(db, "CREATE INDEX books_tree ON books(parentid, childnum)");
}

void SqliteAppend(sqlite3* db, int from, int to) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO books VALUES(?, ?, ?, ?)", -1, &st, nullptr);
    Exec(db, "BEGIN");
    for (int i = from; i <= to; ++i) {
        Row r = MakeRow(i);
        sqlite3_bind_blob(st, 1, r.id, 4, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.name.data(), static_cast<int>(r.name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(st, 3, r.parent, 4, SQLITE_STATIC);
        sqlite3_bind_blob(st, 4, r.child, 4, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) std::abort();
        sqlite3_reset(st);
    }
    Exec(db, "COMMIT");
    sqlite3_finalize(st);
}

std::string SqlitePath(int records) { return Folder() + "/books" + std::to_string(records) + ".sqlite"; }

void EnsureSqlite(int records) {
    static std::vector<int> made;
    for (int m : made)
        if (m == records) return;
    sqlite3* db = nullptr;
    sqlite3_open(SqlitePath(records).c_str(), &db);
    Exec(db, "CREATE TABLE books(id BLOB, name TEXT, parentid BLOB, childnum BLOB)");
    SqliteAppend(db, 1, records);
    Exec(db, "CREATE INDEX books_id ON books(id)");
    Exec(db, "CREATE INDEX books_name ON books(upper(name))");
    Exec(db, "CREATE INDEX books_tree ON books(parentid, childnum)");
    sqlite3_close(db);
    made.push_back(records);
}

void BM_SqliteAppendThreeIndexes(benchmark::State& state) {
    for (auto _ : state) {
        const std::string path = Folder() + "/append.sqlite";
        std::filesystem::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        SqliteCreate(db);
        SqliteAppend(db, 1, kRecords);
        sqlite3_close(db);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Each lookup on its own (as our seeks, it sees what other processes wrote just before), or all
// inside one read transaction (the file is checked for writers once only).
void SqliteSeekId(benchmark::State& state, bool oneTransaction) {
    const int records = static_cast<int>(state.range(0));
    EnsureSqlite(records);
    sqlite3* db = nullptr;
    sqlite3_open(SqlitePath(records).c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM books WHERE id = ?", -1, &st, nullptr);
    const std::vector<int> order = SeekOrder(records);
    if (oneTransaction) Exec(db, "BEGIN");
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (int n : order) {
            char key[4];
            Be32(key, static_cast<std::uint32_t>(n) * 2654435761u);
            sqlite3_bind_blob(st, 1, key, 4, SQLITE_STATIC);
            if (sqlite3_step(st) != SQLITE_ROW) std::abort();
            sum += sqlite3_column_text(st, 0)[6];
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(sum);
    }
    if (oneTransaction) Exec(db, "COMMIT");
    state.SetItemsProcessed(state.iterations() * kSeeks);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_SqliteSeekId(benchmark::State& state) { SqliteSeekId(state, false); }
void BM_SqliteSeekIdOneTransaction(benchmark::State& state) { SqliteSeekId(state, true); }

void BM_SqliteWalkByName(benchmark::State& state) {
    EnsureSqlite(kRecords);
    sqlite3* db = nullptr;
    sqlite3_open(SqlitePath(kRecords).c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT id, name FROM books ORDER BY upper(name)", -1, &st, nullptr);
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
    state.SetItemsProcessed(state.iterations() * kRecords);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_SqliteDeleteTenthAndVacuum(benchmark::State& state) {
    EnsureSqlite(kRecords);
    const std::string work = Folder() + "/pack.sqlite";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(SqlitePath(kRecords), work, std::filesystem::copy_options::overwrite_existing);
        sqlite3* db = nullptr;
        sqlite3_open(work.c_str(), &db);
        state.ResumeTiming();
        Exec(db, "DELETE FROM books WHERE rowid % 10 = 0");
        Exec(db, "VACUUM");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_XbaseAppendThreeTags)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteAppendThreeIndexes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_XbaseSeekId)->Arg(10000)->Arg(kRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSeekId)->Arg(10000)->Arg(kRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteSeekIdOneTransaction)->Arg(10000)->Arg(kRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XbaseWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SqliteWalkByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XbaseDeleteTenthAndPack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteDeleteTenthAndVacuum)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
