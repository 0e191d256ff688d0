#pragma once
// Locks of table files. Share modes are flock locks, held per open file description, so two
// opens in one process conflict as two processes do. Record and allocation locks are
// open-file-description byte-range locks on bytes far past any data, for the same reason.
#include <cstdint>

namespace xbase_internal {

// First lock byte; the allocation lock (appends, new memo blocks) is this byte, record n's lock
// is kLockBase + n.
constexpr std::uint64_t kLockBase = std::uint64_t(1) << 40;
// Span covering every record lock.
constexpr std::uint64_t kRecordLockSpan = std::uint64_t(1) << 32;

// Takes the share lock without waiting: 0, XB_LOCKED when a conflicting open exists, or
// XB_ERR_LOCK.
int ShareLock(int fd, bool exclusive);
// Locks a byte range (write or read lock). waitMs 0 tries once; otherwise retries until that
// many milliseconds have passed. 0, XB_LOCKED, or XB_ERR_LOCK.
int RangeLock(int fd, std::uint64_t off, std::uint64_t len, bool write, int waitMs);
// Releases a byte range. 0 or XB_ERR_LOCK.
int RangeUnlock(int fd, std::uint64_t off, std::uint64_t len);

} // namespace xbase_internal
