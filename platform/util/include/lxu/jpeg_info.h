#pragma once
// The pixel size of a JPEG picture, read from its frame header.
#include "lxu/export.h"

#include <cstdint>
#include <string>

class LXU_API LxuJpegInfo {
public:
    // Walks the file's marker segments from its start-of-image marker up to the first
    // start-of-frame segment (any of the baseline, progressive, lossless or arithmetic kinds) and
    // gives the frame's height and width, in that order. False, both unchanged, when the file
    // cannot be read, is no JPEG, or ends (or reaches its scan data) before a complete frame
    // header.
    static bool GetJpgDim(const std::wstring& file, std::uint32_t& height, std::uint32_t& width);
};
