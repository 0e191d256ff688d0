#include "lxu/semaphore.h"

#include "lockfolder.h"
#include "lxu/paths.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string LockFileName(const std::wstring& name) {
    std::string safe = lxu::ToOsPath(name).native();
    for (char& c : safe) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           c == '-' || c == '_' || c == '.';
        if (!plain) c = '_';
    }
    return "lxd-semaphore-" + safe + ".lock";
}

} // namespace

LxuSemaphore::LxuSemaphore() = default;

LxuSemaphore::LxuSemaphore(const std::wstring& name) : named_(true) {
    const int folder = lxu::detail::OpenLockFolder();
    if (folder < 0) return;
    fd_ = ::openat(folder, LockFileName(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    ::close(folder);
    // A file that someone else made under the name would let them hold the lock.
    struct stat st {};
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())) {
        ::close(fd_);
        fd_ = -1;
    }
}

LxuSemaphore::~LxuSemaphore() {
    if (fd_ >= 0) ::close(fd_); // also releases a lock still held
}

bool LxuSemaphore::Lock(DWORD timeoutMs) {
    if (named_ && fd_ < 0) return false; // without its lock file it would not exclude other processes
    const auto self = std::this_thread::get_id();
    const bool forever = timeoutMs == kInfinite;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> guard(mutex_);
    if (count_ > 0 && owner_ == self) {
        ++count_;
        return true;
    }
    auto free = [this] { return count_ == 0; };
    if (forever)
        released_.wait(guard, free);
    else if (!released_.wait_until(guard, deadline, free))
        return false;
    owner_ = self;
    count_ = 1;
    if (fd_ < 0) return true;
    // The object stays reserved for this thread while it waits for other processes, so that other
    // threads of the process wait on the object rather than on the file.
    guard.unlock();
    const bool taken = TakeShared(forever, deadline);
    guard.lock();
    if (!taken) {
        count_ = 0;
        owner_ = {};
        released_.notify_one();
    }
    return taken;
}

bool LxuSemaphore::TakeShared(bool forever, Clock::time_point deadline) {
    if (forever) {
        while (::flock(fd_, LOCK_EX) != 0)
            if (errno != EINTR) return false;
        return true;
    }
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto now = Clock::now();
        if (now >= deadline) return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
}

bool LxuSemaphore::Unlock() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (count_ == 0 || owner_ != std::this_thread::get_id()) return false;
    if (--count_ > 0) return true;
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
    owner_ = {};
    released_.notify_one();
    return true;
}
