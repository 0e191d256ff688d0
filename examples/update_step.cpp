// Updating the installed atlas the way a publisher and a reader's host do it. The publisher
// compiles a new edition of the atlas in update mode (the input of "compile" with the update
// lines of "compile/atlas-update/1": the second article's text changed, an article added after
// it, one deleted, "Author" changed), walks it with the packet builder into packet 1 and packs it
// as ATLAS-0001-U1.lqu. The reader's host downloads the packet from its own server on 127.0.0.1,
// lets the updater apply it, writes the outcome into the library's update report ("updschedl")
// and prints the report, the book's "Update Version #" and "Author", the second article's first
// words before and after, and the book's tree. Then packet 2 (the lines of "atlas-update/2" on
// top of the first edition) is applied with a progress callback that cancels in the second pass
// over the packet's tree: the report gains a row that did not succeed, and the book stays as
// packet 1 left it.
#include "host_commands.h"

#include "compile_stages.h"
#include "local_site.h"
#include "update_editions.h"

#include "LxdBook.h"
#include "LxdBookAttribs.h"
#include "LxdBookCompiler.h"
#include "LxdBookDO.h"
#include "LxdBookUpdater.h"
#include "LxdDOID.h"
#include "LxdLibrary.h"
#include "LxdLQMediaDO.h"
#include "LxdTreeTable.h"
#include "LxdUpdateSchedulingTable.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"ATLAS-0001";
constexpr DWORD kSecondArticle = 2;
constexpr std::size_t kFirstWords = 6;
// The progress contexts of the updater's passes over a packet's tree.
constexpr int kPassBegins = 6, kPassRecord = 0;
// The host's status codes in the update report.
constexpr std::uint8_t kApplied = 1, kCancelled = 2;

// ---- The publisher's side ----

// The names in `folder`, sorted.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The new edition of packet `number`: the atlas input with the update folders 1 to `number` laid
// over it in `folders.work`, compiled in update mode into the edition folder; the compiler stays
// alive for the builder.
std::unique_ptr<LxdBookCompiler> CompileEdition(const HostContext& ctx, const fs::path& publisher,
                                                const updtest::EditionFolders& folders, short number) {
    const fs::path input = folders.work / "edition-in", edition = folders.Edition();
    std::error_code ec;
    fs::create_directories(folders.work, ec);
    fs::copy(ctx.data / "compile" / "atlas", input, fs::copy_options::recursive, ec);
    for (short layer = 1; layer <= number && !ec; ++layer)
        fs::copy(ctx.data / "compile" / "atlas-update" / std::to_string(layer), input,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::create_directories(edition, ec);
    if (ec) {
        std::cerr << "cannot lay out the input of edition " << number << ": " << ec.message() << "\n";
        return nullptr;
    }
    auto compiler = std::make_unique<LxdBookCompiler>();
    compiler->Init(lxu::FromOsPath(input), lxu::FromOsPath(edition), LXD_DB_CODEBASE);
    compiler->SetMsgCallback(PrintCompilerMessage, nullptr);
    compiler->SetProgressCallback(RecordStageProgress);
    std::wstring packet = std::to_wstring(number), installed = lxu::FromOsPath(folders.oldEdition),
                 root = lxu::FromOsPath(publisher / "library");
    compiler->InitUpdate(true, packet, installed);
    const bool compiled = RunStages({
        {"CreateBook", [&] { return compiler->CreateBook(root, nullptr, 0xFFFFFFFFul, false, false); }},
        {"CreateLibraryEntry", [&] { return compiler->CreateLibraryEntry(); }},
        {"BuildBookTables", [&] { return compiler->BuildBookTables(compiler->GetInDir(), false); }},
        {"CreateBookAttributes", [&] { return compiler->CreateBookAttributes(); }},
    });
    if (!compiled) return nullptr;
    // The builder walks the edition's tree and takes its library entry under their plain names;
    // the records keep their viewdata in "viewdata" + the number.
    CloseAllTablesFromPath(lxu::FromOsPath(edition));
    const std::wstring base = lxu::FromOsPath(edition) + L"/";
    if (!RenameFiles(base + L"tree" + packet, base + L"tree") ||
        !RenameFiles(base + L"libentry" + packet, base + L"libentry")) {
        std::cerr << "cannot give the edition's tree and library entry their plain names\n";
        return nullptr;
    }
    return compiler;
}

// The update lines of the edition's "Tree.txt": one per changed record.
std::size_t UpdateLines(const fs::path& input) {
    const std::string lines = ReadFile(input / "Tree.txt");
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), '\n'));
}

// Both packets compiled and built by the publisher; their .lqu files and the counts of their
// changes.
bool PublishPackets(const HostContext& ctx, std::vector<fs::path>& packets,
                    std::vector<std::size_t>& changes) {
    const fs::path publisher = ctx.work / "compile";
    fs::path oldBook;
    std::error_code ec;
    if (!BookFolder(publisher, kIsbn, oldBook) || !fs::is_directory(oldBook, ec)) {
        std::cerr << "the book of the compile command is missing\n";
        return false;
    }
    // The library names the folder with a closing separator; the builder wants the folder's own name.
    if (oldBook.filename().empty()) oldBook = oldBook.parent_path();
    // The old edition as published is known by its ISBN and its table engine.
    LxdBookDO oldRecord;
    oldRecord.SetISBN(kIsbn);
    oldRecord.SetDBType(LXD_DB_CODEBASE);
    for (short number = 1; number <= 2; ++number) {
        std::cout << "  -- edition " << number << " compiled in update mode\n";
        updtest::EditionFolders folders;
        folders.oldEdition = oldBook;
        folders.work = publisher / ("update-" + std::to_string(number));
        fs::remove_all(folders.work, ec);
        auto compiler = CompileEdition(ctx, publisher, folders, number);
        // A record's sequence is its line's number: the count of lines bounds every delete's.
        const std::size_t lines = UpdateLines(folders.work / "edition-in");
        LxdBookDO* edition = compiler && compiler->GetBook() ? compiler->GetBook()->GetBookDO() : nullptr;
        LxdLibrary* library = edition ? edition->GetLibrary() : nullptr;
        std::string failed;
        const fs::path packet = library ? updtest::BuildPacket(*library, *compiler, oldRecord, folders,
                                                               number, static_cast<long>(lines), failed)
                                        : fs::path();
        compiler.reset();
        CloseAllTablesFromPath(lxu::FromOsPath(publisher));
        if (packet.empty()) {
            std::cerr << "cannot build packet " << number << (failed.empty() ? "" : ": " + failed) << "\n";
            return false;
        }
        std::cout << "  " << packet.filename().string() << ": " << lines << " changed records, packed from:";
        for (const std::string& entry : Entries(folders.Packet()))
            std::cout << " " << entry;
        std::cout << "\n";
        packets.push_back(packet);
        changes.push_back(lines);
    }
    return true;
}

// ---- The reader's side ----

// An attribute of the installed book as stored, read by `get`; empty when it cannot be read.
std::wstring StoredAttribute(LxdLibrary& library, bool (LxdBookAttribs::*get)(std::wstring&)) {
    LxdBookDO* record = library.GetBookDO(kIsbn);
    std::wstring folder = record ? record->GetDirName() : L"", value;
    LxdBookAttribs attributes;
    if (!attributes.Init(&library, folder, LXD_DRIVE_HARD_DISK) || !(attributes.*get)(value)) return L"";
    return value;
}

std::wstring UpdateVersion(LxdLibrary& library) {
    return StoredAttribute(library, &LxdBookAttribs::GetUpdateVersion);
}
std::wstring Author(LxdLibrary& library) {
    return StoredAttribute(library, &LxdBookAttribs::GetAuthor);
}

// The first words of the second article's text, its markup left out.
std::string FirstWords(LxdLibrary& library) {
    LxdBookDO* record = library.GetBookDO(kIsbn);
    LxdBook* book = record ? record->GetBook() : nullptr;
    if (!book) return {};
    std::wstring text;
    bool inMarkup = false;
    for (const wchar_t c : LxdLQMediaDO(*book, LxdLocalMOID(kSecondArticle)).GetViewdata()) {
        if (c == L'<')
            inMarkup = true;
        else if (c == L'>')
            inMarkup = false;
        else if (!inMarkup)
            text += c == L'\r' || c == L'\n' ? L' ' : c;
    }
    std::istringstream words(Narrow(text));
    std::string word, first;
    for (std::size_t n = 0; n < kFirstWords && words >> word; ++n)
        first += (n ? " " : "") + word;
    return first;
}

// The installed book's tree as the table layer dumps it, into `dump`; empty when it cannot be
// dumped.
std::string DumpTree(LxdLibrary& library, const fs::path& dump) {
    LxdBookDO* record = library.GetBookDO(kIsbn);
    std::wstring path, folder = record ? record->GetDirName() : L"";
    if (!library.GetPath(path, LXD_FT_BOOK_TREE, folder, LXD_DRIVE_HARD_DISK, false)) return {};
    LxdTreeTable tree;
    tree.Init(path, LXD_DB_CODEBASE, nullptr);
    if (!tree.DumpTable(lxu::FromOsPath(dump), false)) return {};
    return ReadFile(dump);
}

// Whether the run's callback asked to cancel; the passes over the packet's tree begun so far.
bool g_cancelled = false;
int g_passesBegun = 0;

// Records the progress and cancels at the first record of the second pass over a packet's tree.
bool CancelInSecondTreePass(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value,
                            std::wstring* text) {
    RecordStageProgress(current, total, context, value, text);
    if (context == kPassBegins) ++g_passesBegun;
    if (context != kPassRecord || g_passesBegun < 2) return true;
    g_cancelled = true;
    return false;
}

// The packet downloaded into "Books" and applied by the updater with every default option.
bool ApplyPacket(LxdLibrary& library, const fs::path& packet, LxdProgressCallback progress, bool& applied) {
    std::wstring books;
    library.GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    fs::path downloaded;
    if (!DownloadFromOwnSite(packet, lxu::ToOsPath(books), "Books", downloaded)) return false;
    LxdBookUpdater updater(&library);
    std::wstring archive = lxu::FromOsPath(downloaded);
    if (!updater.Init(&archive) || !updater.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_OF_ROW)) {
        std::cerr << "the library does not know the book of " << downloaded.filename() << "\n";
        return false;
    }
    updater.SetOptions(UPD_DEFAULT);
    std::cout << "  -- Go\n";
    applied = updater.Go(progress);
    PrintStageProgress();
    std::cout << "  Go: " << (applied ? "applied" : "not applied") << "\n";
    return true;
}

// One outcome row of the book in the update report.
bool ReportOutcome(LxdLibrary& library, LxdUpdateSchedulingTable& report, bool applied, bool cancelled,
                   std::size_t changes) {
    LxdBookDO* record = library.GetBookDO(kIsbn);
    const std::uint8_t status = applied ? kApplied : cancelled ? kCancelled : 0;
    return record && report.SetStatus(record->GetName(0), status, applied ? 1 : 0, kIsbn,
                                      applied ? static_cast<std::uint32_t>(changes) : 0);
}

// The update report read back; the succeeded flags of its rows in report order.
std::vector<int> PrintReport(LxdUpdateSchedulingTable& report) {
    std::vector<int> succeeded;
    std::wstring name, isbn;
    std::uint8_t status = 0, success = 0;
    std::uint32_t count = 0;
    std::cout << "  update report (title | status | succeeded | ISBN | changed articles):\n";
    for (bool row = report.GetFirstRecord(name, status, success, isbn, count); row;
         row = report.GetNextRecord(name, status, success, isbn, count)) {
        const char* text = status == kApplied ? "applied" : status == kCancelled ? "cancelled" : "failed";
        std::cout << "    " << Narrow(name) << " | " << static_cast<int>(status) << " (" << text << ") | "
                  << static_cast<int>(success) << " | " << Narrow(isbn) << " | " << count << "\n";
        succeeded.push_back(success);
    }
    return succeeded;
}

} // namespace

bool UpdateInstalledBook(const HostContext& ctx) {
    std::vector<fs::path> packets;
    std::vector<std::size_t> changes;
    if (!PublishPackets(ctx, packets, changes)) return false;

    const fs::path dumps = ctx.work / "update";
    std::error_code ec;
    fs::create_directories(dumps, ec);
    auto library = StartSampleLibrary(ctx, LXD_INIT_COMPLETE);
    if (!library || !library->GetBookDO(kIsbn)) {
        std::cerr << "the atlas of the install command is not in the library\n";
        return false;
    }
    LxdUpdateSchedulingTable report(library.get());
    if (!report.CreateTable()) {
        std::cerr << "cannot create the update report\n";
        return false;
    }
    const std::string before = FirstWords(*library);
    const std::wstring author = Author(*library);
    std::cout << "  \"Update Version #\" before: \"" << Narrow(UpdateVersion(*library)) << "\"\n"
              << "  \"Author\": " << Narrow(author) << "\n"
              << "  the second article begins: " << before << "\n";

    bool first = false;
    if (!ApplyPacket(*library, packets[0], RecordStageProgress, first) ||
        !ReportOutcome(*library, report, first, false, changes[0]))
        return false;
    const bool oneRow = PrintReport(report) == std::vector<int>{1};
    const std::wstring version = UpdateVersion(*library);
    const std::string after = FirstWords(*library);
    const std::wstring newAuthor = Author(*library);
    std::cout << "  \"Update Version #\" after packet 1: \"" << Narrow(version) << "\"\n"
              << "  \"Author\": " << Narrow(newAuthor) << "\n"
              << "  the second article begins: " << after << "\n";
    const std::string tree = DumpTree(*library, dumps / "tree-after-1.txt");
    std::cout << "  tree after packet 1:\n";
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);)
        std::cout << "    " << line << "\n";

    g_cancelled = false;
    g_passesBegun = 0;
    bool second = true;
    if (!ApplyPacket(*library, packets[1], CancelInSecondTreePass, second) ||
        !ReportOutcome(*library, report, second, g_cancelled, changes[1]))
        return false;
    std::cout << "  packet 2 " << (g_cancelled ? "cancelled in the second tree pass" : "NOT cancelled")
              << "\n";
    const bool twoRows = PrintReport(report) == std::vector<int>{1, 0};
    const std::wstring still = UpdateVersion(*library);
    const bool unchanged = !tree.empty() && DumpTree(*library, dumps / "tree-after-2.txt") == tree;
    const std::string stillBegins = FirstWords(*library);
    std::cout << "  \"Update Version #\" is still \"" << Narrow(still) << "\"; the tree dump is "
              << (unchanged ? "unchanged" : "CHANGED") << "\n"
              << "  the second article begins: " << stillBegins << "\n";
    return first && oneRow && version == L"1" && !before.empty() && after != before && newAuthor != author &&
           !second && g_cancelled && twoRows && still == L"1" && unchanged && stillBegins == after;
}

} // namespace host
