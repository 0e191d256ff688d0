#pragma once
// The user's registration id, kept in the emulated registry under the library's key
// (hkey_local_machine\SOFTWARE\LxdData\Library, value "RegistrationID"; empty when none).
#include "lxu/export.h"

#include <string>

class LXU_API LxuRegistration {
public:
    // Replaces every "**regid**" of a request, and the "**aidee**" of every "RegistrationID=**aidee**",
    // by the registration id, URL-encoded (letters, digits and "-_.~" stay, every other byte of its
    // UTF-8 form becomes "%XX").
    static void InsertRegistrationID(std::wstring& request);
    // The stored id; empty when none is stored.
    static std::wstring GetRegistrationID();
};
