#include "lxu/attrib_parse.h"

#include "html_scan.h"
#include "lxu/codepage.h"
#include "lxu/parse_utils.h"

#include <cstdint>

LxuAttribParse::LxuAttribParse(std::string_view text, std::size_t start) { Parse(text, start); }

LxuAttribParse::LxuAttribParse(std::wstring_view text, std::size_t start) {
    std::string narrow;
    narrow.reserve(text.size());
    for (wchar_t c : text) {
        const unsigned char b = lxu::WideToCp1252(c);
        narrow.push_back(lxu::Cp1252ToWide(b) == c ? static_cast<char>(b) : '?');
    }
    Parse(narrow, start);
}

void LxuAttribParse::Parse(std::string_view s, std::size_t start) {
    if (start >= s.size() || s[start] != '<') return;
    std::size_t nameStart = start + 1;
    if (nameStart < s.size() && (s[nameStart] == '/' || s[nameStart] == '!' || s[nameStart] == '?')) ++nameStart;
    const lxu::html::TagSpan span = lxu::html::ScanTag(s, nameStart, true);
    tag_ = std::string(s.substr(span.nameStart, span.nameEnd - span.nameStart));
    close_ = span.close;
    for (const auto& a : span.attributes) {
        Attribute attr;
        attr.name = std::string(s.substr(a.nameStart, a.nameEnd - a.nameStart));
        if (a.valueStart != lxu::html::npos) {
            attr.hasValue = true;
            attr.value = std::string(s.substr(a.valueStart, a.valueEnd - a.valueStart));
        }
        attributes_.push_back(std::move(attr));
    }
}

bool LxuAttribParse::Has(std::string_view name) const {
    for (const auto& a : attributes_)
        if (LxuParseUtils::Ieq(a.name, name)) return true;
    return false;
}

std::string LxuAttribParse::ValueOf(std::string_view name) const {
    for (const auto& a : attributes_)
        if (LxuParseUtils::Ieq(a.name, name)) return DecodeValue(a.value);
    return {};
}

namespace {

// The ASCII character of the reference at `pos` ("&...;"), with its length; false when the
// reference names no ASCII character.
bool AsciiReference(std::string_view s, std::size_t pos, char& out, std::size_t& length) {
    const std::size_t semi = s.find(';', pos + 1);
    if (semi == std::string_view::npos || semi - pos > 10) return false;
    const std::string_view body = s.substr(pos + 1, semi - pos - 1);
    length = semi + 1 - pos;
    static constexpr struct { std::string_view name; char ch; } kNamed[] = {
        {"amp", '&'}, {"quot", '"'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}};
    for (const auto& e : kNamed)
        if (body == e.name) { out = e.ch; return true; }
    if (body.size() < 2 || body[0] != '#') return false;
    std::uint32_t value = 0;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::size_t first = hex ? 2 : 1;
    if (first >= body.size()) return false;
    for (std::size_t i = first; i < body.size(); ++i) {
        const char c = body[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
        if (value >= 0x80) return false;
    }
    if (value == 0) return false;
    out = static_cast<char>(value);
    return true;
}

} // namespace

std::string LxuAttribParse::DecodeValue(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();) {
        char ch;
        std::size_t length;
        if (raw[i] == '&' && AsciiReference(raw, i, ch, length)) {
            out.push_back(ch);
            i += length;
        } else {
            out.push_back(raw[i++]);
        }
    }
    return out;
}
