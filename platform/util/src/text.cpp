#include "lxu/text.h"

#include <algorithm>
#include <cwchar>

#include "lxu/clean.h"
#include "lxu/codepage.h"

#include <cstdint>

namespace {

wchar_t UpperOf(wchar_t ch) {
    unsigned char b = lxu::WideToCp1252(ch);
    if (b == '?' && ch != L'?') return ch; // outside the code page: compared as it is
    return lxu::Cp1252ToWide(lxu::Cp1252Upper(b));
}

std::size_t Find(const std::wstring& text, const std::wstring& what, std::size_t from, bool ignoreCase) {
    if (!ignoreCase) return text.find(what, from);
    if (what.size() > text.size()) return std::wstring::npos;
    for (std::size_t i = from; i + what.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < what.size() && UpperOf(text[i + k]) == UpperOf(what[k]))
            ++k;
        if (k == what.size()) return i;
    }
    return std::wstring::npos;
}

bool IsWordPart(wchar_t c) {
    return lxu::IsApostrophe(c) || lxu::IsWordCharacter(c);
}

} // namespace

namespace lxu {

bool IsWhitespace(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\n' || ch == L'\v' || ch == L'\f' || ch == L'\r' ||
           ch == 0x00A0;
}

} // namespace lxu

std::wstring& Crop(std::wstring& text) {
    std::size_t end = text.size();
    while (end > 0 && lxu::IsWhitespace(text[end - 1]))
        --end;
    std::size_t begin = 0;
    while (begin < end && lxu::IsWhitespace(text[begin]))
        ++begin;
    text.erase(end);
    text.erase(0, begin);
    return text;
}

void CapitalizeWords(std::wstring& text) {
    bool atWordStart = true;
    for (auto& ch : text) {
        if (!IsWordPart(ch)) {
            atWordStart = true;
            continue;
        }
        if (atWordStart) ch = UpperOf(ch);
        atWordStart = false;
    }
}

bool CleanedStringsAreDifferent(const std::wstring& first, const std::wstring& second) {
    return GetNormalizedLowerCaseName(first) != GetNormalizedLowerCaseName(second);
}

bool SearchAndReplace(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    if (what.empty()) return false;
    std::size_t at = text.find(what);
    if (at == std::wstring::npos) return false;
    text.replace(at, what.size(), with);
    return true;
}

std::size_t ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with,
                       bool ignoreCase) {
    if (what.empty()) return 0;
    std::size_t count = 0;
    std::size_t at = 0;
    while ((at = Find(text, what, at, ignoreCase)) != std::wstring::npos) {
        text.replace(at, what.size(), with);
        at += with.size();
        ++count;
    }
    return count;
}

bool SearchAndInsert(std::wstring& text, const std::wstring& marker, const std::wstring& insert, bool after) {
    if (marker.empty()) return false;
    std::size_t at = text.find(marker);
    if (at == std::wstring::npos) return false;
    text.insert(after ? at + marker.size() : at, insert);
    return true;
}

std::size_t FindNextWord(const std::wstring& text, std::size_t pos, bool) {
    while (pos < text.size() && !lxu::IsWhitespace(text[pos]))
        ++pos;
    while (pos < text.size() && lxu::IsWhitespace(text[pos]))
        ++pos;
    return pos < text.size() ? pos : std::wstring::npos;
}

bool IsOneWord(const std::wstring& text) {
    const std::size_t first = SkipWhitespace(text, 0, true);
    return first != std::wstring::npos && FindNextWord(text, first, false) == std::wstring::npos;
}

std::size_t ReverseFind(const std::wstring& text, const std::wstring& what, std::size_t from) {
    const std::size_t length = what.size();
    if (length > text.size()) return std::wstring::npos;
    if (length == 0) return std::min(from, text.size());
    const wchar_t first = what[0];
    const wchar_t* data = text.data();
    for (std::size_t at = std::min(from, text.size() - length) + 1; at-- > 0;)
        if (data[at] == first && std::wmemcmp(data + at + 1, what.data() + 1, length - 1) == 0) return at;
    return std::wstring::npos;
}

std::size_t SkipWhitespace(const std::wstring& text, std::size_t pos, bool forward) {
    if (text.empty()) return std::wstring::npos;
    if (forward) {
        for (std::size_t i = pos; i < text.size(); ++i)
            if (!lxu::IsWhitespace(text[i])) return i;
        return std::wstring::npos;
    }
    for (std::size_t i = pos < text.size() ? pos + 1 : text.size(); i > 0; --i)
        if (!lxu::IsWhitespace(text[i - 1])) return i - 1;
    return std::wstring::npos;
}

std::size_t WstringToVector(const std::wstring& text, std::vector<std::wstring>& out, wchar_t delimiter) {
    out.clear();
    if (text.empty()) return 0;
    std::size_t from = 0;
    for (;;) {
        std::size_t at = text.find(delimiter, from);
        if (at == std::wstring::npos) {
            out.push_back(text.substr(from));
            return out.size();
        }
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

void AddNewLine(std::wstring& text) {
    text += L"\r\n";
}

std::wstring GetNormalizedLowerCaseName(const std::wstring& name) {
    std::wstring sortName(name);
    CleanString(sortName, 0xFF);
    return sortName;
}

std::wstring UrlEncode(const std::wstring& text) {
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

std::wstring EscapeHTMLText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        case L'\'': out += L"&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}
