// Shared memory maps of table files.
#include "file_map.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <mutex>

namespace xbase_internal {
namespace {

// A read map reserves room for the file to double, and at least this much.
constexpr std::uint64_t kMinReadMap = 8u << 20;
// Writable maps cover this span of the file at a time.
constexpr std::uint64_t kWindow = 1u << 20;

std::uint64_t PageSize() {
    static const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

// Volatile: the handler reads it, so the stores around the copy must really happen.
thread_local sigjmp_buf* volatile tCopyJump = nullptr;
struct sigaction gPreviousBus;

void OnBusError(int sig, siginfo_t* info, void* context) {
    if (tCopyJump) siglongjmp(*tCopyJump, 1);
    // Not ours: hand the fault to whoever handled it before, or die of it as without us.
    if (gPreviousBus.sa_flags & SA_SIGINFO) {
        gPreviousBus.sa_sigaction(sig, info, context);
    } else if (gPreviousBus.sa_handler != SIG_IGN && gPreviousBus.sa_handler != SIG_DFL) {
        gPreviousBus.sa_handler(sig);
    } else {
        ::signal(sig, SIG_DFL);
        ::raise(sig);
    }
}

void InstallBusHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction sa {};
        sa.sa_sigaction = OnBusError;
        // SA_NODEFER keeps the signal unblocked after the jump out of the handler.
        sa.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&sa.sa_mask);
        ::sigaction(SIGBUS, &sa, &gPreviousBus);
    });
}

} // namespace

bool MapCopy(void* dst, const void* src, std::size_t n) {
    sigjmp_buf jump;
    if (sigsetjmp(jump, 0)) {
        tCopyJump = nullptr;
        return false;
    }
    tCopyJump = &jump;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(dst, src, n);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    tCopyJump = nullptr;
    return true;
}

MapWindow::~MapWindow() {
    Reset();
}

void MapWindow::Reset() {
    if (base_) ::munmap(base_, len_);
    base_ = nullptr;
    len_ = 0;
}

// pread of n bytes, accepting a short count of at least `min`; 0 on failure.
static std::size_t ReadSome(int fd, void* out, std::size_t n, std::uint64_t off, std::size_t min) {
    std::size_t got = 0;
    char* p = static_cast<char*>(out);
    while (got < n) {
        ssize_t r = ::pread(fd, p + got, n - got, static_cast<off_t>(off + got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got >= min && got > 0 ? got : 0;
}

bool MapWindow::Remap(int fd, std::uint64_t fileSize) {
    Reset();
    const std::uint64_t page = PageSize();
    std::uint64_t len = fileSize * 2 > kMinReadMap ? fileSize * 2 : kMinReadMap;
    len = (len + page - 1) & ~(page - 1);
    if (len > SIZE_MAX / 2) return false;
    InstallBusHandler();
    void* p = ::mmap(nullptr, static_cast<std::size_t>(len), PROT_READ, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    base_ = static_cast<char*>(p);
    len_ = static_cast<std::size_t>(len);
    return true;
}

std::size_t MapWindow::Read(int fd, std::uint64_t off, std::size_t min, std::size_t max,
                            std::uint64_t fileSize, void* out) {
    if (off >= fileSize) return 0;
    std::size_t n = fileSize - off < max ? static_cast<std::size_t>(fileSize - off) : max;
    if (n < min || n == 0) return 0;
    // Without a map (none can be made: address space runs short) reads are preads.
    if ((!base_ || off + n > len_) && !Remap(fd, fileSize)) return ReadSome(fd, out, n, off, min);
    if (!MapCopy(out, base_ + off, n)) {
        Reset();
        return 0;
    }
    return n;
}

WriteWindow::~WriteWindow() {
    Reset();
}

void WriteWindow::Reset() {
    if (base_) ::munmap(base_, len_);
    base_ = nullptr;
    off_ = 0;
    len_ = 0;
}

bool WriteWindow::Write(int fd, std::uint64_t off, const void* src, std::size_t n, std::uint64_t fileSize) {
    if (n == 0) return true;
    if (off + n > fileSize) return false;
    if (!base_ || off < off_ || off + n > off_ + len_) {
        Reset();
        std::uint64_t start = off & ~(PageSize() - 1);
        std::uint64_t end = start + kWindow > off + n ? start + kWindow : off + n;
        if (end > fileSize) end = fileSize;
        InstallBusHandler();
        void* p =
            ::mmap(nullptr, end - start, PROT_READ | PROT_WRITE, MAP_SHARED, fd, static_cast<off_t>(start));
        if (p == MAP_FAILED) return false;
        base_ = static_cast<char*>(p);
        off_ = start;
        len_ = end - start;
    }
    if (!MapCopy(base_ + (off - off_), src, n)) {
        Reset();
        return false;
    }
    return true;
}

bool GrowingTail::Reserve(int fd, std::uint64_t end, std::uint64_t& fileSize) {
    if (end <= fileSize) return true;
    const std::uint64_t grown = (end + kWindow - 1) / kWindow * kWindow;
    if (::ftruncate(fd, static_cast<off_t>(grown)) != 0) return false;
    if (!grown_) before_ = fileSize;
    grown_ = true;
    fileSize = grown;
    return true;
}

bool GrowingTail::Write(int fd, std::uint64_t off, const void* src, std::size_t n, std::uint64_t fileSize) {
    if (window_.Write(fd, off, src, n, fileSize)) return true;
    window_.Reset();
    return false;
}

bool GrowingTail::Trim(int fd, std::uint64_t end, std::uint64_t& fileSize) {
    window_.Reset();
    if (!grown_) return true;
    if (end < before_) end = before_;
    if (end >= fileSize) return true;
    if (::ftruncate(fd, static_cast<off_t>(end)) != 0) return false;
    fileSize = end;
    grown_ = false;
    return true;
}

void GrowingTail::Reset() {
    window_.Reset();
    grown_ = false;
}

HeaderMap::~HeaderMap() {
    Reset();
}

bool HeaderMap::Map(int fd, std::size_t len, bool writable) {
    Reset();
    InstallBusHandler();
    int prot = PROT_READ | (writable ? PROT_WRITE : 0);
    void* p = ::mmap(nullptr, len, prot, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) return false;
    p_ = static_cast<char*>(p);
    len_ = len;
    writable_ = writable;
    return true;
}

bool HeaderMap::Read(std::size_t off, void* dst, std::size_t n) const {
    return p_ && off + n <= len_ && MapCopy(dst, p_ + off, n);
}

bool HeaderMap::Write(std::size_t off, const void* src, std::size_t n) {
    return p_ && writable_ && off + n <= len_ && MapCopy(p_ + off, src, n);
}

void HeaderMap::Reset() {
    if (p_) ::munmap(p_, len_);
    p_ = nullptr;
    len_ = 0;
    writable_ = false;
}

} // namespace xbase_internal
