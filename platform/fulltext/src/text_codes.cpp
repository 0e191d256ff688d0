/*
 * Converts text between code page 1252 and UTF-8, one character at a time, by way of the code
 * point. PutUtf8 writes a code point as bytes and TakeUtf8 reads one back; the code page's own
 * table comes from the utility library.
 */
#include "text_codes.h"

#include <lxu/codepage.h>

namespace lxft {
namespace {

// The ranges choose one to four bytes, six bits in each byte after the first: U+20AC becomes E2 82
// AC.
void PutUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The code point of the UTF-8 sequence at `i` and its length; 0 when the bytes are malformed.
std::size_t TakeUtf8(std::string_view in, std::size_t i, char32_t& c) {
    const auto b = static_cast<unsigned char>(in[i]);
    // The lead byte's high bits give the length; a stray continuation byte gives 0, as does a
    // sequence running past the end.
    std::size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > in.size()) return 0;
    // Keeps the lead byte's data bits; each further byte adds six. C3 A9 starts as 3 and ends as
    // E9.
    c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < n; ++k) {
        const auto f = static_cast<unsigned char>(in[i + k]);
        if ((f & 0xC0) != 0x80) return 0;
        c = (c << 6) | (f & 0x3F);
    }
    return n;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view narrow) {
    std::string out;
    out.reserve(narrow.size());
    for (char ch : narrow) PutUtf8(out, static_cast<char32_t>(lxu::Cp1252ToWide(static_cast<unsigned char>(ch))));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        if (std::size_t n = TakeUtf8(utf8, i, c)) {
            out += static_cast<char>(lxu::WideToCp1252(static_cast<wchar_t>(c)));
            i += n;
        } else {
            // Copies one byte and moves on by one, so the loop cannot stall: E9 41 lacks a third
            // byte, so E9 is copied and 41 is then read as "A".
            out += utf8[i++];
        }
    }
    return out;
}

} // namespace lxft
