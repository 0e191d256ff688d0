// The keyed, owning object map and its cursor.
#include "LxdDOMap.h"

#include "LxdDO.h"

LxdDOMap::LxdDOMap() : m_cursor(m_entries.end()) {}

LxdDOMap::~LxdDOMap() = default;

void LxdDOMap::AddDO(DWORD key, LxdDO* object) {
    if (m_entries.count(key)) return;
    m_entries.emplace(key, std::unique_ptr<LxdDO>(object));
}

void LxdDOMap::RemoveDO(DWORD key) {
    auto at = m_entries.find(key);
    if (at == m_entries.end()) return;
    if (m_cursor == at) ++m_cursor;
    m_entries.erase(at);
}

void LxdDOMap::RemoveAllDOs() {
    m_entries.clear();
    m_cursor = m_entries.end();
}

bool LxdDOMap::FindDO(DWORD key, LxdDO*& object) {
    auto at = m_entries.find(key);
    if (at == m_entries.end()) return false;
    object = at->second.get();
    return true;
}

LxdDO* LxdDOMap::GetFirstDO() {
    m_cursor = m_entries.begin();
    return GetNextDO();
}

LxdDO* LxdDOMap::GetNextDO() {
    if (m_cursor == m_entries.end() || !m_cursor->second) return nullptr;
    return (m_cursor++)->second.get();
}

std::int32_t LxdDOMap::GetCount() const { return static_cast<std::int32_t>(m_entries.size()); }
