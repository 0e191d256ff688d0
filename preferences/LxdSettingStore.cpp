// Reading and writing declared settings through a NAME/VALUE store.
#include "preferences/LxdSettingStore.h"

#include "lxu/codepage.h"
#include "lxu/product.h"

#include <sodium.h>

namespace lxd::prefs {

bool ReadNumber(LxdPreferences* store, const std::wstring& key, Form form, DWORD& value) {
    if (!store) return false;
    switch (form) {
    case Form::Word: {
        WORD word = 0;
        if (!store->GetWORD(key, word)) return false;
        value = word;
        return true;
    }
    case Form::Byte: {
        BYTE byte = 0;
        if (!store->GetBYTE(key, byte)) return false;
        value = byte;
        return true;
    }
    case Form::Bool: {
        bool flag = false;
        if (!store->GetBool(key, flag)) return false;
        value = flag ? 1 : 0;
        return true;
    }
    case Form::DWord:
    case Form::Text:
        break;
    }
    DWORD number = 0;
    if (!store->GetDWORD(key, number)) return false;
    value = number;
    return true;
}

bool WriteNumber(LxdPreferences* store, const std::wstring& key, Form form, DWORD value) {
    if (!store) return false;
    switch (form) {
    case Form::Word:
        return store->SetWORD(key, static_cast<WORD>(value));
    case Form::Byte:
        return store->SetBYTE(key, static_cast<BYTE>(value));
    case Form::Bool:
        return store->SetBool(key, value != 0);
    case Form::DWord:
    case Form::Text:
        break;
    }
    return store->SetDWORD(key, value);
}

DWORD NumberOr(LxdPreferences* store, const NumberSetting& setting) {
    DWORD value = 0;
    return ReadNumber(store, setting.key, setting.form, value) ? value : setting.byDefault;
}

bool ReadText(LxdPreferences* store, const std::wstring& key, std::wstring& value) {
    if (store) return store->GetString(key, value);
    value.clear();
    return false;
}

bool WriteText(LxdPreferences* store, const std::wstring& key, const std::wstring& value) {
    return store && store->SetString(key, value);
}

std::wstring TextOr(LxdPreferences* store, const TextSetting& setting) {
    std::wstring value;
    if (setting.key && ReadText(store, setting.key, value)) return value;
    if (setting.makeDefault) return setting.makeDefault();
    return setting.byDefault ? setting.byDefault : L"";
}

bool ReadSecret(LxdPreferences* store, const std::wstring& key, std::wstring& secret,
                std::wstring (*unopenable)()) {
    std::wstring stored;
    if (!ReadText(store, key, stored)) return false;
    std::string narrow = WstringToPChar(stored);
    if (!lxu::UnprotectSecret(narrow, secret)) {
        const bool legacy = !lxu::IsProtectedSecret(narrow);
        secret = legacy ? stored : unopenable();
        if (legacy && !stored.empty()) WriteSecret(store, key, stored);
    }
    // No copy of the secret is left behind in freed memory.
    sodium_memzero(narrow.data(), narrow.size());
    sodium_memzero(stored.data(), stored.size() * sizeof(wchar_t));
    return true;
}

bool WriteSecret(LxdPreferences* store, const std::wstring& key, const std::wstring& secret) {
    std::string sealed;
    if (!store || !lxu::ProtectSecret(secret, sealed)) return false;
    return WriteText(store, key, PCharToWstring(sealed));
}

} // namespace lxd::prefs
