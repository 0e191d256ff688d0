#include "archive_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cxm {

ArchiveBytes::ArchiveBytes(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat st;
    if (m_fd >= 0 && fstat(m_fd, &st) == 0 && S_ISREG(st.st_mode)) m_size = std::uint64_t(st.st_size);
}

ArchiveBytes::ArchiveBytes(const void* data, std::size_t size)
    : m_data(static_cast<const unsigned char*>(data)), m_size(data ? size : 0) {}

ArchiveBytes::~ArchiveBytes() {
    if (m_fd >= 0) close(m_fd);
}

bool ArchiveBytes::Read(std::uint64_t offset, void* out, std::size_t n) const {
    if (offset > m_size || n > m_size - offset) return false;
    if (m_data) {
        if (n) std::memcpy(out, m_data + offset, n);
        return true;
    }
    auto* p = static_cast<unsigned char*>(out);
    while (n) {
        ssize_t r = pread(m_fd, p, n, off_t(offset));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        p += r;
        n -= std::size_t(r);
        offset += std::uint64_t(r);
    }
    return true;
}

} // namespace cxm
