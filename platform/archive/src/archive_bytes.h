#pragma once
// The raw bytes of an archive, for the checks that need the archive's own records: a file read
// at offsets, or a buffer in memory.
#include <cstddef>
#include <cstdint>
#include <string>

namespace cxm {

class ArchiveBytes {
public:
    // A file; Size() is 0 and every read fails when it cannot be opened.
    explicit ArchiveBytes(const std::string& path);
    ArchiveBytes(const void* data, std::size_t size);
    ~ArchiveBytes();
    ArchiveBytes(const ArchiveBytes&) = delete;
    ArchiveBytes& operator=(const ArchiveBytes&) = delete;

    std::uint64_t Size() const { return m_size; }
    // Exactly `n` bytes from `offset`, or false.
    bool Read(std::uint64_t offset, void* out, std::size_t n) const;

private:
    int m_fd = -1;
    const unsigned char* m_data = nullptr;
    std::uint64_t m_size = 0;
};

} // namespace cxm
