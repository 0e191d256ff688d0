#pragma once
// The id a record object owns, in the object's own id class: read from the record's ID field,
// made on request for an object not stored yet, and replaced only by an id of that class.
#include <memory>

#include "LxdDOID.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace lxd {

// The value of an id that no record has yet.
inline constexpr DWORD kNoRecordYet = 0xFFFFFFFF;

// A new id of class T with the current record's ID (0 when it cannot be read).
template <class T> std::unique_ptr<T> ReadRecordID(LxdTable& table) {
    DWORD id = 0;
    table.GetField(fld::ID, id);
    return std::make_unique<T>(id);
}

// The owned id; with `create` an object without one first gets "no record yet".
template <class T> LxdDOID* OwnedID(std::unique_ptr<T>& id, bool create) {
    if (!id && create) id = std::make_unique<T>(kNoRecordYet);
    return id.get();
}

// Keeps a copy of `given` when it is of class T; false, nothing changed, for any other id.
template <class T> bool TakeIDOfClass(std::unique_ptr<T>& id, LxdDOID* given) {
    auto* typed = dynamic_cast<T*>(given);
    if (!typed) return false;
    id.reset(typed->clone());
    return true;
}

} // namespace lxd
