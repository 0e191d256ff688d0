#include "lxu/codepage.h"

#include <gtest/gtest.h>

TEST(CodePage, AllBytesRoundTripIncludingZero) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    std::wstring wide;
    PCharToWstring(wide, bytes.data(), bytes.size());
    ASSERT_EQ(wide.size(), 256u);
    EXPECT_EQ(wide[0x80], L'\u20AC');
    EXPECT_EQ(wide[0x81], L'\u0081');
    EXPECT_EQ(wide[0x9D], L'\u009D');
    EXPECT_EQ(WstringToPChar(wide), bytes);
}

TEST(CodePage, UnmappableBecomesQuestionMark) {
    EXPECT_EQ(WstringToPChar(L"a\u4E2Db"), "a?b");
}

TEST(CodePage, BoundedConversionNeverOverflows) {
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WstringToPChar(buf, 3, L"abcdef"), 3u);
    EXPECT_STREQ(buf, "ab");
    EXPECT_EQ(buf[3], 'x');
    EXPECT_EQ(WstringToPChar(buf, 0, L"abc"), 0u);
}

TEST(CodePage, CaseMapCoversCodePageLetters) {
    EXPECT_EQ(WstrToUpper(L"abz\u00e9\u00ff\u0161\u0153\u00f7\u00df"), L"ABZ\u00c9\u0178\u0160\u0152\u00f7\u00df");
    EXPECT_EQ(WstrToLower(L"ABZ\u00c9\u0178\u0160\u0152"), L"abz\u00e9\u00ff\u0161\u0153");
    EXPECT_EQ(WstrToUpper(L"\u4E2D"), L"\u4E2D");
    for (int b = 0; b < 256; ++b) {
        unsigned char up = lxu::Cp1252Upper(static_cast<unsigned char>(b));
        EXPECT_EQ(lxu::Cp1252Upper(up), up) << b;
    }
}
