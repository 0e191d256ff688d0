// UTF-8 text to wide text and back, over the shared sequence helpers.
#include "lxu/utf8_text.h"

#include "utf8.h"

namespace lxu {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

std::wstring Utf8ToWide(const std::string& utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        const std::size_t len = detail::Utf8SequenceAt(utf8, i, cp, false);
        wide += static_cast<wchar_t>(len ? cp : kReplacement);
        i += len ? len : 1;
    }
    return wide;
}

std::string WideToUtf8(const std::wstring& wide) {
    std::string utf8;
    utf8.reserve(wide.size());
    for (wchar_t ch : wide) {
        const auto cp = static_cast<char32_t>(ch);
        detail::AppendUtf8(utf8, cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) ? kReplacement : cp);
    }
    return utf8;
}

} // namespace lxu
