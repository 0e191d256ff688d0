// PENDING: stand-in until the decoder lands; the bytes pass unchanged.
#include "lxu/markup_text.h"

#include "lxu/paths.h"

#include <fstream>
#include <iterator>

namespace lxu {

std::string DecodeMarkupBytes(const std::string& bytes) { return bytes; }

std::wstring DecodeMarkupToWide(const std::string& bytes) {
    std::wstring wide;
    for (unsigned char c : DecodeMarkupBytes(bytes)) wide += static_cast<wchar_t>(c);
    return wide;
}

bool ReadMarkupFile(const std::wstring& path, std::string& utf8) {
    utf8.clear();
    std::ifstream in(ToOsPath(ResolvePathPrefix(path)), std::ios::binary);
    if (!in) return false;
    utf8 = DecodeMarkupBytes({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
    return true;
}

} // namespace lxu
