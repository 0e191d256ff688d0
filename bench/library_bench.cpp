// Building a library's list of opened books against the table work it cannot avoid, and the
// purge of a large book folder against removing a copy of it directly. The library, its books
// and their attribute records are made at run time through the table layer.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_engine.h"
#include "bench/bench_library.h"
#include "examples/sample_book.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdLibraryTable.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "lxu/process.h"

namespace fs = std::filesystem;

namespace {

using bench::Library;
using bench::MakeLibrary;
using bench::MakePrefsTable;
using bench::OpenTable;
using bench::WriteBytes;

constexpr int kBooks = 1000;
constexpr int kAttributes = 40;
constexpr std::size_t kBackgroundBytes = 20 * 1024;
const std::vector<std::wstring> kOpeningKeys = {
    L"Search Engine Type", L"Media Search Engine Type", L"Table Type", L"Search Language", L"Open Level",
    L"Author", L"Is Web Site Attached", L"Web Site Name", L"Hyper-Query Status"};

std::wstring BookName(int n) { return L"B" + std::to_wstring(n); }
std::wstring Isbn(int n) { return L"978-" + std::to_wstring(1000000 + n); }

void AppendRow(LxdTable& table, int n) {
    if (!sample::AppendLibraryRow(table, {static_cast<DWORD>(n), L"Book " + std::to_wstring(n), BookName(n),
                                          L"Template" + std::to_wstring(n % 10), Isbn(n)}))
        std::abort();
}


// 1,000 books, each with an "attributes" record of 40 keys and a 20 KB background.
const Library& ThousandBooks() {
    static const Library made = [] {
        Library library = MakeLibrary("library_bench", "thousand");
        const fs::path background = library.root / "background.jpg";
        WriteBytes(background, kBackgroundBytes, 'b');
        {
            auto table = OpenTable(library.data() / "library");
            for (int n = 1; n <= kBooks; ++n)
                AppendRow(*table, n);
        }
        for (int n = 1; n <= kBooks; ++n) {
            const fs::path attributes = library.data() / "Books" / BookName(n) / "attributes";
            MakePrefsTable(attributes);
            LxdPreferences prefs;
            if (!prefs.Init(attributes.wstring())) std::abort();
            for (std::size_t k = 0; k < kOpeningKeys.size(); ++k)
                prefs.SetString(kOpeningKeys[k], k < 5 ? L"1" : L"Value " + std::to_wstring(n));
            for (int k = static_cast<int>(kOpeningKeys.size()); k < kAttributes - 1; ++k)
                prefs.SetString(L"Key " + std::to_wstring(k), L"Text of key " + std::to_wstring(k));
            std::string bytes(kBackgroundBytes, 'b');
            prefs.SetData(L"Background", reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
        }
        CloseAllTablesFromPath(library.root.wstring());
        return library;
    }();
    return made;
}

// Microseconds per opened book (the time per iteration spread over the books), shown as "s".
benchmark::Counter PerBook(int books) {
    return benchmark::Counter(1e-6 * books, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// (a) The list of opened books built by the library. After the timed builds the heap in use is
// taken once the list was built twice more, and again after ten builds after that: a list that
// keeps nothing of the lists before it shows no growth between the two (malloc's own bookkeeping
// moves by a few hundred bytes either way).
void BM_CreateBookList(benchmark::State& state) {
    const Library& made = ThousandBooks();
    auto library = made.Start();
    if (!library) return state.SkipWithError("the library does not start");
    auto build = [&] { return library->CreateBookList() && int(library->GetNumberOfBooks()) == kBooks; };
    for (auto _ : state)
        if (!build()) return state.SkipWithError("the list of books is incomplete");
    constexpr int kLaterBuilds = 10;
    if (!build() || !build()) return state.SkipWithError("the list of books is incomplete");
    const double afterTwo = double(HeapInUse());
    for (int n = 0; n < kLaterBuilds; ++n)
        if (!build()) return state.SkipWithError("the list of books is incomplete");
    state.counters["us_per_book"] = PerBook(kBooks);
    state.counters["heap_after_two_builds_bytes"] = afterTwo;
    state.counters["heap_growth_per_build_bytes"] = (double(HeapInUse()) - afterTwo) / kLaterBuilds;
    state.counters["books_opened"] = kBooks;
}
BENCHMARK(BM_CreateBookList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// (a') The whole start-up of the same library, in mode 8 (up to the list of books) and mode 2
// (everything: the search control without an engine, the counters and the engine check). Each
// library object is made, started and deleted within the timing.
void BM_StartUp(benchmark::State& state) {
    const Library& made = ThousandBooks();
    const auto mode = static_cast<eInitType>(state.range(0));
    for (auto _ : state) {
        auto library = made.Start(mode);
        if (!library || int(library->GetNumberOfBooks()) != kBooks)
            return state.SkipWithError("the library does not start with every book");
    }
    state.counters["us_per_book"] = PerBook(kBooks);
}
BENCHMARK(BM_StartUp)->Arg(LXD_INIT_NO_WORK_FOLDERS)->Arg(LXD_INIT_COMPLETE)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// (b) The table work a build cannot avoid, done directly: walk "library" on ID; per row open its
// attributes, read the opening's nine values, write the background, reopen "library" and seek.
void BM_DirectTableWork(benchmark::State& state) {
    const Library& made = ThousandBooks();
    auto library = made.Start(); // the same environment and table setup as (a)
    if (!library) return state.SkipWithError("the library does not start");
    const fs::path backgrounds = made.user() / "Backgrounds";
    fs::create_directories(backgrounds);
    for (auto _ : state) {
        auto table = OpenTable(made.data() / "library");
        int rows = 0;
        for (short at = table->GotoFirstRec("ID"); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs("ID", 1)) {
            std::uint32_t id = 0;
            std::wstring folder, isbn;
            table->GetField("ID", id);
            table->GetField("BOOKPATH", folder);
            table->GetField("ISBN", isbn);
            LxdPreferences prefs;
            if (!prefs.Init((made.data() / "Books" / folder / "attributes").wstring()))
                return state.SkipWithError("attributes do not open");
            std::wstring value;
            for (const std::wstring& key : kOpeningKeys)
                prefs.GetString(key, value);
            if (!prefs.DumpToFile(L"Background", (backgrounds / isbn).wstring()))
                return state.SkipWithError("the background is not written");
            auto again = OpenTable(made.data() / "library");
            if (again->Find(id, "ID", true) != 0) return state.SkipWithError("the row is not found");
            ++rows;
        }
        if (rows != kBooks) return state.SkipWithError("rows missing");
    }
    state.counters["us_per_book"] = PerBook(kBooks);
}
BENCHMARK(BM_DirectTableWork)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A book folder of 5,000 files of 20 KB in 50 subfolders (about 100 MB).
void FillBookFolder(const fs::path& folder) {
    const std::string bytes(20 * 1024, 'p');
    for (int sub = 0; sub < 50; ++sub) {
        const fs::path dir = folder / ("part" + std::to_string(sub));
        fs::create_directories(dir);
        for (int f = 0; f < 100; ++f) {
            std::ofstream out(dir / ("page" + std::to_string(f) + ".htm"), std::ios::binary);
            out << bytes;
        }
    }
}

// (c) The library's purge of such a book (its folder, its row and its slot).
void BM_PurgeLargeBook(benchmark::State& state) {
    static const Library made = [] {
        Library library = MakeLibrary("library_bench", "purge");
        MakePrefsTable(library.data() / "Books" / BookName(1) / "attributes");
        return library;
    }();
    const fs::path folder = made.data() / "Books" / BookName(1);
    for (auto _ : state) {
        state.PauseTiming();
        CloseAllTablesFromPath(made.root.wstring());
        {
            LxdLibraryTable table;
            table.Init((made.data() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
            if (!table.CreateTable()) return state.SkipWithError("no library table");
        }
        AppendRow(*OpenTable(made.data() / "library"), 1);
        MakePrefsTable(folder / "attributes");
        FillBookFolder(folder);
        auto library = made.Start();
        if (!library || !library->CreateBookList()) return state.SkipWithError("the library does not start");
        LxdBookDO* record = library->GetBookDO(Isbn(1));
        if (!record || !record->TagForPurge(true)) return state.SkipWithError("no book to purge");
        state.ResumeTiming();
        const bool purged = record->Commit();
        state.PauseTiming();
        if (!purged || fs::exists(folder) || library->GetNumberOfBooks() != 0)
            return state.SkipWithError("the book was not purged");
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PurgeLargeBook)->Unit(benchmark::kMillisecond)->Iterations(5);

// (c) peer: removing a copy of the same folder directly.
void BM_RemoveAllCopy(benchmark::State& state) {
    const fs::path folder = fs::path(bench::ScratchFolder("library_bench")) / "copy" / "B1";
    for (auto _ : state) {
        state.PauseTiming();
        FillBookFolder(folder);
        MakePrefsTable(folder / "attributes");
        CloseAllTablesFromPath(folder.wstring());
        state.ResumeTiming();
        const auto removed = fs::remove_all(folder);
        state.PauseTiming();
        if (removed < 5000 || fs::exists(folder)) return state.SkipWithError("the copy was not removed");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveAllCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
