#pragma once
// "media" tables made and read through the table layer for the tests of the media record
// object, the media database owner and the merge: records as values, tables written in the
// layout the media table class creates, and whole tables read back.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "lxu/types.h"

namespace mdbtest {

namespace fs = std::filesystem;

// One record of a media table. CPYRGHTID and PHOTOGRID are left blank when `ids` is false (the
// table layer then reads them as 0x20202020).
struct MediaRecord {
    DWORD id;
    BYTE format = 2;
    BYTE location = 3;
    std::string viewdata = "";
    bool ids = false;
    DWORD copyright = 0;
    DWORD photographer = 0;
    bool operator==(const MediaRecord&) const = default;
};
// What a blank CPYRGHTID or PHOTOGRID reads as.
constexpr DWORD kBlankId = 0x20202020;
// The record as read back: a blank pair of ids read as kBlankId.
MediaRecord AsRead(MediaRecord record);
void PrintTo(const MediaRecord& record, std::ostream* out);

// The media table at `path` (no extension) with these records in this order, replacing any
// table there (created by the media table class); folders are made.
void WriteMediaTable(const fs::path& path, const std::vector<MediaRecord>& records);
// Every record in record order, both ids read (so `ids` is true in each).
std::vector<MediaRecord> ReadMediaTable(const fs::path& path);
// The ids of the records in record order.
std::vector<DWORD> MediaIds(const fs::path& path);

} // namespace mdbtest
