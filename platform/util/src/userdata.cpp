// The user's own data folders.
#include "lxu/userdata.h"

#include "lxu/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// The home folder: HOME when it is absolute, else the account's.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); IsAbsolute(home)) return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        IsAbsolute(found->pw_dir))
        return found->pw_dir;
    return {};
}

// Drops the separators at the end, keeping the root.
std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::wstring GetUserDataHome() {
    std::string base;
    // A relative value is no data home (it would depend on the working folder).
    if (const char* data = std::getenv("XDG_DATA_HOME"); IsAbsolute(data)) {
        base = data;
    } else {
        const std::string home = HomeFolder();
        if (home.empty()) return {};
        base = WithoutTrailingSeparators(home) + "/.local/share";
    }
    return lxu::FromOsPath(WithoutTrailingSeparators(base));
}

std::wstring GetProgramDataPath() {
    std::wstring home = GetUserDataHome();
    if (home.empty()) return {};
    std::wstring folder = JoinPath(home, L"lxd");
    AddDirSeparator(folder);
    return folder;
}

const char* GetGraphicsSectionName() {
    return "TreeIcons";
}
const char* GetInfoViewPath() {
    return "InfoViewPath";
}
