// The attribute key table as data, the exported key accessors made from it, and the defaults
// that come from configuration.
#include "LxdBookAttribs.h"

#include "library/LxdBookAttribKeys.h"
#include "LxdLayoutConstants.h"
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/product.h"

#include <array>
#include <utility>

// A row of the table without a declaration in the public header is an error.
#pragma GCC diagnostic error "-Wmissing-declarations"

namespace lxd::attribs {
namespace {

#define LXD_ATTRIB_ROW(id, name, accessor, kind, missing, update) {name, Kind::kind, missing, Update::update},
#define LXD_ATTRIB_BARE_ROW(id, name, kind, missing, update) {name, Kind::kind, missing, Update::update},
constexpr KeyRow kRows[] = {LXD_BOOK_ATTRIBUTE_KEYS(LXD_ATTRIB_ROW, LXD_ATTRIB_BARE_ROW)};
#undef LXD_ATTRIB_BARE_ROW
#undef LXD_ATTRIB_ROW

constexpr std::size_t kKeyCount = std::size(kRows);
static_assert(kKeyCount == 122, "a book's attribute record has 122 keys");

// The names as wide-string constants, made together on first use and kept until unloading.
const std::array<std::wstring, kKeyCount>& Names() {
    static const std::array<std::wstring, kKeyCount> names = [] {
        std::array<std::wstring, kKeyCount> made;
        for (std::size_t i = 0; i < kKeyCount; ++i)
            made[i] = kRows[i].name;
        return made;
    }();
    return names;
}

// The book server addresses of the settings INI, [Product]; empty when not configured.
std::wstring ProductSetting(const char* key) {
    std::string value;
    GetIniValue("Product", key, value, eIniSettings, 0);
    return PCharToWstring(value);
}

} // namespace

const KeyRow& Row(Key key) {
    return kRows[static_cast<std::size_t>(key)];
}

const std::wstring& Name(Key key) {
    return Names()[static_cast<std::size_t>(key)];
}

bool KeptThroughUpdates(const std::wstring& name) {
    for (const KeyRow& row : kRows)
        if (row.update == Update::Kept && name == row.name) return true;
    return false;
}

std::wstring BookServerBase() {
    return ProductSetting("BookServerBase");
}
std::wstring ReplacementServerBase() {
    return ProductSetting("ReplacementServerBase");
}
std::wstring ReplacementRedirectEndpoint() {
    return ProductSetting("ReplacementRedirectEndpoint");
}

std::wstring DefaultMediaRequest() {
    return BookServerBase() + RedirectScript() +
           L"?function=bookmedia&ISBN=**isbn**&RegistrationID=**aidee**&Embed=**kenOlo**&Format=**Sug**"
           L"&BookMediaID=**bookmediaaidee**";
}

std::wstring DefaultSubscriptionRequest() {
    return BookServerBase() + RedirectScript() +
           L"?function=subscription&ISBN=**isbn**&CurrentUpdateVersion=**version**&RegistrationID=**aidee**";
}

std::wstring DefaultSiteUser() {
    return LxuProduct::GetDefaultUserName();
}

std::wstring DefaultSitePassword() {
    return LxuProduct::GetDefaultPassword();
}

std::wstring StoreServerName() {
    return GetConstStrLexiquillStore();
}

const std::wstring& RedirectScript() {
    static const std::wstring script(L"/scripts/redirectcgi.exe");
    return script;
}

} // namespace lxd::attribs

#define LXD_ATTRIB_ACCESSOR(id, name, accessor, ...)                                                         \
    const std::wstring& accessor() {                                                                         \
        return lxd::attribs::Name(lxd::attribs::Key::id);                                                    \
    }
#define LXD_ATTRIB_NO_ACCESSOR(...)
LXD_BOOK_ATTRIBUTE_KEYS(LXD_ATTRIB_ACCESSOR, LXD_ATTRIB_NO_ACCESSOR)
#undef LXD_ATTRIB_NO_ACCESSOR
#undef LXD_ATTRIB_ACCESSOR
