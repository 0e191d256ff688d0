// Sizes of subfolder groups and of tables.
#include "lxu/dir_sizes.h"

#include "fileops.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"

#include <cstdint>
#include <cwctype>

using namespace lxu::detail;

namespace {

constexpr std::uint64_t kHeld = 0xFFFFFFFFull;

DWORD Held(std::uint64_t total) { return total > kHeld ? static_cast<DWORD>(kHeld) : static_cast<DWORD>(total); }

// folds into the shared name matching of the file operations
bool IsNumberedMediaFolder(const std::wstring& name) {
    if (name.size() < 8 || !SameFolded(name.substr(0, 4), L"data")) return false;
    for (std::size_t i = 4; i < 8; ++i)
        if (!std::iswxdigit(static_cast<wint_t>(name[i]))) return false;
    return name.size() == 8 || (name.size() > 9 && SameFolded(name.substr(8, 2), L"-u"));
}

// folds into the shared name matching of the file operations. Greedy with one back-track
// point: linear in the name for every run of stars.
bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern) {
    const std::wstring n = WstrToUpper(name), p = WstrToUpper(pattern);
    std::size_t i = 0, j = 0, star = std::wstring::npos, resume = 0;
    while (i < n.size()) {
        if (j < p.size() && p[j] == L'*') {
            star = j++;
            resume = i;
        } else if (j < p.size() && p[j] == n[i]) {
            ++i, ++j;
        } else if (star != std::wstring::npos) {
            j = star + 1;
            i = ++resume;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == L'*')
        ++j;
    return j == p.size();
}

bool Selected(const std::wstring& name, const std::wstring& pattern) {
    if (SameFolded(pattern, L"data") && IsNumberedMediaFolder(name)) return true;
    return MatchesWildcard(name, pattern);
}

} // namespace

DWORD GetSizeOfSubDirsByWildcard(const std::wstring& folder, const std::wstring& pattern) {
    if (folder.empty() || pattern.empty()) return 0;
    std::vector<fs::path> entries;
    if (!ListEntries(Existing(folder), entries)) return 0;
    std::uint64_t total = 0;
    for (const auto& entry : entries) {
        std::error_code ec;
        if (!fs::is_directory(fs::symlink_status(entry, ec))) continue;
        if (!Selected(lxu::FromOsPath(entry.filename()), pattern)) continue;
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
