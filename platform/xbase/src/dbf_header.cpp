// The header of a FoxPro data file.
#include "dbf_header.h"

#include <cstring>
#include <ctime>
#include <xbase/engine.h>

namespace xbase_internal {

std::uint32_t GetLE32(const void* p) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

void PutLE32(void* p, std::uint32_t v) {
    unsigned char* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v);
    b[1] = static_cast<unsigned char>(v >> 8);
    b[2] = static_cast<unsigned char>(v >> 16);
    b[3] = static_cast<unsigned char>(v >> 24);
}

std::uint32_t GetBE32(const void* p) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 |
           std::uint32_t(b[3]);
}

void PutBE32(void* p, std::uint32_t v) {
    unsigned char* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v >> 24);
    b[1] = static_cast<unsigned char>(v >> 16);
    b[2] = static_cast<unsigned char>(v >> 8);
    b[3] = static_cast<unsigned char>(v);
}

std::uint16_t GetBE16(const void* p) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
}

void PutBE16(void* p, std::uint16_t v) {
    unsigned char* b = static_cast<unsigned char*>(p);
    b[0] = static_cast<unsigned char>(v >> 8);
    b[1] = static_cast<unsigned char>(v);
}

std::uint32_t HeaderLength(const unsigned char* fixed) {
    return std::uint32_t(fixed[kOffHeaderLen]) | std::uint32_t(fixed[kOffHeaderLen + 1]) << 8;
}

int ParseDbfHeader(const unsigned char* bytes, std::size_t n, DbfLayout& out) {
    if (n < kDbfFixedHeader + kDbfFieldDescriptor + 1) return XB_ERR_DATA;
    out = DbfLayout{};
    out.version = bytes[0];
    out.count = GetLE32(bytes + kOffCount);
    out.headerLen = HeaderLength(bytes);
    out.recordLen = std::uint32_t(bytes[kOffRecordLen]) | std::uint32_t(bytes[kOffRecordLen + 1]) << 8;
    out.flags = bytes[kOffFlags];
    out.codePage = bytes[kOffCodePage];
    if (out.headerLen != n || out.recordLen < 2 || out.count > 0x7FFFFFFFu) return XB_ERR_DATA;

    std::uint32_t offset = 1;
    std::size_t pos = kDbfFixedHeader;
    for (; pos + kDbfFieldDescriptor <= n && bytes[pos] != kHeaderTerminator; pos += kDbfFieldDescriptor) {
        const unsigned char* d = bytes + pos;
        FieldDesc f;
        std::memcpy(f.name, d, 10);
        f.name[10] = '\0';
        f.type = static_cast<char>(d[11]);
        f.len = d[16];
        f.dec = d[17];
        if (f.name[0] == '\0' || f.len == 0) return XB_ERR_DATA;
        f.offset = offset;
        offset += f.len;
        if (offset > out.recordLen) return XB_ERR_DATA;
        out.fields.push_back(f);
    }
    // The terminator must follow the descriptors inside the stated length.
    if (out.fields.empty() || pos >= n || bytes[pos] != kHeaderTerminator) return XB_ERR_DATA;
    return XB_OK;
}

std::vector<unsigned char> BuildDbfHeader(DbfLayout& layout, const unsigned char date[3]) {
    std::uint32_t offset = 1;
    for (FieldDesc& f : layout.fields) {
        f.offset = offset;
        offset += f.len;
    }
    layout.recordLen = offset;
    layout.headerLen =
        static_cast<std::uint32_t>(kDbfFixedHeader + kDbfFieldDescriptor * layout.fields.size() + 1);
    std::vector<unsigned char> h(layout.headerLen, 0);
    h[0] = layout.version;
    std::memcpy(&h[kOffDate], date, 3);
    PutLE32(&h[kOffCount], layout.count);
    h[kOffHeaderLen] = static_cast<unsigned char>(layout.headerLen);
    h[kOffHeaderLen + 1] = static_cast<unsigned char>(layout.headerLen >> 8);
    h[kOffRecordLen] = static_cast<unsigned char>(layout.recordLen);
    h[kOffRecordLen + 1] = static_cast<unsigned char>(layout.recordLen >> 8);
    h[kOffFlags] = layout.flags;
    h[kOffCodePage] = layout.codePage;
    std::size_t pos = kDbfFixedHeader;
    for (const FieldDesc& f : layout.fields) {
        std::memcpy(&h[pos], f.name, std::strlen(f.name));
        h[pos + 11] = static_cast<unsigned char>(f.type);
        PutLE32(&h[pos + 12], f.offset);
        h[pos + 16] = static_cast<unsigned char>(f.len);
        h[pos + 17] = static_cast<unsigned char>(f.dec);
        pos += kDbfFieldDescriptor;
    }
    h[pos] = kHeaderTerminator;
    return h;
}

void TodayForHeader(unsigned char out[3]) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    out[0] = static_cast<unsigned char>(tm.tm_year);
    out[1] = static_cast<unsigned char>(tm.tm_mon + 1);
    out[2] = static_cast<unsigned char>(tm.tm_mday);
}

} // namespace xbase_internal
