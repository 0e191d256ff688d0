// Installing a book package of about 100 MB (install_corpus.h: 5,000 articles, 80 MiB of
// incompressible pictures in 400 files, a font, a template folder and tools) into a reader's
// library, against unpacking the same file with Debian's `unzip`.
//
// Ours: the reader application's install sequence on a new adder over a library started whole,
// into an empty library (a fresh data root each run, its bookcase made by the bookcase table):
// Init with the package, IsBookInLibrary(1), DecompressArchive(true), InstallFonts,
// InstallTemplate, InstallTools, AddBookToLibrary(false, true, false) and
// SetOriginalBookFileSize; the adder is destroyed and the file system synced (syncfs) inside the
// time. The extraction's share is DecompressArchive's time over the whole.
//
// Both sides start their time on a synced file system, so that their syncfs writes only their
// own run's pages.
//
// The peer: `unzip -q` of the same package into an empty folder as a child process, then syncfs
// on the target. Both sides write the same bytes to the same file system.
//
// A re-install follows each install of ours on the same library (IsBookInLibrary(2),
// AddBookToLibrary(true, ...)), timed on its own; it has no peer.
//
// Each run of ours is paired with a run of the peer just before or after it (the order
// alternates), so that both meet the same load of a shared machine. Checked after every install
// and re-install, untimed: unzip's folder holds the packed folder's files and bytes, and so does
// the installed book folder, apart from what the install moves out on purpose, which is compared
// at its destination (the font in the user's font folder and the library's font cache, the
// template in the library's templates with its icons in theirs, the tools in the user's tools
// folder), and the attributes, which the library rewrites when it takes the book (a text colour
// for the page body) and which keep their values. A re-install leaves the book's template copy
// in the book folder, the template being installed already. After the timed runs: the library
// holds one row of the book and the "Librarian" shelf one entry of it.
//
// Every folder a run touches lies in the scratch folder: the settings, the registry, the user
// folder, XDG_DATA_HOME (where fonts go) and XDG_CACHE_HOME (the font cache).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cwctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "bench/bench_library.h"
#include "bench/bench_tables.h"
#include "bench/install_corpus.h"
#include "storage/LxdFieldNames.h"

extern char** environ;

namespace fs = std::filesystem;
namespace fld = lxd::fld;

namespace {

using bench::FolderFiles;
using bench::InstallPackage;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const fs::path& Scratch() {
    static const fs::path folder = bench::ScratchFolder("install_bench");
    return folder;
}

const InstallPackage& Package() {
    static const InstallPackage package(Scratch() / "package");
    return package;
}

// Writes every dirty page of the file system that holds `folder` to disk.
bool SyncFileSystem(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::syncfs(fd) == 0;
    ::close(fd);
    return synced;
}

// --- the peer ---

// `unzip -q package -d target` as a child process, then syncfs; the seconds, or -1 on failure.
double Unzip(const fs::path& package, const fs::path& target) {
    const std::string packagePath = package.string(), targetPath = target.string();
    char* argv[] = {const_cast<char*>("unzip"), const_cast<char*>("-q"), const_cast<char*>(packagePath.c_str()),
                    const_cast<char*>("-d"), const_cast<char*>(targetPath.c_str()), nullptr};
    if (!SyncFileSystem(target)) return -1; // what came before is not this run's to flush
    const auto start = Clock::now();
    pid_t child = 0;
    if (::posix_spawnp(&child, "unzip", nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    if (!SyncFileSystem(target)) return -1;
    return Since(start);
}

fs::path PeerFolder() { return Scratch() / "unzipped"; }

// One run of the peer into an empty folder.
double RunPeer(std::string& error) {
    bench::FreshFolder(PeerFolder());
    const double seconds = Unzip(Package().Package(), PeerFolder());
    if (seconds < 0 && error.empty()) error = "unzip failed";
    return seconds < 0 ? 0 : seconds;
}

// --- ours ---

// A reader's library with nothing installed: a fresh data root with its tables ("library",
// "preferences", the bookcase with its seed shelves), the search configuration folder, a user
// folder, and the user's data and cache folders for fonts; started whole.
struct Reader {
    bench::Library folders;
    std::unique_ptr<LxdLibrary> library;
    fs::path xdgData() const { return folders.root / "xdg_data"; }
};

std::unique_ptr<Reader> FreshReader(std::string& error) {
    bench::FreshFolder(Scratch() / "reader");
    auto reader = std::make_unique<Reader>();
    reader->folders = bench::MakeLibrary("install_bench", "reader");
    const fs::path data = reader->folders.data();
    fs::create_directories(data / "Books");
    fs::create_directories(data / "QryConfig" / "Verity" / "english");
    {
        LxdBookCaseTable bookcase;
        bookcase.Init((data / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
        if (!bookcase.CreateTable() && error.empty()) error = "the bookcase is not created";
    }
    fs::create_directories(reader->xdgData());
    fs::create_directories(reader->folders.root / "xdg_cache");
    setenv("XDG_DATA_HOME", reader->xdgData().c_str(), 1);
    setenv("XDG_CACHE_HOME", (reader->folders.root / "xdg_cache").c_str(), 1);
    setenv("LXD_ANNOTATIONS_INI", (reader->folders.root / "annotations.ini").c_str(), 1);
    unsetenv("LXD_CDROM_ROOTS");
    unsetenv("LXD_REMOVABLE_ROOTS");
    reader->library = reader->folders.Start(LXD_INIT_COMPLETE);
    if (!reader->library && error.empty()) error = "the reader's library does not start";
    return reader;
}

std::wstring LibraryPath(LxdLibrary& library, int type, const std::wstring& name = L"") {
    std::wstring path;
    library.GetPath(path, static_cast<eFileType>(type), name, LXD_DRIVE_HARD_DISK, true);
    return path;
}

fs::path InstalledBook(LxdLibrary& library) {
    return LibraryPath(library, LXD_FT_BOOK_DIR, InstallPackage::Isbn());
}

// The seconds of an install: the whole sequence and its DecompressArchive.
struct InstallSeconds {
    double whole = 0, extraction = 0;
};

// The install sequence on a new adder; `again`: the re-install of a listed book (the folder of
// its row, its row rewritten). Empty, or what went wrong. What came before is flushed first, so
// that the timed syncfs writes only this install's pages.
std::string Install(LxdLibrary& library, bool again, InstallSeconds& seconds) {
    std::wstring package = Package().Package().wstring(), name = InstallPackage::Isbn();
    const auto size = static_cast<DWORD>(fs::file_size(Package().Package()));
    std::string error;
    const auto fail = [&](const char* step) {
        if (error.empty()) error = std::string(step) + (again ? " (re-install)" : "") + " answers false";
    };
    const fs::path books = LibraryPath(library, LXD_FT_BOOK_DIR);
    if (!SyncFileSystem(books)) return "syncfs failed";
    const auto start = Clock::now();
    {
        LxdBookAdder adder(&library);
        if (!adder.Init(&package)) fail("Init");
        if (adder.IsBookInLibrary(again ? LxdBookOperator::LXD_BOOK_DIR_OF_ROW : LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS) !=
            again)
            fail("IsBookInLibrary");
        const auto unpack = Clock::now();
        if (error.empty() && !adder.DecompressArchive(true)) fail("DecompressArchive");
        seconds.extraction += Since(unpack);
        if (error.empty() && !adder.InstallFonts(nullptr)) fail("InstallFonts");
        if (error.empty() && !adder.InstallTemplate(nullptr)) fail("InstallTemplate");
        if (error.empty() && !adder.InstallTools()) fail("InstallTools");
        if (error.empty() && !adder.AddBookToLibrary(again, true, false)) fail("AddBookToLibrary");
        if (error.empty() && !adder.SetOriginalBookFileSize(size, name, 0)) fail("SetOriginalBookFileSize");
    }
    if (!SyncFileSystem(books) && error.empty()) error = "syncfs failed";
    seconds.whole += Since(start);
    return error;
}

// --- the check ---

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), {}};
}

// Where the install puts a file the package holds at `relative` when it moves it out of the book
// folder; empty for a file that stays. A font goes to two places.
std::vector<fs::path> Destinations(const Reader& reader, const std::string& relative) {
    LxdLibrary& library = *reader.library;
    const std::string templ = std::string(bench::CompileBook::kTemplate) + "/";
    const auto rest = [&](std::size_t prefix) { return fs::path(relative.substr(prefix)); };
    if (relative.starts_with("Fonts/"))
        return {reader.xdgData() / "fonts" / "lxd" / rest(6), fs::path(LibraryPath(library, LXD_FT_ROOT_FONTS)) / rest(6)};
    if (relative.starts_with("tools/")) return {fs::path(LibraryPath(library, LXD_FT_ROOT_TOOLS)) / rest(6)};
    if (relative.starts_with(templ + "TreeIcons/"))
        return {reader.xdgData() / "lxd" / "TreeIcons" / rest(templ.size() + 10)};
    if (relative.starts_with(templ + "ViewerIcons/"))
        return {fs::path(LibraryPath(library, LXD_FT_ICONS)) / rest(templ.size() + 12)};
    if (relative.starts_with(templ))
        return {fs::path(LibraryPath(library, LXD_FT_TEMPLATE_DIR, InstallPackage::TemplateName())) /
                rest(templ.size())};
    return {};
}

// The library lets an added book read its attributes again, which gives the page body a text
// colour when it has none: the attributes table is rewritten on purpose, its values kept.
std::string CheckAttributes(const fs::path& book) {
    LxdPreferences attributes;
    std::wstring author, body;
    if (!attributes.Init((book / "attributes").wstring())) return "the installed attributes do not open";
    if (!attributes.GetString(L"Author", author) || author != L"The Benchmark Author")
        return "the installed attributes lost the author";
    if (!attributes.GetString(L"Body attributes", body)) return "the installed attributes have no body attributes";
    for (wchar_t& c : body)
        c = static_cast<wchar_t>(std::towlower(c));
    if (body.find(L"text") == std::wstring::npos)
        return "the installed attributes have no text colour";
    return {};
}

// `again`: after a re-install, where the template, installed already, stays in the book folder.
std::string CheckFiles(const Reader& reader, bool again) {
    const auto unzipped = FolderFiles(PeerFolder());
    if (unzipped != FolderFiles(Package().Folder())) return "unzip's folder differs from the packed folder";
    auto installed = FolderFiles(InstalledBook(*reader.library));
    const std::string templ = std::string(bench::CompileBook::kTemplate) + "/";
    if (again) std::erase_if(installed, [&](const auto& file) { return file.first.starts_with(templ); });
    for (const auto& [relative, bytes] : unzipped) {
        const std::vector<fs::path> moved = Destinations(reader, relative);
        if (moved.empty()) {
            const auto found = installed.find(relative);
            if (found == installed.end()) return relative + " is not in the installed book";
            if (found->second != bytes && !relative.starts_with("attributes."))
                return relative + " differs in the installed book";
            installed.erase(found);
            continue;
        }
        for (const fs::path& at : moved)
            if (Bytes(at) != bytes) return relative + " is not at " + at.string();
    }
    if (!installed.empty()) return "the installed book has more: " + installed.begin()->first;
    // Beside the book folder only the package-sizes table: no sibling of an unpack is left.
    std::string beside;
    for (const auto& entry : fs::directory_iterator(fs::path(LibraryPath(*reader.library, LXD_FT_BOOK_DIR))))
        if (entry.path().filename() != InstallPackage::Isbn() && !entry.path().filename().string().starts_with("LQBsizes."))
            beside += (beside.empty() ? "" : ", ") + entry.path().filename().string();
    if (!beside.empty()) return beside + (again ? " (re-install)" : "") + " left beside the book folder";
    return CheckAttributes(InstalledBook(*reader.library));
}

// One library row with the package's ISBN, and one entry of its id on the "Librarian" shelf.
// The library is closed by then.
std::string CheckLibrary(const Reader& reader) {
    CloseAllTablesFromPath(reader.folders.data().wstring());
    auto rows = bench::OpenTableOrNull(reader.folders.data() / "library");
    auto shelves = bench::OpenTableOrNull(reader.folders.data() / "bookcase");
    if (!rows || !shelves) return "the library or the bookcase does not open";
    int found = 0;
    DWORD id = 0;
    for (short at = rows->GotoFirstRec(nullptr); at == 0 && !rows->IsEndOfFile(); at = rows->SkipRecs(nullptr, 1)) {
        std::wstring isbn;
        rows->GetField(fld::ISBN, isbn);
        if (isbn == InstallPackage::Isbn()) ++found, rows->GetField(fld::ID, id);
    }
    if (found != 1) return "the library holds " + std::to_string(found) + " rows of the book";
    int entries = 0;
    for (short at = shelves->GotoFirstRec(nullptr); at == 0 && !shelves->IsEndOfFile();
         at = shelves->SkipRecs(nullptr, 1)) {
        DWORD book = 0, parent = 0;
        shelves->GetField(fld::BOOKID, book), shelves->GetField(fld::PARENTID, parent);
        if (book == id && parent == 2) ++entries;
    }
    if (entries != 1) return "the \"Librarian\" shelf holds " + std::to_string(entries) + " entries of the book";
    return {};
}

// --- the runs ---

void PackageCounters(benchmark::State& state) {
    state.counters["package_MB"] = static_cast<double>(fs::file_size(Package().Package())) / 1e6;
    std::uint64_t unpacked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Package().Folder()))
        if (entry.is_regular_file()) unpacked += entry.file_size();
    state.counters["unpacked_MB"] = static_cast<double>(unpacked) / 1e6;
}

// The peer alone, so that its figure stands also where ours cannot run.
void BM_UnzipPeer(benchmark::State& state) {
    Package();
    std::string error;
    RunPeer(error); // an untimed run first, so that the package is in the page cache
    for (auto _ : state)
        state.SetIterationTime(RunPeer(error));
    if (error.empty() && FolderFiles(PeerFolder()) != FolderFiles(Package().Folder()))
        error = "unzip's folder differs from the packed folder";
    if (!error.empty()) return state.SkipWithError(error.c_str());
    PackageCounters(state);
}
BENCHMARK(BM_UnzipPeer)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_InstallPackage(benchmark::State& state) {
    Package();
    std::string error;
    double peer = 0, reinstall = 0;
    InstallSeconds ours;
    std::unique_ptr<Reader> reader;
    RunPeer(error);
    bool oursFirst = true;
    for (auto _ : state) {
        if (!error.empty()) { // a failed run: the rest only count
            state.SetIterationTime(0);
            continue;
        }
        reader.reset();
        reader = FreshReader(error);
        InstallSeconds run, again;
        const auto runOurs = [&] {
            if (!error.empty()) return;
            if (const std::string failed = Install(*reader->library, false, run); error.empty())
                error = failed;
            if (error.empty()) error = CheckFiles(*reader, false);
            if (const std::string failed = Install(*reader->library, true, again); error.empty())
                error = failed;
        };
        if (oursFirst)
            runOurs(), peer += RunPeer(error);
        else
            peer += RunPeer(error), runOurs();
        if (error.empty()) error = CheckFiles(*reader, true);
        oursFirst = !oursFirst;
        ours.whole += run.whole, ours.extraction += run.extraction, reinstall += again.whole;
        state.SetIterationTime(run.whole);
    }
    if (reader) reader->library.reset();
    if (error.empty() && reader) error = CheckLibrary(*reader);
    reader.reset();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    const double runs = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = 1e3 * ours.whole / runs;
    state.counters["peer_ms"] = 1e3 * peer / runs;
    state.counters["ratio_to_peer"] = ours.whole / peer;
    state.counters["extraction_ms"] = 1e3 * ours.extraction / runs;
    state.counters["extraction_share"] = ours.extraction / ours.whole;
    state.counters["reinstall_ms"] = 1e3 * reinstall / runs;
    PackageCounters(state);
}
BENCHMARK(BM_InstallPackage)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
