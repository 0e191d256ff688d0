#pragma once
// Table helpers of the book benchmarks: a fresh output folder for each run, and a table opened
// through the table layer for the checks after the timed runs.
#include <filesystem>
#include <memory>

#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/process.h"

namespace bench {

// An empty output folder; what a run before left there is closed and removed.
inline void FreshFolder(const std::filesystem::path& folder) {
    CloseAllTablesFromPath(folder.wstring());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

// The table at `path`, or null when it does not open.
inline std::unique_ptr<LxdTable> OpenTableOrNull(const std::filesystem::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (table->InitFile(path.wstring(), false, false, false, true) != 0) return nullptr;
    return table;
}

} // namespace bench
