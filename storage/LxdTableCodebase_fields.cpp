// Typed reading and writing of fields under the storage rules, and the field questions.
#include <algorithm>
#include <memory>

#include "LxdCompress.h"
#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "LxdTableText.h"
#include "lxu/codepage.h"

using lxd_table::BigEndian;
using lxd_table::FromBigEndian;

namespace {

constexpr std::uint32_t kMemoHeader = 4;

std::uint32_t ValueHeader(const char* value) { return FromBigEndian(value, kMemoHeader); }

} // namespace

FIELD4* LxdTableCodebase::Field(const char* name) const {
    if (!m_pData || !name) return nullptr;
    return d4field(m_pData, name);
}

bool LxdTableCodebase::IsMemoType(const FIELD4* field) const {
    if (!field) return false;
    const char type = f4type(field);
    return type == 'M' || type == 'B' || type == 'G';
}

bool LxdTableCodebase::ReadMemo(FIELD4* field, std::string& content) const {
    const std::uint32_t length = f4memoLen(field);
    const char* value = f4memoPtr(field);
    if (length == 0) {
        content.clear();
        return true;
    }
    if (length < kMemoHeader || !value) return false;
    char* out = nullptr;
    std::uint32_t outLength = 0;
    if (!LxdCompressThreadSafe().DecompressFromMemory(out, outLength, value, length - kMemoHeader)) return false;
    std::unique_ptr<char[]> owned(out);
    content.assign(out ? out : "", out ? outLength : 0);
    return true;
}

short LxdTableCodebase::WriteMemo(FIELD4* field, const char* data, std::uint32_t length) {
    char* value = nullptr;
    std::uint32_t valueLength = 0;
    if (!LxdCompressThreadSafe().CompressToMemory(value, valueLength, data, length)) return -1;
    std::unique_ptr<char[]> owned(value);
    return f4memoAssignN(field, value, valueLength) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::SetNumber(const char* name, std::uint32_t value, unsigned width) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field) return -1;
    if (IsMemoType(field)) {
        const std::string bytes = BigEndian(value, width);
        return WriteMemo(field, bytes.data(), width);
    }
    // A narrower field keeps the value's low-order bytes; a wider one is padded with blanks.
    const std::string bytes = BigEndian(value, std::min(width, f4len(field)));
    return f4assignN(field, bytes.data(), static_cast<unsigned>(bytes.size())) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::GetNumber(const char* name, unsigned width, std::uint32_t& value) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field) return -1;
    if (IsMemoType(field)) {
        std::string content;
        if (!ReadMemo(field, content)) return -1;
        value = FromBigEndian(content.data(), std::min<unsigned>(width, static_cast<unsigned>(content.size())));
        return 0;
    }
    // A narrower field is read as a number of its own width, never past its end.
    value = FromBigEndian(f4ptr(field), std::min(width, f4len(field)));
    return 0;
}

short LxdTableCodebase::GetField(const char* field, unsigned char& value) {
    std::uint32_t number = 0;
    if (GetNumber(field, 1, number) != 0) return -1;
    value = static_cast<unsigned char>(number);
    return 0;
}

short LxdTableCodebase::GetField(const char* field, std::int32_t& value) {
    std::uint32_t number = 0;
    if (GetNumber(field, 4, number) != 0) return -1;
    value = static_cast<std::int32_t>(number);
    return 0;
}

short LxdTableCodebase::GetField(const char* field, unsigned short& value) {
    std::uint32_t number = 0;
    if (GetNumber(field, 2, number) != 0) return -1;
    value = static_cast<unsigned short>(number);
    return 0;
}

short LxdTableCodebase::GetField(const char* field, std::uint32_t& value) {
    std::uint32_t number = 0;
    if (GetNumber(field, 4, number) != 0) return -1;
    value = number;
    return 0;
}

short LxdTableCodebase::GetField(const char* name, std::wstring& value) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field) return -1;
    if (IsMemoType(field)) {
        std::string content;
        if (!ReadMemo(field, content)) return -1;
        PCharToWstring(value, content.data(), content.size());
        return 0;
    }
    const char* bytes = f4ptr(field);
    std::size_t length = f4len(field);
    while (length > 0 && bytes[length - 1] == ' ') --length;
    PCharToWstring(value, bytes, length);
    return 0;
}

std::uint32_t LxdTableCodebase::GetField(const char* name, char* buffer, std::uint32_t size) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return 0;
    FIELD4* field = Field(name);
    if (!field) return 0xFFFFFFFF;
    if (size == 0 || !buffer) return 0;
    if (IsMemoType(field)) {
        std::string content;
        if (!ReadMemo(field, content)) return 0;
        const std::uint32_t n = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(content.size()));
        std::copy_n(content.data(), n, buffer);
        return n;
    }
    const std::uint32_t n = std::min<std::uint32_t>(size, f4len(field));
    std::copy_n(f4ptr(field), n, buffer);
    return n;
}

std::uint32_t LxdTableCodebase::GetFieldLength(const char* name) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field) return 0;
    if (!IsMemoType(field)) return f4len(field);
    const std::uint32_t length = f4memoLen(field);
    const char* value = f4memoPtr(field);
    if (length < kMemoHeader || !value) return 0;
    const std::uint32_t header = ValueHeader(value);
    return header > 0 ? header : length - kMemoHeader;
}

short LxdTableCodebase::SetField(const char* field, unsigned char value) { return SetNumber(field, value, 1); }

short LxdTableCodebase::SetField(const char* field, std::uint32_t value) { return SetNumber(field, value, 4); }

short LxdTableCodebase::SetField(const char* field, unsigned short value) { return SetNumber(field, value, 2); }

short LxdTableCodebase::SetField(const char* field, std::int32_t value) {
    return SetNumber(field, static_cast<std::uint32_t>(value), 4);
}

short LxdTableCodebase::SetField(const char* field, const std::wstring& value) {
    const std::string narrow = WstringToPChar(value);
    return SetField(field, narrow.data(), static_cast<std::uint32_t>(narrow.size()));
}

short LxdTableCodebase::SetField(const char* name, const char* data, std::uint32_t length) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field || (!data && length)) return -1;
    if (IsMemoType(field)) return WriteMemo(field, data, length);
    return f4assignN(field, data ? data : "", length) == XB_OK ? 0 : -1;
}

short LxdTableCodebase::SetField(const char* name, const char* date, const char* picture) {
    ObjectLock lock(*this);
    FIELD4* field = lock.Refused() ? nullptr : Field(name);
    if (!field || !date) return -1;
    char ccyymmdd[8];
    if (date4init(ccyymmdd, date, picture) != 0) return -1;
    // A memo holds a memo value like every other memo content.
    if (IsMemoType(field)) return WriteMemo(field, ccyymmdd, sizeof ccyymmdd);
    return f4assignN(field, ccyymmdd, sizeof ccyymmdd) == XB_OK ? 0 : -1;
}

bool LxdTableCodebase::IsFieldInTable(const char* field) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || !field) return false;
    m_pCodeBase->errFieldName = 0; // a missing field is an answer here, not an error
    const int number = d4fieldNumber(m_pData, field);
    m_pCodeBase->errFieldName = 1;
    return number > 0;
}

bool LxdTableCodebase::PadField(const char* field, std::wstring& value) {
    const std::uint32_t length = GetFieldLength(field);
    if (value.size() > length) return false;
    value.append(length - value.size(), L' ');
    return true;
}
