#pragma once
// Named HTML character references, for the cleaning's entity step.
#include <cstddef>
#include <string_view>

namespace lxu {

// Longest reference name the table holds; longer names are not looked up.
inline constexpr std::size_t kMaxEntityNameLength = 8;

// The character of a named reference ("amp", "eacute" ...; case-sensitive); false when unknown.
bool LookUpHtmlEntity(std::wstring_view name, wchar_t& out);

// The kinds of character reference a decoding reads: decimal "&#233;", hexadecimal "&#xE9;",
// named "&eacute;".
struct HtmlReferenceKinds {
    bool decimal = true, hex = true, named = true;
};

// Decodes the reference that starts at text[at] ("&"), ";" required: its character, and in
// `length` the characters it spans. Numbers 128-159 stand for the code page 1252 characters of
// those bytes, as browsers read them; 0, surrogates and numbers past U+10FFFF are no reference.
bool DecodeHtmlReference(std::wstring_view text, std::size_t at, HtmlReferenceKinds kinds, wchar_t& out,
                         std::size_t& length);

} // namespace lxu
