#include "lxu/parse_utils.h"

#include "lxu/codepage.h"

#include <algorithm>
#include <cstdint>

namespace {

wchar_t FoldWide(wchar_t c) {
    if (c < 0 || c > 0xFF) return c;
    return static_cast<wchar_t>(lxu::Cp1252Lower(static_cast<unsigned char>(c)));
}

// The byte a character is written as, or -1 when the code page cannot hold it.
int NarrowOf(wchar_t c) {
    const unsigned char b = lxu::WideToCp1252(c);
    return lxu::Cp1252ToWide(b) == c ? b : -1;
}

} // namespace

bool LxuParseUtils::Ieq(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lxu::Cp1252Lower(static_cast<unsigned char>(a[i])) != lxu::Cp1252Lower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool LxuParseUtils::Ieq(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldWide(a[i]) != FoldWide(b[i])) return false;
    return true;
}

std::string LxuParseUtils::TagOfWstring(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A run of ASCII, which is itself in the code page, in one step.
        std::size_t ascii = i;
        while (ascii < text.size() && text[ascii] >= 0 && text[ascii] < 0x80) ++ascii;
        if (ascii > i) {
            const std::size_t at = out.size();
            out.resize(at + (ascii - i));
            for (std::size_t k = i; k < ascii; ++k) out[at + (k - i)] = static_cast<char>(text[k]);
            i = ascii;
            continue;
        }
        const wchar_t c = text[i++];
        const int b = NarrowOf(c);
        if (b >= 0) {
            out.push_back(static_cast<char>(b));
        } else {
            out += "&#";
            out += std::to_string(static_cast<unsigned long>(static_cast<std::uint32_t>(c)));
            out.push_back(';');
        }
    }
    return out;
}

std::wstring LxuParseUtils::WstringOfTag(std::string_view text) {
    // Widened through a small buffer: the text is written once, never filled first.
    std::wstring out;
    out.reserve(text.size());
    wchar_t block[512];
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(text.size() - i, sizeof block / sizeof *block);
        for (std::size_t k = 0; k < n; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            block[k] = b < 0x80 ? static_cast<wchar_t>(b) : lxu::Cp1252ToWide(b);
        }
        out.append(block, n);
        i += n;
    }
    return out;
}
