#include "lxu/jpeg_info.h"

#include "lxu/paths.h"

#include <array>
#include <fstream>

namespace {

// Markers that stand alone, without a length: TEM and the restart markers.
bool IsStandalone(unsigned char marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

// The start-of-frame markers C0..CF, less DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameHeader(unsigned char marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

} // namespace

bool LxuJpegInfo::GetJpgDim(const std::wstring& file, std::uint32_t& height, std::uint32_t& width) {
    std::ifstream in(lxu::ToOsPath(file), std::ios::binary);
    if (!in) return false;
    auto byte = [&in](unsigned char& out) {
        const int c = in.get();
        out = static_cast<unsigned char>(c);
        return c != std::char_traits<char>::eof();
    };
    unsigned char b0 = 0, b1 = 0;
    if (!byte(b0) || !byte(b1) || b0 != 0xFF || b1 != kStartOfImage) return false;
    for (;;) {
        // A marker: one or more 0xFF fill bytes, then its code.
        unsigned char marker = 0;
        if (!byte(marker) || marker != 0xFF) return false;
        while (marker == 0xFF)
            if (!byte(marker)) return false;
        if (IsStandalone(marker)) continue;
        if (marker == kEndOfImage || marker == kStartOfScan || marker == 0x00) return false;
        unsigned char hi = 0, lo = 0;
        if (!byte(hi) || !byte(lo)) return false;
        const unsigned length = (unsigned{hi} << 8) | lo; // counts its own two bytes
        if (length < 2) return false;
        if (IsFrameHeader(marker)) {
            // precision, height (2 bytes), width (2 bytes)
            std::array<unsigned char, 5> header{};
            if (length < 2 + header.size()) return false;
            for (unsigned char& b : header)
                if (!byte(b)) return false;
            height = (std::uint32_t{header[1]} << 8) | header[2];
            width = (std::uint32_t{header[3]} << 8) | header[4];
            return true;
        }
        if (!in.seekg(length - 2, std::ios::cur)) return false;
    }
}
