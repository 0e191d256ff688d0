#include "plain_forms.h"

#include <iterator>

namespace lxu {
namespace {

// Plain forms of code points 160-255, in code-point order; symbols without one are removed.
constexpr std::wstring_view kLatin1[] = {
    L" ", L"",  L"",  L"",  L"",    L"",    L"",    L"",   // nbsp ¡ ¢ £ ¤ ¥ ¦ §
    L"",  L"",  L"a", L"",  L"",    L"",    L"",    L"",   // ¨ © ª « ¬ shy ® ¯
    L"",  L"",  L"2", L"3", L"",    L"u",   L"",    L"",   // ° ± ² ³ ´ µ ¶ ·
    L"",  L"1", L"o", L"",  L"1/4", L"1/2", L"3/4", L"",   // ¸ ¹ º » ¼ ½ ¾ ¿
    L"A", L"A", L"A", L"A", L"A",   L"A",   L"AE",  L"C",  // À-Ç
    L"E", L"E", L"E", L"E", L"I",   L"I",   L"I",   L"I",  // È-Ï
    L"D", L"N", L"O", L"O", L"O",   L"O",   L"O",   L"x",  // Ð-×
    L"O", L"U", L"U", L"U", L"U",   L"Y",   L"TH",  L"ss", // Ø-ß
    L"a", L"a", L"a", L"a", L"a",   L"a",   L"ae",  L"c",  // à-ç
    L"e", L"e", L"e", L"e", L"i",   L"i",   L"i",   L"i",  // è-ï
    L"d", L"n", L"o", L"o", L"o",   L"o",   L"o",   L"",   // ð-÷
    L"o", L"u", L"u", L"u", L"u",   L"y",   L"th",  L"y"}; // ø-ÿ
static_assert(std::size(kLatin1) == 96, "one entry per code point 160-255");

struct Plain {
    wchar_t ch;
    std::wstring_view form;
};

// The other characters of code page 1252 that have a plain form.
constexpr Plain kOthers[] = {{0x0152, L"OE"}, {0x0153, L"oe"}, {0x0160, L"S"},  {0x0161, L"s"},
                             {0x0178, L"Y"},  {0x017D, L"Z"},  {0x017E, L"z"},  {0x0192, L"f"},
                             {0x02C6, L"^"},  {0x02DC, L"~"},  {0x2013, L"-"},  {0x2014, L"-"},
                             {0x2018, L"'"},  {0x2019, L"'"},  {0x201A, L"'"},  {0x201C, L"\""},
                             {0x201D, L"\""}, {0x201E, L"\""}, {0x2026, L"..."}};

} // namespace

std::wstring_view PlainFormOf(wchar_t ch) {
    if (ch >= 0xA0 && ch <= 0xFF) return kLatin1[ch - 0xA0];
    for (const auto& p : kOthers)
        if (p.ch == ch) return p.form;
    return L"";
}

} // namespace lxu
