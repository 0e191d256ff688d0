#pragma once
// Memo values: a 4-byte big-endian length, then the data. A length above 0 is the size of the
// expanded data and the rest is that data compressed; 0 means the rest is stored as it is.
// Header-only so that the system's fronts and the fuzz targets decode through the same code;
// the compressor is passed in as a callable with the buffer entry points' signatures.
#include <cstdint>
#include <cstring>
#include <new>

namespace cx {

constexpr std::uint32_t kMemoHeaderSize = 4;
// The largest value a memo may hold, far above anything the system stores (media are limited to
// 200000 bytes); a header claiming more is refused, not allocated.
constexpr std::uint32_t kMaxMemoLength = 64u << 20;

inline std::uint32_t ReadMemoLength(const char* in) {
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}
inline void WriteMemoLength(char* out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(n >> (8 * (3 - i)));
}

// Expands `inLength` bytes into a new buffer of exactly `outLength` bytes. False, with `out`
// null, when a length is out of range or the data do not expand to exactly that length.
// Expand: std::int32_t(const char* source, char* destination, std::int32_t expanded, std::int32_t compressed).
template <class Expand>
bool ExpandValue(char*& out, std::int32_t outLength, const char* in, std::int32_t inLength, Expand&& expand) {
    out = nullptr;
    if (!in || inLength <= 0 || outLength <= 0 || std::uint32_t(outLength) > kMaxMemoLength) return false;
    char* buffer = new (std::nothrow) char[std::size_t(outLength)];
    if (!buffer) return false;
    if (expand(in, buffer, outLength, inLength) != outLength) {
        delete[] buffer;
        return false;
    }
    out = buffer;
    return true;
}

// Builds the memo value of `inLength` bytes into a new buffer: compressed when that gives a
// positive length shorter than the input, stored otherwise. An empty input gives 00 00 00 00.
// Compress: std::int32_t(const char* source, char* destination, std::int32_t length), writing at most
// `length` bytes.
template <class Compress>
bool EncodeMemoValue(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t inLength,
                     Compress&& compress) {
    out = nullptr;
    outLength = 0;
    if ((!in && inLength) || inLength > kMaxMemoLength) return false;
    char* buffer = new (std::nothrow) char[std::size_t(inLength) + kMemoHeaderSize];
    if (!buffer) return false;
    std::int32_t c = inLength ? compress(in, buffer + kMemoHeaderSize, std::int32_t(inLength)) : 0;
    if (c > 0 && std::uint32_t(c) < inLength) {
        WriteMemoLength(buffer, inLength);
        outLength = std::uint32_t(c) + kMemoHeaderSize;
    } else {
        WriteMemoLength(buffer, 0);
        if (inLength) std::memcpy(buffer + kMemoHeaderSize, in, inLength);
        outLength = inLength + kMemoHeaderSize;
    }
    out = buffer;
    return true;
}

// Reads the memo value at `in`, whose data after the header are `dataLength` bytes, into a new
// buffer. With `dataLength` 0 the value is empty: null and 0, or when `emptyGivesBuffer` the
// header is read and a stored empty value gives a new empty buffer. False, with `out` null, for
// a value that is too long (a memo shorter than its header gives a huge `dataLength`), a header
// claiming too much, or data that do not expand to the header's length.
template <class Expand>
bool DecodeMemoValue(char*& out, std::uint32_t& outLength, const char* in, std::uint32_t dataLength,
                     bool emptyGivesBuffer, Expand&& expand) {
    out = nullptr;
    outLength = 0;
    if (dataLength == 0 && !emptyGivesBuffer) return true;
    if (!in || dataLength > kMaxMemoLength) return false;
    std::uint32_t h = ReadMemoLength(in);
    const char* data = in + kMemoHeaderSize;
    if (h == 0) {
        char* buffer = new (std::nothrow) char[dataLength];
        if (!buffer) return false;
        if (dataLength) std::memcpy(buffer, data, dataLength);
        out = buffer;
        outLength = dataLength;
        return true;
    }
    if (h > kMaxMemoLength || dataLength == 0) return false;
    if (!ExpandValue(out, std::int32_t(h), data, std::int32_t(dataLength), expand)) return false;
    outLength = h;
    return true;
}

} // namespace cx
