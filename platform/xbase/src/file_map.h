#pragma once
// Shared memory maps of table files. Reads through a MAP_SHARED map see every write of every
// process at once (one page cache), so they cache nothing, yet cost no system call per record.
// A read map covers the whole file and room beyond its end: pages a writer adds later become
// readable through it without a new map (the kernel checks the file's size at each fault), so
// a reader maps a file once, or again only when the file has outgrown the room. The map holds
// address space, not memory: the pages are the page cache's.
//
// A file cut short by someone else while mapped makes the lost pages fault (SIGBUS): every
// access to mapped bytes goes through MapCopy, which turns that fault into a failed copy.
#include <cstddef>
#include <cstdint>

namespace xbase_internal {

// Copies n bytes from or to mapped memory; false when the pages are gone (the file shrank).
bool MapCopy(void* dst, const void* src, std::size_t n);

class MapWindow {
public:
    MapWindow() = default;
    ~MapWindow();
    MapWindow(const MapWindow&) = delete;
    MapWindow& operator=(const MapWindow&) = delete;

    // Copies the bytes at `off` into `out`: `max` of them, or fewer where the file ends
    // (fileSize is its size as last seen), but at least `min`. The count copied, or 0 when that
    // fails (a read error, or the file shrank).
    std::size_t Read(int fd, std::uint64_t off, std::size_t min, std::size_t max, std::uint64_t fileSize,
                     void* out);
    // Drops the map (before the file is shrunk or replaced).
    void Reset();

private:
    bool Remap(int fd, std::uint64_t fileSize);

    char* base_ = nullptr;
    std::size_t len_ = 0;
};

// A writable map over the part of a file being written (memo blocks of a handle that has the
// file to itself): writing through it costs no system call per block.
class WriteWindow {
public:
    WriteWindow() = default;
    ~WriteWindow();
    WriteWindow(const WriteWindow&) = delete;
    WriteWindow& operator=(const WriteWindow&) = delete;

    // Copies n bytes to `off`; the caller has made the file at least off + n long (fileSize).
    bool Write(int fd, std::uint64_t off, const void* src, std::size_t n, std::uint64_t fileSize);
    void Reset();

private:
    char* base_ = nullptr;
    std::uint64_t off_ = 0;
    std::size_t len_ = 0;
};

// The end of a file that one handle has to itself, written through a map: the file grows a
// step ahead of the writes, so that each write is a copy rather than a system call, and Trim
// gives the room back. Until then the file ends in zeros past its last written byte (also after
// a crash: readers go by the counts in the file's header, never by its size).
class GrowingTail {
public:
    // Makes the file at least `end` bytes long, a step ahead; fileSize (its size as last seen) is
    // updated. False when the file cannot grow.
    bool Reserve(int fd, std::uint64_t end, std::uint64_t& fileSize);
    // Copies n bytes to `off`, inside what Reserve made room for. False when that fails (the
    // caller then writes as usual).
    bool Write(int fd, std::uint64_t off, const void* src, std::size_t n, std::uint64_t fileSize);
    // Cuts the file back to `end`, never below the size it had before it grew. False on failure.
    bool Trim(int fd, std::uint64_t end, std::uint64_t& fileSize);
    // Drops the map and forgets the growth (the file was replaced).
    void Reset();

private:
    WriteWindow window_;
    bool grown_ = false;
    std::uint64_t before_ = 0; // size before the first growth
};

// The first bytes of a file (its header), mapped for the handle's life; written in place by
// writable handles so that counters cost no system call.
class HeaderMap {
public:
    HeaderMap() = default;
    ~HeaderMap();
    HeaderMap(const HeaderMap&) = delete;
    HeaderMap& operator=(const HeaderMap&) = delete;

    bool Map(int fd, std::size_t len, bool writable);
    void Reset();
    bool writable() const { return writable_; }
    // The mapped bytes; reading them directly faults if the file is cut short: prefer Read.
    char* data() const { return p_; }
    // Copies header bytes out / in; false when unmapped, out of range or the file shrank.
    bool Read(std::size_t off, void* dst, std::size_t n) const;
    bool Write(std::size_t off, const void* src, std::size_t n);

private:
    char* p_ = nullptr;
    std::size_t len_ = 0;
    bool writable_ = false;
};

} // namespace xbase_internal
