#pragma once
// Writes zip archives byte by byte, so that tests can hold entries no well-behaved packer makes:
// names that climb out of the folder, absolute names, links, damaged data, sizes the data do not
// have, entries that share bytes, entries under different passwords.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace lxdtest {

struct RawZipEntry {
    std::string name;
    std::string data;                  // the bytes stored (a raw deflate stream when method is 8)
    std::uint32_t unixMode = 0100644;  // S_IFLNK (0120000) makes a link whose target is `data`
    std::uint16_t method = 0;          // 0 stored, 8 deflated
    // Forgeries: the uncompressed size the headers declare (from 4 GiB on in 64-bit fields) and
    // their checksum, instead of the data's own; a directory record pointing at bytes already
    // written at `at`, without a local record of its own; the traditional zip cipher over `data`.
    std::optional<std::uint64_t> size = std::nullopt;
    std::optional<std::uint32_t> crc = std::nullopt;
    std::optional<std::uint32_t> at = std::nullopt;
    std::string password = {};
};

inline std::uint32_t Crc32Update(std::uint32_t crc, unsigned char c) {
    crc ^= c;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    return crc;
}

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) crc = Crc32Update(crc, c);
    return ~crc;
}

// A raw deflate stream of `n` zero bytes: a literal, then matches of the byte before.
inline std::string DeflatedZeros(std::size_t n) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t value, int width) { // least significant bit first
        for (int i = 0; i < width; ++i) {
            bits |= ((value >> i) & 1u) << count;
            if (++count == 8) out += char(bits), bits = 0, count = 0;
        }
    };
    auto code = [&](std::uint32_t value, int width) { // Huffman codes go most significant bit first
        for (int i = width - 1; i >= 0; --i) put(value >> i, 1);
    };
    put(1, 1); put(1, 2);                                // the only block, fixed codes
    std::size_t left = n;
    if (left) code(0x30, 8), --left;                     // literal 0
    for (; left >= 258; left -= 258) code(0xC5, 8), code(0, 5); // length 258, distance 1
    for (; left; --left) code(0x30, 8);
    code(0, 7);                                          // end of block
    if (count) out += char(bits);
    return out;
}

// `data` encrypted with the traditional zip cipher under `password`, with its 12-byte header
// whose last byte is the checksum's high byte.
inline std::string TraditionalEncrypt(const std::string& data, const std::string& password, std::uint32_t crc) {
    std::uint32_t k0 = 0x12345678u, k1 = 0x23456789u, k2 = 0x34567890u;
    auto update = [&](unsigned char c) {
        k0 = Crc32Update(k0, c);
        k1 = (k1 + (k0 & 0xFFu)) * 134775813u + 1u;
        k2 = Crc32Update(k2, static_cast<unsigned char>(k1 >> 24));
    };
    for (unsigned char c : password) update(c);
    std::string plain = std::string("0123456789a") + char(crc >> 24) + data, out;
    for (unsigned char c : plain) {
        std::uint32_t t = (k2 | 2u) & 0xFFFFu;
        out += char(c ^ static_cast<unsigned char>((t * (t ^ 1u)) >> 8));
        update(c);
    }
    return out;
}

// The bytes of an archive of the entries, made on a Unix system.
inline std::string RawZip(const std::vector<RawZipEntry>& entries) {
    std::string out, central;
    auto put16 = [](std::string& s, std::uint32_t v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); };
    auto put64 = [&](std::string& s, std::uint64_t v) { put32(s, std::uint32_t(v)); put32(s, std::uint32_t(v >> 32)); };
    for (const RawZipEntry& e : entries) {
        std::uint32_t crc = e.crc ? *e.crc : Crc32(e.data);
        std::string stored = e.password.empty() ? e.data : TraditionalEncrypt(e.data, e.password, crc);
        std::uint64_t size = e.size ? *e.size : e.data.size(), compressed = stored.size();
        bool wide = size >= 0xFFFFFFFFu;
        std::uint32_t size32 = wide ? 0xFFFFFFFFu : std::uint32_t(size);
        std::uint32_t compressed32 = wide ? 0xFFFFFFFFu : std::uint32_t(compressed);
        std::uint32_t flags = e.password.empty() ? 0 : 1, version = wide ? 45 : flags || e.method ? 20 : 10;
        std::string extra;
        if (wide) {
            put16(extra, 1); put16(extra, 16); put64(extra, size); put64(extra, compressed);
        }
        std::uint32_t offset = e.at ? *e.at : std::uint32_t(out.size());
        if (!e.at) {
            put32(out, 0x04034b50); put16(out, version); put16(out, flags); put16(out, e.method); put16(out, 0);
            put16(out, 0x21); put32(out, crc); put32(out, compressed32); put32(out, size32);
            put16(out, std::uint32_t(e.name.size())); put16(out, std::uint32_t(extra.size()));
            out += e.name;
            out += extra;
            out += stored;
        }
        put32(central, 0x02014b50); put16(central, (3 << 8) | (wide ? 45 : 20)); put16(central, version);
        put16(central, flags); put16(central, e.method); put16(central, 0); put16(central, 0x21);
        put32(central, crc); put32(central, compressed32); put32(central, size32);
        put16(central, std::uint32_t(e.name.size())); put16(central, std::uint32_t(extra.size()));
        put16(central, 0); put16(central, 0); put16(central, 0); put32(central, e.unixMode << 16);
        put32(central, offset);
        central += e.name;
        central += extra;
    }
    std::uint32_t start = std::uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50); put16(out, 0); put16(out, 0); put16(out, std::uint32_t(entries.size()));
    put16(out, std::uint32_t(entries.size())); put32(out, std::uint32_t(central.size())); put32(out, start);
    put16(out, 0);
    return out;
}

// The size of an entry's local record before its data (signature to name, without extras).
inline std::uint32_t LocalHeaderSize(const std::string& name) { return 30 + std::uint32_t(name.size()); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lxdtest
