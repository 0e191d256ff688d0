#pragma once
// What the readers of the chosen media database's connection section share: the section's name
// and the wiping of texts that held a secret.
#include <cstring>
#include <string>

namespace lxd::bcini {

// "<chosen name> Media DB Connection"; false without a chosen database or when the name would
// be longer than 255 characters.
bool MediaDBConnectionSection(std::string& section);

// Overwrites a text that held a secret, then empties it.
inline void WipeText(std::string& text) {
    if (!text.empty()) explicit_bzero(text.data(), text.size());
    text.clear();
}
inline void WipeText(std::wstring& text) {
    if (!text.empty()) explicit_bzero(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

} // namespace lxd::bcini
