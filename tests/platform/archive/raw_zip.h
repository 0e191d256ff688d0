#pragma once
// Writes zip archives byte by byte, so that tests can hold entries no well-behaved packer makes:
// names that climb out of the folder, absolute names, links, damaged data.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace lxdtest {

struct RawZipEntry {
    std::string name;
    std::string data;
    std::uint32_t unixMode = 0100644; // S_IFLNK (0120000) makes a link whose target is `data`
};

inline std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : data) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The bytes of an archive of stored (uncompressed) entries made on a Unix system.
inline std::string RawZip(const std::vector<RawZipEntry>& entries) {
    std::string out, central;
    auto put16 = [](std::string& s, std::uint32_t v) { s += char(v & 0xFF); s += char((v >> 8) & 0xFF); };
    auto put32 = [&](std::string& s, std::uint32_t v) { put16(s, v & 0xFFFF); put16(s, v >> 16); };
    for (const RawZipEntry& e : entries) {
        std::uint32_t offset = std::uint32_t(out.size()), crc = Crc32(e.data), size = std::uint32_t(e.data.size());
        put32(out, 0x04034b50); put16(out, 10); put16(out, 0); put16(out, 0); put16(out, 0); put16(out, 0x21);
        put32(out, crc); put32(out, size); put32(out, size); put16(out, std::uint32_t(e.name.size())); put16(out, 0);
        out += e.name;
        out += e.data;
        put32(central, 0x02014b50); put16(central, (3 << 8) | 20); put16(central, 10); put16(central, 0);
        put16(central, 0); put16(central, 0); put16(central, 0x21); put32(central, crc); put32(central, size);
        put32(central, size); put16(central, std::uint32_t(e.name.size())); put16(central, 0); put16(central, 0);
        put16(central, 0); put16(central, 0); put32(central, e.unixMode << 16); put32(central, offset);
        central += e.name;
    }
    std::uint32_t start = std::uint32_t(out.size());
    out += central;
    put32(out, 0x06054b50); put16(out, 0); put16(out, 0); put16(out, std::uint32_t(entries.size()));
    put16(out, std::uint32_t(entries.size())); put32(out, std::uint32_t(central.size())); put32(out, start);
    put16(out, 0);
    return out;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lxdtest
