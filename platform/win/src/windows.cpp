#include "lxw/windows.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <link.h>
#include <filesystem>
#include <string>
#include <sys/time.h>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ModuleFileName(const std::string& name) {
    std::string base = name;
    auto slash = base.find_last_of("/\\");
    std::string dir = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
    std::string file = slash == std::string::npos ? base : base.substr(slash + 1);
    if (file.size() > 4) {
        std::string ext = file.substr(file.size() - 4);
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".dll") file = "lib" + file.substr(0, file.size() - 4) + ".so";
    }
    return dir + file;
}

std::string OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFileName), &info) && info.dli_fname)
        return fs::path(info.dli_fname).parent_path().string();
    return {};
}

} // namespace

HMODULE LoadLibraryA(const char* name) {
    if (!name || !*name) return nullptr;
    std::string file = ModuleFileName(name);
    if (file.find('/') == std::string::npos) {
        std::string own = OwnFolder();
        if (!own.empty()) {
            std::string beside = own + "/" + file;
            if (fs::exists(beside))
                if (void* h = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL)) return h;
        }
    }
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

std::string GetModuleFilePath(const char* name) {
    if (!name || !*name) return {};
    const std::string file = ModuleFileName(name);
    std::vector<std::string> candidates;
    if (file.find('/') != std::string::npos) {
        candidates.push_back(file);
    } else {
        const std::string own = OwnFolder();
        if (!own.empty()) candidates.push_back(own + "/" + file);
        if (const char* list = std::getenv("LD_LIBRARY_PATH")) {
            std::string folders = list;
            for (std::size_t pos = 0; pos <= folders.size();) {
                std::size_t end = folders.find(':', pos);
                if (end == std::string::npos) end = folders.size();
                if (end > pos) candidates.push_back(folders.substr(pos, end - pos) + "/" + file);
                pos = end + 1;
            }
        }
    }
    // A copy the process holds already is the one its calls reach.
    if (void* loaded = dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
        link_map* map = nullptr;
        std::string path;
        if (dlinfo(loaded, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) path = map->l_name;
        dlclose(loaded);
        if (!path.empty()) return path;
    }
    std::error_code ec;
    for (const std::string& candidate : candidates)
        if (fs::is_regular_file(candidate, ec)) return candidate;
    return {};
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
    if (!module || !name) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(module, name));
}

int FreeLibrary(HMODULE module) { return module && dlclose(module) == 0 ? 1 : 0; }

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

void GetSystemTime(SYSTEMTIME* out) {
    if (!out) return;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    time_t secs = tv.tv_sec;
    gmtime_r(&secs, &tm);
    out->wYear = static_cast<WORD>(tm.tm_year + 1900);
    out->wMonth = static_cast<WORD>(tm.tm_mon + 1);
    out->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    out->wDay = static_cast<WORD>(tm.tm_mday);
    out->wHour = static_cast<WORD>(tm.tm_hour);
    out->wMinute = static_cast<WORD>(tm.tm_min);
    out->wSecond = static_cast<WORD>(tm.tm_sec);
    out->wMilliseconds = static_cast<WORD>(tv.tv_usec / 1000);
}

namespace {
bool UnderOneOf(const fs::path& root, const char* env) {
    const char* list = std::getenv(env);
    if (!list) return false;
    std::error_code ec;
    fs::path canon = fs::weakly_canonical(root, ec);
    std::string s = list;
    std::size_t pos = 0;
    while (pos <= s.size()) {
        std::size_t end = s.find(':', pos);
        if (end == std::string::npos) end = s.size();
        std::string item = s.substr(pos, end - pos);
        if (!item.empty()) {
            fs::path p = fs::weakly_canonical(item, ec);
            if (!ec && p == canon) return true;
        }
        pos = end + 1;
    }
    return false;
}
} // namespace

unsigned GetDriveTypeA(const char* root) {
    if (!root || !*root) return DRIVE_UNKNOWN;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return DRIVE_NO_ROOT_DIR;
    if (UnderOneOf(root, "LXD_CDROM_ROOTS")) return DRIVE_CDROM;
    if (UnderOneOf(root, "LXD_REMOVABLE_ROOTS")) return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}
