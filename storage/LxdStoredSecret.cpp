#include "LxdStoredSecret.h"

#include <algorithm>

#include "lxu/product.h"

namespace lxd::secret {

bool SealForStorage(const std::wstring& secret, std::string& stored) {
    stored.clear();
    if (secret.empty()) return true;
    if (lxu::ProtectSecret(secret, stored)) return true;
    stored.clear();
    return false;
}

std::wstring OpenStored(const std::wstring& stored) {
    // The protected form is plain ASCII: text with any other character is a legacy value.
    if (std::any_of(stored.begin(), stored.end(), [](wchar_t c) { return c > 0x7F; })) return stored;
    const std::string narrow(stored.begin(), stored.end());
    if (!lxu::IsProtectedSecret(narrow)) return stored;
    std::wstring secret;
    if (!lxu::UnprotectSecret(narrow, secret)) secret.clear();
    return secret;
}

} // namespace lxd::secret
