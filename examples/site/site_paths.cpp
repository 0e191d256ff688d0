/*
 * Decides whether names and paths stay within the site folder. The name checks look at text alone,
 * while LiesInside and LeadsOutside also consult the disk, through Resolved, and rest on Below, a
 * comparison of whole path components. Where the disk cannot be consulted, the answer goes against
 * writing: LiesInside gives false and LeadsOutside gives true.
 */
#include "site_paths.h"

#include <system_error>

#include "lxu/files.h"
#include "lxu/paths.h"

namespace site {

namespace fs = std::filesystem;

namespace {

bool IsAsciiAlnum(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

// The path with its existing part resolved: links followed, as the disk spells it.
std::optional<fs::path> Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return std::nullopt;
    return resolved;
}

// Compares component by component, not as text, so "/site2/a" is not below "/site". Both paths
// must be normalized already, since a ".." would be compared as an ordinary name.
bool Below(const fs::path& root, const fs::path& target) {
    auto r = root.begin(), t = target.begin();
    for (; r != root.end(); ++r, ++t) {
        if (r->empty()) continue; // the empty name after a trailing separator
        if (t == target.end() || *r != *t) return false;
    }
    // The root is used up here; a named component must remain, so the root itself, with or without
    // a trailing separator, is not below itself.
    for (; t != target.end(); ++t)
        if (!t->empty()) return true;
    return false;
}

} // namespace

bool IsSafeExtension(const std::wstring& extension) {
    // The length includes the dot, hence 2 to 9.
    if (extension.size() < 2 || extension.size() > 9 || extension[0] != L'.') return false;
    for (std::size_t i = 1; i < extension.size(); ++i)
        if (!IsAsciiAlnum(extension[i])) return false;
    return true;
}

bool IsSafeFolder(const std::wstring& folder) { return folder.empty() || lxu::IsSafeRelativeName(folder); }

std::optional<std::wstring> FolderOfLinkTarget(const std::wstring& target) {
    static const std::wstring kRelativeFile = L"file:///";
    if (target.empty()) return std::wstring();
    if (target.rfind(kRelativeFile, 0) == 0) {
        std::wstring folder = target.substr(kRelativeFile.size());
        if (!folder.empty() && folder.front() == L'/') return std::nullopt; // "file:////x": absolute
        return folder;
    }
    if (target.front() == L'.' && target.find(L"://") == std::wstring::npos) return target;
    return std::nullopt;
}

// The spelling is tested first, without links, so a ".." that climbs out is refused whatever is on
// disk. The root is resolved as well, because a root reached through a link would otherwise not
// match its own resolved targets.
bool LiesInside(const fs::path& root, const fs::path& target) {
    const fs::path base = root.lexically_normal();
    const fs::path spelled = (target.is_absolute() ? target : base / target).lexically_normal();
    if (!Below(base, spelled)) return false;
    const auto resolvedRoot = Resolved(base);
    const auto resolved = Resolved(spelled);
    // The library writes a new file under the existing spelling of its folders when that differs
    // only in case.
    const auto asWritten = Resolved(lxu::ToOsPath(lxu::ResolvePathPrefix(lxu::FromOsPath(spelled))));
    return resolvedRoot && resolved && asWritten && Below(*resolvedRoot, *resolved) &&
           Below(*resolvedRoot, *asWritten);
}

bool LeadsOutside(const fs::path& root, const fs::path& folder) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // existing and goes on to the checks below.
    if (!fs::exists(fs::symlink_status(folder, error))) return false;
    if (!LiesInside(root, folder)) return true;
    // The iterator does not descend into linked folders by default; a link is judged by where it
    // points, not by what lies behind it.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        if (it->is_symlink(error) && !LiesInside(root, it->path())) return true;
    }
    // A walk that stopped on an error has not seen the whole folder, so it counts as leading
    // outside.
    return static_cast<bool>(error);
}

} // namespace site
