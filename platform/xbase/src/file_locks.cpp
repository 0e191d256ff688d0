// Locks of table files.
#include "file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <xbase/engine.h>

namespace xbase_internal {
namespace {

int TrySet(int fd, std::uint64_t off, std::uint64_t len, short type) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(off);
    fl.l_len = static_cast<off_t>(len);
    fl.l_pid = 0;
    while (::fcntl(fd, F_OFD_SETLK, &fl) != 0) {
        if (errno == EINTR) continue;
        return (errno == EAGAIN || errno == EACCES) ? XB_LOCKED : XB_ERR_LOCK;
    }
    return XB_OK;
}

} // namespace

int ShareLock(int fd, bool exclusive) {
    while (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return errno == EWOULDBLOCK ? XB_LOCKED : XB_ERR_LOCK;
    }
    return XB_OK;
}

int RangeLock(int fd, std::uint64_t off, std::uint64_t len, bool write, int waitMs) {
    int rc = TrySet(fd, off, len, write ? F_WRLCK : F_RDLCK);
    if (rc != XB_LOCKED || waitMs <= 0) return rc;
    // Holders keep these locks for microseconds; poll with a growing pause rather than block
    // without limit, since a holder in this very thread would never let go.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto pause = std::chrono::microseconds(20);
    while (rc == XB_LOCKED && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(5)) pause *= 2;
        rc = TrySet(fd, off, len, write ? F_WRLCK : F_RDLCK);
    }
    return rc;
}

int RangeUnlock(int fd, std::uint64_t off, std::uint64_t len) {
    return TrySet(fd, off, len, F_UNLCK) == XB_OK ? XB_OK : XB_ERR_LOCK;
}

} // namespace xbase_internal
