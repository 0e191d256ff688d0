// UTF-8 text to wide text and back: every sequence length, and each kind of broken input.
#include "lxu/utf8_text.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8Text, ToWide) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L""},
        {"plain", L"plain"},
        {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x96", L"Caf\u00e9 \u20ac \U0001F4D6"},
        {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        {"Caf\xE9!", L"Caf\uFFFD!"},                  // a lone lead byte
        {"\x80\xBF", L"\uFFFD\uFFFD"},                // continuation bytes alone
        {"x\xE2\x82", L"x\uFFFD\uFFFD"},              // a sequence cut by the end of the text
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                // an overlong form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},      // a surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
    };
    for (const auto& [utf8, wide] : cases) EXPECT_EQ(wide, lxu::Utf8ToWide(utf8)) << utf8;
}

TEST(Utf8Text, FromWide) {
    const std::pair<std::wstring, std::string> cases[] = {
        {L"Caf\u00e9 \u20ac \U0001F4D6", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x96"},
        {std::wstring(1, static_cast<wchar_t>(0xD800)), "\xEF\xBF\xBD"},
        {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
    };
    for (const auto& [wide, utf8] : cases) EXPECT_EQ(utf8, lxu::WideToUtf8(wide));
    const std::wstring all = L"a\u00ff\u0100\u07ff\u0800\uffff\U00010000\U0010FFFF";
    EXPECT_EQ(all, lxu::Utf8ToWide(lxu::WideToUtf8(all)));
}

} // namespace
