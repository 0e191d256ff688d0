#pragma once
// Keeping secrets out of diagnostics: the passwords a connection string carries, and the masking
// of a driver's text.
#include <string>
#include <string_view>
#include <vector>

namespace lxsql {

// The values of the connection string's PWD (or PASSWORD) attributes, each as written and as
// meant (braces removed, "}}" as "}"); empty values left out.
std::vector<std::string> PasswordsOf(std::string_view connectionString);

// `text` with every "PWD=..." / "PASSWORD=..." value, every one of `secrets` and the connection
// string itself replaced by "***".
std::string Masked(std::string text, const std::vector<std::string>& secrets, std::string_view connectionString);

// Overwrites the bytes so that the secret does not linger in freed memory, then empties it.
void Wipe(std::string& secret);
void Wipe(std::vector<std::string>& secrets);

} // namespace lxsql
