#include "LxdBookDownloadList.h"

#include <new>

#include "UpdateTestReset.h"

namespace {

constexpr std::uint32_t kNoItem = 0xFFFFFFFF;

// The process's current list; a plain pointer, used by the host from one thread at a time.
LxdBookDownloadList*& CurrentList() {
    static LxdBookDownloadList* list = nullptr;
    return list;
}

} // namespace

LxdBookDownloadList::LxdBookDownloadList() = default;

LxdBookDownloadList::~LxdBookDownloadList() = default;

void LxdBookDownloadList::AddItem(const std::wstring& first, const std::wstring& key, bool completed) {
    m_firsts.push_back(first);
    m_keys.push_back(key);
    m_completed.push_back(completed);
    m_count = static_cast<std::int32_t>(m_keys.size());
}

std::uint32_t LxdBookDownloadList::Find(const std::wstring& key) {
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key) return static_cast<std::uint32_t>(i);
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].empty()) return static_cast<std::uint32_t>(i);
    return kNoItem;
}

bool LxdBookDownloadList::SetItemCompleted(const std::wstring& key, const std::wstring* first) {
    const std::uint32_t index = Find(key);
    if (index == kNoItem) return false;
    // An item of empty key stands for the next book whose key was not known when it was added.
    if (m_keys[index].empty()) {
        m_firsts[index] = first ? *first : std::wstring();
        m_keys[index] = key;
    }
    m_completed[index] = true;
    return true;
}

bool LxdBookDownloadList::GetFirstItem(std::wstring& first, std::wstring& key, bool& completed) {
    m_cursor = -1;
    return GetNextItem(first, key, completed);
}

bool LxdBookDownloadList::GetNextItem(std::wstring& first, std::wstring& key, bool& completed) {
    if (m_count > 0 && m_cursor < m_count - 1) {
        ++m_cursor;
        first = m_firsts[m_cursor];
        key = m_keys[m_cursor];
        completed = m_completed[m_cursor];
        return true;
    }
    first.clear();
    key.clear();
    completed = false;
    m_cursor = -1;
    return false;
}

LxdBookDownloadList* CreateBookDownloadList() {
    // Made before the old one goes, so that the new list never takes the old one's address: a
    // pointer the host kept from before cannot pass for the new list.
    LxdBookDownloadList* list = new (std::nothrow) LxdBookDownloadList();
    DeleteBookDownloadList();
    CurrentList() = list;
    return list;
}

LxdBookDownloadList* GetBookDownloadList() { return CurrentList(); }

void DeleteBookDownloadList() {
    delete CurrentList();
    CurrentList() = nullptr;
}

namespace lxd::update {

void ResetDownloadList() { DeleteBookDownloadList(); }

} // namespace lxd::update
