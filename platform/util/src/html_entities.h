#pragma once
// Named HTML character references, for the cleaning's entity step.
#include <cstddef>
#include <string_view>

namespace lxu {

// Longest reference name the table holds; longer names are not looked up.
inline constexpr std::size_t kMaxEntityNameLength = 8;

// The character of a named reference ("amp", "eacute" ...; case-sensitive); false when unknown.
bool LookUpHtmlEntity(std::wstring_view name, wchar_t& out);

} // namespace lxu
