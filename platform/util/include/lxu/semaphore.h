#pragma once
// A lock taken and released around work that must not run twice at a time. An unnamed semaphore
// is local to the process; a named one is shared by the user's processes that use the same name
// (a lock file of mode 0600 in a folder of the user's own: LXD_LOCK_DIR when set, else in the
// user's run-time folder, else under /dev/shm or the temporary folder; a folder or lock file that
// another user owns or may change is not used). Taking it again on the thread that holds it does
// not wait: each Lock then needs its own Unlock.
#include "lxu/export.h"
#include "lxu/types.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class LXU_API LxuSemaphore {
public:
    // Waits without time limit.
    static constexpr DWORD kInfinite = 0xFFFFFFFF;

    LxuSemaphore();
    // A semaphore shared under this name; characters other than letters, digits, "-", "_" and "."
    // are replaced in the lock file's name.
    explicit LxuSemaphore(const std::wstring& name);
    ~LxuSemaphore();
    LxuSemaphore(const LxuSemaphore&) = delete;
    LxuSemaphore& operator=(const LxuSemaphore&) = delete;

    // Takes the semaphore, waiting at most `timeoutMs` milliseconds (kInfinite: no limit);
    // true when taken. A named semaphore whose lock file cannot be opened (or is not the user's
    // own) is never taken.
    bool Lock(DWORD timeoutMs = kInfinite);
    // Releases one Lock of the holding thread; false when this thread does not hold it.
    bool Unlock();

private:
    using Clock = std::chrono::steady_clock;
    // Takes the lock file, waiting until the deadline unless `forever`.
    bool TakeShared(bool forever, Clock::time_point deadline);

    std::mutex mutex_;
    std::condition_variable released_;
    std::thread::id owner_;
    unsigned count_ = 0;
    bool named_ = false;
    int fd_ = -1; // the lock file of a named semaphore
};
