// The memo (.fpt) file.
#include "memo_file.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "dbf_header.h"
#include "file_locks.h"
#include "os_files.h"

namespace xbase_internal {
namespace {

constexpr std::size_t kMemoBlockHeader = 8;
// Steps in which a handle with the file to itself grows it ahead of its writes.
constexpr std::uint64_t kGrowStep = 1u << 20;
// Bytes read at a memo's first block before its length is known.
constexpr std::size_t kFirstRead = 256;
constexpr std::uint64_t kMaxBlock = 0xFFFFFFFFu; // block numbers are 32 bits in every reference form

std::uint64_t BlocksFor(std::uint64_t bytes, std::uint32_t blockSize) {
    return (bytes + blockSize - 1) / blockSize;
}

// The header's next free block; 0 when it cannot be read.
std::uint32_t NextFree(const MemoFile& m) {
    unsigned char bytes[4];
    return m.header.Read(0, bytes, sizeof bytes) ? GetBE32(bytes) : 0;
}

bool RefreshSize(MemoFile& m) {
    std::int64_t size = FileSize(m.fd);
    if (size < 0) return false;
    m.size = static_cast<std::uint64_t>(size);
    return true;
}

// Makes sure [off, off + n) lies inside the file, looking at its size again when needed.
bool InsideFile(MemoFile& m, std::uint64_t off, std::uint64_t n) {
    if (off + n <= m.size) return true;
    return RefreshSize(m) && off + n <= m.size;
}

bool WriteVector(int fd, iovec* iov, int count, std::uint64_t off) {
    while (count > 0) {
        ssize_t put = ::pwritev(fd, iov, count, static_cast<off_t>(off));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        off += static_cast<std::uint64_t>(put);
        std::size_t left = static_cast<std::size_t>(put);
        while (count > 0 && left >= iov->iov_len) {
            left -= iov->iov_len;
            ++iov;
            --count;
        }
        if (count > 0) {
            iov->iov_base = static_cast<char*>(iov->iov_base) + left;
            iov->iov_len -= left;
        }
    }
    return true;
}

// New blocks of a handle that has the file to itself: grow the file a step ahead and write
// through the map. False when that cannot be done (the caller writes as usual).
bool WriteThroughTail(MemoFile& m, std::uint64_t off, const unsigned char* head, const std::string& content,
                      std::uint64_t blocksBytes) {
    if (content.size() > kGrowStep) return false;
    return m.tail.Reserve(m.fd, off + blocksBytes, m.size) && m.tail.Write(m.fd, off, head, kMemoBlockHeader, m.size) &&
           m.tail.Write(m.fd, off + kMemoBlockHeader, content.data(), content.size(), m.size);
}

// Writes a memo block at `block`, padded to whole blocks when `pad` is set.
int WriteBlock(DATA4* d, std::uint32_t block, std::uint32_t type, const std::string& content, bool pad) {
    static const char zeros[65536] = {};
    MemoFile& m = d->memo;
    unsigned char head[kMemoBlockHeader];
    PutBE32(head, type);
    PutBE32(head + 4, static_cast<std::uint32_t>(content.size()));
    std::uint64_t used = kMemoBlockHeader + content.size();
    std::uint64_t padding = pad ? BlocksFor(used, m.blockSize) * m.blockSize - used : 0;
    iovec iov[3] = {{head, sizeof head},
                    {const_cast<char*>(content.data()), content.size()},
                    {const_cast<char*>(zeros), static_cast<std::size_t>(padding)}};
    std::uint64_t off = std::uint64_t(block) * m.blockSize;
    if (pad && d->exclusive && WriteThroughTail(m, off, head, content, used + padding)) {
        d->dirty = true;
        return XB_OK;
    }
    if (!WriteVector(m.fd, iov, padding ? 3 : 2, off)) return XB_ERR_WRITE;
    m.size = std::max(m.size, off + used + padding);
    d->dirty = true;
    return XB_OK;
}

// Length of the memo stored at `block`, or false when the block is no valid memo.
bool StoredLength(DATA4* d, std::uint32_t block, std::uint32_t& len) {
    MemoFile& m = d->memo;
    std::uint64_t off = std::uint64_t(block) * m.blockSize;
    if (off < kMemoHeaderSize || !InsideFile(m, off, kMemoBlockHeader)) return false;
    unsigned char head[kMemoBlockHeader];
    if (m.window.Read(m.fd, off, sizeof head, sizeof head, m.size, head) != sizeof head) return false;
    len = GetBE32(head + 4);
    return InsideFile(m, off + kMemoBlockHeader, len);
}

} // namespace

std::uint32_t MemoBlockSize(unsigned memSizeMemo) {
    if (memSizeMemo == 0) return 512;
    if (memSizeMemo <= 32) return memSizeMemo * 512;
    return memSizeMemo <= 0xFFFF ? memSizeMemo : 0;
}

std::uint32_t FirstMemoBlock(std::uint32_t blockSize) {
    return static_cast<std::uint32_t>(BlocksFor(kMemoHeaderSize, blockSize));
}

int MemoInitFile(int fd, std::uint32_t blockSize) {
    unsigned char head[kMemoHeaderSize] = {};
    PutBE32(head, FirstMemoBlock(blockSize));
    PutBE16(head + 6, static_cast<std::uint16_t>(blockSize));
    if (::ftruncate(fd, 0) != 0 || !WriteFull(fd, head, sizeof head, 0)) return XB_ERR_CREATE;
    return XB_OK;
}

int MemoOpen(DATA4* d, const std::string& path) {
    MemoFile& m = d->memo;
    m.path = path;
    m.fd = OpenFile(path, d->readOnly ? O_RDONLY : O_RDWR);
    if (m.fd < 0) return XB_NO_OPEN;
    if (!RefreshSize(m) || m.size < kMemoHeaderSize || !m.header.Map(m.fd, kMemoHeaderSize, !d->readOnly))
        return XB_ERR_MEMO;
    unsigned char size[2];
    if (!m.header.Read(6, size, sizeof size)) return XB_ERR_MEMO;
    m.blockSize = GetBE16(size);
    if (m.blockSize == 0) return XB_ERR_MEMO;
    return XB_OK;
}

void MemoClose(DATA4* d) {
    MemoFile& m = d->memo;
    m.window.Reset();
    // Give back the room grown ahead of the writes: the file ends with its last block.
    std::uint64_t end = std::uint64_t(NextFree(m)) * m.blockSize;
    if (end >= kMemoHeaderSize) m.tail.Trim(m.fd, end, m.size);
    m.tail.Reset();
    m.header.Reset();
    if (m.fd >= 0) ::close(m.fd);
    m.fd = -1;
}

bool ParseMemoRef(const FIELD4* f, const char* bytes, std::uint32_t& block) {
    block = 0;
    if (f->binaryRef) {
        block = GetLE32(bytes);
        return true;
    }
    std::size_t b = 0, e = f->len;
    while (b < e && (bytes[b] == ' ' || bytes[b] == '\0'))
        ++b;
    while (e > b && (bytes[e - 1] == ' ' || bytes[e - 1] == '\0'))
        --e;
    std::uint64_t value = 0;
    for (std::size_t i = b; i < e; ++i) {
        if (bytes[i] < '0' || bytes[i] > '9') return false;
        value = value * 10 + static_cast<std::uint64_t>(bytes[i] - '0');
        if (value > 0xFFFFFFFFu) return false;
    }
    block = static_cast<std::uint32_t>(value);
    return true;
}

void FormatMemoRef(const FIELD4* f, char* bytes, std::uint32_t block) {
    if (f->binaryRef) {
        PutLE32(bytes, block);
        return;
    }
    // Right-aligned digits after blanks; a 32-bit number always fits the ten places.
    std::memset(bytes, ' ', f->len);
    for (std::size_t at = f->len; block != 0 && at > 0; block /= 10)
        bytes[--at] = static_cast<char>('0' + block % 10);
}

int MemoReadBlock(DATA4* d, std::uint32_t block, std::string& out) {
    out.clear();
    if (block == 0) return XB_OK;
    MemoFile& m = d->memo;
    std::uint64_t off = std::uint64_t(block) * m.blockSize;
    if (m.fd < 0 || off < kMemoHeaderSize || !InsideFile(m, off, kMemoBlockHeader)) return XB_ERR_MEMO;
    // Block header and the start of the content in one read: most memos need no second one.
    char first[kFirstRead];
    std::size_t got = m.window.Read(m.fd, off, kMemoBlockHeader, sizeof first, m.size, first);
    if (got < kMemoBlockHeader) return XB_ERR_MEMO;
    std::uint32_t len = GetBE32(first + 4);
    if (!InsideFile(m, off + kMemoBlockHeader, len)) return XB_ERR_MEMO;
    try {
        std::size_t inFirst = std::min<std::size_t>(len, got - kMemoBlockHeader);
        out.assign(first + kMemoBlockHeader, inFirst);
        if (inFirst < len) {
            std::size_t rest = len - inFirst;
            out.resize(len);
            if (m.window.Read(m.fd, off + kMemoBlockHeader + inFirst, rest, rest, m.size,
                              out.data() + inFirst) != rest) {
                out.clear();
                return XB_ERR_MEMO;
            }
        }
    } catch (const std::bad_alloc&) {
        out.clear();
        return XB_ERR_MEMORY;
    }
    return XB_OK;
}

int MemoLoad(FIELD4* f) {
    if (f->memoLoaded) return XB_OK;
    DATA4* d = f->data;
    f->memoLoaded = true;
    std::uint32_t block = 0;
    if (!ParseMemoRef(f, d->record.data() + f->offset, block)) {
        f->memo.clear();
        return SetError(d->c4, XB_ERR_MEMO);
    }
    int rc = MemoReadBlock(d, block, f->memo);
    return rc == XB_OK ? rc : SetError(d->c4, rc);
}

int MemoStore(FIELD4* f, bool reuse, bool allocLocked) {
    DATA4* d = f->data;
    MemoFile& m = d->memo;
    char* ref = d->record.data() + f->offset;
    if (f->memo.empty()) {
        FormatMemoRef(f, ref, 0);
        f->memoChanged = false;
        return XB_OK;
    }
    if (m.fd < 0 || !m.header.writable()) return SetError(d->c4, XB_ERR_READONLY);
    std::uint32_t type = f->type == 'M' ? kMemoTypeText : kMemoTypePicture;
    std::uint64_t need = BlocksFor(kMemoBlockHeader + f->memo.size(), m.blockSize);

    std::uint32_t oldBlock = 0, oldLen = 0;
    if (reuse && ParseMemoRef(f, ref, oldBlock) && oldBlock != 0 && StoredLength(d, oldBlock, oldLen) &&
        need <= BlocksFor(kMemoBlockHeader + std::uint64_t(oldLen), m.blockSize) && oldBlock < NextFree(m)) {
        int rc = WriteBlock(d, oldBlock, type, f->memo, false);
        if (rc != XB_OK) return SetError(d->c4, rc);
        f->memoChanged = false;
        return XB_OK;
    }

    bool takeLock = !d->exclusive && !allocLocked;
    if (takeLock) {
        int rc = RangeLock(d->fd, kLockBase, 1, true, d->c4->lockWaitMs);
        if (rc != XB_OK) return rc == XB_LOCKED ? rc : SetError(d->c4, rc);
    }
    std::uint64_t next = std::max(NextFree(m), FirstMemoBlock(m.blockSize));
    // A next free block past the file's end is no allocation of ours (a damaged header):
    // append at the end rather than leave a hole that makes any length look plausible.
    if (next * m.blockSize > m.size) RefreshSize(m);
    std::uint64_t end = std::max<std::uint64_t>(BlocksFor(m.size, m.blockSize), FirstMemoBlock(m.blockSize));
    if (next > end) next = end;
    int rc = XB_OK;
    if (std::uint64_t(next) + need > kMaxBlock) {
        rc = XB_ERR_MEMO;
    } else {
        rc = WriteBlock(d, static_cast<std::uint32_t>(next), type, f->memo, true);
        unsigned char bytes[4];
        PutBE32(bytes, static_cast<std::uint32_t>(next + need));
        if (rc == XB_OK && !m.header.Write(0, bytes, sizeof bytes)) rc = XB_ERR_WRITE;
    }
    if (takeLock) RangeUnlock(d->fd, kLockBase, 1);
    if (rc != XB_OK) return SetError(d->c4, rc);
    FormatMemoRef(f, ref, static_cast<std::uint32_t>(next));
    f->memoChanged = false;
    return XB_OK;
}

} // namespace xbase_internal
