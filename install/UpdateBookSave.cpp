/*
 * Copies a book's table files aside and brings them back on request. SaveBookTables fills two
 * lists that RestoreBookTables needs together with the save folder: `saved` names the tables to
 * copy back, `absent` those to delete because they did not exist before. Saving, restoring and
 * syncing each first close the tables the process holds open under the book folder. Names are
 * matched with letter case aside, while files are copied under their spelling on the disk. Once
 * DeleteSaveFolder has run, a restore has no copies to work from.
 */
#include "UpdateBookSave.h"

#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "LxdLayoutConstants.h"
#include "UpdateDurableFiles.h"
#include "UpdatePacketStaging.h"
#include "UpdateStepHook.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/process.h"

namespace lxd::update {

namespace fs = std::filesystem;

namespace {

// The detail of the first file step a restore reports, apart from the caller's rollback steps.
constexpr std::int32_t kRestoreStepBase = 100;

// A table named relative to the book folder: its folder part ("" or "Update") and its base name.
struct TableName {
    fs::path folder;
    std::wstring base;
};

// The last slash divides the name: "Update/viewdata" gives folder "Update" and base "viewdata",
// while "tree" gives an empty folder and base "tree".
bool Split(const std::wstring& relative, TableName& table) {
    if (!lxu::IsSafeRelativeName(relative)) return false;
    const std::size_t slash = relative.rfind(L'/');
    table.folder = slash == std::wstring::npos ? fs::path() : lxu::ToOsPath(relative.substr(0, slash));
    table.base = slash == std::wstring::npos ? relative : relative.substr(slash + 1);
    return true;
}

bool SplitAll(const std::vector<std::wstring>& names, std::vector<TableName>& tables) {
    tables.clear();
    for (const std::wstring& name : names)
        if (!Split(name, tables.emplace_back())) return false;
    return true;
}

// The files of table `base` in the folder (letter case aside), by file name.
std::vector<fs::path> TableFiles(const fs::path& folder, const std::wstring& base) {
    // The whole base name must match, so "tree" finds Tree.dbf and tree.CDX but not tree2.dbf.
    // Links are left out, and a missing folder gives an empty list.
    std::vector<fs::path> entries, files;
    ListFolder(folder, entries);
    const std::wstring folded = FoldName(base);
    for (const fs::path& entry : entries) {
        std::wstring name = lxu::FromOsPath(entry.filename()), entryBase;
        std::error_code error;
        if (IsTableFileName(name, entryBase) && FoldName(entryBase) == folded &&
            fs::is_regular_file(fs::symlink_status(entry, error)))
            files.push_back(entry);
    }
    return files;
}

// The base names of the tables (a data file there) in a folder, as spelled on the disk.
std::vector<std::wstring> TablesIn(const fs::path& folder) {
    // Only a data file makes a table here; an index or memo file alone does not. The base is the
    // name without its extension, so cutting its length off "Tree.DBF" leaves ".DBF", which folds
    // to the ".dbf" compared below.
    std::vector<fs::path> entries;
    std::vector<std::wstring> tables;
    ListFolder(folder, entries);
    for (const fs::path& entry : entries) {
        std::wstring name = lxu::FromOsPath(entry.filename()), base;
        std::error_code error;
        if (IsTableFileName(name, base) && FoldName(name.substr(base.size())) == L".dbf" &&
            fs::is_regular_file(fs::symlink_status(entry, error)))
            tables.push_back(base);
    }
    return tables;
}

std::wstring Relative(const fs::path& folder, const std::wstring& base) {
    return folder.empty() ? base : lxu::FromOsPath(folder) + L"/" + base;
}

} // namespace

bool SaveBookTables(const std::wstring& bookPath, const std::wstring& number, const std::wstring& templateName,
                    const std::wstring& saveFolder, const std::vector<std::wstring>& expected,
                    std::vector<std::wstring>& saved, std::vector<std::wstring>& absent) {
    saved.clear();
    absent.clear();
    std::vector<TableName> extra;
    if (bookPath.empty() || saveFolder.empty() || !IsPacketNumber(number) || !SplitAll(expected, extra)) return false;
    const fs::path book = OsPath(bookPath);
    const fs::path save = OsPath(saveFolder);
    CloseAllTablesFromPath(bookPath);

    // The tables to save, each once (letter case aside).
    std::vector<TableName> tables;
    std::set<std::wstring> taken;
    // The folded relative path is the key, so a table found in the book folder and named again in
    // `expected` is copied once.
    const auto take = [&](const TableName& table) {
        if (taken.insert(FoldName(Relative(table.folder, table.base))).second) tables.push_back(table);
    };
    const std::wstring viewdata = FoldName(GetConstStrViewDataFileName());
    for (const std::wstring& base : TablesIn(book))
        if (FoldName(base) != viewdata && !IsPacketEntry(base, false, number, templateName)) take({fs::path(), base});
    const fs::path update = lxu::ToOsPath(GetConstStrUpdateDir());
    for (const std::wstring& base : TablesIn(book / update))
        if (FoldName(base) == viewdata) take({update, base});
    // No filter applies here: a table passed over above, such as a packet entry, is still saved
    // when `expected` names it. The spelling found on the disk is used rather than the caller's.
    for (const TableName& table : extra) {
        const std::vector<std::wstring> present = TablesIn(book / table.folder);
        bool exists = false;
        for (const std::wstring& base : present)
            if (FoldName(base) == FoldName(table.base)) {
                take({table.folder, base});
                exists = true;
            }
        if (!exists) absent.push_back(Relative(table.folder, table.base));
    }

    // Copies of an earlier save must go first. A leftover tree.fpt, for instance, would be taken
    // by the restore for part of the saved table and put into the book.
    if (!RemoveDurably(save)) return false;
    std::error_code error;
    fs::create_directories(save, error);
    if (error) return false;
    // Syncing a file does not make its folder entry durable, so every folder that receives copies
    // is collected here and synced once after the copying, followed by the parent that holds the
    // save folder itself.
    std::set<fs::path> folders{save};
    for (const TableName& table : tables) {
        const fs::path into = save / table.folder;
        fs::create_directories(into, error);
        if (error) return false;
        folders.insert(into);
        for (const fs::path& file : TableFiles(book / table.folder, table.base))
            if (!CopyFileSynced(file, into / file.filename())) return false;
        // A table is listed only after all its files are copied, so a failure leaves out the table
        // it struck.
        saved.push_back(Relative(table.folder, table.base));
    }
    for (const fs::path& folder : folders)
        if (!SyncEntry(folder)) return false;
    return SyncEntry(save.parent_path());
}

bool RestoreBookTables(const std::wstring& bookPath, const std::wstring& saveFolder,
                       const std::vector<std::wstring>& saved, const std::vector<std::wstring>& absent) {
    std::vector<TableName> back, gone;
    if (bookPath.empty() || saveFolder.empty() || !SplitAll(saved, back) || !SplitAll(absent, gone)) return false;
    const fs::path book = OsPath(bookPath);
    const fs::path save = OsPath(saveFolder);
    CloseAllTablesFromPath(bookPath);
    std::int32_t step = kRestoreStepBase;
    const auto stepDone = [&] { ReachedUpdateStep(UpdateStep::InRollback, ++step); };
    // A failure is remembered but does not end the restore, so the remaining tables are still put
    // back. The calls below stand before "&& ok" so that they run even after an earlier failure.
    bool ok = true;
    for (const TableName& table : back) {
        const std::vector<fs::path> copies = TableFiles(save / table.folder, table.base);
        bool hasData = false;
        std::set<fs::path> names;
        for (const fs::path& copy : copies) {
            names.insert(copy.filename());
            std::wstring base;
            IsTableFileName(lxu::FromOsPath(copy.filename()), base);
            hasData = hasData || FoldName(lxu::FromOsPath(copy.filename()).substr(base.size())) == L".dbf";
        }
        // Without a copy of the data file the table is skipped before anything is deleted, as
        // otherwise the book's own files would go with nothing to replace them.
        if (!hasData) {
            ok = false;
            continue;
        }
        const fs::path into = book / table.folder;
        std::error_code error;
        fs::create_directories(into, error);
        // If the save holds tree.dbf and tree.cdx and the book now also has tree.fpt, that memo
        // file is deleted, so the restored data file is not left beside a memo file of another
        // state. Names are compared exactly here, so a file spelled differently from its copy goes
        // too.
        for (const fs::path& file : TableFiles(into, table.base))
            if (!names.count(file.filename())) {
                ok = RemoveDurably(file) && ok;
                stepDone();
            }
        for (const fs::path& copy : copies) {
            ok = ReplaceFileDurably(copy, into / copy.filename()) && ok;
            stepDone();
        }
    }
    // Tables the packet never got round to creating have no files here and need no step.
    for (const TableName& table : gone) {
        for (const fs::path& file : TableFiles(book / table.folder, table.base)) {
            ok = RemoveDurably(file) && ok;
            stepDone();
        }
    }
    return ok;
}

bool SyncBookTables(const std::wstring& bookPath) {
    if (bookPath.empty()) return false;
    CloseAllTablesFromPath(bookPath);
    const fs::path book = OsPath(bookPath);
    bool ok = true;
    // A book without an "Update" folder is normal, so a folder that is not there is passed over
    // without counting as a failure.
    for (const fs::path& folder : {book / lxu::ToOsPath(GetConstStrUpdateDir()), book}) {
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(folder, error))) continue;
        std::vector<fs::path> entries;
        ok = ListFolder(folder, entries) && ok;
        for (const fs::path& entry : entries)
            if (fs::is_regular_file(fs::symlink_status(entry, error))) ok = SyncEntry(entry) && ok;
        ok = SyncEntry(folder) && ok;
    }
    return ok;
}

bool DeleteSaveFolder(const std::wstring& saveFolder) {
    return !saveFolder.empty() && RemoveDurably(OsPath(saveFolder));
}

} // namespace lxd::update
