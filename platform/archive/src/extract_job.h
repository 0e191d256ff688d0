#pragma once
// One entry to unpack, with where it goes.
#include <cstdint>
#include <string>
#include <zip.h>

namespace cxm {

struct ExtractJob {
    zip_uint64_t index;
    std::string destination; // UTF-8 folder
    std::string path;        // safe relative path below it
    std::string name;        // as stored, for progress
    std::uint64_t size;      // declared uncompressed size
    bool folder;

    std::string Target() const { return destination + "/" + path; }
};

} // namespace cxm
