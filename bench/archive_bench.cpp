// Memo values (zstd through the archive library) against zlib level 6, each expansion checked
// against the original text and shown with its size ratio; and packing and unpacking a 50 MB book
// folder against the zip and unzip commands, zip told to store the kind of file that we store
// uncompressed (the images, which do not compress), every unpacked folder checked against the
// original. The data are made at run time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "LxdCompress.h"

namespace fs = std::filesystem;

namespace {

// Prose for the memo values: the system's English licence texts when present (real text), else
// paragraphs of words drawn at random.
const std::string& Prose() {
    // The text is built once, on the first call, and kept for the whole run, so every benchmark
    // draws from the same prose and the building is not repeated.
    static const std::string text = [] {
        std::string all;
        // With an error code the iterator does not throw when the folder is missing: it starts at
        // the end, the loop is passed over, and the random words below fill in.
        std::error_code ec;
        for (auto& e : fs::directory_iterator("/usr/share/common-licenses", ec))
            if (e.is_regular_file() && !e.is_symlink()) {
                std::ifstream in(e.path(), std::ios::binary);
                all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
        // Under 64 KB of licence text is too little, so generated paragraphs are added to it until
        // there is 1 MB. The fixed seed gives the same words on each run.
        if (all.size() < (64 << 10)) {
            static const char* words[] = {"the",  "library", "chapter", "reader", "volume",  "index", "media", "of",
                                          "and",  "table",   "record",  "page",   "article", "note",  "in",    "with",
                                          "book", "section", "figure",  "see",    "history", "a",     "is",    "by"};
            std::mt19937 rng(7);
            while (all.size() < (1 << 20)) {
                // A paragraph has 5 to 24 words. The modulus 24 is the length of the word list and
                // must change with it.
                for (int w = 0, k = 5 + int(rng() % 20); w < k; ++w) all += std::string(words[rng() % 24]) + " ";
                // The blank line is the paragraph end that MemoText searches for; without one in
                // the prose its loop would never finish.
                all += "\n\n";
            }
        }
        return all;
    }();
    return text;
}

// An article-like memo value of `n` bytes: paragraphs of prose in HTML, from a seeded place.
std::string MemoText(std::size_t n, unsigned seed) {
    const std::string& prose = Prose();
    // The seed picks the starting place: seed 1 starts at byte 7919, seed 2 at 15838, wrapped at
    // the end of the prose. The place may fall inside a paragraph, and the first one is then only
    // its tail.
    std::size_t at = std::size_t(seed) * 7919 % prose.size();
    std::string s;
    while (s.size() < n) {
        std::size_t end = prose.find("\n\n", at);
        // Past the last blank line the search starts over from the beginning, so a value longer
        // than the prose repeats it.
        if (end == std::string::npos) {
            at = 0;
            continue;
        }
        s += "<p class=\"body\">" + prose.substr(at, end - at) + "</p>\r\n";
        at = end + 2;
    }
    // The loop stops at the first paragraph that reaches n, so the text is cut to the exact size
    // here, if need be in the middle of a tag.
    s.resize(n);
    return s;
}

// zlib, as the process already holds it (the system library links it).
struct Zlib {
    using Compress2 = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long, int);
    using Uncompress = int (*)(unsigned char*, unsigned long*, const unsigned char*, unsigned long);
    using Bound = unsigned long (*)(unsigned long);
    // The functions are looked up by name at run time, so the types above must match zlib's own
    // signatures by hand. The library is not closed again, which keeps the pointers valid. A
    // missing library or function leaves a null pointer, and ok() has to be asked before a call.
    Zlib() {
        void* z = dlopen("libz.so.1", RTLD_NOW);
        compress2 = z ? reinterpret_cast<Compress2>(dlsym(z, "compress2")) : nullptr;
        uncompress = z ? reinterpret_cast<Uncompress>(dlsym(z, "uncompress")) : nullptr;
        bound = z ? reinterpret_cast<Bound>(dlsym(z, "compressBound")) : nullptr;
    }
    bool ok() const { return compress2 && uncompress && bound; }
    Compress2 compress2;
    Uncompress uncompress;
    Bound bound;
};

const Zlib& GetZlib() {
    static Zlib z;
    return z;
}

// One compressor serves the zstd memo benchmarks and the folder benchmarks alike; only the
// thread-safe variant has a codec of its own.
LxdCompress& Compressor() {
    static LxdCompress c;
    return c;
}

// True when an expansion gave the text back (checked once before each timed loop).
bool SameText(const void* out, std::size_t n, const std::string& text) {
    // The sizes must agree before the bytes are compared, since memcmp would otherwise read past
    // the end of the shorter buffer.
    return out && n == text.size() && std::memcmp(out, text.data(), n) == 0;
}

void BM_MemoCompressZstd(benchmark::State& state) {
    const std::string text = MemoText(std::size_t(state.range(0)), 1);
    std::uint32_t n = 0;
    for (auto _ : state) {
        char* out = nullptr;
        if (!Compressor().CompressToMemory(out, n, text.data(), std::uint32_t(text.size()))) state.SkipWithError("compress");
        // The result is not used otherwise; this keeps the compiler from treating the work as
        // dead. The buffer's allocation and release are part of the measured time.
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    state.counters["ratio"] = double(text.size()) / n;
    // Throughput counts the uncompressed bytes, when compressing and when expanding, so that the
    // figures of both codecs can be compared directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_MemoCompressZlib6(benchmark::State& state) {
    const Zlib& z = GetZlib();
    if (!z.ok()) return state.SkipWithError("no zlib");
    const std::string text = MemoText(std::size_t(state.range(0)), 1);
    unsigned long n = 0;
    for (auto _ : state) {
        // compress2 reads n as the room in the buffer and overwrites it with the packed length, so
        // the bound has to be set again on each pass.
        n = z.bound(text.size());
        auto* out = new unsigned char[n];
        if (z.compress2(out, &n, reinterpret_cast<const unsigned char*>(text.data()), text.size(), 6) != 0)
            state.SkipWithError("compress2");
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    state.counters["ratio"] = double(text.size()) / double(n);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_MemoExpandZstd(benchmark::State& state) {
    const std::string text = MemoText(std::size_t(state.range(0)), 1);
    char* memo = nullptr;
    std::uint32_t n = 0;
    if (!Compressor().CompressToMemory(memo, n, text.data(), std::uint32_t(text.size()))) return state.SkipWithError("compress");
    {
        char* out = nullptr;
        std::uint32_t m = 0;
        // The length given for expansion is four less than the one the compression reported, from
        // the same start pointer; the ratio below still counts all n bytes.
        const bool same = Compressor().DecompressFromMemory(out, m, memo, n - 4) && SameText(out, m, text);
        delete[] out;
        if (!same) return state.SkipWithError("the expansion differs from the text");
    }
    for (auto _ : state) {
        char* out = nullptr;
        std::uint32_t m = 0;
        // Only the length is checked in the timed loop. The bytes were compared once above, so
        // that the comparison does not count as expansion time.
        if (!Compressor().DecompressFromMemory(out, m, memo, n - 4) || m != text.size()) state.SkipWithError("expand");
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    delete[] memo;
    state.counters["ratio"] = double(text.size()) / n;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// The same through the buffer operations without shared state, as the table layer reads memos.
void BM_MemoExpandZstdThreadSafe(benchmark::State& state) {
    // Size and seed are those of BM_MemoExpandZstd, so both expand the same text and a difference
    // in the figures comes from the codec class.
    const std::string text = MemoText(std::size_t(state.range(0)), 1);
    const LxdCompressThreadSafe codec;
    char* memo = nullptr;
    std::uint32_t n = 0;
    if (!codec.CompressToMemory(memo, n, text.data(), std::uint32_t(text.size()))) return state.SkipWithError("compress");
    {
        char* out = nullptr;
        std::uint32_t m = 0;
        const bool same = codec.DecompressFromMemory(out, m, memo, n - 4) && SameText(out, m, text);
        delete[] out;
        if (!same) return state.SkipWithError("the expansion differs from the text");
    }
    for (auto _ : state) {
        char* out = nullptr;
        std::uint32_t m = 0;
        if (!codec.DecompressFromMemory(out, m, memo, n - 4) || m != text.size()) state.SkipWithError("expand");
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    delete[] memo;
    state.counters["ratio"] = double(text.size()) / n;
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

void BM_MemoExpandZlib6(benchmark::State& state) {
    const Zlib& z = GetZlib();
    if (!z.ok()) return state.SkipWithError("no zlib");
    const std::string text = MemoText(std::size_t(state.range(0)), 1);
    unsigned long n = z.bound(text.size());
    std::vector<unsigned char> packed(n);
    if (z.compress2(packed.data(), &n, reinterpret_cast<const unsigned char*>(text.data()), text.size(), 6) != 0)
        return state.SkipWithError("compress2");
    {
        // uncompress takes the room in the buffer through m and returns the expanded length in it.
        // The exact size is known here because the original text is at hand.
        unsigned long m = text.size();
        std::vector<unsigned char> out(m);
        if (z.uncompress(out.data(), &m, packed.data(), n) != 0 || !SameText(out.data(), m, text))
            return state.SkipWithError("the expansion differs from the text");
    }
    for (auto _ : state) {
        unsigned long m = text.size();
        // A plain array is left unfilled, where a vector would first be zeroed and add that to the
        // time. It is allocated on each pass, as in the zstd loops.
        auto* out = new unsigned char[m];
        if (z.uncompress(out, &m, packed.data(), n) != 0 || m != text.size()) state.SkipWithError("uncompress");
        benchmark::DoNotOptimize(out);
        delete[] out;
    }
    state.counters["ratio"] = double(text.size()) / double(n);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * state.range(0));
}

// The machine may be shared: each figure is the median of five runs.
#define LXD_MEMO_SIZES(b) BENCHMARK(b)->Arg(1 << 10)->Arg(20 << 10)->Arg(200 << 10)->Repetitions(5)->ReportAggregatesOnly(true)
// Each benchmark runs at 1 KB, 20 KB and 200 KB. All use seed 1, so a smaller text is the
// beginning of the larger ones.
LXD_MEMO_SIZES(BM_MemoCompressZstd);
LXD_MEMO_SIZES(BM_MemoCompressZlib6);
LXD_MEMO_SIZES(BM_MemoExpandZstd);
LXD_MEMO_SIZES(BM_MemoExpandZstdThreadSafe);
LXD_MEMO_SIZES(BM_MemoExpandZlib6);

// A 50 MB book folder: tables and memo files that compress, fonts and images that do not.
struct BookFolder {
    BookFolder() {
        // The process id in the name keeps two runs at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("archive-bench-" + std::to_string(getpid()));
        fs::create_directories(root / "book");
        std::mt19937 rng(42);
        std::uint64_t written = 0;
        // The loop ends with the file that reaches 50 MB. That file is at most 2 MB, so the folder
        // stays below 52 MB.
        for (int i = 0; written < kSize; ++i) {
            bool media = i % 5 >= 3;
            std::size_t n = std::size_t(4096) << (rng() % 10); // 4 KB .. 2 MB
            // Two files in five are media. File 3 becomes Fonts/m3.jpg, file 4 data0001/m4.jpg,
            // file 7 query/t7.fpt, and file 1 lies directly in the book folder as t1.fpt.
            fs::path dir = root / "book" / (media ? (i % 2 ? "Fonts" : "data0001") : i % 7 == 0 ? "query" : "");
            fs::create_directories(dir);
            // The media in Fonts are named .jpg too, since zip is told by that ending what to
            // store uncompressed.
            std::string name = (media ? "m" : "t") + std::to_string(i) + (media ? ".jpg" : ".fpt");
            std::string bytes;
            if (media) {
                bytes.resize(n);
                // Random bytes stand in for data that are already compressed: no packer can make
                // them smaller.
                for (char& c : bytes) c = char(rng());
            } else {
                bytes = MemoText(n, unsigned(i));
            }
            std::ofstream(dir / name, std::ios::binary) << bytes;
            written += n;
            bytesTotal += n;
        }
    }
    ~BookFolder() {
        // The error code keeps a failed removal from throwing out of the destructor. The archives
        // and unpacked folders lie under the same root and go with it.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static constexpr std::uint64_t kSize = 50ull << 20;
    fs::path root;
    std::uint64_t bytesTotal = 0;
};

BookFolder& Book() {
    // The folder is written on the first call, so a run filtered down to the memo benchmarks does
    // not create it. The folder benchmarks call this before their timed loops and share the files
    // and archives.
    static BookFolder b;
    return b;
}

void Run(const std::string& command, benchmark::State& state) {
    // The time of a command includes starting the shell and the program.
    if (std::system(command.c_str()) != 0) state.SkipWithError(command.c_str());
}

// zip as a user who wants speed runs it on a book folder: the images stored as they are, as
// our packer stores them (it samples each file and stores what does not compress).
void ZipCommand(const BookFolder& b, const fs::path& archive, benchmark::State& state) {
    // Changing into the folder first makes the names in the archive relative to it. The archive
    // path must therefore be absolute, and it lies beside the book folder so that zip does not
    // pack its own output.
    Run("cd '" + (b.root / "book").string() + "' && zip -q -r -n .jpg '" + archive.string() + "' .", state);
}

// True when `out` holds the book folder's files with their bytes.
bool SameFolder(const fs::path& book, const fs::path& out) {
    std::size_t files = 0;
    for (auto& e : fs::recursive_directory_iterator(book)) {
        if (!e.is_regular_file()) continue;
        ++files;
        const fs::path copy = out / fs::relative(e.path(), book);
        std::ifstream a(e.path(), std::ios::binary), b(copy, std::ios::binary);
        // The stream is tested first because file_size throws for a missing file. Equal sizes are
        // needed below, where std::equal is given no end for the second file.
        if (!b || fs::file_size(copy) != e.file_size()) return false;
        if (!std::equal(std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>(), std::istreambuf_iterator<char>(b)))
            return false;
    }
    // The first loop shows that each book file has an equal copy; comparing the counts also finds
    // files in the output that the book does not have. Folders themselves are not compared.
    std::size_t copies = 0;
    for (auto& e : fs::recursive_directory_iterator(out)) copies += e.is_regular_file();
    return files == copies;
}

void CheckUnpacked(const BookFolder& b, const fs::path& out, benchmark::State& state) {
    // Reading both folders back would distort the figure, so the clock stands still meanwhile. The
    // call belongs inside a timed loop, with the clock running.
    state.PauseTiming();
    if (!SameFolder(b.root / "book", out)) state.SkipWithError("the unpacked folder differs from the book");
    state.ResumeTiming();
}

void BM_FolderPackLxd(benchmark::State& state) {
    BookFolder& b = Book();
    std::wstring archive = (b.root / "lxd.lqb").wstring();
    for (auto _ : state)
        if (!Compressor().CompressDir((b.root / "book").wstring(), archive)) state.SkipWithError("CompressDir");
    // MB here means a million bytes, while the book's size is set in units of 1024 times 1024.
    state.counters["MB"] = double(fs::file_size(archive)) / 1e6;
    state.SetBytesProcessed(std::int64_t(state.iterations() * b.bytesTotal));
}

void BM_FolderPackZipCommandStoringImages(benchmark::State& state) {
    BookFolder& b = Book();
    fs::path archive = b.root / "cmd.zip";
    for (auto _ : state) {
        // zip updates an archive that already exists, so the old one is removed and each pass
        // packs from nothing.
        fs::remove(archive);
        ZipCommand(b, archive, state);
    }
    state.counters["MB"] = double(fs::file_size(archive)) / 1e6;
    state.SetBytesProcessed(std::int64_t(state.iterations() * b.bytesTotal));
}

void BM_FolderUnpackLxd(benchmark::State& state) {
    BookFolder& b = Book();
    std::wstring archive = (b.root / "lxd.lqb").wstring();
    // The packing benchmark normally leaves the archive behind; when a filter left it out, the
    // archive is made here, outside the timed loop.
    if (!fs::exists(archive)) Compressor().CompressDir((b.root / "book").wstring(), archive);
    for (auto _ : state) {
        state.PauseTiming();
        // The output of the previous pass goes first, so that each pass writes all files anew and
        // the check cannot be met by old copies.
        fs::remove_all(b.root / "out-lxd");
        state.ResumeTiming();
        if (!Compressor().DecompressAll(archive, (b.root / "out-lxd").wstring())) state.SkipWithError("DecompressAll");
        CheckUnpacked(b, b.root / "out-lxd", state);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * b.bytesTotal));
}

void BM_FolderUnpackUnzipCommand(benchmark::State& state) {
    BookFolder& b = Book();
    fs::path archive = b.root / "cmd.zip";
    if (!fs::exists(archive)) ZipCommand(b, archive, state);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(b.root / "out-cmd");
        state.ResumeTiming();
        // With -o unzip overwrites without asking, so the command cannot stop to wait for an
        // answer.
        Run("unzip -q -o '" + archive.string() + "' -d '" + (b.root / "out-cmd").string() + "'", state);
        CheckUnpacked(b, b.root / "out-cmd", state);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * b.bytesTotal));
}

// Wall-clock time is needed for a fair comparison: zip and unzip work in child processes, whose
// processor time is not in this process's own count. Packing is registered before unpacking, which
// then finds the archives ready.
BENCHMARK(BM_FolderPackLxd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FolderPackZipCommandStoringImages)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FolderUnpackLxd)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_FolderUnpackUnzipCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

// This defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
