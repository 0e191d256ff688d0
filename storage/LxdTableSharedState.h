#pragma once
// The lock over what every table object of the process shares: the one engine context (options
// are set on it before a call and read by the call, and every call leaves its error code there),
// the registry of open tables and its publication. Each table operation, the construction and
// the end of a table object and every registry operation hold it from start to end, so table
// objects used on different threads take turns. It is recursive: operations call operations,
// and closing tables by path reaches the registry from inside an operation.
//
// The table layer's compressor has a lock of its own (it is installed and removed by the
// library's set-up as well, outside any table operation).
#include <mutex>

namespace lxd_table {

std::recursive_mutex& SharedStateMutex();

using SharedStateLock = std::lock_guard<std::recursive_mutex>;

} // namespace lxd_table
