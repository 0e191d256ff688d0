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
    if (request.find(L"**regid**") == std::wstring::npos) return;
    ReplaceAll(request, L"**regid**", UrlEncode(GetRegistrationID()));
}
