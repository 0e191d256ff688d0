// Wide paths to UTF-8 operating-system names and back, lossless for names that are not UTF-8.
#include "lxu/paths.h"

#include "utf8.h"

namespace lxu {
namespace {

constexpr char32_t kEscapeFirst = 0xDC80; // U+DC80..U+DCFF carry one raw byte 0x80..0xFF

} // namespace

std::filesystem::path ToOsPath(const std::wstring& path) {
    std::string out;
    out.reserve(path.size());
    for (wchar_t wc : path) {
        const auto c = static_cast<char32_t>(wc);
        if (c >= kEscapeFirst && c <= kEscapeFirst + 0x7F)
            out.push_back(static_cast<char>(0x80 + (c - kEscapeFirst)));
        else if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            out.push_back('?');
        else
            detail::AppendUtf8(out, c);
    }
    return std::filesystem::path(std::move(out));
}

std::wstring FromOsPath(const std::filesystem::path& path) {
    const std::string& s = path.native();
    std::wstring out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        if (std::size_t len = detail::Utf8SequenceAt(s, i, cp, false)) {
            out.push_back(static_cast<wchar_t>(cp));
            i += len;
        } else {
            out.push_back(static_cast<wchar_t>(kEscapeFirst + (static_cast<unsigned char>(s[i]) - 0x80)));
            ++i;
        }
    }
    return out;
}

} // namespace lxu
