#include "rawfile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lxu::detail {
namespace {

// A name beside the file that no other writer uses at the same time.
std::filesystem::path TemporaryName(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
            std::to_string(static_cast<unsigned long long>(ticks) % 1000000007ull);
    return temp;
}

} // namespace

bool WriteAll(int fd, const void* data, std::size_t n) {
    const auto* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::write(fd, bytes + done, n - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

ReadResult ReadRegularFile(const std::filesystem::path& file, std::string& bytes, std::uintmax_t limit) {
    bytes.clear();
    // Not blocking: a named pipe in place of the file must not stall the reader.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? ReadResult::Missing : ReadResult::Failed;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        const auto size = static_cast<std::uintmax_t>(st.st_size);
        bytes.reserve(static_cast<std::size_t>(size < limit ? size : limit));
        char buffer[65536];
        while (bytes.size() < limit) {
            const std::uintmax_t want = std::min<std::uintmax_t>(sizeof buffer, limit - bytes.size());
            const ssize_t got = ::read(fd, buffer, static_cast<std::size_t>(want));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) ok = false;
            if (got <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }
    ::close(fd);
    if (!ok) bytes.clear();
    return ok ? ReadResult::Read : ReadResult::Failed;
}

bool ReplaceFileContents(const std::filesystem::path& file, const std::string& bytes, NewFileAccess access) {
    struct stat st {};
    const bool replacing = ::stat(file.c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) return false;
    const bool exact = replacing || access == NewFileAccess::OwnerOnly;
    const mode_t mode = replacing ? (st.st_mode & 07777) : exact ? 0600 : 0666;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = TemporaryName(file);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    // The umask may have taken bits from the mode; it never added any, so the file was not more
    // open than wanted at any time, and no byte is in it yet.
    bool ok = !exact || ::fchmod(fd, mode) == 0;
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

} // namespace lxu::detail
