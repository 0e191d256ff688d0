#include <climits>
#include <new>

#include "LxdTableCodebase.h"
#include "LxdTableText.h"

LxdFieldInfoArray::LxdFieldInfoArray(CODE4* codeBase) : m_codeBase(codeBase), m_entries(1) {}

LxdFieldInfoArray::LxdFieldInfoArray(CODE4* codeBase, const FIELD4INFO* fields, short count)
    : LxdFieldInfoArray(codeBase) {
    for (short i = 0; fields && i < count; ++i)
        Add(fields[i].name, static_cast<char>(fields[i].type), fields[i].len, fields[i].dec);
}

LxdFieldInfoArray::~LxdFieldInfoArray() { Clear(); }

short LxdFieldInfoArray::Add(const char* name, char type, unsigned short length, unsigned short decimals) {
    if (!name || m_count == SHRT_MAX) return -1;
    try {
        m_names.reserve(m_names.size() + 1);
        m_entries.reserve(std::size_t(m_count) + 2);
        m_names.push_back(lxd_table::CopyName(name));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    FIELD4INFO& entry = m_entries[std::size_t(m_count)];
    entry.name = m_names.back().get();
    entry.type = static_cast<unsigned char>(type);
    entry.len = length;
    entry.dec = decimals;
    entry.nulls = 0;
    m_entries.push_back(FIELD4INFO{}); // reserved above: cannot throw
    ++m_count;
    return 0;
}

LxdFieldLayout* LxdFieldInfoArray::GetFirst() {
    if (m_count == 0) return nullptr;
    m_cursor = -1;
    return GetNext();
}

LxdFieldLayout* LxdFieldInfoArray::GetNext() {
    if (m_cursor + 1 >= m_count) return nullptr;
    const FIELD4INFO& entry = m_entries[std::size_t(++m_cursor)];
    return new (std::nothrow) LxdFieldLayout(entry.name, static_cast<char>(entry.type), entry.len, entry.dec);
}

void LxdFieldInfoArray::Clear() {
    m_entries.assign(1, FIELD4INFO{});
    m_names.clear();
    m_count = 0;
    m_cursor = -1;
}
