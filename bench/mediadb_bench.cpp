// Filling a media table from a publisher's media folder (mediadb_corpus.h: 10,000 small pictures of
// 512 to 16,384 bytes that no compressor shrinks, every one stored in the table, a list line for
// each and a book outline of 10,000 records each naming one item), against the same files
// appended through the table layer directly.
//
// Ours: a new media-database compiler over the corpus root (its book folder) and a fresh output
// folder, Build(12, from folder) with nothing else set: the table created, the list read into
// its temporary table, the outline walked slot by slot (each item looked up in the table and the
// list, its file found and stored by the storage rule, the record appended), the temporary table
// removed, the index rebuilt and the table closed.
//
// The peer: a plain walk over the media folder that appends each picture under the id of its
// file name to a fresh "media" table made through the table layer directly (LxdFactory's table
// of the same engine kind, the same six fields and the unique tag "ID", the same open mode),
// ID, LOCATION 3, FORMAT 2 and VIEWDATA from the file (SetFieldFromFile), then flushed and
// closed. Like the road, it appends with the table layer's per-record commit held off
// (lxd_table::AppendFlushDeferral) and brings the table to the disk once, by its flush at the
// end. It reads no list and no outline and makes no data folder.
//
// The floor: the same walk reading every picture whole and storing nothing.
//
// Both kinds of process run: any process (its tables go through the process-wide registry of
// open tables), and a process marked as the book compiler (its tables have no registry).
//
// Each run of ours is paired with a run of the peer and of the floor, their order turning from
// run to run, so that all three meet the same load of a shared machine; the ratio comes from the
// same runs. An untimed run of each comes first, so that the pictures are in the page cache.
// Checked after every run, untimed: ours sends no message and answers true, leaves no temporary
// folder and no data folder; both tables hold exactly the ids 1 to 10,000, each once, LOCATION 3
// and FORMAT 2, and every 97th record (and the first and the last) holds its picture byte for
// byte; the floor read every byte of the pictures.
//
// Filling a media table from the publisher's database (mediadb_sql_corpus.h: a SQLite file read
// through the SQLite ODBC driver, 100,000 links of priority 1 naming 1,000 pictures of 512 to
// 2,048 bytes, every one stored in the table).
//
// Ours: a media table made in a fresh folder (CreateTable) and FillMediaTable with priority 1:
// the settings read from the compiler INI (the table form, the password opened), the connection
// made through the database client module, every row fetched through the query object, each id
// looked up in the table and its record appended by the storage rule (the picture found and
// stored), the table flushed once and closed.
//
// The peer: a plain ODBC client over the same driver and file (bench/odbc_peer.h, the only place
// of the benchmarks that includes the ODBC headers): connected, the same SELECT prepared once
// with the priority bound, the four result columns bound to buffers of 1,024 bytes with their
// length and NULL indicators and fetched 256 rows at a time, and each row appended, as the
// folder-road peer does, to a fresh "media" table through the table layer directly: ID, LOCATION
// 3, FORMAT 2 and VIEWDATA from the file the row names. It appends with the per-record commit
// held off and flushes once, as the road does, and looks nothing up (its table starts empty).
//
// The rows alone: the query object's run of the general statement into a counting sink, against
// the peer's execute and fetch of the same prepared statement; and 2,000 single-item runs of the
// query object (ids spread over the table) against the peer's single-item SELECT, prepared once
// and executed 2,000 times. Connections are open and statements prepared before the timing.
//
// Checked after every run, untimed, from the same runs as the ratio: ours sends no message and
// answers true; both tables hold exactly the ids 1 to 100,000, each once, LOCATION 3 and FORMAT 2,
// every 97th record (and the first and the last) its picture byte for byte; both row readers
// meet every id once and in order, every 97th row naming its format, folder and file; every
// single-item run gives one row, that item's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdMediaDBCompiler.h"
#include "LxdMediaDBTable.h"
#include "LxdTable.h"
#include "bench/bench_engine.h"
#include "bench/bench_tables.h"
#include "bench/mediadb_corpus.h"
#include "bench/mediadb_sql_corpus.h"
#include "bench/odbc_peer.h"
#include "lxu/process.h"
#include "mediadb/LxsMediaBuildQuery.h"
#include "storage/LxdAppendFlushDeferral.h"
#include "storage/LxdFieldNames.h"

namespace fs = std::filesystem;

namespace {

using bench::MediaCorpus;
using Clock = std::chrono::steady_clock;

constexpr unsigned char kInTable = 3;
constexpr std::uint32_t kSampleEvery = 97;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

const fs::path& Scratch() {
    static const fs::path folder = bench::ScratchFolder("mediadb_bench");
    return folder;
}

const MediaCorpus& Corpus() {
    static const MediaCorpus corpus = [] {
        MediaCorpus made(Scratch() / "publisher");
        setenv("LXD_COMPILER_INI", made.Ini().c_str(), 1);
        return made;
    }();
    return corpus;
}

fs::path OursFolder() { return Scratch() / "ours"; }
fs::path PeerFolder() { return Scratch() / "peer"; }

// --- ours ---

void CountMessage(void* context, eLQMessage code, std::wstring*, std::wstring*, std::wstring*, bool) {
    auto& first = *static_cast<int*>(context);
    if (first == 0) first = static_cast<int>(code) == 0 ? -1 : static_cast<int>(code);
}

double RunOurs(std::string& error) {
    bench::FreshFolder(OursFolder());
    int message = 0;
    bool built = false;
    const auto start = Clock::now();
    {
        LxdMediaDBCompiler compiler;
        compiler.Init(Corpus().Root().wstring(), OursFolder().wstring(), LXD_DB_CODEBASE);
        compiler.SetBookDir(Corpus().Root().wstring());
        compiler.SetMsgCallback(CountMessage, &message);
        built = compiler.Build(LXD_FT_MEDIA, true, false, false, false, false);
    }
    const double seconds = Since(start);
    if (error.empty() && !built) error = "Build answers false";
    if (error.empty() && message != 0) error = "Build sends message " + std::to_string(message);
    if (error.empty() && fs::exists(Corpus().Media() / "TempDB")) error = "the temporary folder is left";
    return seconds;
}

// --- the peer and the floor ---

// The id of a picture's file name ("00042.jpg": 42), 0 for any other file.
std::uint32_t IdOf(const fs::directory_entry& entry) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || path.extension() != ".jpg") return 0;
    const std::string stem = path.stem().string();
    if (stem.empty() || stem.find_first_not_of("0123456789") != std::string::npos) return 0;
    return static_cast<std::uint32_t>(std::stoul(stem));
}

// A fresh "media" table at `path` through the table layer directly: the media table's six fields
// and its unique tag "ID"; null (the error noted) when it cannot be made.
std::unique_ptr<LxdTable> NewPeerTable(const std::wstring& path, std::string& error) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    table->AddField(lxd::fld::ID, 'C', 4, 0);
    table->AddField(lxd::fld::LOCATION, 'C', 1, 0);
    table->AddField(lxd::fld::FORMAT, 'C', 1, 0);
    table->AddField(lxd::fld::VIEWDATA, 'M', 10, 0);
    table->AddField(lxd::fld::CPYRGHTID, 'C', 4, 0);
    table->AddField(lxd::fld::PHOTOGRID, 'C', 4, 0);
    table->AddIndex(lxd::tag::ID, lxd::fld::ID, nullptr, true, false, false);
    if (table->InitFile(path, true, false, false, true) == 0) return table;
    if (error.empty()) error = "the peer's table is not created";
    return nullptr;
}

// One picture appended as a stored item of format JPG; false (the error noted) when it cannot be.
bool AppendPicture(LxdTable& table, std::uint32_t id, const std::wstring& file, std::string& error) {
    if (table.StartAppend() == 0 && table.Blank() == 0 && table.SetField(lxd::fld::ID, id) == 0 &&
        table.SetField(lxd::fld::LOCATION, kInTable) == 0 && table.SetField(lxd::fld::FORMAT, MediaCorpus::kJpg) == 0 &&
        table.SetFieldFromFile(lxd::fld::VIEWDATA, file) == 0 && table.Append() == 0)
        return true;
    if (error.empty()) error = "the peer cannot append item " + std::to_string(id);
    return false;
}

// Brings the peer's table to the disk once and closes it.
void FlushPeerTable(LxdTable& table, std::string& error) {
    if (table.FlushFile() != 0 && error.empty()) error = "the peer's table is not flushed";
    table.CloseFile();
}

double RunPeer(std::string& error) {
    bench::FreshFolder(PeerFolder());
    const std::wstring path = (PeerFolder() / "media").wstring();
    const auto start = Clock::now();
    {
        lxd_table::AppendFlushDeferral deferral;
        std::unique_ptr<LxdTable> table = NewPeerTable(path, error);
        if (!table) return 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(Corpus().Media())) {
            const std::uint32_t id = IdOf(entry);
            if (id && !AppendPicture(*table, id, entry.path().wstring(), error)) break;
        }
        FlushPeerTable(*table, error);
    }
    return Since(start);
}

double RunFloor(std::uint64_t& bytes) {
    std::vector<char> buffer(MediaCorpus::kLargest);
    bytes = 0;
    const auto start = Clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(Corpus().Media())) {
        if (!IdOf(entry)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
            bytes += static_cast<std::uint64_t>(in.gcount());
    }
    return Since(start);
}

// --- the check ---

std::string Bytes(LxdTable& table, const char* field) {
    std::string bytes(table.GetFieldLength(field), '\0');
    if (!bytes.empty()) bytes.resize(table.GetField(field, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    return bytes;
}

std::string FileBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The media table in `folder` holds `items` pictures, each once, in the table, under its id;
// `bytesOf` gives an id's picture.
std::string CheckTable(const fs::path& folder, const char* who, std::uint32_t items,
                       const std::function<std::string(std::uint32_t)>& bytesOf) {
    const std::string prefix = std::string(who) + ": ";
    CloseAllTablesFromPath(folder.wstring());
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) return prefix + "a folder " + entry.path().filename().string() + " beside the table";
    auto table = bench::OpenTableOrNull(folder / "media");
    if (!table) return prefix + "the table does not open";
    if (table->NumRecs() != static_cast<std::int32_t>(items)) return prefix + std::to_string(table->NumRecs()) + " records";
    std::uint32_t expected = 1;
    for (short at = table->GotoFirstRec(lxd::tag::ID); at == 0 && !table->IsEndOfFile();
         at = table->SkipRecs(lxd::tag::ID, 1), ++expected) {
        std::uint32_t id = 0;
        unsigned char location = 0, format = 0;
        table->GetField(lxd::fld::ID, id), table->GetField(lxd::fld::LOCATION, location);
        table->GetField(lxd::fld::FORMAT, format);
        if (id != expected) return prefix + "id " + std::to_string(id) + " where " + std::to_string(expected) + " belongs";
        if (location != kInTable || format != MediaCorpus::kJpg)
            return prefix + "item " + std::to_string(id) + " has location " + std::to_string(location) + ", format " +
                   std::to_string(format);
        if ((id % kSampleEvery == 1 || id == items) && Bytes(*table, lxd::fld::VIEWDATA) != bytesOf(id))
            return prefix + "item " + std::to_string(id) + " does not hold its picture";
    }
    if (expected != items + 1) return prefix + "the tag reaches " + std::to_string(expected - 1) + " items";
    table.reset();
    CloseAllTablesFromPath(folder.wstring());
    return {};
}

std::string CheckFolderTable(const fs::path& folder, const char* who) {
    return CheckTable(folder, who, MediaCorpus::kItems,
                      [](std::uint32_t id) { return FileBytes(Corpus().Media() / MediaCorpus::FileName(id)); });
}

// --- rounds ---

// One round runs ours, the peer (and the floor) once each, in an order that turns from round to
// round, so that all meet the same load of a shared machine; `check` follows every round. A
// first round is untimed (the page cache, first executions). Gives each run's seconds summed
// over the timed rounds; an iteration's time is ours. After a failure the rest only count.
std::vector<double> TimedRounds(benchmark::State& state, const std::vector<std::function<double()>>& runs,
                                const std::string& error, const std::function<void()>& check) {
    std::vector<double> sums(runs.size(), 0.0);
    std::size_t turn = 0;
    auto round = [&](bool timed) {
        double ours = 0;
        for (std::size_t step = 0; step < runs.size(); ++step) {
            const std::size_t which = (turn + step) % runs.size();
            const double seconds = runs[which]();
            if (timed) sums[which] += seconds;
            if (which == 0) ours = seconds;
        }
        ++turn;
        if (error.empty()) check();
        return ours;
    };
    if (error.empty()) round(false);
    for (auto _ : state)
        state.SetIterationTime(error.empty() ? round(true) : 0);
    return sums;
}

// Ours, the peer's, their ratio and (with a third run) the floor, per iteration.
void ReportRounds(benchmark::State& state, const std::vector<double>& sums) {
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * sums[0] / runs;
    state.counters["peer_ms"] = 1e3 * sums[1] / runs;
    state.counters["ratio_to_peer"] = sums[0] / sums[1];
    if (sums.size() > 2) state.counters["floor_ms"] = 1e3 * sums[2] / runs;
}

// --- the run ---

// `inCompiler`: the process is marked as the book compiler.
void BM_FillFromFolder(benchmark::State& state, bool inCompiler) {
    setenv("LXD_COMPILER_INI", Corpus().Ini().c_str(), 1);
    SetFromBookCompiler(inCompiler);
    std::string error;
    std::uint64_t read = 0;
    const std::vector<double> sums = TimedRounds(
        state,
        {[&] { return RunOurs(error); }, [&] { return RunPeer(error); }, [&] { return RunFloor(read); }}, error,
        [&] {
            error = CheckFolderTable(OursFolder(), "ours");
            if (error.empty()) error = CheckFolderTable(PeerFolder(), "peer");
            if (error.empty() && read != Corpus().Bytes()) error = "the floor read " + std::to_string(read) + " bytes";
        });
    SetFromBookCompiler(false);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    ReportRounds(state, sums);
    state.counters["items"] = MediaCorpus::kItems;
    state.counters["pictures_MB"] = static_cast<double>(Corpus().Bytes()) / 1e6;
}
BENCHMARK_CAPTURE(BM_FillFromFolder, any_process, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(BM_FillFromFolder, in_book_compiler, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// --- the database road ---

using bench::LinkRows;
using bench::OdbcConnection;
using bench::OdbcStatement;
using bench::SqlMediaCorpus;

constexpr std::size_t kRowsPerFetch = 256;
constexpr std::uint32_t kSingleItems = 2000;
// The statements of the INI's table form with its default names, as the road makes them.
const std::string kGeneralSelect =
    "SELECT MediaId, Format, Folder, FileName FROM MediaLinks WHERE PriorityId = ? ORDER BY MediaId";
const std::string kSingleSelect =
    "SELECT MediaId, Format, Folder, FileName FROM MediaLinks WHERE PriorityId = ? AND MediaId = ? ORDER BY MediaId";

const SqlMediaCorpus& Database() {
    static const SqlMediaCorpus corpus(Scratch() / "database");
    return corpus;
}

fs::path SqlOursFolder() { return Scratch() / "sql-ours"; }
fs::path SqlPeerFolder() { return Scratch() / "sql-peer"; }

// The id of the k-th single-item run (k from 0): spread over the whole table.
std::uint32_t SingleId(std::uint32_t k) { return 1 + k * (SqlMediaCorpus::kRows / kSingleItems) + k % 7; }

// Checks the rows a reader meets: every id once, in order, and every 97th row's texts.
struct RowCheck {
    std::uint32_t next = 1;
    std::string error;

    void Take(std::int32_t id, std::string_view format, std::string_view folder, std::string_view file) {
        if (!error.empty()) return;
        if (id != static_cast<std::int32_t>(next))
            error = "row " + std::to_string(next) + " has id " + std::to_string(id);
        else if (next % kSampleEvery == 1 && (format != "jpg" || folder != "PHOTO" || file != SqlMediaCorpus::FileOf(next)))
            error = "row " + std::to_string(next) + " names " + std::string(file);
        ++next;
    }
    std::string Result(const char* who, std::uint32_t rows) const {
        if (!error.empty()) return std::string(who) + ": " + error;
        if (next != rows + 1) return std::string(who) + ": " + std::to_string(next - 1) + " rows";
        return {};
    }
};

// The peer's prepared statement of one kind with its parameters and row buffers bound.
struct PeerQuery {
    OdbcStatement statement;
    SQLINTEGER priority = SqlMediaCorpus::kPriority, id = 0;
    LinkRows rows;

    PeerQuery(OdbcConnection& connection, bool general)
        : statement(connection, general ? kGeneralSelect : kSingleSelect), rows(general ? kRowsPerFetch : 1) {
        statement.BindInteger(1, priority);
        if (!general) statement.BindInteger(2, id);
        statement.BindRows(rows);
    }
    // Executes and hands every row to `take` (its id and three texts); false on a failure.
    template <typename Take>
    bool Run(Take&& take) {
        if (!statement.Execute()) return false;
        while (statement.Fetch())
            for (SQLULEN r = 0; r < rows.fetched; ++r) {
                std::size_t sizes[3] = {};
                const char* texts[3];
                for (int c = 0; c < 3; ++c) texts[c] = rows.TextAt(c, r, sizes[c]);
                take(rows.id[r], texts, sizes);
            }
        statement.Close();
        return true;
    }
};

std::string_view View(const char* text, std::size_t size) { return text ? std::string_view(text, size) : std::string_view(); }

// --- filling the table ---

double RunOursFill(std::string& error) {
    bench::FreshFolder(SqlOursFolder());
    int message = 0;
    bool filled = false;
    const auto start = Clock::now();
    {
        LxdMediaDBTable table;
        table.Init((SqlOursFolder() / "media").wstring(), LXD_DB_CODEBASE, nullptr);
        table.SetDirs(SqlOursFolder().wstring(), Database().Media().wstring());
        table.SetMsgCallback(CountMessage, &message);
        table.SetPriorityId(SqlMediaCorpus::kPriority);
        filled = table.CreateTable() && table.FillMediaTable();
    }
    const double seconds = Since(start);
    if (error.empty() && !filled) error = "FillMediaTable answers false";
    if (error.empty() && message != 0) error = "FillMediaTable sends message " + std::to_string(message);
    return seconds;
}

double RunPeerFill(std::string& error) {
    bench::FreshFolder(SqlPeerFolder());
    const std::wstring path = (SqlPeerFolder() / "media").wstring();
    const std::wstring media = Database().Media().wstring() + L"/";
    const auto start = Clock::now();
    {
        OdbcConnection connection(Database().ConnectionString());
        PeerQuery query(connection, true);
        lxd_table::AppendFlushDeferral deferral;
        std::unique_ptr<LxdTable> table = NewPeerTable(path, error);
        if (!table) return 0;
        bool appending = true;
        const bool ran = query.Run([&](SQLINTEGER id, const char* const* texts, const std::size_t* sizes) {
            if (!appending || !texts[2]) return;
            std::wstring file = media;
            file.append(texts[2], texts[2] + sizes[2]); // the corpus's names are ASCII
            appending = AppendPicture(*table, static_cast<std::uint32_t>(id), file, error);
        });
        if ((!ran || !connection.ok()) && error.empty()) error = "peer: " + connection.error();
        FlushPeerTable(*table, error);
    }
    return Since(start);
}

std::string CheckDatabaseTable(const fs::path& folder, const char* who) {
    return CheckTable(folder, who, SqlMediaCorpus::kRows, [](std::uint32_t id) { return Database().BytesOf(id); });
}

// `inCompiler`: the process is marked as the book compiler.
void BM_FillFromDatabase(benchmark::State& state, bool inCompiler) {
    setenv("LXD_COMPILER_INI", Database().Ini().c_str(), 1);
    SetFromBookCompiler(inCompiler);
    std::string error;
    const std::vector<double> sums =
        TimedRounds(state, {[&] { return RunOursFill(error); }, [&] { return RunPeerFill(error); }}, error, [&] {
            error = CheckDatabaseTable(SqlOursFolder(), "ours");
            if (error.empty()) error = CheckDatabaseTable(SqlPeerFolder(), "peer");
        });
    SetFromBookCompiler(false);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    ReportRounds(state, sums);
    state.counters["rows"] = SqlMediaCorpus::kRows;
}
BENCHMARK_CAPTURE(BM_FillFromDatabase, any_process, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(BM_FillFromDatabase, in_book_compiler, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// --- the rows alone ---

// The query object of the corpus's settings, connected; null (the error noted) when it is not.
std::unique_ptr<LxsMediaBuildQuery> OpenQuery(std::string& error) {
    lxd::sql::Diagnostic diagnostic;
    auto query = LxsMediaBuildQuery::Open(SqlMediaCorpus::kPriority, diagnostic);
    if (!query && error.empty()) error = "the query does not open: " + diagnostic.state + " " + diagnostic.text;
    return query;
}

double RunOursRows(LxsMediaBuildQuery& query, RowCheck& check) {
    lxd::sql::Diagnostic diagnostic;
    const auto start = Clock::now();
    const bool ran = query.Run(true, 0,
                               [&](LxsMediaLink& link) {
                                   check.Take(link.id, link.format, link.folder, link.file);
                                   return true;
                               },
                               diagnostic);
    const double seconds = Since(start);
    if (!ran && check.error.empty()) check.error = "the run fails: " + diagnostic.state + " " + diagnostic.text;
    return seconds;
}

double RunPeerRows(PeerQuery& query, OdbcConnection& connection, RowCheck& check) {
    const auto start = Clock::now();
    const bool ran = query.Run([&](SQLINTEGER id, const char* const* texts, const std::size_t* sizes) {
        check.Take(id, View(texts[0], sizes[0]), View(texts[1], sizes[1]), View(texts[2], sizes[2]));
    });
    const double seconds = Since(start);
    if (!ran && check.error.empty()) check.error = connection.error();
    return seconds;
}

void BM_RowsFromDatabase(benchmark::State& state) {
    setenv("LXD_COMPILER_INI", Database().Ini().c_str(), 1);
    std::string error;
    std::unique_ptr<LxsMediaBuildQuery> query = OpenQuery(error);
    OdbcConnection connection(Database().ConnectionString());
    PeerQuery peerQuery(connection, true);
    if (error.empty() && !connection.ok()) error = "peer: " + connection.error();
    RowCheck oursCheck, peerCheck;
    const std::vector<double> sums = TimedRounds(
        state,
        {[&] { return RunOursRows(*query, oursCheck = RowCheck{}); },
         [&] { return RunPeerRows(peerQuery, connection, peerCheck = RowCheck{}); }},
        error,
        [&] {
            error = oursCheck.Result("ours", SqlMediaCorpus::kRows);
            if (error.empty()) error = peerCheck.Result("peer", SqlMediaCorpus::kRows);
        });
    if (!error.empty()) return state.SkipWithError(error.c_str());
    ReportRounds(state, sums);
    state.counters["rows"] = SqlMediaCorpus::kRows;
}
BENCHMARK(BM_RowsFromDatabase)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

// --- single items ---

void BM_SingleItemsFromDatabase(benchmark::State& state) {
    setenv("LXD_COMPILER_INI", Database().Ini().c_str(), 1);
    std::string error;
    std::unique_ptr<LxsMediaBuildQuery> query = OpenQuery(error);
    OdbcConnection connection(Database().ConnectionString());
    PeerQuery peerQuery(connection, false);
    if (error.empty() && !connection.ok()) error = "peer: " + connection.error();

    // Each run meets every item's one row: its id and its file.
    auto check = [](const char* who, std::uint32_t k, std::uint32_t rows, std::int32_t id, std::string_view file) {
        const std::uint32_t want = SingleId(k);
        if (rows == 1 && id == static_cast<std::int32_t>(want) && file == SqlMediaCorpus::FileOf(want)) return std::string();
        return std::string(who) + ": item " + std::to_string(want) + " gives " + std::to_string(rows) + " rows, id " +
               std::to_string(id);
    };
    auto runOurs = [&] {
        lxd::sql::Diagnostic diagnostic;
        std::string failed;
        const auto start = Clock::now();
        for (std::uint32_t k = 0; k < kSingleItems && failed.empty(); ++k) {
            std::uint32_t rows = 0;
            std::int32_t id = 0;
            std::string file;
            const bool ran = query->Run(false, SingleId(k),
                                        [&](LxsMediaLink& link) {
                                            ++rows, id = link.id, file = std::move(link.file);
                                            return true;
                                        },
                                        diagnostic);
            failed = ran ? check("ours", k, rows, id, file) : "ours: the run fails: " + diagnostic.text;
        }
        const double seconds = Since(start);
        if (error.empty()) error = failed;
        return seconds;
    };
    auto runPeer = [&] {
        std::string failed;
        const auto start = Clock::now();
        for (std::uint32_t k = 0; k < kSingleItems && failed.empty(); ++k) {
            std::uint32_t rows = 0;
            std::int32_t id = 0;
            std::string file;
            peerQuery.id = static_cast<SQLINTEGER>(SingleId(k));
            const bool ran = peerQuery.Run([&](SQLINTEGER got, const char* const* texts, const std::size_t* sizes) {
                ++rows, id = got, file.assign(View(texts[2], sizes[2]));
            });
            failed = ran ? check("peer", k, rows, id, file) : "peer: " + connection.error();
        }
        const double seconds = Since(start);
        if (error.empty()) error = failed;
        return seconds;
    };

    const std::vector<double> sums = TimedRounds(state, {runOurs, runPeer}, error, [] {});
    if (!error.empty()) return state.SkipWithError(error.c_str());
    ReportRounds(state, sums);
    state.counters["items"] = kSingleItems;
}
BENCHMARK(BM_SingleItemsFromDatabase)->Unit(benchmark::kMillisecond)->Iterations(10)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
