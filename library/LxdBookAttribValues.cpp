// Reading and writing attribute keys by their rows, and opening the attribute table.
#include "library/LxdBookAttribValues.h"

#include "lxu/exception.h"
#include "lxu/files.h"

namespace lxd::attribs {
namespace {

// The table layer raises type 9 for a table file it cannot read at all; for the attribute record
// that is a table that did not open, reported by the result.
template <class Open> std::unique_ptr<LxdPreferences> OpenCatchingUnreadable(Open open) {
    try {
        return open();
    } catch (const LxuException& e) {
        if (e.GetType() != LXU_EXCEPTION_TABLE_CANNOT_BE_OPENED) throw;
        return nullptr;
    }
}

// The library's file type of a book's "attributes" table.
constexpr std::int32_t kAttributesFileType = 26;

} // namespace

bool AttributeTablePath(LxdLibrary& library, const std::wstring& bookDir, eDriveType drive,
                        std::wstring& path) {
    return library.GetPath(path, static_cast<eFileType>(kAttributesFileType), bookDir, drive, false);
}

std::unique_ptr<LxdPreferences> OpenStore(const std::wstring& path) {
    if (!TableExists(path, false)) return nullptr;
    return OpenCatchingUnreadable([&]() -> std::unique_ptr<LxdPreferences> {
        auto store = std::make_unique<LxdPreferences>();
        if (!store->Init(path)) return nullptr;
        return store;
    });
}

std::unique_ptr<LxdPreferences> CopyStore(const LxdPreferences& other) {
    return OpenCatchingUnreadable([&] { return std::make_unique<LxdPreferences>(other); });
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
    default:
        return lxd::prefs::Form::DWord;
    }
}

} // namespace lxd::attribs
