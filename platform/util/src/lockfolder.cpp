#include "lockfolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace lxu::detail {
namespace {

// A folder of the user's own; `follow`: the path may end in a symbolic link (one the user named).
int OpenPrivateFolder(const std::filesystem::path& folder, bool follow) {
    if (folder.empty()) return -1;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IWGRP | S_IWOTH)) == 0)
        return fd;
    ::close(fd);
    return -1;
}

} // namespace

int OpenLockFolder() {
    if (const char* env = std::getenv("LXD_LOCK_DIR"); env && *env) return OpenPrivateFolder(env, true);
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        const int fd = OpenPrivateFolder(std::filesystem::path(runtime) / "lxd-locks", false);
        if (fd >= 0) return fd;
    }
    std::error_code ec;
    std::filesystem::path shared = "/dev/shm";
    if (!std::filesystem::is_directory(shared, ec)) shared = std::filesystem::temp_directory_path(ec);
    if (ec || shared.empty()) return -1;
    return OpenPrivateFolder(shared / ("lxd-locks-" + std::to_string(::geteuid())), false);
}

} // namespace lxu::detail
