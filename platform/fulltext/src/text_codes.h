#pragma once
// The two encodings the engine speaks: narrow code page 1252 at its interface, UTF-8 to the
// index. Code page 1252 decodes losslessly, so a text survives the round trip unchanged.
#include <string>
#include <string_view>

namespace lxft {

std::string Cp1252ToUtf8(std::string_view narrow);
// Characters code page 1252 cannot hold become '?'; malformed UTF-8 bytes are read as 1252.
std::string Utf8ToCp1252(std::string_view utf8);

} // namespace lxft
