#pragma once
// Id texts shared by the notes, the book compiler's list updaters and the hyperlink rewriter.
#include <string>

#include "lxu/numbers.h"

namespace lxd {

// The decimal digits of the value alone.
inline std::wstring DWordToWstring(DWORD value) {
    std::wstring text;
    DWordToWstrDec(text, value, true);
    if (!text.empty()) text.erase(0, 1);
    return text;
}

// The query text that selects the objects of one media type: "LQMED" and the type's digits.
inline std::wstring MediaTypeQueryText(BYTE type) {
    std::wstring digits;
    BYTEToWstr(digits, type);
    return L"LQMED" + digits;
}

} // namespace lxd
