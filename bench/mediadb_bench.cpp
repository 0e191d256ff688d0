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
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdMediaDBCompiler.h"
#include "LxdTable.h"
#include "bench/bench_engine.h"
#include "bench/bench_tables.h"
#include "bench/mediadb_corpus.h"
#include "lxu/process.h"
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

double RunPeer(std::string& error) {
    bench::FreshFolder(PeerFolder());
    const std::wstring path = (PeerFolder() / "media").wstring();
    const auto start = Clock::now();
    {
        lxd_table::AppendFlushDeferral deferral;
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        table->AddField(lxd::fld::ID, 'C', 4, 0);
        table->AddField(lxd::fld::LOCATION, 'C', 1, 0);
        table->AddField(lxd::fld::FORMAT, 'C', 1, 0);
        table->AddField(lxd::fld::VIEWDATA, 'M', 10, 0);
        table->AddField(lxd::fld::CPYRGHTID, 'C', 4, 0);
        table->AddField(lxd::fld::PHOTOGRID, 'C', 4, 0);
        table->AddIndex(lxd::tag::ID, lxd::fld::ID, nullptr, true, false, false);
        if (table->InitFile(path, true, false, false, true) != 0) {
            if (error.empty()) error = "the peer's table is not created";
            return 0;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(Corpus().Media())) {
            const std::uint32_t id = IdOf(entry);
            if (!id) continue;
            if (table->StartAppend() != 0 || table->Blank() != 0 || table->SetField(lxd::fld::ID, id) != 0 ||
                table->SetField(lxd::fld::LOCATION, kInTable) != 0 ||
                table->SetField(lxd::fld::FORMAT, MediaCorpus::kJpg) != 0 ||
                table->SetFieldFromFile(lxd::fld::VIEWDATA, entry.path().wstring()) != 0 || table->Append() != 0) {
                if (error.empty()) error = "the peer cannot append " + entry.path().filename().string();
                break;
            }
        }
        if (table->FlushFile() != 0 && error.empty()) error = "the peer's table is not flushed";
        table->CloseFile();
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

// The media table in `folder` holds each picture once, in the table, under its id.
std::string CheckTable(const fs::path& folder, const char* who) {
    const std::string prefix = std::string(who) + ": ";
    CloseAllTablesFromPath(folder.wstring());
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory()) return prefix + "a folder " + entry.path().filename().string() + " beside the table";
    auto table = bench::OpenTableOrNull(folder / "media");
    if (!table) return prefix + "the table does not open";
    if (table->NumRecs() != static_cast<std::int32_t>(MediaCorpus::kItems))
        return prefix + std::to_string(table->NumRecs()) + " records";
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
        if ((id % kSampleEvery == 1 || id == MediaCorpus::kItems) &&
            Bytes(*table, lxd::fld::VIEWDATA) != FileBytes(Corpus().Media() / MediaCorpus::FileName(id)))
            return prefix + "item " + std::to_string(id) + " does not hold its picture";
    }
    if (expected != MediaCorpus::kItems + 1) return prefix + "the tag reaches " + std::to_string(expected - 1) + " items";
    table.reset();
    CloseAllTablesFromPath(folder.wstring());
    return {};
}

// --- the run ---

// `inCompiler`: the process is marked as the book compiler.
void BM_FillFromFolder(benchmark::State& state, bool inCompiler) {
    Corpus();
    SetFromBookCompiler(inCompiler);
    std::string error;
    std::uint64_t read = 0;
    RunOurs(error), RunPeer(error), RunFloor(read); // untimed: the pictures into the page cache
    double ours = 0, peer = 0, floor = 0;
    int turn = 0;
    for (auto _ : state) {
        if (!error.empty()) { // a failed run: the rest only count
            state.SetIterationTime(0);
            continue;
        }
        double run = 0;
        for (int step = 0; step < 3; ++step) switch ((turn + step) % 3) {
            case 0: run = RunOurs(error), ours += run; break;
            case 1: peer += RunPeer(error); break;
            default: floor += RunFloor(read); break;
            }
        ++turn;
        if (error.empty()) error = CheckTable(OursFolder(), "ours");
        if (error.empty()) error = CheckTable(PeerFolder(), "peer");
        if (error.empty() && read != Corpus().Bytes()) error = "the floor read " + std::to_string(read) + " bytes";
        state.SetIterationTime(run);
    }
    SetFromBookCompiler(false);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours / runs;
    state.counters["peer_ms"] = 1e3 * peer / runs;
    state.counters["ratio_to_peer"] = ours / peer;
    state.counters["floor_ms"] = 1e3 * floor / runs;
    state.counters["items"] = MediaCorpus::kItems;
    state.counters["pictures_MB"] = static_cast<double>(Corpus().Bytes()) / 1e6;
}
BENCHMARK_CAPTURE(BM_FillFromFolder, any_process, false)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK_CAPTURE(BM_FillFromFolder, in_book_compiler, true)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
