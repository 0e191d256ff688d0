// Listing the files and subfolders of a folder.
#include "lxu/files.h"

#include "fileops.h"
#include "name_match.h"
#include "lxu/paths.h"

using namespace lxu::detail;

// The list is emptied even when the call then fails. Files come in the sorted order of
// ListEntries, and subfolders are left out.
bool GetFileList(std::vector<std::wstring>& list, const std::wstring& folder, const std::wstring& extension,
                 bool namesOnly) {
    list.clear();
    if (folder.empty()) return false;
    const fs::path dir = Existing(folder);
    std::vector<fs::path> entries;
    std::error_code ec;
    if (!fs::is_directory(dir, ec) || !ListEntries(dir, entries)) return false;
    std::wstring wanted = extension;
    // Lets callers pass "txt" or ".txt" with the same result.
    if (!wanted.empty() && wanted.front() != L'.') wanted.insert(wanted.begin(), L'.');
    std::wstring prefix = lxu::ResolvePath(folder);
    AddDirSeparator(prefix);
    for (const auto& entry : entries) {
        // Links are followed here, so a link to a regular file is listed as well.
        if (!fs::is_regular_file(entry, ec)) continue;
        const std::wstring name = lxu::FromOsPath(entry.filename());
        // The name must be longer than the extension: "a.txt" matches ".txt", but a file named
        // just ".txt" does not. An empty extension lets every file through.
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

// Matches only the last part of the pattern; its folder part is taken literally. The first match
// in sorted order wins, and `found` receives the bare name without the folder.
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

// Gives bare names, not paths, and includes links that lead to folders.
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
