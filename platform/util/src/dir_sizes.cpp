// Sizes of subfolder groups and of tables.
#include "lxu/dir_sizes.h"

#include "fileops.h"
#include "name_match.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"

#include <cstdint>

using namespace lxu::detail;

namespace {

constexpr std::uint64_t kHeld = 0xFFFFFFFFull;

DWORD Held(std::uint64_t total) { return total > kHeld ? static_cast<DWORD>(kHeld) : static_cast<DWORD>(total); }

} // namespace

DWORD GetSizeOfSubDirsByWildcard(const std::wstring& folder, const std::wstring& pattern) {
    if (folder.empty() || pattern.empty()) return 0;
    std::vector<fs::path> entries;
    if (!ListEntries(Existing(folder), entries)) return 0;
    std::uint64_t total = 0;
    for (const auto& entry : entries) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(entry, ec))) continue;
        if (!IsSelectedSubfolder(lxu::FromOsPath(entry.filename()), pattern)) continue;
        total += GetDirTreeSize(lxu::FromOsPath(entry));
        if (total > kHeld) break;
    }
    return Held(total);
}

DWORD GetSizeOfTable(const std::wstring& path) {
    if (path.empty()) return 0;
    const std::wstring base = TableBase(path);
    std::uint64_t total = 0;
    for (const std::wstring& extension : TableExtensions()) {
        std::error_code ec;
        const fs::path file = Existing(base + extension);
        if (!fs::is_regular_file(fs::symlink_status(file, ec))) continue;
        const std::uintmax_t size = fs::file_size(file, ec);
        if (!ec) total += size;
    }
    return Held(total);
}
