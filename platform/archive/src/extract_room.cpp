#include "extract_room.h"

#include <cerrno>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include "cx/cx_api.h"

namespace cxm {

namespace {

// The folder itself, or the nearest of its parents that exists (where its files will live),
// with its status; empty when it cannot be told.
std::string NearestExisting(std::string path, struct stat& st) {
    for (;;) {
        if (stat(path.c_str(), &st) == 0) return path;
        if (errno != ENOENT && errno != ENOTDIR) return std::string();
        std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            path = ".";
        else if (slash == 0)
            path = "/";
        else
            path.erase(slash);
    }
}

} // namespace

std::uint64_t FreeMargin() {
    std::uint64_t mb = kDefaultFreeMarginMb;
    if (const char* env = std::getenv("LXD_ARCHIVE_FREE_MARGIN_MB"); env && *env) {
        char* end = nullptr;
        errno = 0;
        unsigned long long value = std::strtoull(env, &end, 10);
        if (*env != '-' && *end == 0 && errno == 0) mb = value;
    }
    return mb > (UINT64_MAX >> 20) ? UINT64_MAX : mb << 20;
}

short CheckRoom(const std::vector<std::pair<std::string, std::uint64_t>>& needs) {
    struct Device {
        std::string folder; // an existing folder on it
        std::uint64_t bytes = 0;
    };
    std::map<dev_t, Device> devices;
    for (const auto& [destination, bytes] : needs) {
        struct stat st;
        std::string folder = NearestExisting(destination.empty() ? std::string(".") : destination, st);
        if (folder.empty()) return cx::kIoError;
        Device& d = devices[st.st_dev];
        if (d.folder.empty()) d.folder = folder;
        d.bytes = AddSaturated(d.bytes, bytes);
    }
    const std::uint64_t margin = FreeMargin();
    for (const auto& [device, d] : devices) {
        struct statvfs fs;
        if (statvfs(d.folder.c_str(), &fs) != 0) return cx::kIoError;
        std::uint64_t free = std::uint64_t(fs.f_bavail) * fs.f_frsize;
        std::uint64_t room = free > margin ? free - margin : 0;
        if (d.bytes > room) return cx::kNoRoom;
    }
    return cx::kOk;
}

} // namespace cxm
