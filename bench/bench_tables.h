#pragma once
// Table helpers of the book benchmarks: a fresh output folder for each run, and a table opened
// through the table layer and a folder's files read whole for the checks after the timed runs.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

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

// The files under `folder` by relative name ("/" between names), with their bytes; none when
// the folder is missing.
inline std::map<std::string, std::string> FolderFiles(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[std::filesystem::relative(entry.path(), folder).generic_string()] = {
                std::istreambuf_iterator<char>(in), {}};
        }
    return files;
}

} // namespace bench
