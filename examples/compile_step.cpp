// Compiling a whole native book with the book compiler: the atlas sample of "compile/atlas" goes
// through the creation stages, its tables and its attributes into a book folder of a copy of the
// sample library, with every message and progress report of each stage; then the book's tree,
// library entry and attributes are printed as the tables hold them.
#include "host_commands.h"

#include "LxdBookCompiler.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <vector>

namespace host {
namespace {

const std::wstring kIsbn = L"ATLAS-0001";
constexpr unsigned long kNewBook = 0xFFFFFFFFul; // no book of the library lends its name
constexpr DWORD kRootParent = 0;                 // PARENTID of the outline's root
constexpr DWORD kOutside = 0xFFFFFFFF;           // PARENTID of a record outside the outline

/*
 * The progress callback has no context of its own, so the reports of the stage that is running
 * collect here: one entry for each run of reports with the same context, with the last
 * position it reported. A stage's reports are printed and cleared when it ends.
 */
struct ProgressRun {
    int context;
    DWORD reports;
    DWORD current;
    DWORD total;
};
std::vector<ProgressRun> g_progress;

bool RecordProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    const int value = static_cast<int>(context);
    if (g_progress.empty() || g_progress.back().context != value) g_progress.push_back({value, 0, 0, 0});
    ProgressRun& run = g_progress.back();
    ++run.reports;
    run.current = current;
    run.total = total;
    return true;
}

void PrintProgress() {
    if (g_progress.empty()) return;
    std::cout << "  progress:";
    for (const ProgressRun& run : g_progress)
        std::cout << " context " << run.context << " (" << run.reports << (run.reports == 1 ? " report" : " reports")
                  << ", last " << run.current << " of " << run.total << ")";
    std::cout << "\n";
    g_progress.clear();
}

// The book's folder in the copy's books folder, as the library names it.
bool BookFolder(const fs::path& copy, fs::path& folder) {
    auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
    if (!library) return false;
    std::wstring path, name = kIsbn;
    const bool named = library->GetPath(path, LXD_FT_BOOK_DIR, name, LXD_DRIVE_HARD_DISK, true);
    library.reset();
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    folder = lxu::ToOsPath(path);
    return named && !path.empty();
}

bool RunStages(LxdBookCompiler& compiler, const fs::path& dataRoot) {
    std::wstring root = lxu::FromOsPath(dataRoot);
    const std::pair<const char*, std::function<bool()>> stages[] = {
        {"CreateBook", [&] { return compiler.CreateBook(root, nullptr, kNewBook, false, false); }},
        {"LoadBookFonts", [&] { return compiler.LoadBookFonts(L""); }},
        {"CreateLibraryEntry", [&] { return compiler.CreateLibraryEntry(); }},
        {"BuildBookTables", [&] { return compiler.BuildBookTables(compiler.GetInDir(), false); }},
        {"CreateBookAttributes", [&] { return compiler.CreateBookAttributes(); }},
    };
    for (const auto& [name, run] : stages) {
        std::cout << "  -- " << name << "\n";
        const bool done = run();
        PrintProgress();
        if (!done) {
            std::cout << "  " << name << " failed\n";
            return false;
        }
    }
    return true;
}

// Walks every record of the table in its stored order; false when it cannot be opened.
bool ForEachRecord(const fs::path& path, const std::function<void(LxdTable&)>& visit) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(lxu::FromOsPath(path), false, false, true, false) != 0) {
        std::cerr << "cannot open " << path << "\n";
        return false;
    }
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1))
        visit(*table);
    return true;
}

std::wstring Text(LxdTable& table, const char* field) {
    std::wstring value;
    table.GetField(field, value);
    return value;
}

struct TreeRecord {
    DWORD id;
    DWORD parent;
    std::wstring name;
};

// Id, parent, outline level (from the chain of parents) and name of every tree record; the
// count of records.
std::size_t PrintTree(const fs::path& book) {
    std::vector<TreeRecord> records;
    if (!ForEachRecord(book / "tree", [&](LxdTable& table) {
            TreeRecord record{0, 0, Text(table, "NAME")};
            table.GetField("ID", record.id);
            table.GetField("PARENTID", record.parent);
            records.push_back(record);
        }))
        return 0;
    std::map<DWORD, DWORD> parents;
    for (const TreeRecord& record : records) parents[record.id] = record.parent;
    std::cout << "  tree (id, parent, level, name):\n";
    for (const TreeRecord& record : records) {
        std::cout << "    " << record.id;
        if (record.parent == kOutside) {
            std::cout << "  -  outside the outline";
        } else {
            int level = 0;
            for (DWORD up = record.parent; up != kRootParent && level <= static_cast<int>(records.size()); ++level) {
                const auto found = parents.find(up);
                up = found == parents.end() ? kRootParent : found->second;
            }
            std::cout << "  " << record.parent << "  " << level;
        }
        std::cout << "  " << (record.name.empty() ? "(no name)" : Narrow(record.name)) << "\n";
    }
    return records.size();
}

// The book's "libentry" row; true when its ISBN is the book's.
bool PrintLibraryEntry(const fs::path& book) {
    bool found = false;
    std::cout << "  library entry (name, template, ISBN, book type):\n";
    const bool read = ForEachRecord(book / "libentry", [&](LxdTable& table) {
        unsigned char type = 0;
        table.GetField("BOOKTYPE", type);
        const std::wstring isbn = Text(table, "ISBN");
        std::cout << "    " << Narrow(Text(table, "NAME")) << " | " << Narrow(Text(table, "TEMPNAME")) << " | "
                  << Narrow(isbn) << " | " << static_cast<int>(type) << "\n";
        found = found || isbn == kIsbn;
    });
    return read && found;
}

// A value as one printable line, its line ends shown as "\n"; false for a value that is no text.
bool Printable(const std::wstring& value, std::string& line) {
    std::wstring shown;
    for (const wchar_t c : value) {
        if (c == L'\r') continue;
        if (c == L'\n') {
            shown += L"\\n";
            continue;
        }
        if (c < L' ' || (c >= 0x7F && c < 0xA0)) return false;
        shown += c;
    }
    line = Narrow(shown);
    return true;
}

// The book's "attributes" rows; the count of rows.
std::size_t PrintAttributes(const fs::path& book) {
    std::size_t rows = 0;
    std::cout << "  attributes:\n";
    ForEachRecord(book / "attributes", [&](LxdTable& table) {
        std::string value;
        if (!Printable(Text(table, "VALUE"), value))
            value = "(" + std::to_string(table.GetFieldLength("VALUE")) + " bytes, not text)";
        std::cout << "    " << Narrow(Text(table, "NAME")) << ": " << value << "\n";
        ++rows;
    });
    return rows;
}

} // namespace

bool CompileAtlas(const HostContext& ctx) {
    const fs::path copy = ctx.work / "compile";
    if (!CopySampleLibrary(ctx, copy)) {
        std::cerr << "cannot copy the sample library\n";
        return false;
    }
    const fs::path input = copy / "atlas";
    std::error_code ec;
    fs::copy(ctx.data / "compile" / "atlas", input, fs::copy_options::recursive, ec);
    fs::path book;
    if (ec || !BookFolder(copy, book)) {
        std::cerr << "cannot copy the atlas input or name its book folder\n";
        return false;
    }
    fs::create_directories(book, ec);
    std::cout << "  book folder: " << fs::relative(book, copy).string() << "\n";

    bool compiled = false;
    {
        LxdBookCompiler compiler;
        compiler.Init(lxu::FromOsPath(input), lxu::FromOsPath(book), LXD_DB_CODEBASE);
        compiler.SetMsgCallback(PrintCompilerMessage, nullptr);
        compiler.SetProgressCallback(RecordProgress);
        compiled = RunStages(compiler, copy / "library");
    }
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (!compiled) return false;

    // Every line of "Tree.txt" is one record of the tree.
    const std::string outline = ReadFile(input / "Tree.txt");
    const auto lines = static_cast<std::size_t>(std::count(outline.begin(), outline.end(), '\n'));
    const std::size_t records = PrintTree(book);
    const bool entry = PrintLibraryEntry(book);
    const std::size_t rows = PrintAttributes(book);
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    if (records != lines) std::cout << "  " << records << " tree records for " << lines << " lines of Tree.txt\n";
    return records > 0 && records == lines && entry && rows > 0;
}

} // namespace host
