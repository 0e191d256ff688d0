/*
 * Turns the callers' wide-string paths into operating-system paths and gives the file operations
 * their shared checks, listings and table closing. Callers first pass a path through Existing or
 * ForWrite, then hand the result to the other helpers. File system errors are taken as error
 * codes, not exceptions.
 */
#include "fileops.h"

#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "lxu/process.h"

#include <algorithm>

namespace lxu::detail {

fs::path Existing(const std::wstring& path) {
    return ToOsPath(ResolvePath(path));
}

fs::path ForWrite(const std::wstring& path) {
    return ToOsPath(ResolvePathPrefix(path));
}

void CloseTablesIn(const fs::path& folder) {
    std::wstring prefix = FromOsPath(folder);
    if (!prefix.empty()) AddDirSeparator(prefix);
    CloseAllTablesFromPath(prefix);
    std::error_code ec;
    const fs::path absolute = fs::absolute(folder, ec);
    if (ec) return;
    std::wstring absolutePrefix = FromOsPath(absolute.lexically_normal());
    AddDirSeparator(absolutePrefix);
    // Tables may have been opened under either spelling, so "data/" and its absolute form are both
    // closed; the second call is dropped when the two are equal.
    if (absolutePrefix != prefix) CloseAllTablesFromPath(absolutePrefix);
}

void CloseTablesBeside(const fs::path& file) {
    CloseTablesIn(file.parent_path());
}

bool SameFolded(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && WstrToUpper(a) == WstrToUpper(b);
}

const std::wstring (&TableExtensions())[3] {
    static const std::wstring extensions[3] = {L".dbf", L".cdx", L".fpt"};
    return extensions;
}

std::wstring TableBase(const std::wstring& path) {
    const std::wstring& dbf = TableExtensions()[0];
    // The name must be longer than the extension, so a path that is just ".dbf" is returned whole.
    if (path.size() > dbf.size() && SameFolded(path.substr(path.size() - dbf.size()), dbf))
        return path.substr(0, path.size() - dbf.size());
    return path;
}

bool ListEntries(const fs::path& folder, std::vector<fs::path>& entries) {
    entries.clear();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    // Directory order is unspecified; sorting makes results repeatable, including which file a
    // wildcard search finds first.
    std::sort(entries.begin(), entries.end());
    return !ec;
}

bool IsRootOrEmpty(const fs::path& path) {
    if (path.empty()) return true;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec).lexically_normal();
    // A path that cannot be made absolute counts as the root, so the deleting callers refuse it.
    return ec || absolute == absolute.root_path();
}

bool IsInside(const fs::path& inner, const fs::path& outer) {
    std::error_code ec;
    const fs::path a = fs::weakly_canonical(inner, ec);
    if (ec) return false;
    const fs::path b = fs::weakly_canonical(outer, ec);
    if (ec) return false;
    auto ai = a.begin();
    // Compares whole path elements, so /a/bc is not inside /a/b although the text begins alike.
    for (auto bi = b.begin(); bi != b.end(); ++bi, ++ai) {
        if (bi->empty()) continue; // the empty last element of a path ending in "/"
        if (ai == a.end() || *ai != *bi) return false;
    }
    return true;
}

} // namespace lxu::detail
