#include "lxu/paths.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"

#include <system_error>
#include <unistd.h>

const std::wstring& GetDirSeparator() {
    static const std::wstring separator = L"/";
    return separator;
}

const std::wstring& GetURLDirSeparator() {
    static const std::wstring separator = L"/";
    return separator;
}

void AddDirSeparator(std::wstring& path) {
    if (path.empty() || path.back() != L'/') path += L'/';
}

std::wstring JoinPath(std::wstring folder, const std::wstring& name) {
    AddDirSeparator(folder);
    return folder + name;
}

void AddAllFilesWildcard(std::wstring& path) {
    path += L'*';
}

void AddFileExtentionWildcard(std::wstring& path) {
    path += L".*";
}

bool StripOffExtension(std::wstring& path) {
    const std::size_t slash = path.rfind(L'/');
    const std::size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return false;
    path.erase(dot);
    return true;
}

std::wstring GetFileNameFromPath(const std::wstring& path) {
    const std::size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

void GetFileNameFromPath(const std::wstring& path, std::wstring& folder, std::wstring& name) {
    const std::size_t slash = path.rfind(L'/');
    if (slash == std::wstring::npos) {
        folder.clear();
        name = path;
    } else {
        folder = path.substr(0, slash + 1);
        name = path.substr(slash + 1);
    }
}

bool IsFullPath(const std::wstring& path) {
    return !path.empty() && path.front() == L'/';
}

bool GetFullExePath(std::wstring& path) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    path = lxu::FromOsPath(exe);
    return true;
}

bool GetEXEPath(std::wstring& folder) {
    std::wstring exe;
    if (!GetFullExePath(exe)) return false;
    std::wstring name;
    GetFileNameFromPath(exe, folder, name);
    return !folder.empty();
}

namespace {

bool ConfiguredFolder(const char* key, std::wstring& folder) {
    folder.clear();
    std::string value;
    if (!GetIniValue("Folders", key, value, eIniSettings, 0) || value.empty()) return false;
    folder = PCharToWstring(value);
    AddDirSeparator(folder);
    return true;
}

} // namespace

bool GetWindowsDir(std::wstring& folder) {
    return ConfiguredFolder("WindowsDir", folder);
}

bool GetSystemDir(std::wstring& folder) {
    return ConfiguredFolder("SystemDir", folder);
}

namespace lxu {
namespace {

bool Exists(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(ToOsPath(path), ec));
}

// The entry of `folder` whose name equals `name` under the case map; the first in name order
// when several do. Empty when none does.
std::wstring FindFolded(const std::wstring& folder, const std::wstring& name) {
    const std::wstring wanted = WstrToUpper(name);
    std::wstring best;
    std::error_code ec;
    std::filesystem::directory_iterator it(ToOsPath(folder.empty() ? L"." : folder), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::wstring entry = FromOsPath(it->path().filename());
        if (WstrToUpper(entry) == wanted && (best.empty() || entry < best)) best = std::move(entry);
    }
    return best;
}

// Walks the components; `complete` is set when every component was found.
std::wstring Resolve(const std::wstring& path, bool& complete) {
    complete = true;
    if (path.empty() || Exists(path)) return path;
    std::wstring done;
    std::size_t pos = 0;
    while (pos < path.size() && path[pos] == L'/')
        done += path[pos++];
    while (pos < path.size()) {
        std::size_t end = path.find(L'/', pos);
        if (end == std::wstring::npos) end = path.size();
        const std::wstring part = path.substr(pos, end - pos);
        if (!part.empty() && part != L"." && part != L".." && !Exists(done + part)) {
            std::wstring found = FindFolded(done, part);
            if (found.empty()) {
                complete = false;
                return done + path.substr(pos);
            }
            done += found;
        } else {
            done += part;
        }
        pos = end;
        while (pos < path.size() && path[pos] == L'/')
            done += path[pos++];
    }
    return done;
}

} // namespace

std::wstring ResolvePath(const std::wstring& path) {
    bool complete = false;
    std::wstring resolved = Resolve(path, complete);
    return complete ? resolved : path;
}

std::wstring ResolvePathPrefix(const std::wstring& path) {
    bool complete = false;
    return Resolve(path, complete);
}

} // namespace lxu
