#pragma once
// Room for an extraction: what the entries declare they expand to must fit the free space of
// the destination's file system, less a margin kept free for the system's own files. Book
// packages are legitimately large, so there is no fixed cap; the margin is a setting.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace cxm {

// The margin in bytes: LXD_ARCHIVE_FREE_MARGIN_MB (mebibytes, default kDefaultFreeMarginMb).
constexpr std::uint64_t kDefaultFreeMarginMb = 64;
std::uint64_t FreeMargin();

// `needs` pairs a destination folder (UTF-8; it may not exist yet) with the bytes to be written
// below it. kOk when, for every file system, the bytes bound for it fit its free space less the
// margin; kNoRoom when they do not; kIoError when the free space cannot be read.
short CheckRoom(const std::vector<std::pair<std::string, std::uint64_t>>& needs);

// a + b, or the largest value instead of wrapping.
inline std::uint64_t AddSaturated(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

} // namespace cxm
