#pragma once
// Reading and writing the keys of a book's attribute record by their rows in the key table, and
// opening the record's table.
#include <memory>
#include <string>

#include "library/LxdBookAttribKeys.h"
#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "preferences/LxdSettingStore.h"

namespace lxd::attribs {

// The path of the "attributes" table of the book folder `bookDir` on `drive`, as the library
// finds it; false when the library finds none.
bool AttributeTablePath(LxdLibrary& library, const std::wstring& bookDir, eDriveType drive,
                        std::wstring& path);
// A store on the table at `path`; null when the table is missing or cannot be read.
std::unique_ptr<LxdPreferences> OpenStore(const std::wstring& path);
// A store of its own on the other's table; null when that table can no longer be opened.
std::unique_ptr<LxdPreferences> CopyStore(const LxdPreferences& other);

// The stored text of the key; false and an empty text when it is missing or there is no store.
bool ReadStoredText(LxdPreferences* store, Key key, std::wstring& value);
// The stored text, or for a missing key the key's default with the default's result.
bool ReadText(LxdPreferences* store, Key key, std::wstring& value);
bool WriteText(LxdPreferences* store, Key key, const std::wstring& value);

// The number form in which a number kind is read and written.
lxd::prefs::Form NumberForm(Kind kind);

// The stored number of the key, or for a missing key the key's default with the default's
// result; a missing key without default, or no store, leaves the value as it was.
template <class T> bool ReadNumber(LxdPreferences* store, Key key, T& value) {
    if (!store) return false;
    const KeyRow& row = Row(key);
    DWORD stored = 0;
    if (lxd::prefs::ReadNumber(store, row.name, NumberForm(row.kind), stored)) {
        value = lxd::prefs::FromStored<T>(stored);
        return true;
    }
    if (!row.missing.hasDefault) return false;
    value = lxd::prefs::FromStored<T>(row.missing.number);
    return row.missing.result;
}

template <class T> bool WriteNumber(LxdPreferences* store, Key key, T value) {
    const KeyRow& row = Row(key);
    return lxd::prefs::WriteNumber(store, row.name, NumberForm(row.kind), lxd::prefs::ToStored(value));
}

} // namespace lxd::attribs
