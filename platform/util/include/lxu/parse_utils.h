#pragma once
// Text helpers shared by the HTML parsers. Narrow HTML text is code page 1252, one byte per
// character, so that positions in a narrow text and in its wide form agree.
#include "lxu/export.h"

#include <string>
#include <string_view>

class LXU_API LxuParseUtils {
public:
    // Equality without regard to letter case (the code page's case map; characters outside the
    // code page compare exactly).
    static bool Ieq(std::string_view a, std::string_view b);
    static bool Ieq(std::wstring_view a, std::wstring_view b);

    // Wide text to narrow HTML text: one byte per character; a character the code page cannot
    // hold is written as a numeric character reference ("&#1488;"), never as "?". Embedded
    // zeros are kept.
    static std::string TagOfWstring(std::wstring_view text);
    // Narrow HTML text to wide: every byte one character (lossless, zeros kept).
    static std::wstring WstringOfTag(std::string_view text);
};
