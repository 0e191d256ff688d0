#pragma once
// Narrow text is Windows code page 1252, one byte per character. These conversions and the one
// case map over the code page are shared by the whole system (text, INI files, the xBase engine).
#include "lxu/export.h"
#include <cstddef>
#include <string>
#include <string_view>

namespace lxu {

// The Unicode code point a 1252 byte stands for (lossless for all 256 bytes).
LXU_API wchar_t Cp1252ToWide(unsigned char byte);
// The 1252 byte of a code point, or '?' when the code page cannot hold it.
LXU_API unsigned char WideToCp1252(wchar_t ch);
// Case map over the code page's bytes: the same map serves wide text, the engine's UPPER()
// and its case-insensitive collation.
LXU_API unsigned char Cp1252Upper(unsigned char byte);
LXU_API unsigned char Cp1252Lower(unsigned char byte);
// Narrow text copied through the lower-case map.
LXU_API std::string Cp1252ToLower(std::string_view text);
// The whole upper-case table, for the engine's key folding.
LXU_API const unsigned char* Cp1252UpperTable();

} // namespace lxu

// Narrow to wide: `out` receives `n` bytes widened (embedded zeros are kept).
LXU_API void PCharToWstring(std::wstring& out, const char* in, std::size_t n);
// Narrow to wide up to the terminating zero (null gives an empty string).
LXU_API void PCharToWstring(std::wstring& out, const char* in);
LXU_API std::wstring PCharToWstring(std::string_view in);

// Wide to narrow: one byte per character, '?' for characters 1252 cannot hold.
LXU_API std::string WstringToPChar(const std::wstring& in);
// Bounded form: writes at most outSize - 1 bytes and a zero into `out`; returns the bytes written
// with the zero (0 when outSize is 0). The text is cut, never written past the buffer.
LXU_API std::size_t WstringToPChar(char* out, std::size_t outSize, const std::wstring& in);

// Copies through the code page's case map; characters outside the code page are unchanged.
LXU_API std::wstring WstrToUpper(const std::wstring& in);
LXU_API std::wstring WstrToLower(const std::wstring& in);
