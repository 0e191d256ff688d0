#include "lxu/registration.h"

#include "lxu/codepage.h"
#include "lxu/registry.h"
#include "lxu/text.h"

#include <cstdint>

namespace {

std::wstring UrlEncoded(const std::wstring& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::wstring out;
    auto byte = [&](unsigned b) {
        out += L'%';
        out += static_cast<wchar_t>(kHex[b >> 4]);
        out += static_cast<wchar_t>(kHex[b & 15]);
    };
    for (wchar_t c : text) {
        const auto u = static_cast<std::uint32_t>(c);
        if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
            c == L'_' || c == L'.' || c == L'~') {
            out += c;
        } else if (u < 0x80) {
            byte(u);
        } else if (u < 0x800) {
            byte(0xC0 | (u >> 6)); byte(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            byte(0xE0 | (u >> 12)); byte(0x80 | ((u >> 6) & 0x3F)); byte(0x80 | (u & 0x3F));
        } else {
            byte(0xF0 | (u >> 18)); byte(0x80 | ((u >> 12) & 0x3F)); byte(0x80 | ((u >> 6) & 0x3F)); byte(0x80 | (u & 0x3F));
        }
    }
    return out;
}

} // namespace

std::wstring LxuRegistration::GetRegistrationID() {
    LxuRegistery key;
    std::string value;
    if (!key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine) || !key.QueryValue("RegistrationID", value)) return {};
    return PCharToWstring(value);
}

void LxuRegistration::InsertRegistrationID(std::wstring& request) {
    if (request.find(L"**regid**") == std::wstring::npos) return;
    ReplaceAll(request, L"**regid**", UrlEncoded(GetRegistrationID()));
}
