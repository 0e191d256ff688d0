#include "LxdIdList.h"

#include <algorithm>
#include <cstring>

namespace {

DWORD ReadLE(const BYTE* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

void WriteLE(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

} // namespace

LxdIdList::LxdIdList() = default;

LxdIdList::~LxdIdList() = default;

void LxdIdList::SetBuffer(const BYTE* data, DWORD used, DWORD capacity, DWORD grow) {
    if (used == 0xFFFFFFFFu) return;
    const DWORD whole = used - used % m_elementSize;
    m_usedBytes = whole;
    m_capacity = std::max(capacity, whole);
    m_growStep = grow;
    m_buffer.assign(m_capacity, 0);
    if (data && whole) std::memcpy(m_buffer.data(), data, whole);
    m_cursor = 0;
}

DWORD LxdIdList::IdAt(DWORD index) const { return ReadLE(m_buffer.data() + std::size_t(index) * m_elementSize); }

bool LxdIdList::Add(const DWORD& id) {
    if (Find(id)) return true;
    if (std::uint64_t(m_usedBytes) + m_elementSize > m_capacity) {
        const DWORD step = std::max(m_growStep, m_elementSize);
        m_capacity += step;
        m_buffer.resize(m_capacity, 0);
    }
    WriteLE(m_buffer.data() + m_usedBytes, id);
    m_usedBytes += m_elementSize;
    return true;
}

bool LxdIdList::Remove(const DWORD& id) {
    // Find(0) answers true at the end of the list, where there is nothing to remove.
    if (id == 0 || !Find(id)) return false;
    const std::size_t at = std::size_t(m_cursor) * m_elementSize;
    // The ids before the removed one, then those after it (either part may be empty, and so may
    // the whole list).
    std::vector<BYTE> shrunk(m_buffer.begin(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at));
    shrunk.insert(shrunk.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at + m_elementSize),
                  m_buffer.begin() + static_cast<std::ptrdiff_t>(m_usedBytes));
    m_buffer = std::move(shrunk);
    m_usedBytes -= m_elementSize;
    m_capacity = m_usedBytes;
    return true;
}

bool LxdIdList::Find(DWORD id) {
    for (DWORD v = GetFirst();; v = GetNext()) {
        if (v == id) return true;
        if (v == 0) return false;
    }
}

DWORD LxdIdList::GetFirst() {
    m_cursor = 0;
    return Count() ? IdAt(0) : 0;
}

DWORD LxdIdList::GetNext() {
    if (m_cursor < Count()) ++m_cursor;
    // A whole id must lie inside the used bytes.
    if (std::uint64_t(m_cursor + 1) * m_elementSize > m_usedBytes) return 0;
    return IdAt(m_cursor);
}

DWORD LxdIdList::GetByteCount() const { return m_usedBytes; }

void LxdIdList::CopyTo(BYTE* out) const {
    if (out && m_usedBytes) std::memcpy(out, m_buffer.data(), m_usedBytes);
}
