// The creation stages run one after the other for a sample command, and the tables they write
// read back.
#include "compile_stages.h"

#include "host_commands.h"

#include "LxdBookCompiler.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <iostream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace host {
namespace {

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
// Shared by RecordStageProgress, which fills it, and PrintStageProgress, which empties it.
std::vector<ProgressRun> g_progress;

struct TreeRecord {
    DWORD id;
    DWORD parent;
    std::wstring name;
};

} // namespace

void PrintStageProgress() {
    if (g_progress.empty()) return;
    std::cout << "  progress:";
    for (const ProgressRun& run : g_progress)
        std::cout << " context " << run.context << " (" << run.reports << (run.reports == 1 ? " report" : " reports")
                  << ", last " << run.current << " of " << run.total << ")";
    std::cout << "\n";
    // Without this the next stage's first report could be counted into the last run of this stage.
    g_progress.clear();
}

// Reports are grouped by neighbouring contexts, not by context overall: the contexts 3, 3, 5, 3
// give three runs with 2, 1 and 1 reports.
bool RecordStageProgress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    const int value = static_cast<int>(context);
    if (g_progress.empty() || g_progress.back().context != value) g_progress.push_back({value, 0, 0, 0});
    // Taken after the push, which may move the elements and guarantees that there is a last one.
    ProgressRun& run = g_progress.back();
    ++run.reports;
    run.current = current;
    run.total = total;
    return true;
}

// Starts a library on the copy just to ask it for the path, and shuts it down again before
// returning.
bool BookFolder(const fs::path& copy, const std::wstring& isbn, fs::path& folder) {
    auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
    if (!library) return false;
    std::wstring path, name = isbn;
    const bool named = library->GetPath(path, LXD_FT_BOOK_DIR, name, LXD_DRIVE_HARD_DISK, true);
    // The library goes first, then the tables still open under the copy are closed, so that the
    // caller can work on the folder afterwards.
    library.reset();
    CloseAllTablesFromPath(lxu::FromOsPath(copy));
    // Written on a failed lookup too, so the result has to be checked before the folder is used.
    folder = lxu::ToOsPath(path);
    return named && !path.empty();
}

bool RunStages(const std::vector<CompileStage>& stages) {
    for (const auto& [name, run] : stages) {
        std::cout << "  -- " << name << "\n";
        const bool done = run();
        // Comes before the test of the result, so a failed stage also shows its reports and leaves
        // none for a later one.
        PrintStageProgress();
        if (!done) {
            std::cout << "  " << name << " failed\n";
            return false;
        }
    }
    return true;
}

bool RunCompileStages(LxdBookCompiler& compiler, const fs::path& dataRoot) {
    std::wstring root = lxu::FromOsPath(dataRoot);
    // The lambdas hold the compiler and the local root by reference. That works because RunStages
    // calls them before this function returns; they must not be kept longer.
    return RunStages({
        {"CreateBook", [&] { return compiler.CreateBook(root, nullptr, kNewBook, false, false); }},
        {"LoadBookFonts", [&] { return compiler.LoadBookFonts(L""); }},
        {"CreateLibraryEntry", [&] { return compiler.CreateLibraryEntry(); }},
        {"BuildBookTables", [&] { return compiler.BuildBookTables(compiler.GetInDir(), false); }},
        {"CreateBookAttributes", [&] { return compiler.CreateBookAttributes(); }},
    });
}

// The visitor reads the current record and should leave the table's position alone, as the loop
// steps on from there.
bool ForEachRecord(const fs::path& path, const std::function<void(LxdTable&)>& visit) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(lxu::FromOsPath(path), false, false, true, false) != 0) {
        std::cerr << "cannot open " << path << "\n";
        return false;
    }
    for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1))
        visit(*table);
    // True tells that the table was opened: an empty table gives true without a visit, and a
    // nonzero status while stepping just ends the loop.
    return true;
}


std::wstring Text(LxdTable& table, const char* field) {
    std::wstring value;
    table.GetField(field, value);
    return value;
}


// Reads all records before printing, because a record's level needs its ancestors, which may be
// stored after it. A table that cannot be opened returns 0, like an empty one.
std::size_t PrintTree(const fs::path& book) {
    std::vector<TreeRecord> records;
    if (!ForEachRecord(book / "tree", [&](LxdTable& table) {
            TreeRecord record{0, 0, Text(table, "NAME")};
            table.GetField("ID", record.id);
            table.GetField("PARENTID", record.parent);
            records.push_back(record);
        }))
        return 0;
    // Maps id to parent id. Should an id occur twice, the last record's parent counts.
    std::map<DWORD, DWORD> parents;
    for (const TreeRecord& record : records) parents[record.id] = record.parent;
    std::cout << "  tree (id, parent, level, name):\n";
    for (const TreeRecord& record : records) {
        std::cout << "    " << record.id;
        if (record.parent == kOutside) {
            std::cout << "  -  outside the outline";
        } else {
            int level = 0;
            // Climbs to the root and counts the steps. If 5 hangs under 2, 2 under 1 and 1 under
            // 0, record 5 goes 2, 1, 0 and gets level 2, while record 1 gets level 0. The bound
            // ends a chain that runs in a circle, which shows as the number of records plus one.
            for (DWORD up = record.parent; up != kRootParent && level <= static_cast<int>(records.size()); ++level) {
                const auto found = parents.find(up);
                // A parent that has no record counts as one step and then ends the climb as if the
                // root were reached.
                up = found == parents.end() ? kRootParent : found->second;
            }
            std::cout << "  " << record.parent << "  " << level;
        }
        std::cout << "  " << (record.name.empty() ? "(no name)" : Narrow(record.name)) << "\n";
    }
    // Records outside the outline are included in the count.
    return records.size();
}

} // namespace host
