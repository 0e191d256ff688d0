#pragma once
// Secrets kept in table fields and files: stored only in the protected form of
// lxu::ProtectSecret, opened again when read.
#include <string>

namespace lxd::secret {

// The stored form of a secret: empty stays empty, anything else is protected. False (`stored`
// empty) when it cannot be protected; the caller then stores nothing.
bool SealForStorage(const std::wstring& secret, std::string& stored);
// The secret a stored value holds: the protected form opened; a legacy plain value (one not in
// the protected form) as it is; one that this user's key cannot open is empty, so its cipher
// text never passes for the secret.
std::wstring OpenStored(const std::wstring& stored);

} // namespace lxd::secret
