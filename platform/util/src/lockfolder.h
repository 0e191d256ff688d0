#pragma once
// The folder of the lock files of named semaphores.

namespace lxu::detail {

// Opens the folder (a descriptor for openat), creating its last component with mode 0700 when
// missing: LXD_LOCK_DIR when set, else "lxd-locks" in the user's run-time folder
// (XDG_RUNTIME_DIR), else "lxd-locks-<uid>" under /dev/shm or the temporary folder. The folder
// must belong to the user and be writable by nobody else, since whoever can change it can take
// or block the locks; -1 when it is not, or cannot be opened.
int OpenLockFolder();

} // namespace lxu::detail
