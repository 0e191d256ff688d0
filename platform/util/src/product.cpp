#include "lxu/product.h"

#include "lxu/codepage.h"
#include "lxu/ini.h"

namespace {

std::string Setting(const char* key) {
    std::string value;
    GetIniValue("Product", key, value, eIniSettings, 0);
    return value;
}

} // namespace

bool LxuProduct::GetNetworkEnabled() {
    const std::wstring value = WstrToLower(PCharToWstring(Setting("NetworkEnabled")));
    return value == L"1" || value == L"true" || value == L"yes" || value == L"on";
}

std::wstring LxuProduct::GetNetworkAdminUsername() {
    return PCharToWstring(Setting("NetworkAdminUsername"));
}

std::wstring LxuProduct::GetDefaultUserName() {
    return PCharToWstring(Setting("DefaultUserName"));
}

std::wstring LxuProduct::GetDefaultPassword() {
    std::wstring password;
    const std::string stored = Setting("DefaultPassword");
    if (stored.empty() || !lxu::UnprotectSecret(stored, password)) return {};
    return password;
}
