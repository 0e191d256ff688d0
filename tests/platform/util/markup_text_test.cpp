#include "lxu/markup_text.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;

std::string Declared(const std::string& encoding, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>" + body;
}

std::string Utf16(const std::u16string& text, bool bigEndian) {
    std::string bytes;
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return bytes;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::string utf8;
};

// \xC3\xA9 is "é", \xE2\x82\xAC "€", \xEF\xBF\xBD the replacement character.
const DecodeCase kDecodeCases[] = {
    {"UTF-8 declared, no mark", Declared("UTF-8", "<t>\xC3\xA9\xE2\x82\xAC</t>"),
     Declared("UTF-8", "<t>\xC3\xA9\xE2\x82\xAC</t>")},
    {"windows-1252 declared", Declared("windows-1252", "<t>\xE9\x80\x81</t>"),
     Declared("windows-1252", "<t>\xC3\xA9\xE2\x82\xAC\xC2\x81</t>")},
    {"1252 declared in single quotes and capitals",
     "<?xml version='1.0' encoding='WINDOWS-1252'?><t>\xE9</t>",
     "<?xml version='1.0' encoding='WINDOWS-1252'?><t>\xC3\xA9</t>"},
    {"ISO-8859-1 declared: 0x80 is a control, not the euro", Declared("ISO-8859-1", "\xE9\x80"),
     Declared("ISO-8859-1", "\xC3\xA9\xC2\x80")},
    {"through iconv: ISO-8859-15", Declared("ISO-8859-15", "\xA4"), Declared("ISO-8859-15", "\xE2\x82\xAC")},
    {"US-ASCII declared over a byte it lacks reads as undeclared", Declared("US-ASCII", "\xE9"),
     Declared("US-ASCII", "\xC3\xA9")},
    {"UTF-8 declared over invalid bytes reads as 1252", Declared("UTF-8", "\xE9"),
     Declared("UTF-8", "\xC3\xA9")},
    {"a multibyte sequence cut at the end reads as undeclared", Declared("Shift_JIS", "a\x82"),
     Declared("Shift_JIS", "a\xE2\x80\x9A")},
    {"unknown encoding, valid UTF-8", Declared("x-no-such-code", "\xC3\xA9"),
     Declared("x-no-such-code", "\xC3\xA9")},
    {"unknown encoding, invalid UTF-8", Declared("x-no-such-code", "\xE9"),
     Declared("x-no-such-code", "\xC3\xA9")},
    {"a name with a conversion suffix is no encoding name", Declared("ISO-8859-1//TRANSLIT", "\x80"),
     Declared("ISO-8859-1//TRANSLIT", "\xE2\x82\xAC")},
    {"UTF-16 declared over 8-bit bytes", Declared("UTF-16", "\xE9"), Declared("UTF-16", "\xC3\xA9")},
    {"declaration without its end", "<?xml version=\"1.0\" encoding=\"windows-1252\"\xC3\xA9",
     "<?xml version=\"1.0\" encoding=\"windows-1252\"\xC3\xA9"},
    {"an encoding attribute outside a declaration", "<t encoding=\"windows-1252\">\xC3\xA9</t>",
     "<t encoding=\"windows-1252\">\xC3\xA9</t>"},
    {"undeclared valid UTF-8", "<t>\xC3\xA9\xF0\x9F\x98\x80</t>", "<t>\xC3\xA9\xF0\x9F\x98\x80</t>"},
    {"undeclared invalid UTF-8 reads as 1252", "<t>\xE9t\xE9</t>", "<t>\xC3\xA9t\xC3\xA9</t>"},
    {"an encoded surrogate is not valid UTF-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
    {"UTF-8 mark", "\xEF\xBB\xBF<t>\xC3\xA9</t>", "<t>\xC3\xA9</t>"},
    {"UTF-8 mark with a stray byte", "\xEF\xBB\xBF\xC3\xA9\xE9", "\xC3\xA9\xC3\xA9"},
    {"UTF-8 mark wins over a declaration", "\xEF\xBB\xBF" + Declared("windows-1252", "\xC3\xA9"),
     Declared("windows-1252", "\xC3\xA9")},
    {"UTF-16LE mark", "\xFF\xFE" + Utf16(u"<t>\u00E9\u20AC\U0001F600</t>", false),
     "<t>\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80</t>"},
    {"UTF-16BE mark", "\xFE\xFF" + Utf16(u"<t>\u00E9</t>", true), "<t>\xC3\xA9</t>"},
    {"UTF-16LE without a mark", Utf16(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\u00E9", false),
     Declared("UTF-16", "\xC3\xA9")},
    {"UTF-16BE without a mark", Utf16(u"<?xml version=\"1.0\"?>\u00E9", true),
     "<?xml version=\"1.0\"?>\xC3\xA9"},
    {"UTF-16: a lone surrogate and an odd last byte", "\xFF\xFE" "a\0\x00\xD8" "b\0" "c"s,
     "a\xEF\xBF\xBD" "b\xEF\xBF\xBD"},
    {"UTF-16: a high surrogate last", "\xFE\xFF\x00" "a\xD8\x00"s, "a\xEF\xBF\xBD"},
    {"nothing", "", ""},
    {"a mark alone", "\xFF\xFE", ""},
    {"zero bytes are text", "a\0b"s, "a\0b"s},
};

TEST(MarkupText, DecodesByMarkDeclarationOrContent) {
    for (const auto& c : kDecodeCases) EXPECT_EQ(lxu::DecodeMarkupBytes(c.bytes), c.utf8) << c.what;
}

TEST(MarkupText, WideTextIsTheDecodedCodePoints) {
    EXPECT_EQ(lxu::DecodeMarkupToWide(Declared("windows-1252", "\xE9\x80")),
              L"<?xml version=\"1.0\" encoding=\"windows-1252\"?>\u00E9\u20AC");
    EXPECT_EQ(lxu::DecodeMarkupToWide("\xFE\xFF" + Utf16(u"\U0001F600x", true)), L"\U0001F600x");
    EXPECT_EQ(lxu::DecodeMarkupToWide("\xE9"), L"\u00E9");
}

// Every byte value, behind every kind of start, gives valid UTF-8 that the wide form agrees with.
TEST(MarkupText, AnyBytesGiveValidText) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    for (const std::string& start : {""s, "\xEF\xBB\xBF"s, "\xFF\xFE"s, "\xFE\xFF"s, "<\0?\0"s,
                                     Declared("ISO-8859-1", ""), Declared("EUC-JP", ""), Declared("UTF-32", "")}) {
        for (const std::string& bytes : {start + all, start + all.substr(1)}) {
            const std::string utf8 = lxu::DecodeMarkupBytes(bytes);
            std::wstring wide = lxu::DecodeMarkupToWide(bytes);
            std::wstring fromUtf8;
            for (std::size_t i = 0; i < utf8.size();) {
                const auto b0 = static_cast<unsigned char>(utf8[i]);
                const std::size_t len = b0 < 0x80 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
                ASSERT_NE(len, 0u) << "offset " << i;
                ASSERT_LE(i + len, utf8.size());
                char32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
                for (std::size_t k = 1; k < len; ++k) {
                    ASSERT_EQ(static_cast<unsigned char>(utf8[i + k]) & 0xC0, 0x80);
                    cp = cp << 6 | (utf8[i + k] & 0x3F);
                }
                fromUtf8.push_back(static_cast<wchar_t>(cp));
                i += len;
            }
            EXPECT_EQ(wide, fromUtf8);
        }
    }
}

TEST(MarkupText, ReadsAFileDecoded) {
    lxdtest::TempDir dir;
    const auto file = dir.path() / "Book.opf";
    std::ofstream(file, std::ios::binary) << Declared("windows-1252", "\xE9");
    std::string utf8 = "old";
    ASSERT_TRUE(lxu::ReadMarkupFile(file.wstring(), utf8));
    EXPECT_EQ(utf8, Declared("windows-1252", "\xC3\xA9"));
    // The file named in other letter case is found, as everywhere else in the system.
    ASSERT_TRUE(lxu::ReadMarkupFile((dir.path() / "book.OPF").wstring(), utf8));
    EXPECT_EQ(utf8, Declared("windows-1252", "\xC3\xA9"));

    for (const auto& missing : {dir.path() / "none.opf", dir.path(), std::filesystem::path()}) {
        utf8 = "old";
        EXPECT_FALSE(lxu::ReadMarkupFile(missing.wstring(), utf8)) << missing;
        EXPECT_TRUE(utf8.empty());
    }
}

} // namespace
