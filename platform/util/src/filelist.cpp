// Listing the files and subfolders of a folder.
#include "lxu/files.h"

#include "fileops.h"
#include "lxu/paths.h"

using namespace lxu::detail;

bool GetFileList(std::vector<std::wstring>& list, const std::wstring& folder, const std::wstring& extension,
                 bool namesOnly) {
    list.clear();
    if (folder.empty()) return false;
    const fs::path dir = Existing(folder);
    std::vector<fs::path> entries;
    std::error_code ec;
    if (!fs::is_directory(dir, ec) || !ListEntries(dir, entries)) return false;
    std::wstring wanted = extension;
    if (!wanted.empty() && wanted.front() != L'.') wanted.insert(wanted.begin(), L'.');
    std::wstring prefix = lxu::ResolvePath(folder);
    AddDirSeparator(prefix);
    for (const auto& entry : entries) {
        if (!fs::is_regular_file(entry, ec)) continue;
        const std::wstring name = lxu::FromOsPath(entry.filename());
        if (!wanted.empty() &&
            (name.size() <= wanted.size() || !SameFolded(name.substr(name.size() - wanted.size()), wanted)))
            continue;
        list.push_back(namesOnly ? name : prefix + name);
    }
    return true;
}

bool LoadFileNames(const std::wstring& folder, std::vector<std::wstring>& list, const std::wstring& extension) {
    return GetFileList(list, folder, extension, false);
}

namespace {

// Whether `name` matches `pattern`, "*" standing for any run of characters; letters compared
// folded. Greedy with one back-track point, so every run of stars costs linear time.
bool MatchesWildcard(const std::wstring& name, const std::wstring& pattern) {
    auto same = [](wchar_t a, wchar_t b) { return SameFolded(std::wstring(1, a), std::wstring(1, b)); };
    std::size_t n = 0, p = 0, starP = std::wstring::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && same(pattern[p], name[n])) {
            ++p, ++n;
        } else if (starP != std::wstring::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool FileExists(const std::wstring& pattern, std::wstring& found) {
    found.clear();
    std::wstring folder, name;
    GetFileNameFromPath(pattern, folder, name);
    if (name.empty()) return false;
    std::vector<std::wstring> names;
    if (!GetFileList(names, folder.empty() ? L"." : folder, L"", true)) return false;
    for (const std::wstring& candidate : names)
        if (MatchesWildcard(candidate, name)) {
            found = candidate;
            return true;
        }
    return false;
}

bool GetListOfSubdirectories(std::vector<std::wstring>& list, const std::wstring& folder) {
    list.clear();
    if (folder.empty()) return false;
    const fs::path dir = Existing(folder);
    std::vector<fs::path> entries;
    std::error_code ec;
    if (!fs::is_directory(dir, ec) || !ListEntries(dir, entries)) return false;
    for (const auto& entry : entries)
        if (fs::is_directory(entry, ec)) list.push_back(lxu::FromOsPath(entry.filename()));
    return true;
}
