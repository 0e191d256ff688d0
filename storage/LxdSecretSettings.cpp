#include "LxdSecretSettings.h"

#include "lxu/codepage.h"
#include "lxu/product.h"

namespace lxd::secret {

bool IsSecretValue(const std::wstring& name, const std::wstring& value) {
    const std::wstring lower = WstrToLower(name);
    for (const wchar_t* secret : {kSitePassword, kBookUpdatesPassword})
        if (lower == WstrToLower(secret)) return true;
    return lxu::IsProtectedSecret(WstringToPChar(value));
}

} // namespace lxd::secret
