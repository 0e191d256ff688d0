#include "lxu/codepage.h"

#include <array>
#include <cstring>
#include <unordered_map>

namespace lxu {
namespace {

// 0x80..0x9F of code page 1252; the five undefined bytes map to the C1 controls of the same value.
constexpr wchar_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    CaseTables() {
        for (int i = 0; i < 256; ++i) upper[i] = lower[i] = static_cast<unsigned char>(i);
        auto pair = [this](int up, int low) {
            upper[low] = static_cast<unsigned char>(up);
            lower[up] = static_cast<unsigned char>(low);
        };
        for (int c = 'a'; c <= 'z'; ++c) pair(c - 0x20, c);
        for (int c = 0xE0; c <= 0xFE; ++c)
            if (c != 0xF7) pair(c - 0x20, c); // 0xF7 is the division sign
        pair(0x8A, 0x9A);                      // S caron
        pair(0x8C, 0x9C);                      // OE ligature
        pair(0x8E, 0x9E);                      // Z caron
        pair(0x9F, 0xFF);                      // Y diaeresis
    }
};

const CaseTables& Tables() {
    static const CaseTables tables;
    return tables;
}

const std::unordered_map<wchar_t, unsigned char>& HighReverse() {
    static const auto map = [] {
        std::unordered_map<wchar_t, unsigned char> m;
        for (int i = 0; i < 32; ++i) m.emplace(kHigh[i], static_cast<unsigned char>(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

wchar_t Cp1252ToWide(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return static_cast<wchar_t>(byte);
}

unsigned char WideToCp1252(wchar_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<unsigned char>(ch);
    const auto& rev = HighReverse();
    auto it = rev.find(ch);
    return it == rev.end() ? static_cast<unsigned char>('?') : it->second;
}

unsigned char Cp1252Upper(unsigned char byte) { return Tables().upper[byte]; }
unsigned char Cp1252Lower(unsigned char byte) { return Tables().lower[byte]; }

std::string Cp1252ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(Cp1252Lower(static_cast<unsigned char>(c)));
    return out;
}
const unsigned char* Cp1252UpperTable() { return Tables().upper.data(); }

} // namespace lxu

void PCharToWstring(std::wstring& out, const char* in, std::size_t n) {
    out.clear();
    if (!in) return;
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) out[i] = lxu::Cp1252ToWide(static_cast<unsigned char>(in[i]));
}

void PCharToWstring(std::wstring& out, const char* in) {
    PCharToWstring(out, in, in ? std::strlen(in) : 0);
}

std::wstring PCharToWstring(std::string_view in) {
    std::wstring out;
    PCharToWstring(out, in.data(), in.size());
    return out;
}

std::string WstringToPChar(const std::wstring& in) {
    std::string out(in.size(), '\0');
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = static_cast<char>(lxu::WideToCp1252(in[i]));
    return out;
}

std::size_t WstringToPChar(char* out, std::size_t outSize, const std::wstring& in) {
    if (!out || outSize == 0) return 0;
    std::size_t n = in.size() < outSize - 1 ? in.size() : outSize - 1;
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<char>(lxu::WideToCp1252(in[i]));
    out[n] = '\0';
    return n + 1;
}

namespace {
template <unsigned char (*Map)(unsigned char)> std::wstring MapCase(const std::wstring& in) {
    std::wstring out(in);
    for (auto& ch : out) {
        unsigned char b = lxu::WideToCp1252(ch);
        if (b == '?' && ch != L'?') continue; // outside the code page: unchanged
        unsigned char m = Map(b);
        if (m != b) ch = lxu::Cp1252ToWide(m);
    }
    return out;
}
} // namespace

std::wstring WstrToUpper(const std::wstring& in) { return MapCase<lxu::Cp1252Upper>(in); }
std::wstring WstrToLower(const std::wstring& in) { return MapCase<lxu::Cp1252Lower>(in); }
