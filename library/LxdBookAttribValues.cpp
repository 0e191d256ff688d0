// Reading and writing attribute keys by their rows, and opening the attribute table.
#include "library/LxdBookAttribValues.h"

#include "library/LibraryOpen.h"
#include "lxu/files.h"

namespace lxd::attribs {

// Each key is turned into its row, whose name finds the setting in the table and whose kind and
// default decide how it is read. A path from AttributeTablePath goes to OpenStore, and the
// resulting pointer, null or not, goes to the read and write functions. Failures come back as
// false or null.
bool AttributeTablePath(LxdLibrary& library, const std::wstring& bookDir, eDriveType drive,
                        std::wstring& path) {
    return library.GetPath(path, LXD_FT_BOOK_ATTRIBUTES, bookDir, drive, false);
}

std::unique_ptr<LxdPreferences> OpenStore(const std::wstring& path) {
    if (!TableExists(path, false)) return nullptr;
    auto store = std::make_unique<LxdPreferences>();
    if (!OpenOrFail([&] { return store->Init(path); })) return nullptr;
    return store;
}

std::unique_ptr<LxdPreferences> CopyStore(const LxdPreferences& other) {
    std::unique_ptr<LxdPreferences> copy;
    // The constructor has no result of its own, so the lambda reports true once it returns.
    if (!OpenOrFail([&] {
            copy = std::make_unique<LxdPreferences>(other);
            return true;
        }))
        return nullptr;
    return copy;
}

bool ReadStoredText(LxdPreferences* store, Key key, std::wstring& value) {
    return lxd::prefs::ReadText(store, Row(key).name, value);
}

bool ReadText(LxdPreferences* store, Key key, std::wstring& value) {
    if (!store) {
        value.clear();
        return false;
    }
    if (ReadStoredText(store, key, value)) return true;
    const Missing& missing = Row(key).missing;
    if (!missing.hasDefault) return false;
    // A maker wins over a fixed text; a default with neither is an empty text.
    value = missing.make ? missing.make() : std::wstring(missing.text ? missing.text : L"");
    return missing.result;
}

bool WriteText(LxdPreferences* store, Key key, const std::wstring& value) {
    return lxd::prefs::WriteText(store, Row(key).name, value);
}

lxd::prefs::Form NumberForm(Kind kind) {
    switch (kind) {
    case Kind::Word:
        return lxd::prefs::Form::Word;
    case Kind::Byte:
        return lxd::prefs::Form::Byte;
    case Kind::Bool:
        return lxd::prefs::Form::Bool;
    // Kinds without a narrower form travel as a DWORD.
    default:
        return lxd::prefs::Form::DWord;
    }
}

} // namespace lxd::attribs
