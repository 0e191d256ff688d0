#pragma once
// Numbers as text and back: the decimal forms stored in tables and passed as message arguments,
// and the fixed-width hexadecimal forms used in folder names.
#include "lxu/export.h"
#include "lxu/types.h"

#include <string>

// Decimal text of `value` into `out`, without sign or leading zeros. Flag false: the digits alone,
// the stored form that WstrToDWORD / WstrToWORD / WstrToBYTE read back unchanged. Flag true: the
// message-argument form, exactly one blank before the digits (callers that want the digits alone
// drop the first character). Always true.
LXU_API bool DWordToWstrDec(std::wstring& out, DWORD value, bool argumentForm);
LXU_API bool WordToWstrDec(std::wstring& out, WORD value, bool argumentForm);
LXU_API bool BYTEToWstrDec(std::wstring& out, BYTE value, bool argumentForm);

// Text of `value` into `out`: decimal digits without leading zeros, or with `hex` true the
// upper-case hexadecimal digits at full width ("%08X", "%04X", "%02X"). Always true.
LXU_API bool DWordToWstr(std::wstring& out, DWORD value, bool hex = false);
LXU_API bool WORDToWstr(std::wstring& out, WORD value, bool hex = false);
LXU_API bool BYTEToWstr(std::wstring& out, BYTE value, bool hex = false);

// The number a decimal text begins with: white space before it and one "+" are skipped, reading
// stops at the first character that is no digit. 0 when the text holds no number there (also for
// a "-" sign); a number too large for the type gives the type's largest value.
LXU_API DWORD WstrToDWORD(const std::wstring& text);
LXU_API WORD WstrToWORD(const std::wstring& text);
LXU_API BYTE WstrToBYTE(const std::wstring& text);
