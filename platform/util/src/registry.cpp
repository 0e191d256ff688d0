#include "lxu/registry.h"

#include "inifile.h"
#include "initext.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kRoots[] = {"hkey_classes_root", "hkey_current_user", "hkey_local_machine",
                                  "hkey_users", "hkey_current_config"};

struct CodedKey {
    int directory;
    const char* path;
};
constexpr CodedKey kDirectories[] = {
    {eLqRegDirLibrary, "SOFTWARE\\LxdData\\Library"},
    {eLqRegDirWebBrowser, "SOFTWARE\\LxdData\\WebBrowser"},
};

struct NumberedValue {
    int number;
    const char* name;
};
constexpr NumberedValue kValues[] = {
    {6, "BookRightsState"},
    {21, "DownloadableBooks"},
};

const char* ValueName(int number) {
    for (const auto& value : kValues)
        if (value.number == number) return value.name;
    return nullptr;
}

const char* NameOrDefault(const char* name) {
    return name && *name ? name : "@";
}

std::string TrimSeparators(std::string path) {
    while (!path.empty() && path.front() == '\\')
        path.erase(path.begin());
    while (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// A key exists when it holds values or has a key below it.
bool KeyExists(const lxu::detail::IniFile& ini, const std::string& key) {
    if (ini.SectionExists(key.c_str())) return true;
    const std::wstring below = WstrToUpper(PCharToWstring(key + "\\"));
    lxu::detail::IniFile::TNamesDepend sections;
    ini.GetAllSections(sections);
    return std::any_of(sections.begin(), sections.end(), [&](const auto& entry) {
        return WstrToUpper(PCharToWstring(entry.pItem)).compare(0, below.size(), below) == 0;
    });
}

bool LoadRegistry(lxu::detail::IniFile& ini) {
    return lxu::detail::LoadIni(lxu::ToOsPath(lxu::RegistryFilePath()), ini);
}

} // namespace

namespace lxu {

std::wstring RegistryFilePath() {
    if (const char* env = std::getenv("LXD_REGISTRY"); env && *env) return FromOsPath(env);
    const char* home = std::getenv("HOME");
    return FromOsPath(std::filesystem::path(home && *home ? home : ".") / ".config" / "lxd" / "registry.ini");
}

} // namespace lxu

bool LxuRegistery::OpenKey(int directory, int group, const char* subkey) {
    CloseKey();
    if (group < eLqRegClassesRoot || group > eLqRegUsers) return false;
    const auto key = std::find_if(std::begin(kDirectories), std::end(kDirectories),
                                  [&](const CodedKey& k) { return k.directory == directory; });
    if (key == std::end(kDirectories)) return false;
    std::string section = std::string(kRoots[group]) + "\\" + key->path;
    if (subkey && *subkey) {
        const std::string below = TrimSeparators(subkey);
        if (!below.empty()) section += "\\" + below;
    }
    // A line break or "]" in the name would end the key's section line and begin another.
    if (!lxu::detail::IsStorableSection(section.c_str())) return false;
    section_ = std::move(section);
    open_ = true;
    return true;
}

bool LxuRegistery::OpenKey(const std::wstring& keyPath, const std::wstring& root) {
    CloseKey();
    const std::string rootName = WstringToPChar(WstrToLower(root));
    if (std::none_of(std::begin(kRoots), std::end(kRoots), [&](const char* r) { return rootName == r; }))
        return false;
    const std::string path = TrimSeparators(WstringToPChar(keyPath));
    const std::string section = path.empty() ? rootName : rootName + "\\" + path;
    lxu::detail::IniFile ini;
    if (!lxu::detail::IsStorableSection(section.c_str()) || !LoadRegistry(ini) || !KeyExists(ini, section))
        return false;
    section_ = section;
    open_ = true;
    return true;
}

void LxuRegistery::CloseKey() {
    open_ = false;
    section_.clear();
}

bool LxuRegistery::QueryValue(const char* name, std::string& value) const {
    value.clear();
    if (!open_) return false;
    lxu::detail::IniFile ini;
    if (!LoadRegistry(ini)) return false;
    const char* text = ini.GetValue(section_.c_str(), NameOrDefault(name), nullptr);
    if (!text) return false;
    value = text;
    return true;
}

bool LxuRegistery::QueryValueEx(const char* name, BYTE* buffer, DWORD& size) const {
    std::string value;
    if (!QueryValue(name, value)) return false;
    if (!buffer) {
        size = static_cast<DWORD>(value.size() + 1);
        return true;
    }
    if (size == 0) return false;
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::memcpy(buffer, value.data(), n);
    buffer[n] = 0;
    size = static_cast<DWORD>(n + 1);
    return true;
}

bool LxuRegistery::SetValueEx(const char* name, const char* data, DWORD length, DWORD) {
    if (!data && length > 0) return false;
    std::string value(data ? data : "", length);
    value.resize(std::strlen(value.c_str())); // the text ends at a zero byte
    return SetValue(name, value);
}

bool LxuRegistery::SetValueEx(int valueNumber, const char* data, DWORD length, DWORD type) {
    const char* name = ValueName(valueNumber);
    return name && SetValueEx(name, data, length, type);
}

bool LxuRegistery::SetValue(const char* name, const std::string& value) {
    using namespace lxu::detail;
    if (!open_ || !IsStorableKey(NameOrDefault(name)) || !IsStorableValue(value.c_str())) return false;
    return ChangeIniFile(lxu::ToOsPath(lxu::RegistryFilePath()), [&](IniFile& ini) {
        return ini.SetValue(section_.c_str(), NameOrDefault(name), value.c_str()) >= 0;
    });
}

bool LxuRegistery::DeleteValue(const char* name) {
    using namespace lxu::detail;
    if (!open_ || !IsStorableKey(NameOrDefault(name))) return false;
    return ChangeIniFile(lxu::ToOsPath(lxu::RegistryFilePath()), [&](IniFile& ini) {
        // Keep the key itself, as deleting a value does.
        return ini.Delete(section_.c_str(), NameOrDefault(name), false);
    });
}

bool LxuRegistery::DeleteValue(int valueNumber) {
    const char* name = ValueName(valueNumber);
    return name && DeleteValue(name);
}
