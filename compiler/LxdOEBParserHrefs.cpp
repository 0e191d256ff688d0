// The hrefs of an imported package as paths inside the package folder, and the narrow form of
// its texts.
#include "LxdOEBParser.h"

#include <filesystem>
#include <system_error>

#include "lxu/files.h"
#include "lxu/parse_utils.h"
#include "lxu/paths.h"

namespace lxd::oeb {

namespace {

// True when `inner` is `outer` or lies below it (both canonical).
bool LiesInside(const std::filesystem::path& outer, const std::filesystem::path& inner) {
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (o->empty()) continue; // a trailing separator
        if (i == inner.end() || *o != *i) return false;
    }
    return true;
}

} // namespace

/*
 * Hrefs come from the package, and the book made from it is distributed: an absolute name, a
 * scheme, a ".." or a link leaving the folder would read any local file into the book. The name
 * must be a safe relative one, and the file it names, every link on the way followed, must lie
 * inside the package folder. The resolved path is the one read, so the check and the read agree.
 */
bool ResolveInsidePackage(const std::wstring& folder, const std::wstring& href, std::wstring& path) {
    namespace fs = std::filesystem;
    std::wstring name = href.substr(0, href.find(L'#'));
    while (name.starts_with(L"./")) name.erase(0, 2);
    if (folder.empty() || !lxu::IsSafeRelativeName(name)) return false;
    std::wstring joined = folder;
    AddDirSeparator(joined);
    joined = lxu::ResolvePath(joined + name);
    std::error_code error;
    const fs::path root = fs::canonical(lxu::ToOsPath(folder), error);
    if (error) return false;
    const fs::path file = fs::canonical(lxu::ToOsPath(joined), error);
    if (error || !LiesInside(root, file)) return false;
    path = lxu::FromOsPath(file);
    return true;
}

std::wstring InCodePage(const std::wstring& text) {
    return LxuParseUtils::WstringOfTag(LxuParseUtils::TagOfWstring(text));
}

} // namespace lxd::oeb
