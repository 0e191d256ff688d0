// Seeking keys on a tag, and fractional positions in a tag's order.
#include <climits>

#include "LxdTableCodebase.h"
#include "LxdTableCodebaseLock.h"
#include "LxdTableText.h"
#include "lxu/codepage.h"
#include "xbase/index.h"

using lxd_table::BigEndian;

short LxdTableCodebase::Seek(const std::string& key, bool zeroTerminated, const char* tag, bool fromStart) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    const int length = key.size() > std::size_t(INT_MAX) ? INT_MAX : static_cast<int>(key.size());
    int result;
    if (zeroTerminated)
        result = fromStart ? d4seek(m_pData, key.c_str()) : d4seekNext(m_pData, key.c_str());
    else
        result = fromStart ? d4seekN(m_pData, key.data(), length) : d4seekNextN(m_pData, key.data(), length);
    if (result != XB_OK) return -1;
    if (zeroTerminated) return FindNextUndeleted(key.c_str());
    while (d4deleted(m_pData))
        if (d4seekNextN(m_pData, key.data(), length) != XB_OK) return -1;
    return 0;
}

short LxdTableCodebase::FindNextUndeleted(const char* key) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData || !key) return -1;
    while (d4deleted(m_pData))
        if (d4seekNext(m_pData, key) != XB_OK) return -1;
    return 0;
}

short LxdTableCodebase::Find(const std::wstring& first, const std::wstring& second, const char* tag, bool fromStart) {
    return Seek(WstringToPChar(first) + WstringToPChar(second), false, tag, fromStart);
}

short LxdTableCodebase::Find(std::uint32_t number, const std::wstring& text, const char* tag, bool fromStart) {
    return Seek(BigEndian(number, 4) + WstringToPChar(text), false, tag, fromStart);
}

short LxdTableCodebase::Find(unsigned char byte, const std::wstring& text, const char* tag, bool fromStart) {
    return Seek(BigEndian(byte, 1) + WstringToPChar(text), false, tag, fromStart);
}

short LxdTableCodebase::Find(const std::wstring& text, unsigned char byte, const char* tag, bool fromStart) {
    return Seek(WstringToPChar(text) + BigEndian(byte, 1), false, tag, fromStart);
}

short LxdTableCodebase::Find(std::uint32_t first, std::uint32_t second, const char* tag, bool fromStart) {
    return Seek(BigEndian(first, 4) + BigEndian(second, 4), false, tag, fromStart);
}

short LxdTableCodebase::Find(std::int32_t value, const char* tag, bool fromStart) {
    return Seek(BigEndian(static_cast<std::uint32_t>(value), 4), false, tag, fromStart);
}

short LxdTableCodebase::Find(unsigned short value, const char* tag, bool fromStart) {
    return Seek(BigEndian(value, 2), false, tag, fromStart);
}

short LxdTableCodebase::Find(unsigned char value, const char* tag, bool fromStart) {
    return Seek(BigEndian(value, 1), false, tag, fromStart);
}

short LxdTableCodebase::Find(std::uint32_t value, const char* tag, bool fromStart) {
    return Seek(BigEndian(value, 4), false, tag, fromStart);
}

short LxdTableCodebase::Find(const char* key, std::uint32_t length, const char* tag, bool fromStart) {
    if (!key && length) return -1;
    return Seek(std::string(key ? key : "", length), false, tag, fromStart);
}

short LxdTableCodebase::Find(const std::wstring& key, const char* tag, bool fromStart) {
    return Seek(WstringToPChar(key), true, tag, fromStart);
}

double LxdTableCodebase::GetPosition(const char* tag) {
    ObjectLock lock(*this);
    if (lock.Refused()) return -1.0;
    if (!m_pData) return 0.0;
    SelectTag(tag);
    const double position = d4position(m_pData);
    return position < 0.0 ? 0.0 : position;
}

std::int32_t LxdTableCodebase::TagEntryCount(const char* tag) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    return d4tagEntryCount(m_pData);
}

short LxdTableCodebase::SetPosition(double position, const char* tag) {
    ObjectLock lock(*this);
    if (lock.Refused() || !m_pData) return -1;
    SelectTag(tag);
    return d4positionSet(m_pData, position) == XB_OK ? 0 : -1;
}
