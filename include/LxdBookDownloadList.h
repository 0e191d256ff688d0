#pragma once
// The host's list of books to download: one list for the whole process, made, reached and
// deleted through three free functions. It lives in memory only and holds no credentials.
#include <cstdint>
#include <string>
#include <vector>

#include "LxdExport.h"

// Items in the order they were added, each a first text, a key (may be empty) and a completion
// flag. Items are never removed and repeated keys are not refused. The walk's cursor belongs to
// the list: one walk at a time.
class LXD_API LxdBookDownloadList {
public:
    LxdBookDownloadList();
    virtual ~LxdBookDownloadList();
    LxdBookDownloadList(const LxdBookDownloadList&) = delete;
    LxdBookDownloadList& operator=(const LxdBookDownloadList&) = delete;

    // Appends one item.
    void AddItem(const std::wstring& first, const std::wstring& key, bool completed);
    // Marks the item of the key completed. Without one, the first item of empty key takes the
    // key and the text `first` points to (empty when null) and is marked; an item found by its
    // key keeps its texts. False when neither exists.
    bool SetItemCompleted(const std::wstring& key, const std::wstring* first);
    // The walk: the first / next item into the arguments. At the end (or on an empty list) both
    // texts are emptied, the flag is false, the result is false, and the next GetNextItem starts
    // again at the first item.
    bool GetFirstItem(std::wstring& first, std::wstring& key, bool& completed);
    bool GetNextItem(std::wstring& first, std::wstring& key, bool& completed);

private:
    // The first item whose key is `key` exactly, else the first of empty key, else 0xFFFFFFFF.
    std::uint32_t Find(const std::wstring& key);

    std::vector<std::wstring> m_firsts;
    std::vector<std::wstring> m_keys;
    std::vector<bool> m_completed;
    std::int32_t m_cursor = -1; // the item the walk gave last; -1 before the first
    std::int32_t m_count = 0;
};

// Deletes the current list, if any, and makes a new, empty one the current list; null when it
// cannot be made. A pointer from an earlier call is invalid afterwards.
LXD_API LxdBookDownloadList* CreateBookDownloadList();
// The current list, null when there is none.
LXD_API LxdBookDownloadList* GetBookDownloadList();
// Deletes the current list, if any; there is none afterwards.
LXD_API void DeleteBookDownloadList();
