#pragma once
// An owning map from a 32-bit key (normally the object's id value) to data objects, walked in key
// order with one built-in cursor. Objects it hands out stay owned by the map.
#include "LxdExport.h"
#include <cstdint>
#include <map>
#include <memory>

#include "lxu/types.h"

class LxdDO;

class LXD_API LxdDOMap {
public:
    // Empty, the cursor at the end.
    LxdDOMap();
    LxdDOMap(const LxdDOMap&) = delete;
    LxdDOMap& operator=(const LxdDOMap&) = delete;
    // Deletes every object.
    ~LxdDOMap();

    // Takes the object under a new key; under a key already present nothing changes and the
    // object stays the caller's. A null object is kept as an entry that stops walks.
    void AddDO(DWORD key, LxdDO* object);
    // Deletes the key's object and entry; a cursor standing on it moves to the next entry first.
    void RemoveDO(DWORD key);
    // Deletes every object; the cursor is at the end.
    void RemoveAllDOs();
    // The key's object in `object` (pointer left alone when the key is absent).
    bool FindDO(DWORD key, LxdDO*& object);
    // Moves the cursor to the smallest key, then as GetNextDO.
    LxdDO* GetFirstDO();
    // The cursor's object and the cursor one on; null at the end, and null (cursor kept) at an
    // entry without an object.
    LxdDO* GetNextDO();
    std::int32_t GetCount() const;

private:
    using Entries = std::map<DWORD, std::unique_ptr<LxdDO>>;
    Entries m_entries;
    Entries::iterator m_cursor;
};
