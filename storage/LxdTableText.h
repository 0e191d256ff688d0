#pragma once
// Small text and byte helpers shared by the table layer's sources.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace lxd_table {

// xBase field and tag names hold at most this many characters.
constexpr std::size_t kNameLength = 10;

// A new[] copy of zero-terminated text; null for null.
inline char* CopyText(const char* text) {
    if (!text) return nullptr;
    std::size_t n = std::strlen(text);
    char* copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// A zero-terminated copy of at most kNameLength characters of a name.
inline std::unique_ptr<char[]> CopyName(const char* name) {
    auto copy = std::make_unique<char[]>(kNameLength + 1);
    std::size_t n = name ? strnlen(name, kNameLength) : 0;
    if (n) std::memcpy(copy.get(), name, n);
    copy[n] = '\0';
    return copy;
}

// `width` big-endian bytes of the low-order part of `value` (width 1 to 4).
inline std::string BigEndian(std::uint32_t value, unsigned width) {
    std::string bytes(width, '\0');
    for (unsigned i = 0; i < width; ++i) bytes[width - 1 - i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// The number held by `width` big-endian bytes (width 0 to 4).
inline std::uint32_t FromBigEndian(const char* bytes, unsigned width) {
    std::uint32_t value = 0;
    for (unsigned i = 0; i < width; ++i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace lxd_table
