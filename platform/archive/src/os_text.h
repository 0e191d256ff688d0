#pragma once
// The library's narrow texts are code page 1252; the operating system's paths and the archive's
// entry names are UTF-8 (bytes that are not UTF-8 pass through unchanged, as the utility
// layer's path conversion keeps them).
#include <string>
#include <string_view>

namespace cxm {

// A 1252 text as an operating-system path (UTF-8).
std::string NarrowToOs(std::string_view narrow);
// A UTF-8 name as wide text.
std::wstring OsToWide(std::string_view name);
// A UTF-8 name as 1252 text; what the code page cannot hold gives '?'.
std::string OsToNarrow(std::string_view name);

} // namespace cxm
