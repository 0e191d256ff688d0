#pragma once
// The header of a FoxPro data file: fixed part, field descriptors and terminator.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace xbase_internal {

constexpr std::size_t kDbfFixedHeader = 32;
constexpr std::size_t kDbfFieldDescriptor = 32;
constexpr unsigned char kHeaderTerminator = 0x0D;
constexpr unsigned char kEndOfFile = 0x1A;
constexpr unsigned char kVersionNoMemo = 0x03;
constexpr unsigned char kVersionMemo = 0xF5;
constexpr unsigned char kFlagStructuralIndex = 0x01;
// Offsets in the fixed part.
constexpr std::size_t kOffDate = 1;  // YY (since 1900), MM, DD
constexpr std::size_t kOffCount = 4; // record count, 32-bit little-endian
constexpr std::size_t kOffHeaderLen = 8;
constexpr std::size_t kOffRecordLen = 10;
constexpr std::size_t kOffFlags = 28;
constexpr std::size_t kOffCodePage = 29;

struct FieldDesc {
    char name[11] = {};
    char type = 'C';
    std::uint16_t len = 0;
    std::uint16_t dec = 0;
    std::uint32_t offset = 0; // from the record's start; the deletion mark is byte 0
};

struct DbfLayout {
    unsigned char version = kVersionNoMemo;
    unsigned char flags = 0;
    unsigned char codePage = 0;
    std::uint32_t count = 0;
    std::uint32_t headerLen = 0;
    std::uint32_t recordLen = 0;
    std::vector<FieldDesc> fields;
};

// Header length stored in the fixed part (the first 32 bytes).
std::uint32_t HeaderLength(const unsigned char* fixed);
// Parses a whole header of `n` bytes (n = its stated length). 0, or XB_ERR_DATA.
int ParseDbfHeader(const unsigned char* bytes, std::size_t n, DbfLayout& out);
// Lays out a header for the layout's fields, filling in offsets, headerLen and recordLen.
std::vector<unsigned char> BuildDbfHeader(DbfLayout& layout, const unsigned char date[3]);
// Little-endian 32-bit access.
std::uint32_t GetLE32(const void* p);
void PutLE32(void* p, std::uint32_t v);
// Big-endian 32 and 16-bit access (memo files).
std::uint32_t GetBE32(const void* p);
void PutBE32(void* p, std::uint32_t v);
std::uint16_t GetBE16(const void* p);
void PutBE16(void* p, std::uint16_t v);
// Today's date as the header stores it (YY since 1900, MM, DD).
void TodayForHeader(unsigned char out[3]);

} // namespace xbase_internal
