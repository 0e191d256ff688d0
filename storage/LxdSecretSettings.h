#pragma once
// Settings that hold secrets. Their values are kept protected in the tables and never written in
// the clear to a dump, a log or a message.
#include <string>

namespace lxd::secret {

inline constexpr const wchar_t* kSitePassword = L"Site Password";
// A book's password for its update server, in the book's attribute record.
inline constexpr const wchar_t* kBookUpdatesPassword = L"Updates Site Passwrd";

// True for a value that must not be shown: one in the protected form (whatever its name), or any
// value of a setting that holds a secret by its name (any letter case), such as a legacy one
// still in the clear.
bool IsSecretValue(const std::wstring& name, const std::wstring& value);

} // namespace lxd::secret
