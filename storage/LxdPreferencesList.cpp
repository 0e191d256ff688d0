#include "LxdPreferences.h"

LxdPreference::LxdPreference(const std::wstring& prefName, const std::wstring& prefValue)
    : name(prefName), value(prefValue) {}

LxdPreference::~LxdPreference() = default;

LxdPreferencesList::LxdPreferencesList() = default;

LxdPreferencesList::~LxdPreferencesList() = default;

bool LxdPreferencesList::AddPreference(const std::wstring& name, const std::wstring& value) {
    m_queue.push_back(std::make_unique<LxdPreference>(name, value));
    return true;
}

bool LxdPreferencesList::PopPreference(std::wstring& name, std::wstring& value) {
    if (m_queue.empty()) return false;
    name = m_queue.front()->name;
    value = m_queue.front()->value;
    m_queue.pop_front();
    return true;
}
