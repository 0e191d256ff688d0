#include "zip_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cx/cx_api.h"

namespace cxm {

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22, kEnd64Size = 56, kLocatorSize = 20;
constexpr std::uint16_t kZip64ExtraId = 0x0001;

std::uint64_t Le(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

struct Directory {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

struct Span {
    std::uint64_t start; // the local record
    std::uint64_t end;   // past the entry's data
};

// The end record at `at`, completed from its 64-bit form when there is one.
bool ReadEnd(const ArchiveBytes& bytes, std::uint64_t at, Directory& dir) {
    unsigned char end[kEndSize];
    if (!bytes.Read(at, end, sizeof end) || Le(end, 4) != kEndSignature) return false;
    dir.entries = Le(end + 10, 2);
    dir.size = Le(end + 12, 4);
    dir.offset = Le(end + 16, 4);
    unsigned char locator[kLocatorSize];
    if (at < kLocatorSize || !bytes.Read(at - kLocatorSize, locator, sizeof locator) ||
        Le(locator, 4) != kEnd64LocatorSignature)
        return true;
    unsigned char end64[kEnd64Size];
    if (!bytes.Read(Le(locator + 8, 8), end64, sizeof end64) || Le(end64, 4) != kEnd64Signature) return false;
    dir.entries = Le(end64 + 32, 8);
    dir.size = Le(end64 + 40, 8);
    dir.offset = Le(end64 + 48, 8);
    return true;
}

// The 64-bit values of a directory record's sizes and offset that its 32-bit fields leave out.
bool ApplyZip64Extra(const unsigned char* extra, std::size_t length, std::uint64_t& size,
                     std::uint64_t& compressed, std::uint64_t& offset) {
    for (std::size_t pos = 0; pos + 4 <= length;) {
        std::size_t id = Le(extra + pos, 2), n = Le(extra + pos + 2, 2);
        if (pos + 4 + n > length) return false;
        if (id == kZip64ExtraId) {
            const unsigned char* field = extra + pos + 4;
            std::size_t left = n;
            for (std::uint64_t* value : {&size, &compressed, &offset}) {
                if (*value != 0xFFFFFFFFu) continue;
                if (left < 8) return false;
                *value = Le(field, 8);
                field += 8;
                left -= 8;
            }
            return true;
        }
        pos += 4 + n;
    }
    return true;
}

// Every directory record's span, or false when the directory does not read as libzip read it.
bool ReadSpans(zip_t* archive, const ArchiveBytes& bytes, const Directory& dir, std::vector<Span>& spans) {
    zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || std::uint64_t(count) != dir.entries) return false;
    if (dir.offset > bytes.Size() || dir.size > bytes.Size() - dir.offset) return false;
    std::vector<unsigned char> central(static_cast<std::size_t>(dir.size));
    if (!bytes.Read(dir.offset, central.data(), central.size())) return false;
    spans.clear();
    std::size_t pos = 0;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        if (pos + kCentralSize > central.size()) return false;
        const unsigned char* r = central.data() + pos;
        if (Le(r, 4) != kCentralSignature) return false;
        std::size_t nameLength = Le(r + 28, 2), extraLength = Le(r + 30, 2), commentLength = Le(r + 32, 2);
        if (pos + kCentralSize + nameLength + extraLength + commentLength > central.size()) return false;
        const char* name = zip_get_name(archive, i, ZIP_FL_ENC_RAW);
        if (!name || std::strlen(name) != nameLength || std::memcmp(name, r + kCentralSize, nameLength) != 0)
            return false;
        std::uint64_t size = Le(r + 24, 4), compressed = Le(r + 20, 4), offset = Le(r + 42, 4);
        if (!ApplyZip64Extra(r + kCentralSize + nameLength, extraLength, size, compressed, offset))
            return false;
        pos += kCentralSize + nameLength + extraLength + commentLength;

        unsigned char local[kLocalSize];
        if (!bytes.Read(offset, local, sizeof local) || Le(local, 4) != kLocalSignature) return false;
        std::uint64_t dataStart = offset + kLocalSize + Le(local + 26, 2) + Le(local + 28, 2);
        if (compressed > dir.offset || dataStart > dir.offset - compressed) return false;
        spans.push_back({offset, dataStart + compressed});
    }
    return true;
}

} // namespace

short CheckEntriesApart(zip_t* archive, const ArchiveBytes& bytes) {
    // The end record is searched from the end: it may be followed by a comment of up to 64 KiB.
    std::uint64_t size = bytes.Size();
    if (size < kEndSize) return cx::kCorrupt;
    std::uint64_t lowest = size - kEndSize > 0xFFFF ? size - kEndSize - 0xFFFF : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - lowest));
    if (!bytes.Read(lowest, tail.data(), tail.size())) return cx::kCorrupt;
    std::vector<Span> spans;
    bool read = false;
    for (std::size_t at = tail.size() - kEndSize + 1; !read && at-- > 0;) {
        Directory dir;
        read = Le(tail.data() + at, 4) == kEndSignature && ReadEnd(bytes, lowest + at, dir) &&
               ReadSpans(archive, bytes, dir, spans);
    }
    if (!read) return cx::kCorrupt;
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].start < spans[i - 1].end) return cx::kCorrupt;
    return cx::kOk;
}

} // namespace cxm
