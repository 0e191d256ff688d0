#pragma once
// UTF-8 helpers shared by the path conversion and the text files.
#include <cstddef>
#include <string>

namespace lxu::detail {

// Appends the UTF-8 form of a code point (surrogate code points are written as three bytes).
void AppendUtf8(std::string& out, char32_t cp);
// Length of the UTF-8 sequence at s[i] with its code point in `cp`; 0 when the bytes there are
// not a valid sequence. Surrogate code points count as valid only when `allowSurrogates`.
std::size_t Utf8SequenceAt(const std::string& s, std::size_t i, char32_t& cp, bool allowSurrogates);

} // namespace lxu::detail
