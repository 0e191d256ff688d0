// Codec of the 1024-byte headers of the tag directory and of each tag.
#include "cdx_format.h"

#include <algorithm>
#include <cstring>

namespace xbase_internal::cdx {
namespace {

constexpr std::size_t kCollationOffset = 480;
constexpr char kCollationMark[8] = {'C', 'O', 'L', 'L', 'A', 'T', 'E', '\0'};
constexpr std::size_t kPoolOffset = 512;
constexpr std::size_t kPoolSize = kHeaderSize - kPoolOffset;

const char* CollationName(Collation c) { return c == Collation::General ? "GENERAL" : "MACHINE"; }

} // namespace

void EncodeHeader(const Header& h, std::uint8_t* page) {
    std::memset(page, 0, kHeaderSize);
    PutLE32(page + 0, h.root);
    PutLE32(page + 4, h.freeList);
    PutLE32(page + kCounterOffset, h.counter);
    PutLE16(page + 12, h.keyLength);
    page[14] = h.options;
    page[15] = h.signature;
    std::memcpy(page + kCollationOffset, kCollationMark, sizeof kCollationMark);
    std::memcpy(page + kCollationOffset + 8, CollationName(h.collation), 7);
    PutLE16(page + 502, h.descending ? 1 : 0);
    // Both texts were checked against the pool's size when the tag was declared; cut them
    // rather than write past the header should a caller not have.
    std::size_t keyLen = std::min(h.expression.size(), kPoolSize - 2) + 1;
    std::size_t forLen = h.filter.empty() ? 0 : std::min(h.filter.size(), kPoolSize - keyLen - 1) + 1;
    std::memcpy(page + kPoolOffset, h.expression.data(), keyLen - 1);
    if (forLen) std::memcpy(page + kPoolOffset + keyLen, h.filter.data(), forLen - 1);
    PutLE16(page + 504, static_cast<std::uint16_t>(keyLen + forLen));
    PutLE16(page + 506, static_cast<std::uint16_t>(forLen));
    PutLE16(page + 510, static_cast<std::uint16_t>(keyLen));
}

bool DecodeHeader(const std::uint8_t* page, Header& out, std::string& error) {
    out = Header{};
    out.root = GetLE32(page + 0);
    out.freeList = GetLE32(page + 4);
    out.counter = GetLE32(page + kCounterOffset);
    out.keyLength = GetLE16(page + 12);
    out.options = page[14];
    out.signature = page[15];
    out.descending = GetLE16(page + 502) != 0;
    if ((out.options & kOptCompact) == 0) {
        error = "the index is not in the compact format";
        return false;
    }
    if (out.keyLength == 0 || out.keyLength > kMaxKeyLength) {
        error = "key length " + std::to_string(out.keyLength) + " out of range";
        return false;
    }
    if (std::memcmp(page + kCollationOffset, kCollationMark, sizeof kCollationMark) == 0 &&
        std::memcmp(page + kCollationOffset + 8, "GENERAL", 7) == 0)
        out.collation = Collation::General;
    const std::size_t keyLen = GetLE16(page + 510);
    const std::size_t forLen = GetLE16(page + 506);
    if (keyLen > kPoolSize || forLen > kPoolSize - keyLen) {
        error = "expression lengths run past the header";
        return false;
    }
    auto text = [&](std::size_t at, std::size_t len) {
        const char* p = reinterpret_cast<const char*>(page + kPoolOffset + at);
        return std::string(p, strnlen(p, len));
    };
    out.expression = text(0, keyLen);
    out.filter = text(keyLen, forLen);
    return true;
}

} // namespace xbase_internal::cdx
