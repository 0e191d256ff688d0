#include "lxu/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

TEST(Numbers, StoredDecimalFormReadsBackUnchanged) {
    for (DWORD v : {0u, 1u, 9u, 10u, 255u, 1000u, 65535u, 65536u, 4294967295u}) {
        std::wstring text;
        EXPECT_TRUE(DWordToWstrDec(text, v, false));
        EXPECT_EQ(text, std::to_wstring(v));
        EXPECT_EQ(WstrToDWORD(text), v);
    }
    for (unsigned v : {0u, 7u, 4000u, 65535u}) {
        std::wstring text;
        EXPECT_TRUE(WordToWstrDec(text, static_cast<WORD>(v), false));
        EXPECT_EQ(text, std::to_wstring(v));
        EXPECT_EQ(WstrToWORD(text), v);
    }
    for (unsigned v : {0u, 12u, 255u}) {
        std::wstring text;
        EXPECT_TRUE(BYTEToWstrDec(text, static_cast<BYTE>(v), false));
        EXPECT_EQ(text, std::to_wstring(v));
        EXPECT_EQ(WstrToBYTE(text), v);
    }
}

TEST(Numbers, ArgumentFormHasExactlyOneLeadingBlank) {
    std::wstring dword, word, byte, plain;
    for (DWORD v : {0u, 42u, 4294967295u}) {
        DWordToWstrDec(dword, v, true);
        DWordToWstrDec(plain, v, false);
        EXPECT_EQ(dword, L" " + plain);
    }
    WordToWstrDec(word, 65535, true);
    BYTEToWstrDec(byte, 7, true);
    EXPECT_EQ(word, L" 65535");
    EXPECT_EQ(byte, L" 7");
    // The callers drop the first character to get the digits alone.
    EXPECT_EQ(WstrToDWORD(dword.substr(1)), 4294967295u);
    EXPECT_EQ(WstrToDWORD(dword), 4294967295u);
}

TEST(Numbers, FixedWidthHexadecimalAndPlainDecimal) {
    struct Case {
        std::wstring (*format)(unsigned, bool);
        unsigned value;
        bool hex;
        std::wstring expected;
    };
    auto word = [](unsigned v, bool hex) {
        std::wstring t = L"x";
        WORDToWstr(t, static_cast<WORD>(v), hex);
        return t;
    };
    auto dword = [](unsigned v, bool hex) {
        std::wstring t = L"x";
        DWordToWstr(t, v, hex);
        return t;
    };
    auto byte = [](unsigned v, bool hex) {
        std::wstring t = L"x";
        BYTEToWstr(t, static_cast<BYTE>(v), hex);
        return t;
    };
    const Case cases[] = {
        {word, 1, true, L"0001"},
        {word, 10, true, L"000A"},
        {word, 0xABCD, true, L"ABCD"},
        {word, 12, false, L"12"},
        {word, 0, false, L"0"},
        {dword, 42, true, L"0000002A"},
        {dword, 0xFFFFFFFF, true, L"FFFFFFFF"},
        {dword, 1234, false, L"1234"},
        {byte, 15, true, L"0F"},
        {byte, 200, false, L"200"},
        {byte, 0, false, L"0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format(c.value, c.hex), c.expected) << c.value;
}

TEST(Numbers, ReadersGiveZeroWithoutANumber) {
    struct Case {
        std::wstring text;
        DWORD dword;
        WORD word;
        BYTE byte;
    } cases[] = {
        {L"", 0, 0, 0},
        {L"abc", 0, 0, 0},
        {L"-5", 0, 0, 0},
        {L"+-5", 0, 0, 0},
        {L" \t42", 42, 42, 42},
        {L"+7", 7, 7, 7},
        {L"12abc", 12, 12, 12},
        {L"007", 7, 7, 7},
        {L"300", 300, 300, 255},
        {L"70000", 70000, 65535, 255},
        {L"4294967296", 4294967295u, 65535, 255},
        {L"99999999999999999999999", 4294967295u, 65535, 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WstrToDWORD(c.text), c.dword) << c.text;
        EXPECT_EQ(WstrToWORD(c.text), c.word) << c.text;
        EXPECT_EQ(WstrToBYTE(c.text), c.byte) << c.text;
    }
}
