#include "lxu/jpeg_info.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::string Segment(unsigned char marker, const std::string& body) {
    const std::size_t length = body.size() + 2;
    std::string s = {'\xFF', static_cast<char>(marker), static_cast<char>(length >> 8),
                     static_cast<char>(length & 0xFF)};
    return s + body;
}

// A frame header body: precision 8, the sizes, one component.
std::string Frame(unsigned height, unsigned width) {
    return std::string{'\x08', static_cast<char>(height >> 8), static_cast<char>(height & 0xFF),
                       static_cast<char>(width >> 8), static_cast<char>(width & 0xFF), '\x01', '\x01',
                       '\x11', '\x00'};
}

const std::string kSOI("\xFF\xD8", 2);
const std::string kEOI("\xFF\xD9", 2);

struct Case {
    const char* what;
    std::string bytes;
    bool read;
    std::uint32_t height, width;
};

TEST(JpegInfo, ReadsTheFirstFrameHeaderHeightFirst) {
    const std::string app0 = Segment(0xE0, std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    const std::string bigApp = Segment(0xE1, std::string(40000, 'x')); // a long metadata block
    const std::string tables = Segment(0xC4, std::string(20, '\x01')) + Segment(0xCC, "ab") + Segment(0xC8, "");
    const Case cases[] = {
        {"baseline", kSOI + app0 + Segment(0xC0, Frame(300, 400)) + kEOI, true, 300, 400},
        {"progressive after a long block", kSOI + bigApp + Segment(0xC2, Frame(310, 300)) + kEOI, true, 310, 300},
        {"table segments that share the frame codes' range are skipped",
         kSOI + tables + Segment(0xC1, Frame(2, 65535)) + kEOI, true, 2, 65535},
        {"fill bytes before a marker and a restart marker",
         kSOI + std::string("\xFF\xFF\xFF\xD0", 4) + Segment(0xC0, Frame(1, 1)), true, 1, 1},
        {"a second frame is not looked at",
         kSOI + Segment(0xC0, Frame(5, 6)) + Segment(0xC0, Frame(7, 8)), true, 5, 6},
        {"no JPEG", "GIF89a" + Frame(1, 1), false, 0, 0},
        {"the scan comes before any frame", kSOI + Segment(0xDA, "xx") + Segment(0xC0, Frame(1, 1)), false, 0, 0},
        {"the image ends without a frame", kSOI + app0 + kEOI, false, 0, 0},
        {"a frame cut short", kSOI + Segment(0xC0, Frame(9, 9)).substr(0, 7), false, 0, 0},
        {"a frame whose length is too short for the sizes", kSOI + Segment(0xC0, "\x08\x01"), false, 0, 0},
        {"a segment length below two", kSOI + std::string("\xFF\xE0\x00\x01", 4) + Segment(0xC0, Frame(1, 1)),
         false, 0, 0},
        {"garbage where a marker belongs", kSOI + "zz" + Segment(0xC0, Frame(1, 1)), false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    lxdtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir.path() / "p.jpg";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::uint32_t height = 77, width = 88;
        EXPECT_EQ(c.read, LxuJpegInfo::GetJpgDim(file.wstring(), height, width));
        EXPECT_EQ(c.read ? c.height : 77u, height);
        EXPECT_EQ(c.read ? c.width : 88u, width);
    }
    std::uint32_t height = 0, width = 0;
    EXPECT_FALSE(LxuJpegInfo::GetJpgDim((dir.path() / "missing.jpg").wstring(), height, width));
}

} // namespace
