/*
 * Reads and writes single values in INI files, named either by a path or by a type number. The
 * overloads that take a type turn it into a path with GetIniFilePath and hand on to the overload
 * that takes a file. No loaded file is kept between calls: a read loads it anew, and a write goes
 * through ChangeIniFile, which works under the file's lock. An unknown type gives an empty path,
 * for which reads and writes return false.
 */
#include "lxu/ini.h"

#include "inifile.h"
#include "initext.h"
#include "lxu/codepage.h"
#include "lxu/config.h"
#include "lxu/paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

std::wstring FromEnvOrConfig(const char* variable, const char* name) {
    // A variable set to an empty string counts as unset.
    if (const char* env = std::getenv(variable); env && *env) return lxu::FromOsPath(env);
    return lxu::FromOsPath(lxu::ConfigFile(name));
}

bool CopyBounded(const std::string& value, char* out, std::size_t outSize) {
    // outSize must be at least 1, or the subtraction wraps round. A longer value is cut and still
    // returns true: "abcdef" with outSize 4 gives "abc".
    const std::size_t n = std::min(value.size(), outSize - 1);
    std::memcpy(out, value.data(), n);
    out[n] = '\0';
    return true;
}

} // namespace

const char* GetConstStrDirSection() { return "Directories"; }

std::wstring GetIniFilePath(int iniType) {
    switch (iniType) {
    case eIniSettings:
        return FromEnvOrConfig("LXD_SETTINGS_INI", "settings.ini");
    case eIniMediaCodes:
        return FromEnvOrConfig("LXD_MEDIACODES_INI", "mediacodes.ini");
    case eIniCompiler:
        return FromEnvOrConfig("LXD_COMPILER_INI", "compiler.ini");
    default:
        return {};
    }
}

bool GetIniValue(const std::wstring& file, const char* section, const char* key, std::string& out) {
    out.clear();
    if (file.empty() || !section || !key) return false;
    lxu::detail::IniFile ini;
    if (!lxu::detail::LoadIni(lxu::ToOsPath(lxu::ResolvePath(file)), ini)) return false;
    // The null default tells a missing key from one whose value is empty.
    const char* value = ini.GetValue(section, key, nullptr);
    if (!value) return false;
    out = value;
    return true;
}

bool GetIniValue(const std::wstring& file, const char* section, const char* key, char* out,
                 std::size_t outSize) {
    if (!out || outSize == 0) return false;
    std::string value;
    const bool found = GetIniValue(file, section, key, value);
    out[0] = '\0';
    return found && CopyBounded(value, out, outSize);
}

bool GetIniValue(const char* section, const char* key, std::string& out, int iniType, int) {
    return GetIniValue(GetIniFilePath(iniType), section, key, out);
}

bool GetIniValue(const char* section, const char* key, char* out, std::size_t outSize, int iniType, int) {
    return GetIniValue(GetIniFilePath(iniType), section, key, out, outSize);
}

bool SetIniValue(const std::wstring& file, const char* section, const char* key, const char* value) {
    using namespace lxu::detail;
    if (file.empty() || !IsStorableSection(section) || !IsStorableKey(key) || !IsStorableValue(value))
        return false;
    // A negative result from SetValue makes the change fail, and the file is then not written.
    return ChangeIniFile(lxu::ToOsPath(lxu::ResolvePathPrefix(file)),
                         [&](IniFile& ini) { return ini.SetValue(section, key, value) >= 0; });
}

bool SetIniValue(const char* section, const char* key, const char* value, int iniType, int) {
    return SetIniValue(GetIniFilePath(iniType), section, key, value);
}
