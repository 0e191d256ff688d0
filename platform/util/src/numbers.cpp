#include "lxu/numbers.h"

#include "lxu/text.h"

#include <cstdint>
#include <limits>

namespace {

void Decimal(std::wstring& out, std::uint32_t value, bool argumentForm) {
    wchar_t digits[10];
    int n = 0;
    do {
        digits[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value != 0);
    out.clear();
    if (argumentForm) out += L' '; // the message-argument form's one leading character
    while (n > 0)
        out += digits[--n];
}

void Hex(std::wstring& out, std::uint32_t value, int width) {
    static constexpr wchar_t kDigits[] = L"0123456789ABCDEF";
    out.assign(static_cast<std::size_t>(width), L'0');
    for (int i = width - 1; i >= 0; --i, value >>= 4)
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
}

std::uint32_t ReadDecimal(const std::wstring& text, std::uint32_t max) {
    std::size_t i = 0;
    while (i < text.size() && lxu::IsWhitespace(text[i]))
        ++i;
    if (i < text.size() && text[i] == L'+') ++i;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(text[i] - L'0');
        if (value > max) return max;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

bool DWordToWstrDec(std::wstring& out, DWORD value, bool argumentForm) {
    Decimal(out, value, argumentForm);
    return true;
}
bool WordToWstrDec(std::wstring& out, WORD value, bool argumentForm) {
    Decimal(out, value, argumentForm);
    return true;
}
bool BYTEToWstrDec(std::wstring& out, BYTE value, bool argumentForm) {
    Decimal(out, value, argumentForm);
    return true;
}

bool DWordToWstr(std::wstring& out, DWORD value, bool hex) {
    hex ? Hex(out, value, 8) : Decimal(out, value, false);
    return true;
}
bool WORDToWstr(std::wstring& out, WORD value, bool hex) {
    hex ? Hex(out, value, 4) : Decimal(out, value, false);
    return true;
}
bool BYTEToWstr(std::wstring& out, BYTE value, bool hex) {
    hex ? Hex(out, value, 2) : Decimal(out, value, false);
    return true;
}

DWORD WstrToDWORD(const std::wstring& text) {
    return ReadDecimal(text, std::numeric_limits<DWORD>::max());
}
WORD WstrToWORD(const std::wstring& text) {
    return static_cast<WORD>(ReadDecimal(text, std::numeric_limits<WORD>::max()));
}
BYTE WstrToBYTE(const std::wstring& text) {
    return static_cast<BYTE>(ReadDecimal(text, std::numeric_limits<BYTE>::max()));
}
