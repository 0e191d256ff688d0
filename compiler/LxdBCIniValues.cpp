// Reading the media-database settings of the book compiler's INI file.
#include "LxdBCIniValues.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "LxdCompilerIniNames.h"
#include "compiler/LxdBCIniConnection.h"
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/product.h"

namespace {

using lxd::bcini::WipeText;

constexpr int kInitType = 4;

// `text` and its terminating zero into the caller's buffer; false, the buffer untouched, when it
// does not fit.
bool CopyToBuffer(const std::string& text, char* out) {
    if (!out || text.size() >= LxdBCIniValues::kBufferSize) return false;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

// A value of the compiler INI into a caller buffer; false when missing or too long.
bool ReadInto(const char* section, const char* key, char* out) {
    std::string value;
    const bool ok = GetIniValue(section, key, value, eIniCompiler, kInitType) && CopyToBuffer(value, out);
    WipeText(value);
    return ok;
}

// The narrow text cut to what a caller buffer holds, with its terminating zero.
void CutToBuffer(const std::string& text, char* out) {
    const std::size_t length = std::min<std::size_t>(text.size(), LxdBCIniValues::kBufferSize - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

// The login password, read whole (its protected form is longer than a buffer), opened, then cut
// to the buffer. A plain value is a legacy one: it is used, and stored protected in its place
// when the INI can be written. One that this user's key cannot open is missing.
bool ReadPassword(const char* section, char* out) {
    std::string stored;
    if (!out || !GetIniValue(section, GetConstStrPassword(), stored, eIniCompiler, kInitType)) return false;
    std::wstring opened;
    bool ok = true;
    if (lxu::IsProtectedSecret(stored)) {
        ok = lxu::UnprotectSecret(stored, opened);
    } else {
        opened = PCharToWstring(stored);
        std::string sealed;
        if (lxu::ProtectSecret(opened, sealed))
            SetIniValue(section, GetConstStrPassword(), sealed.c_str(), eIniCompiler, kInitType);
    }
    if (ok) {
        std::string narrow = WstringToPChar(opened);
        CutToBuffer(narrow, out);
        WipeText(narrow);
    }
    WipeText(opened);
    WipeText(stored);
    return ok;
}

// The name of the chosen database, empty when none is chosen; false when it is too long.
bool GetChosenMediaDatabase(std::wstring& name) {
    std::string value;
    name.clear();
    if (!GetIniValue(GetConstStrChosenMediaDatabase(), GetConstStrChosenDatabase(), value, eIniCompiler, kInitType))
        return true;
    if (value.size() >= LxdBCIniValues::kBufferSize) return false;
    name = PCharToWstring(value);
    return true;
}

// The narrow form of the three texts joined, at most 255 characters; false when longer.
bool ConcatWstringsToPChar(std::string& out, const std::wstring& first, const std::wstring& second,
                           const std::wstring& third) {
    out = WstringToPChar(first + second + third);
    return out.size() < LxdBCIniValues::kBufferSize;
}

} // namespace

bool lxd::bcini::MediaDBConnectionSection(std::string& section) {
    std::wstring name;
    return GetChosenMediaDatabase(name) && ConcatWstringsToPChar(section, name, L" ", GetConstStrMediaDBConnection());
}

bool LxdBCIniValues::GetDatabaseConnectionDetails(char* server, char* database, char* userId, char* password) {
    std::string section;
    if (!lxd::bcini::MediaDBConnectionSection(section)) return false;
    return ReadInto(section.c_str(), GetConstStrServer(), server) &&
           ReadInto(section.c_str(), GetConstStrDatabase(), database) &&
           ReadInto(section.c_str(), GetConstStrUserId(), userId) && ReadPassword(section.c_str(), password);
}

bool LxdBCIniValues::GetMediaFilesPath(char* path) {
    std::wstring name;
    std::string key;
    if (!GetChosenMediaDatabase(name) || !ConcatWstringsToPChar(key, name, L" ", GetConstStrMediaFiles()))
        return false;
    return ReadInto(GetConstStrDirSection(), key.c_str(), path);
}
