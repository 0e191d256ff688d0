#include "LxdSecretSettings.h"

#include "lxu/codepage.h"
#include "lxu/product.h"

namespace lxd::secret {

bool IsSecretValue(const std::wstring& name, const std::wstring& value) {
    if (WstrToLower(name) == WstrToLower(kSitePassword)) return true;
    return lxu::IsProtectedSecret(WstringToPChar(value));
}

} // namespace lxd::secret
