#pragma once
// Settings as data: each setting is one declaration (key, stored form, default, accepted range)
// and these helpers read and write any declaration through a NAME/VALUE store. A null store reads
// as missing and refuses writes, so an object used before its store is open never crashes.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "LxdPreferences.h"
#include "lxu/types.h"

namespace lxd::prefs {

// The store operation that writes a setting. Every form ends up as decimal text in VALUE; the
// form decides how wide a number is kept (an enumeration in BYTE form keeps its low byte).
enum class Form : std::uint8_t { Text, DWord, Word, Byte, Bool };

// The values a setter accepts: a closed interval of signed numbers, 0 optionally refused.
struct Range {
    std::int64_t low = std::numeric_limits<std::int64_t>::min();
    std::int64_t high = std::numeric_limits<std::int64_t>::max();
    bool zeroRefused = false;
    constexpr bool Accepts(std::int64_t value) const {
        return value >= low && value <= high && !(zeroRefused && value == 0);
    }
};
inline constexpr Range kAny{};
inline constexpr Range kNotZero{std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(), true};
constexpr Range Between(std::int64_t low, std::int64_t high) {
    return Range{low, high, false};
}

// A stored number (bools and enumerations included) with its default when the key is missing.
struct NumberSetting {
    const wchar_t* key;
    Form form;
    DWORD byDefault;
    Range range = kAny;
};

// A stored text; `byDefault` null means there is none (the getter reports the key missing). A
// default that depends on configuration is made by `makeDefault` instead. A null key is a fixed
// text that never comes from the table.
struct TextSetting {
    const wchar_t* key;
    const wchar_t* byDefault;
    std::wstring (*makeDefault)() = nullptr;
};

// The value of a setter as its range sees it (bools 0 and 1, everything else with its sign).
template <class T> constexpr std::int64_t AsSigned(T value) {
    if constexpr (std::is_same_v<T, bool>)
        return value ? 1 : 0;
    else
        return static_cast<std::int64_t>(value);
}

// The stored number of a value: signed values are widened with their sign.
template <class T> constexpr DWORD ToStored(T value) {
    return static_cast<DWORD>(AsSigned(value));
}

// The value of a stored number: bools are non-zero, narrower types keep the low bits.
template <class T> constexpr T FromStored(DWORD stored) {
    if constexpr (std::is_same_v<T, bool>)
        return stored != 0;
    else if constexpr (std::is_enum_v<T>)
        return static_cast<T>(static_cast<std::underlying_type_t<T>>(stored));
    else
        return static_cast<T>(stored);
}

// True when the key is stored; `value` then holds it as read in the form.
bool ReadNumber(LxdPreferences* store, const std::wstring& key, Form form, DWORD& value);
// Writes the number in the form (cut to its width); the store's result.
bool WriteNumber(LxdPreferences* store, const std::wstring& key, Form form, DWORD value);
// The stored number of a setting, or its default.
DWORD NumberOr(LxdPreferences* store, const NumberSetting& setting);

// True when the key is stored; `value` is emptied when it is missing.
bool ReadText(LxdPreferences* store, const std::wstring& key, std::wstring& value);
bool WriteText(LxdPreferences* store, const std::wstring& key, const std::wstring& value);
// The stored text of a setting, or its default (empty when it has none).
std::wstring TextOr(LxdPreferences* store, const TextSetting& setting);

// The secret kept under `key`; false when the key is missing or there is no store. A value not in
// the protected form was stored in the clear by earlier versions: it is the secret as it is, and
// it is stored back protected at once (a table without write access keeps it as it was). A
// protected value that this user's key cannot open gives what `unopenable` makes, never its
// cipher text.
bool ReadSecret(LxdPreferences* store, const std::wstring& key, std::wstring& secret,
                std::wstring (*unopenable)());
// Stores the secret protected; false, with nothing written, when it cannot be protected.
bool WriteSecret(LxdPreferences* store, const std::wstring& key, const std::wstring& secret);

// Read-through settings: the store is read on every call.
template <class T> T Get(LxdPreferences* store, const NumberSetting& setting) {
    return FromStored<T>(NumberOr(store, setting));
}
// Checks the range and writes; false, with nothing written, for a refused value.
template <class T> bool Set(LxdPreferences* store, const NumberSetting& setting, T value) {
    if (!setting.range.Accepts(AsSigned(value))) return false;
    return WriteNumber(store, setting.key, setting.form, ToStored(value));
}

// A store owned by a preference object. A copy of the owner opens a store of its own on the same
// table (Reopen) or starts without one (Leave), so no store ever has two owners.
enum class OnCopy { Reopen, Leave };
template <OnCopy mode> class OwnedStore {
public:
    OwnedStore() = default;
    OwnedStore(const OwnedStore& other) { CopyFrom(other); }
    OwnedStore& operator=(const OwnedStore& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    LxdPreferences* get() const { return m_store.get(); }
    LxdPreferences* operator->() const { return m_store.get(); }
    explicit operator bool() const { return static_cast<bool>(m_store); }
    void reset(LxdPreferences* store = nullptr) { m_store.reset(store); }

private:
    void CopyFrom(const OwnedStore& other) {
        if (mode == OnCopy::Reopen && other.m_store)
            m_store = std::make_unique<LxdPreferences>(*other.m_store);
        else
            m_store.reset();
    }
    std::unique_ptr<LxdPreferences> m_store;
};

} // namespace lxd::prefs
