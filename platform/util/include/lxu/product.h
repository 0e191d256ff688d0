#pragma once
// Product settings of the installation, read from section "Product" of the settings INI:
// "NetworkEnabled", "NetworkAdminUsername", "DefaultUserName" and "DefaultPassword". Nothing has
// a built-in value: a setting that is not configured is empty (or off).
#include "lxu/export.h"
#include <string>

class LXU_API LxuProduct {
public:
    // True when "NetworkEnabled" is 1, "true", "yes" or "on" (letter case aside).
    static bool GetNetworkEnabled();
    static std::wstring GetNetworkAdminUsername();
    static std::wstring GetDefaultUserName();
    // "DefaultPassword" holds the password only in the protected form of lxu::ProtectSecret; a
    // value in any other form, or one that the user's key cannot open, gives an empty password.
    static std::wstring GetDefaultPassword();
};

namespace lxu {

// The user's key file for secrets: LXD_SECRET_KEY when set, else ~/.config/lxd/secret.key. It is
// made on the first ProtectSecret and used only while the user alone can read and write it.
LXU_API std::wstring SecretKeyFilePath();
// The protected (encrypted and authenticated) text of a secret, to be kept in configuration.
LXU_API bool ProtectSecret(const std::wstring& secret, std::string& protectedText);
// Whether a stored text is in the protected form (whether or not this user's key opens it).
LXU_API bool IsProtectedSecret(const std::string& storedText);
// The secret of a protected text; false for text not made with the user's key.
LXU_API bool UnprotectSecret(const std::string& protectedText, std::wstring& secret);

} // namespace lxu
