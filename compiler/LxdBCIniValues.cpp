// Reading the media-database settings of the book compiler's INI file.
#include "LxdBCIniValues.h"

#include <cstring>
#include <string>

#include "LxdCompilerIniNames.h"
#include "lxu/codepage.h"
#include "lxu/ini.h"
#include "lxu/product.h"

namespace {

constexpr int kInitType = 4;

// Overwrites a text that held a secret before it is freed.
void Wipe(std::string& text) {
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}
void Wipe(std::wstring& text) {
    volatile wchar_t* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        p[i] = 0;
    text.clear();
}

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
    Wipe(value);
    return ok;
}

// The login password: a protected value opened, a plain one as it is.
bool ReadPassword(const char* section, char* out) {
    std::string stored;
    if (!GetIniValue(section, GetConstStrPassword(), stored, eIniCompiler, kInitType)) return false;
    bool ok = false;
    if (lxu::IsProtectedSecret(stored)) {
        std::wstring opened;
        if (lxu::UnprotectSecret(stored, opened)) {
            std::string narrow = WstringToPChar(opened);
            ok = CopyToBuffer(narrow, out);
            Wipe(narrow);
        }
        Wipe(opened);
    } else {
        ok = CopyToBuffer(stored, out);
    }
    Wipe(stored);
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

bool LxdBCIniValues::GetDatabaseConnectionDetails(char* server, char* database, char* userId, char* password) {
    std::wstring name;
    std::string section;
    if (!GetChosenMediaDatabase(name) || !ConcatWstringsToPChar(section, name, L" ", GetConstStrMediaDBConnection()))
        return false;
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
