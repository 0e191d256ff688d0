// Page access, locking and caching of one open .cdx file.
#include "cdx_file.h"

#include <atomic>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <endian.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cdx_write_hook.h"
#include "file_map.h"

namespace xbase_internal::cdx {
namespace {


// A writable handle maps the file in pieces of at least this size.
constexpr std::size_t kMapStep = 1u << 20;

std::size_t PageSize() {
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

} // namespace

File::File(int fd, std::string path, bool readOnly) : fd_(fd), path_(std::move(path)), readOnly_(readOnly) {}

File::~File() {
    reads_.Reset();
    if (map_) ::munmap(map_, mapLen_);
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<File> File::Open(const std::string& path, bool readOnly, std::string& error) {
    const int fd = ::open(path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<File> file(new File(fd, path, readOnly));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size < static_cast<off_t>(kHeaderSize)) {
        error = path + ": too short to be an index";
        return nullptr;
    }
    file->physical_ = static_cast<std::uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFE00));
    file->Remap(kHeaderSize);
    return file;
}

std::unique_ptr<File> File::OpenForCreate(const std::string& path, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<File> file(new File(fd, path, false));
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(kHeaderSize)) {
        file->physical_ = static_cast<std::uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFE00));
        file->Remap(kHeaderSize);
    }
    return file;
}

// A read-only handle maps the header alone, for the change counter. A writable one maps the
// whole file: under the write lock its reads and writes are copies, with no system call. Reads
// outside a write session go through a read map of their own (reads_), whose copies fail
// rather than fault when a rebuild elsewhere has shortened the file; our writers never shorten
// it below its header, so the counter's page stays valid.
bool File::Remap(std::size_t need) {
    if (map_ && need <= mapLen_) return true;
    const bool writable = !readOnly_;
    std::size_t len = writable ? std::max({need, mapLen_ * 2, kMapStep}) : kHeaderSize;
    if (need > len) return false;
    len = (len + PageSize() - 1) / PageSize() * PageSize();
    void* p = ::mmap(nullptr, len, writable ? PROT_READ | PROT_WRITE : PROT_READ, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) return false;
    if (map_) ::munmap(map_, mapLen_);
    map_ = static_cast<std::uint8_t*>(p);
    mapLen_ = len;
    return true;
}

bool File::Mapped(std::uint64_t offset, std::size_t bytes) {
    return !readOnly_ && writeSession_ && offset + bytes <= physical_ && Remap(static_cast<std::size_t>(offset + bytes));
}

int File::Fail(int status, const std::string& message) {
    error_ = path_ + ": " + message;
    return status;
}

int File::Lock(bool write) {
    if (alone_) return kOk;
    while (::flock(fd_, write ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR) return Fail(kIoError, std::string("cannot lock: ") + std::strerror(errno));
    }
    return kOk;
}

void File::Unlock() {
    if (alone_) return;
    ::flock(fd_, LOCK_UN);
}

File::Session::Session(File& file, Kind kind) : file_(file) {
    const bool outermost = file_.depth_ == 0;
    status_ = file_.BeginSession(kind != Kind::kInspect, kind != Kind::kWrite);
    interrupted_ = status_ == kOk && outermost && (file_.counter_ & 1) != 0;
}

File::Session::~Session() {
    if (status_ == kOk) file_.EndSession();
}

std::uint32_t File::DiskCounter() {
    // Mapped bytes are copied through MapCopy: a file cut short elsewhere then fails the copy
    // instead of faulting.
    std::uint32_t mapped = 0;
    if (map_ && MapCopy(&mapped, map_ + kCounterOffset, sizeof mapped)) {
        std::atomic_thread_fence(std::memory_order_acquire);
        return le32toh(mapped);
    }
    std::uint8_t raw[4];
    ssize_t n;
    do {
        n = ::pread(fd_, raw, 4, kCounterOffset);
    } while (n < 0 && errno == EINTR);
    return n == 4 ? GetLE32(raw) : 0;
}

int File::Revalidate(std::uint32_t counter) {
    // The counter alone tells whether the caches (and the size) are still those of the file.
    if (cacheValid_ && counter == counter_) return kOk;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return Fail(kIoError, std::strerror(errno));
    size_ = physical_ = st.st_size > 0xFFFFFE00 ? 0xFFFFFE00u : static_cast<std::uint32_t>(st.st_size);
    DropCaches();
    counter_ = counter;
    cacheValid_ = true;
    return kOk;
}

bool File::BeginOptimistic(std::uint32_t& counter) {
    if (!map_) return false;
    counter = DiskCounter();
    if ((counter & 1) != 0 || Revalidate(counter) != kOk) return false;
    depth_ = 1;
    writeSession_ = false;
    return true;
}

bool File::EndOptimistic(std::uint32_t counter) {
    depth_ = 0;
    if (DiskCounter() == counter) return true;
    cacheValid_ = false; // what was read may be torn
    return false;
}

int File::BeginSession(bool write, bool acceptInterrupted) {
    if (depth_ > 0) {
        if (write && !writeSession_) return Fail(kIoError, "write inside a read");
        ++depth_;
        return kOk;
    }
    if (write && readOnly_) return Fail(kReadOnly, "the index is open read-only");
    if (int rc = Lock(write); rc != kOk) return rc;
    if (int rc = Revalidate(DiskCounter()); rc != kOk) {
        Unlock();
        return rc;
    }
    // Odd under the lock: no live writer holds it, so the last one died part way.
    if ((counter_ & 1) != 0 && !acceptInterrupted) {
        Unlock();
        return Fail(kInterrupted, "the last writer stopped in the middle of an update");
    }
    depth_ = 1;
    writeSession_ = write;
    wrote_ = false;
    shrink_ = false;
    return kOk;
}

int File::PutCounter(std::uint32_t value) {
    if (!WriteAllowed()) return Fail(kIoError, "write failed: refused");
    const std::uint32_t le = htole32(value);
    std::atomic_thread_fence(std::memory_order_release);
    if (Mapped(kCounterOffset, 4) && MapCopy(map_ + kCounterOffset, &le, sizeof le)) {
        std::atomic_thread_fence(std::memory_order_release);
        return kOk;
    }
    std::uint8_t raw[4];
    PutLE32(raw, value);
    ssize_t n;
    do {
        n = ::pwrite(fd_, raw, 4, kCounterOffset);
    } while (n < 0 && errno == EINTR);
    return n == 4 ? kOk : Fail(kIoError, std::string("write failed: ") + std::strerror(errno));
}

int File::MarkWriting() {
    if (wrote_) return kOk;
    if (!writeSession_) return Fail(kIoError, "write outside a write session");
    if (readOnly_) return Fail(kReadOnly, "the index is open read-only");
    // Odd while writing: lock-free readers that see it, or see it change, read again locked.
    writing_ = counter_ + ((counter_ & 1) != 0 ? 2 : 1);
    wrote_ = true;
    unsynced_ = true;
    if (size_ < kHeaderSize) return kOk; // nothing readable yet
    return PutCounter(writing_);
}

int File::EndSession() {
    if (--depth_ > 0) return kOk;
    int rc = kOk;
    if (wrote_ && leaveOdd_) {
        // The counter stays odd on disk; nothing this handle cached can be trusted.
        cacheValid_ = false;
    } else if (wrote_) {
        if (shrink_) {
            if (::ftruncate(fd_, size_) != 0) rc = Fail(kIoError, std::string("cannot shorten: ") + std::strerror(errno));
            physical_ = size_;
        }
        const int put = PutCounter(writing_ + 1);
        if (rc == kOk) rc = put;
        counter_ = writing_ + 1;
        auto it = headers_.find(0);
        if (it != headers_.end()) it->second.counter = counter_;
        if (rc != kOk) cacheValid_ = false;
        if (!map_ && physical_ >= kHeaderSize) Remap(kHeaderSize);
    }
    wrote_ = false;
    shrink_ = false;
    leaveOdd_ = false;
    writeSession_ = false;
    Unlock();
    return rc;
}

void File::DropCaches() {
    ++generation_;
    headers_.clear();
    nodes_.Clear();
    counts_.clear();
}

int File::Sync() {
    if (readOnly_ || !unsynced_) return 0;
    unsynced_ = false;
    return ::fdatasync(fd_) == 0 ? 0 : Fail(kIoError, std::string("cannot commit the index to disk: ") + std::strerror(errno));
}

int File::ReadAt(std::uint64_t offset, void* buffer, std::size_t bytes) {
    if (Mapped(offset, bytes) && MapCopy(buffer, map_ + offset, bytes)) return kOk;
    if (!writeSession_ && offset + bytes <= physical_ && reads_.Read(fd_, offset, bytes, bytes, physical_, buffer) == bytes)
        return kOk;
    auto* p = static_cast<char*>(buffer);
    while (bytes > 0) {
        const ssize_t n = ::pread(fd_, p, bytes, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(kIoError, std::string("read failed: ") + std::strerror(errno));
        if (n == 0) return Fail(kDamaged, "read past the end of the file at " + std::to_string(offset));
        p += n;
        offset += static_cast<std::uint64_t>(n);
        bytes -= static_cast<std::size_t>(n);
    }
    return kOk;
}

int File::WriteAt(std::uint64_t offset, const void* buffer, std::size_t bytes) {
    if (int rc = MarkWriting(); rc != kOk) return rc;
    if (!WriteAllowed()) return Fail(kIoError, "write failed: refused");
    // Nodes and headers go through the map; long runs (bulk builds) are cheaper as writes.
    if (bytes <= kHeaderSize && Mapped(offset, bytes) && MapCopy(map_ + offset, buffer, bytes)) return kOk;
    const auto* p = static_cast<const char*>(buffer);
    while (bytes > 0) {
        const ssize_t n = ::pwrite(fd_, p, bytes, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return Fail(kIoError, std::string("write failed: ") + std::strerror(errno));
        p += n;
        offset += static_cast<std::uint64_t>(n);
        bytes -= static_cast<std::size_t>(n);
    }
    if (offset > physical_) physical_ = static_cast<std::uint32_t>(offset);
    return kOk;
}

int File::Reset() {
    // The file is rewritten from its start and shortened at the end of the session; it is
    // never emptied, since other handles keep its first page mapped.
    if (int rc = MarkWriting(); rc != kOk) return rc;
    DropCaches();
    size_ = 0;
    shrink_ = true;
    return kOk;
}

int File::Extend(std::uint32_t bytes, std::uint32_t& offset) {
    offset = (size_ + kNodeSize - 1) / kNodeSize * kNodeSize;
    if (static_cast<std::uint64_t>(offset) + bytes > 0xFFFFFE00u) return Fail(kIoError, "the index is full");
    size_ = offset + bytes;
    return kOk;
}

bool File::ValidNodeOffset(std::uint32_t offset) const {
    return offset % kNodeSize == 0 && offset >= kHeaderSize && offset <= size_ && size_ - offset >= kNodeSize;
}

int File::HeaderRef(std::uint32_t offset, const Header*& out) {
    auto it = headers_.find(offset);
    if (it != headers_.end()) {
        out = &it->second;
        return kOk;
    }
    if (offset % kNodeSize != 0 || offset > size_ || size_ - offset < kHeaderSize)
        return Fail(kDamaged, "header offset " + std::to_string(offset) + " outside the file");
    std::uint8_t page[kHeaderSize];
    if (int rc = ReadAt(offset, page, sizeof page); rc != kOk) return rc;
    Header h;
    std::string why;
    if (!DecodeHeader(page, h, why)) return Fail(kDamaged, "header at " + std::to_string(offset) + ": " + why);
    out = &(headers_[offset] = std::move(h));
    return kOk;
}

int File::ReadHeader(std::uint32_t offset, Header& out) {
    const Header* h = nullptr;
    if (int rc = HeaderRef(offset, h); rc != kOk) return rc;
    out = *h;
    return kOk;
}

int File::WriteHeader(std::uint32_t offset, const Header& header) {
    if (int rc = MarkWriting(); rc != kOk) return rc;
    Header h = header;
    if (offset == 0) h.counter = writing_;
    std::uint8_t page[kHeaderSize];
    EncodeHeader(h, page);
    if (int rc = WriteAt(offset, page, sizeof page); rc != kOk) return rc;
    if (offset + kHeaderSize > size_) size_ = offset + kHeaderSize;
    headers_[offset] = h;
    return kOk;
}

void File::CacheNode(std::uint32_t offset, NodePtr node) { nodes_.Put(offset, std::move(node)); }

int File::ReadNode(std::uint32_t offset, std::uint16_t keyLength, NodePtr& out) {
    if (const NodePtr* cached = nodes_.Find(offset); cached && (*cached)->keyLength == keyLength) {
        out = *cached;
        return kOk;
    }
    if (!ValidNodeOffset(offset)) return Fail(kDamaged, "node offset " + std::to_string(offset) + " outside the file");
    std::uint8_t page[kNodeSize];
    if (int rc = ReadAt(offset, page, sizeof page); rc != kOk) return rc;
    auto node = std::make_shared<Node>();
    std::string why;
    if (!DecodeNode(page, keyLength, *node, why)) return Fail(kDamaged, "node at " + std::to_string(offset) + ": " + why);
    out = node;
    CacheNode(offset, std::move(node));
    return kOk;
}

int File::WriteNodeIfFits(std::uint32_t offset, std::shared_ptr<Node>& node, bool& fitted) {
    std::uint8_t page[kNodeSize];
    fitted = EncodeNode(*node, page);
    if (!fitted) return kOk;
    if (int rc = WriteAt(offset, page, sizeof page); rc != kOk) return rc;
    if (offset + kNodeSize > size_) size_ = offset + kNodeSize;
    CacheNode(offset, node);
    return kOk;
}

std::shared_ptr<Node> File::NodeToChange(std::uint32_t offset, NodePtr& held) {
    if (auto node = nodes_.Take(offset, held)) return node;
    return std::make_shared<Node>(*held);
}

int File::WriteNode(std::uint32_t offset, const Node& node) {
    auto copy = std::make_shared<Node>(node);
    bool fitted = false;
    if (int rc = WriteNodeIfFits(offset, copy, fitted); rc != kOk) return rc;
    return fitted ? kOk : Fail(kDamaged, "node at " + std::to_string(offset) + " overflows");
}

int File::WritePages(std::uint32_t offset, const std::uint8_t* pages, std::size_t bytes) {
    if (int rc = WriteAt(offset, pages, bytes); rc != kOk) return rc;
    if (offset + bytes > size_) size_ = static_cast<std::uint32_t>(offset + bytes);
    return kOk;
}

int File::AllocNode(std::uint32_t& offset) {
    Header dir;
    if (int rc = ReadHeader(0, dir); rc != kOk) return rc;
    if (dir.freeList != kNone && ValidNodeOffset(dir.freeList)) {
        std::uint32_t next = kNone;
        if (int rc = ReadFreeLink(dir.freeList, next); rc != kOk) return rc;
        offset = dir.freeList;
        dir.freeList = next != offset && ValidNodeOffset(next) ? next : kNone;
        if (int rc = WriteHeader(0, dir); rc != kOk) return rc;
        nodes_.Forget(offset);
        counts_.erase(offset);
        return kOk;
    }
    if (readOnly_ || size_ != physical_) return Extend(kNodeSize, offset);
    // The file grows by a run of nodes at once, all but the first put on the free list, so
    // that the nodes to come are written in place through the map.
    const std::uint32_t nodes = std::clamp<std::uint32_t>(size_ / kNodeSize / 16, 16, 2048);
    std::uint32_t start = 0;
    if (int rc = Extend(nodes * kNodeSize, start); rc != kOk) return rc;
    if (::ftruncate(fd_, size_) != 0) return Fail(kIoError, std::string("cannot grow: ") + std::strerror(errno));
    physical_ = size_;
    std::uint32_t head = kNone;
    for (std::uint32_t k = nodes; k-- > 1;) {
        const std::uint32_t at = start + k * kNodeSize;
        std::uint8_t link[4];
        PutLE32(link, head);
        if (int rc = WriteAt(at, link, sizeof link); rc != kOk) return rc;
        head = at;
    }
    dir.freeList = head;
    offset = start;
    return WriteHeader(0, dir);
}

int File::FreeNode(std::uint32_t offset) {
    Header dir;
    if (int rc = ReadHeader(0, dir); rc != kOk) return rc;
    std::uint8_t page[kNodeSize] = {};
    PutLE32(page, dir.freeList);
    if (int rc = WriteAt(offset, page, sizeof page); rc != kOk) return rc;
    nodes_.Forget(offset);
    counts_.erase(offset);
    dir.freeList = offset;
    return WriteHeader(0, dir);
}

int File::ReadFreeLink(std::uint32_t offset, std::uint32_t& next) {
    std::uint8_t raw[4];
    if (int rc = ReadAt(offset, raw, 4); rc != kOk) return rc;
    next = GetLE32(raw);
    return kOk;
}

bool File::CachedCount(std::uint32_t offset, std::uint32_t& count) const {
    auto it = counts_.find(offset);
    if (it == counts_.end()) return false;
    count = it->second;
    return true;
}

void File::RememberCount(std::uint32_t offset, std::uint32_t count) { counts_[offset] = count; }

} // namespace xbase_internal::cdx
