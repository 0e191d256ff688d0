// Installing a book package, the extraction half: the operator's DecompressArchive(true) of a
// package of about 100 MB made by the program (5,000 articles compiled by the book compiler's
// stages, 80 MB of incompressible media in 400 files, the book's fonts, a template and tools) into
// an empty library, against `unzip -q` of the same file into an empty folder (Debian's unzip, run
// as a child). Both end with syncfs on their target and are checked to hold the same files with
// the same bytes as the folder that was packed. Each side runs twice, in turns; then a re-install
// over the installed book (a new folder filled and swapped in for the old one), without a target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <unistd.h>

#include "LxdBookCompiler.h"
#include "LxdBookOperator.h"
#include "LxdCompress.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/compile_corpus.h"
#include "lxu/process.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kArticles = 5000;
constexpr std::size_t kMediaFiles = 400;
constexpr std::size_t kMediaBytes = 200000; // 80 MB in all
constexpr std::size_t kFilesPerFolder = 100;

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Flushes the file system that holds `folder`; false when it cannot be opened.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

// Every regular file below a folder by its relative path, with its size and a hash of its bytes.
std::map<std::string, std::pair<std::uintmax_t, std::uint64_t>> Fingerprint(const fs::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::uint64_t>> files;
    std::vector<char> buffer(1 << 16);
    for (auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::uint64_t hash = 1469598103934665603ull;
        std::uintmax_t size = 0;
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            for (std::streamsize i = 0; i < in.gcount(); ++i)
                hash = (hash ^ static_cast<unsigned char>(buffer[static_cast<std::size_t>(i)])) * 1099511628211ull;
            size += static_cast<std::uintmax_t>(in.gcount());
        }
        files[entry.path().lexically_relative(folder).generic_string()] = {size, hash};
    }
    return files;
}

// The package of the benchmark, made once: the book folder compiled by a publisher's library of
// its own, completed with media, template and tools, and packed.
struct Package {
    fs::path folder, file;
};

const Package& MadePackage() {
    static const Package package = [] {
        const bench::Library publisher = bench::MakeLibrary("install_bench", "publisher");
        fs::create_directories(publisher.data() / "QryConfig" / "Verity" / "english");
        const fs::path fonts = publisher.root / "fonts", ini = publisher.root / "compiler.ini";
        bench::CompileBook::WriteFonts(fonts);
        std::ofstream(ini, std::ios::binary) << "[Directories]\r\nFonts=" << fonts.string() << "\r\n";
        setenv("LXD_COMPILER_INI", ini.c_str(), 1);

        const bench::CompileBook book(kArticles, publisher.root / "input");
        Package made{publisher.root / "book", publisher.root / (std::string(bench::CompileBook::kIsbn) + ".lqb")};
        bench::FreshFolder(made.folder);
        {
            LxdBookCompiler compiler;
            compiler.Init(book.Folder().wstring(), made.folder.wstring(), LXD_DB_CODEBASE);
            std::wstring root = (publisher.root / "lib").wstring();
            const bool compiled = compiler.CreateBook(root, nullptr, 0xFFFFFFFFul, false, false) &&
                                  compiler.LoadBookFonts(L"") && compiler.CreateLibraryEntry() &&
                                  compiler.BuildBookTables(book.Folder().wstring(), false) &&
                                  compiler.CreateBookAttributes();
            if (!compiled) std::abort();
        }
        CloseAllTablesFromPath(made.folder.wstring());
        std::mt19937_64 random(31);
        std::string bytes(kMediaBytes, '\0');
        for (std::size_t n = 0; n < kMediaFiles; ++n) {
            for (std::size_t i = 0; i < bytes.size(); i += 8) {
                const std::uint64_t word = random();
                std::memcpy(bytes.data() + i, &word, std::min<std::size_t>(8, bytes.size() - i));
            }
            char folder[16];
            std::snprintf(folder, sizeof folder, "data%04X", static_cast<unsigned>(0x10 + n / kFilesPerFolder));
            fs::create_directories(made.folder / folder);
            std::ofstream(made.folder / folder / ("clip" + std::to_string(n) + ".jpg"), std::ios::binary) << bytes;
        }
        for (const char* name : {"Template/T/preferences.txt", "Template/T/Icons/book.bmp", "tools/reader.txt"}) {
            fs::create_directories((made.folder / name).parent_path());
            std::ofstream(made.folder / name, std::ios::binary) << std::string(4096, 'i');
        }
        LxdCompress compressor;
        std::wstring archive = made.file.wstring();
        if (!compressor.CompressDir(made.folder.wstring(), archive)) std::abort();
        return made;
    }();
    return package;
}

// The operator on a package and a book folder.
class Unpacker : public LxdBookOperator {
public:
    Unpacker(LxdLibrary* library, const fs::path& package, const std::wstring& folder) : LxdBookOperator(library) {
        m_archivePath = package.wstring();
        SetBookPathAndID(folder, 0);
    }
};

void BM_InstallExtraction(benchmark::State& state) {
    const Package& package = MadePackage();
    const bench::Library reader = bench::MakeLibrary("install_bench", "reader");
    const std::unique_ptr<LxdLibrary> library = reader.Start();
    if (!library) return state.SkipWithError("the reader's library does not start");
    const fs::path books = reader.data() / "Books", installed = books / bench::CompileBook::kIsbn;
    const fs::path unzipped = reader.root / "unzipped";
    const std::wstring isbn(bench::CompileBook::kIsbn, bench::CompileBook::kIsbn + std::strlen(bench::CompileBook::kIsbn));
    const std::string unzip = "unzip -q '" + package.file.string() + "' -d '" + unzipped.string() + "'";
    double ours = 0, theirs = 0, reinstall = 0;
    std::string error;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const auto oursRun = [&] {
                bench::FreshFolder(books);
                SyncFolder(books); // what came before is not this run's to flush
                const auto start = Clock::now();
                Unpacker unpacker(library.get(), package.file, isbn);
                if (!unpacker.DecompressArchive(true) || !SyncFolder(installed)) error = "DecompressArchive fails";
                ours += Since(start);
            };
            const auto theirsRun = [&] {
                bench::FreshFolder(unzipped);
                SyncFolder(unzipped);
                const auto start = Clock::now();
                if (std::system(unzip.c_str()) != 0 || !SyncFolder(unzipped)) error = "unzip fails";
                theirs += Since(start);
            };
            if (turn == 0)
                oursRun(), theirsRun();
            else
                theirsRun(), oursRun();
        }
        SyncFolder(books);
        const auto start = Clock::now();
        Unpacker again(library.get(), package.file, isbn);
        if (!again.DecompressArchive(true) || !SyncFolder(installed)) error = "the re-install fails";
        reinstall += Since(start);
        state.SetIterationTime(ours / 2);
    }
    if (error.empty()) {
        const auto packed = Fingerprint(package.folder);
        if (Fingerprint(installed) != packed) error = "the installed book differs from the packed folder";
        else if (Fingerprint(unzipped) != packed) error = "unzip's folder differs from the packed folder";
        else if (std::distance(fs::directory_iterator(books), fs::directory_iterator()) != 1)
            error = "something is left beside the book folder";
    }
    if (!error.empty()) return state.SkipWithError(error.c_str());
    state.counters["package_MB"] = static_cast<double>(fs::file_size(package.file)) / 1e6;
    state.counters["ours_ms"] = 1e3 * ours / 2;
    state.counters["unzip_ms"] = 1e3 * theirs / 2;
    state.counters["ratio_to_unzip"] = ours / theirs;
    state.counters["reinstall_ms"] = 1e3 * reinstall;
}
BENCHMARK(BM_InstallExtraction)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
