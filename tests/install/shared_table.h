#pragma once
// A table opened by a test beside the library's and the installer's own objects on it.
#include <filesystem>
#include <memory>

#include "LxdFactory.h"
#include "LxdTable.h"

namespace installtest {

// A table object opened shared on an existing table; null when it cannot be opened.
inline std::unique_ptr<LxdTable> OpenShared(const std::filesystem::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(path.wstring(), false, false, true, true) != 0) return nullptr;
    return table;
}

} // namespace installtest
