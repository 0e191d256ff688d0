#include "lxu/registration.h"

#include "lxu/codepage.h"
#include "lxu/registry.h"
#include "lxu/text.h"

std::wstring LxuRegistration::GetRegistrationID() {
    LxuRegistery key;
    std::string value;
    if (!key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine) || !key.QueryValue("RegistrationID", value)) return {};
    return PCharToWstring(value);
}

void LxuRegistration::InsertRegistrationID(std::wstring& request) {
    // The update-service requests hold "**regid**"; the store's and the book server's requests
    // hold "**aidee**" as the value of their RegistrationID key (elsewhere that token is an id of
    // their own, so only the value of that key is taken).
    static const std::wstring kKeyedToken = L"RegistrationID=**aidee**";
    const bool plain = request.find(L"**regid**") != std::wstring::npos;
    const bool keyed = request.find(kKeyedToken) != std::wstring::npos;
    if (!plain && !keyed) return;
    const std::wstring id = UrlEncode(GetRegistrationID());
    ReplaceAll(request, L"**regid**", id);
    ReplaceAll(request, kKeyedToken, L"RegistrationID=" + id);
}
