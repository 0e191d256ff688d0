#include "filechangelock.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace lxu::detail {
namespace {

constexpr DWORD kDefaultWaitMs = 60000;

std::wstring LockName(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec).lexically_normal();
    return L"file-" + std::to_wstring(std::hash<std::string>{}(absolute.native()));
}

} // namespace

DWORD FileChangeWaitMs() {
    const char* text = std::getenv("LXD_LOCK_TIMEOUT_MS");
    if (!text || !*text) return kDefaultWaitMs;
    unsigned long long ms = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, ms);
    if (stop != end || error == std::errc::invalid_argument) return kDefaultWaitMs;
    // Too large a number waits as long as may be said, but still not for ever.
    if (error == std::errc::result_out_of_range || ms >= LxuSemaphore::kInfinite)
        return LxuSemaphore::kInfinite - 1;
    return static_cast<DWORD>(ms);
}

FileChangeLock::FileChangeLock(const std::filesystem::path& file)
    : semaphore_(LockName(file)), locked_(semaphore_.Lock(FileChangeWaitMs())) {}

FileChangeLock::~FileChangeLock() {
    if (locked_) semaphore_.Unlock();
}

} // namespace lxu::detail
