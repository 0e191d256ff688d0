#pragma once
// The one-line input files of a book ("lib.txt", "line1.txt"): where they lie and how a value is
// kept from breaking the line's fields.
#include <string>

namespace lxd {

// folder + separator (only when missing, none for an empty folder) + name.
std::wstring InputFilePath(const std::wstring& folder, const std::wstring& name);
// The value as one field: "|" becomes "¦" (U+00A6), CR and LF become blanks.
std::wstring AsInputField(const std::wstring& value);
// A run of fields as it was read ("a| b"): only CR and LF become blanks.
std::wstring AsInputFields(const std::wstring& fields);

} // namespace lxd
