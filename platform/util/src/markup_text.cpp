// The one decoder of markup files that other tools wrote (OEB package files and their documents).
#include "lxu/markup_text.h"

#include "fileops.h"
#include "lxu/codepage.h"
#include "lxu/utf8_text.h"
#include "rawfile.h"
#include "utf8.h"

#include <cerrno>
#include <iconv.h>
#include <string_view>

using namespace lxu::detail;

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// A declaration is a short line at the very start; a longer one is not looked at.
constexpr std::size_t kDeclarationLimit = 512;
// Longer than any registered encoding name.
constexpr std::size_t kEncodingNameLimit = 64;

bool IsValidUtf8(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t len = Utf8SequenceAt(bytes, i, cp, false);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

void AppendCp1252(std::string& out, char byte) {
    AppendUtf8(out, static_cast<char32_t>(lxu::Cp1252ToWide(static_cast<unsigned char>(byte))));
}

std::string Cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char byte : bytes) AppendCp1252(out, byte);
    return out;
}

// Behind a UTF-8 mark the mark holds: a byte that starts no valid sequence stands for its 1252
// character, so that nothing is lost and the result is valid UTF-8.
std::string Utf8WithStrays(const std::string& bytes, std::size_t from) {
    std::string out;
    out.reserve(bytes.size() - from);
    for (std::size_t i = from; i < bytes.size();) {
        char32_t cp = 0;
        if (const std::size_t len = Utf8SequenceAt(bytes, i, cp, false)) {
            out.append(bytes, i, len);
            i += len;
        } else {
            AppendCp1252(out, bytes[i++]);
        }
    }
    return out;
}

// Surrogate pairs joined; a lone surrogate or an odd last byte becomes U+FFFD.
std::string Utf16ToUtf8(const std::string& bytes, std::size_t from, bool bigEndian) {
    auto unitAt = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (char32_t{a} << 8 | b) : (char32_t{b} << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size() - from);
    std::size_t i = from;
    for (; i + 1 < bytes.size(); i += 2) {
        char32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00) {
            if (i + 3 < bytes.size()) {
                const char32_t low = unitAt(i + 2);
                if (low >= 0xDC00 && low < 0xE000) {
                    AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                    i += 2;
                    continue;
                }
            }
            unit = kReplacement;
        } else if (unit >= 0xDC00 && unit < 0xE000) {
            unit = kReplacement;
        }
        AppendUtf8(out, unit);
    }
    if (i < bytes.size()) AppendUtf8(out, kReplacement);
    return out;
}

// A declaration written in UTF-16 without a mark shows the byte order by where its zero bytes
// stand: 0 for none, 1 for little-endian, 2 for big-endian.
int Utf16LayoutOf(const std::string& bytes) {
    if (bytes.compare(0, 4, std::string_view("<\0?\0", 4)) == 0) return 1;
    if (bytes.compare(0, 4, std::string_view("\0<\0?", 4)) == 0) return 2;
    return 0;
}

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The encoding name of an XML declaration at the start of the bytes, lower-cased; empty when
// there is no declaration, it names no encoding, or the name is not of the form the XML grammar
// allows (a letter, then letters, digits, ".", "_" or "-"), which also keeps iconv's "//"
// suffixes out.
std::string DeclaredEncoding(const std::string& bytes) {
    if (bytes.compare(0, 5, "<?xml") != 0 || bytes.size() < 6 || !IsXmlSpace(bytes[5])) return {};
    const std::size_t end = std::string_view(bytes).substr(0, kDeclarationLimit).find("?>");
    if (end == std::string_view::npos) return {};
    const std::string_view decl(bytes.data(), end);
    std::size_t p = 5;
    while ((p = decl.find("encoding", p)) != std::string_view::npos) {
        const bool standsAlone = IsXmlSpace(decl[p - 1]);
        p += 8;
        if (!standsAlone) continue;
        std::size_t q = p;
        while (q < decl.size() && IsXmlSpace(decl[q])) ++q;
        if (q >= decl.size() || decl[q] != '=') continue;
        ++q;
        while (q < decl.size() && IsXmlSpace(decl[q])) ++q;
        if (q >= decl.size() || (decl[q] != '"' && decl[q] != '\'')) return {};
        const std::size_t close = decl.find(decl[q], q + 1);
        if (close == std::string_view::npos) return {};
        const std::string_view name = decl.substr(q + 1, close - q - 1);
        if (name.empty() || name.size() > kEncodingNameLimit || !IsAsciiLetter(name[0])) return {};
        std::string lowered;
        for (char c : name) {
            if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '.' && c != '_' && c != '-') return {};
            lowered.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return lowered;
    }
    return {};
}

// Converts through the C library's iconv; false when it does not know the encoding or meets
// bytes it cannot convert (also a sequence cut at the end).
bool ConvertWithIconv(const std::string& bytes, const std::string& encoding, std::string& utf8) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    utf8.clear();
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char buffer[4096];
    bool ok = true;
    for (;;) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t r = inLeft == 0 ? iconv(cd, nullptr, nullptr, &out, &outLeft)
                                          : iconv(cd, &in, &inLeft, &out, &outLeft);
        const int err = errno;
        utf8.append(buffer, static_cast<std::size_t>(out - buffer));
        if (r != static_cast<std::size_t>(-1)) {
            if (inLeft == 0 && in != nullptr) {
                in = nullptr; // one more call flushes a stateful encoding
                continue;
            }
            break;
        }
        if (err != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    // A mark the encoding itself carries (UTF-32 and the like) is not part of the text.
    if (ok && utf8.compare(0, 3, "\xEF\xBB\xBF") == 0) utf8.erase(0, 3);
    // What a parser gets must be UTF-8 without encoded surrogates, whatever the converter let by.
    return ok && IsValidUtf8(utf8);
}

std::string Undeclared(const std::string& bytes) {
    return IsValidUtf8(bytes) ? bytes : Cp1252ToUtf8(bytes);
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

} // namespace

namespace lxu {

std::string DecodeMarkupBytes(const std::string& bytes) {
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return Utf8WithStrays(bytes, 3);
    if (bytes.compare(0, 2, "\xFF\xFE") == 0) return Utf16ToUtf8(bytes, 2, false);
    if (bytes.compare(0, 2, "\xFE\xFF") == 0) return Utf16ToUtf8(bytes, 2, true);

    // Whatever name a declaration in 16-bit units gives, the bytes are 16-bit units.
    if (const int layout = Utf16LayoutOf(bytes)) return Utf16ToUtf8(bytes, 0, layout == 2);

    const std::string encoding = DeclaredEncoding(bytes);
    if (encoding.empty() || IsOneOf(encoding, {"utf-8", "utf8"})) return Undeclared(bytes);
    // The system's own 1252 map: lossless for the five bytes the code page leaves undefined,
    // which iconv refuses.
    if (IsOneOf(encoding, {"windows-1252", "cp1252", "x-cp1252"})) return Cp1252ToUtf8(bytes);
    // 16-bit encodings declared over 8-bit bytes (the declaration was readable byte by byte)
    // cannot be right.
    if (encoding.compare(0, 6, "utf-16") == 0 || encoding.compare(0, 5, "utf16") == 0 ||
        encoding.compare(0, 5, "ucs-2") == 0)
        return Undeclared(bytes);
    std::string utf8;
    if (ConvertWithIconv(bytes, encoding, utf8)) return utf8;
    return Undeclared(bytes);
}

std::wstring DecodeMarkupToWide(const std::string& bytes) { return Utf8ToWide(DecodeMarkupBytes(bytes)); }

bool ReadMarkupFile(const std::wstring& path, std::string& utf8) {
    utf8.clear();
    std::string bytes;
    if (path.empty() || ReadRegularFile(Existing(path), bytes) != ReadResult::Read) return false;
    utf8 = DecodeMarkupBytes(bytes);
    return true;
}

} // namespace lxu
