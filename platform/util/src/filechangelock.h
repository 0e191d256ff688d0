#pragma once
// The lock held by every process that changes a settings or registry file through this layer.
#include "lxu/semaphore.h"
#include "lxu/types.h"

#include <filesystem>

namespace lxu::detail {

// How long a change waits for another writer's lock: LXD_LOCK_TIMEOUT_MS (decimal milliseconds)
// when set, else a minute. Never without limit: a lock that some other process keeps must not
// stop the program.
DWORD FileChangeWaitMs();

// Exclusive lock of a file being changed: a named semaphore of the file's absolute path, so that
// replacing the file does not lose the lock and nothing is left beside the file. A change must
// not go on when Held() is false: another writer may be at work.
class FileChangeLock {
public:
    explicit FileChangeLock(const std::filesystem::path& file);
    ~FileChangeLock();
    FileChangeLock(const FileChangeLock&) = delete;
    FileChangeLock& operator=(const FileChangeLock&) = delete;

    bool Held() const { return locked_; }

private:
    LxuSemaphore semaphore_;
    bool locked_;
};

} // namespace lxu::detail
