#pragma once
// Plain (ASCII) forms of the characters above 127, for the cleaning's extended step.
#include <string_view>

namespace lxu {

// The ASCII text that stands for `ch` (a letter without its accent, an ASCII quote or dash, a
// blank for the no-break space ...), or an empty text when it has none and is to be removed.
std::wstring_view PlainFormOf(wchar_t ch);

} // namespace lxu
