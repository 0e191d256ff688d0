#pragma once
// Every file and folder below a folder with its bytes, for tests that show a step changed
// nothing (or what it changed).
#include <filesystem>
#include <map>
#include <string>

#include "book_fixture.h"

namespace installtest {

using Files = std::map<std::string, std::string>;

// Relative path → bytes (folders as "<dir>"); empty when the folder is missing.
inline Files Snapshot(const std::filesystem::path& folder) {
    Files files;
    if (!std::filesystem::exists(folder)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[std::filesystem::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? libtest::ReadAll(entry.path()) : std::string("<dir>");
    return files;
}

} // namespace installtest
