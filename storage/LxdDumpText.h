#pragma once
// Text of table dumps: narrow (code page 1252), written as it is.
#include <fstream>
#include <string>

#include "lxu/codepage.h"

namespace lxd {

inline void WriteDumpText(std::ofstream& out, const std::wstring& text) {
    const std::string narrow = WstringToPChar(text);
    out.write(narrow.data(), static_cast<std::streamsize>(narrow.size()));
}

} // namespace lxd
