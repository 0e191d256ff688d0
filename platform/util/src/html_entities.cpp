/*
 * Turns a character reference such as "&amp;" or "&#233;" into one wide character. Decoding reads
 * either digits, which are range-checked and mapped as a code point, or a name, which is looked up
 * in a table built from the two lists here. The results are written on success alone, so a caller
 * that gets false still has its old values.
 */
#include "html_entities.h"

#include "lxu/codepage.h"

#include <string>
#include <unordered_map>

namespace lxu {
namespace {

// The references of code points 160-255, in code-point order.
constexpr const wchar_t* kLatin1[] = {
    L"nbsp",   L"iexcl",  L"cent",   L"pound",  L"curren", L"yen",    L"brvbar", L"sect",   L"uml",
    L"copy",   L"ordf",   L"laquo",  L"not",    L"shy",    L"reg",    L"macr",   L"deg",    L"plusmn",
    L"sup2",   L"sup3",   L"acute",  L"micro",  L"para",   L"middot", L"cedil",  L"sup1",   L"ordm",
    L"raquo",  L"frac14", L"frac12", L"frac34", L"iquest", L"Agrave", L"Aacute", L"Acirc",  L"Atilde",
    L"Auml",   L"Aring",  L"AElig",  L"Ccedil", L"Egrave", L"Eacute", L"Ecirc",  L"Euml",   L"Igrave",
    L"Iacute", L"Icirc",  L"Iuml",   L"ETH",    L"Ntilde", L"Ograve", L"Oacute", L"Ocirc",  L"Otilde",
    L"Ouml",   L"times",  L"Oslash", L"Ugrave", L"Uacute", L"Ucirc",  L"Uuml",   L"Yacute", L"THORN",
    L"szlig",  L"agrave", L"aacute", L"acirc",  L"atilde", L"auml",   L"aring",  L"aelig",  L"ccedil",
    L"egrave", L"eacute", L"ecirc",  L"euml",   L"igrave", L"iacute", L"icirc",  L"iuml",   L"eth",
    L"ntilde", L"ograve", L"oacute", L"ocirc",  L"otilde", L"ouml",   L"divide", L"oslash", L"ugrave",
    L"uacute", L"ucirc",  L"uuml",   L"yacute", L"thorn",  L"yuml"};
// A character is found by position alone, so one name too few or too many would shift the ones
// after it. The check catches a wrong count, not a wrong order.
static_assert(std::size(kLatin1) == 96, "one name per code point 160-255");

struct Named {
    const wchar_t* name;
    wchar_t ch;
};

// Markup characters and the references of the other characters code page 1252 holds; the wide
// spaces it lacks become blanks.
constexpr Named kOthers[] = {
    {L"quot", 0x22},     {L"amp", 0x26},     {L"apos", 0x27},     {L"lt", 0x3C},       {L"gt", 0x3E},
    {L"OElig", 0x152},   {L"oelig", 0x153},  {L"Scaron", 0x160},  {L"scaron", 0x161},  {L"Yuml", 0x178},
    {L"fnof", 0x192},    {L"circ", 0x2C6},   {L"tilde", 0x2DC},   {L"ensp", 0x20},     {L"emsp", 0x20},
    {L"thinsp", 0x20},   {L"ndash", 0x2013}, {L"mdash", 0x2014},  {L"lsquo", 0x2018},  {L"rsquo", 0x2019},
    {L"sbquo", 0x201A},  {L"ldquo", 0x201C}, {L"rdquo", 0x201D},  {L"bdquo", 0x201E},  {L"dagger", 0x2020},
    {L"Dagger", 0x2021}, {L"bull", 0x2022},  {L"hellip", 0x2026}, {L"permil", 0x2030}, {L"lsaquo", 0x2039},
    {L"rsaquo", 0x203A}, {L"euro", 0x20AC},  {L"trade", 0x2122}};

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
bool IsAsciiDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
bool IsHexDigit(wchar_t c) {
    return IsAsciiDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}
int HexValue(wchar_t c) {
    if (IsAsciiDigit(c)) return c - L'0';
    // Setting bit 0x20 folds upper case to lower: "E" (0x45) becomes "e" (0x65), and 0x65 - 0x61 +
    // 10 gives 14. The caller must have checked the digit with IsHexDigit.
    return (c | 0x20) - L'a' + 10;
}

bool CodePointChar(unsigned long value, wchar_t& out) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    // Without this step 128 would come out as a control character instead of the euro sign.
    if (value >= 0x80 && value <= 0x9F)
        out = Cp1252ToWide(static_cast<unsigned char>(value));
    else
        out = static_cast<wchar_t>(value);
    return true;
}

const std::unordered_map<std::wstring_view, wchar_t>& Table() {
    // Built once, on the first call. The keys are views of string literals, which live as long as
    // the program, so the table owns no names.
    static const auto table = [] {
        std::unordered_map<std::wstring_view, wchar_t> t;
        // "eacute" has index 73, and 160 + 73 = 233, its code point.
        for (std::size_t i = 0; i < std::size(kLatin1); ++i)
            t.emplace(kLatin1[i], static_cast<wchar_t>(0xA0 + i));
        for (const auto& n : kOthers)
            t.emplace(n.name, n.ch);
        return t;
    }();
    return table;
}

} // namespace

bool LookUpHtmlEntity(std::wstring_view name, wchar_t& out) {
    if (name.size() > kMaxEntityNameLength) return false;
    const auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

// The character at text[at] is taken to be "&" without a check; reading starts behind it.
bool DecodeHtmlReference(std::wstring_view text, std::size_t at, HtmlReferenceKinds kinds, wchar_t& out,
                         std::size_t& length) {
    std::size_t p = at + 1;
    if (p < text.size() && text[p] == L'#') {
        ++p;
        const bool hex = p < text.size() && (text[p] == L'x' || text[p] == L'X');
        if (hex ? !kinds.hex : !kinds.decimal) return false;
        if (hex) ++p;
        // Enough digits for the largest code point, 10FFFF or 1114111, and few enough that the
        // value cannot overflow. Leading zeros count too. With more digits the loop stops on a
        // digit, and the test for ";" below fails.
        const std::size_t maxDigits = hex ? 6 : 7;
        unsigned long value = 0;
        std::size_t digits = 0;
        while (p < text.size() && digits < maxDigits && (hex ? IsHexDigit(text[p]) : IsAsciiDigit(text[p]))) {
            value = value * (hex ? 16 : 10) + static_cast<unsigned long>(hex ? HexValue(text[p]) : text[p] - L'0');
            ++p;
            ++digits;
        }
        if (digits == 0 || p >= text.size() || text[p] != L';') return false;
        if (!CodePointChar(value, out)) return false;
        // For "&#233;" at 0, p stands on the ";" at 5, so the length is 6.
        length = p + 1 - at;
        return true;
    }
    if (!kinds.named) return false;
    const std::size_t start = p;
    // A name longer than the limit stops the loop early and then fails the ";" test, so no long
    // run of letters is scanned after a stray "&".
    while (p < text.size() && p - start < kMaxEntityNameLength && (IsAsciiLetter(text[p]) || IsAsciiDigit(text[p])))
        ++p;
    if (p == start || p >= text.size() || text[p] != L';') return false;
    if (!LookUpHtmlEntity(text.substr(start, p - start), out)) return false;
    length = p + 1 - at;
    return true;
}

} // namespace lxu
