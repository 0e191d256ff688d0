// Whether the player a media format needs is installed: the template names, per format, a folder
// kind, a file and a lowest version, or a registry value; built-in values cover some formats.
#include "LxdTemplatePrefs.h"

#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/registry.h"
#include "lxu/version.h"
#include "preferences/LxdTemplateSettings.h"

#include <algorithm>
#include <iterator>

using namespace lxd::tmpl;

namespace {

// Where a player's file is looked for.
enum FolderKind : BYTE {
    kNoRequirement = 0,
    kSystemFolder = 1,
    kWindowsFolder = 2,
    kBrowserFolder = 3,     // the registry's browser "Path", up to its first ";"
    kAssociatedProgram = 4, // the program of the format's first file extension
    kProgramFolder = 5,
    kRegistryValue = 6, // no file: a registry value "root;key path;value" must exist
};

enum Playable : DWORD { kNotChecked = 0, kPlayable = 1, kNotPlayable = 2 };

struct PlayerRequirement {
    WORD format;
    BYTE folderKind;
    const wchar_t* file;
    const wchar_t* lowestVersion;
};

constexpr const wchar_t* kQuickTimePlugins =
    L"hkey_local_machine;SOFTWARE\\Apple Computer, Inc.\\QuickTime\\Installed Plugins;Names";
constexpr PlayerRequirement kBuiltInPlayers[] = {
    {4, kRegistryValue, kQuickTimePlugins, L""},
    {10, kAssociatedProgram, L"", L"3.0.8.0"},
    {16, kAssociatedProgram, L"", L"3.0.8.0"},
    {18, kAssociatedProgram, L"", L"3.0.8.0"},
    {19, kBrowserFolder, L"Plugins\\npchime.dll", L"0.9.0.1"},
    {20, kBrowserFolder, L"Plugins\\npchime.dll", L"0.9.0.1"},
    {21, kRegistryValue, kQuickTimePlugins, L""},
    {22, kRegistryValue, L"hkey_classes_root;Software\\RealNetworks\\RealPlayer\\CurrentVersion;",
     L"5.0.0.102"},
    {23, kAssociatedProgram, L"", L""},
    {24, kAssociatedProgram, L"", L""},
};

constexpr PlayerRequirement kNone{0, kNoRequirement, L"", L""};

const PlayerRequirement& BuiltInPlayer(WORD format) {
    const auto row = std::find_if(std::begin(kBuiltInPlayers), std::end(kBuiltInPlayers),
                                  [&](const PlayerRequirement& r) { return r.format == format; });
    return row == std::end(kBuiltInPlayers) ? kNone : *row;
}

std::wstring FormatKey(const wchar_t* prefix, WORD format) {
    std::wstring digits;
    WordToWstrDec(digits, format, false);
    return prefix + digits;
}

// A file name written for the original platform, with "\" between its parts.
std::wstring WithSeparators(std::wstring name) {
    std::replace(name.begin(), name.end(), L'\\', GetDirSeparator().front());
    return name;
}

// "root;key path;value": true when that value exists (an empty value name: the key's default).
bool ValidateRegistryKey(const std::wstring& wanted) {
    const std::size_t first = wanted.find(L';');
    if (first == std::wstring::npos) return false;
    const std::size_t second = wanted.find(L';', first + 1);
    if (second == std::wstring::npos) return false;
    const std::wstring root = wanted.substr(0, first);
    const std::wstring keyPath = wanted.substr(first + 1, second - first - 1);
    const std::wstring value = wanted.substr(second + 1);
    LxuRegistery key;
    if (!key.OpenKey(keyPath, root)) return false;
    std::string text;
    return key.QueryValue(WstringToPChar(value).c_str(), text);
}

// The browser's folder from the registry, up to the first ";"; false when it is not registered.
bool BrowserFolder(std::wstring& folder) {
    LxuRegistery key;
    std::string path;
    if (!key.OpenKey(eLqRegDirWebBrowser, eLqRegLocalMachine, nullptr) || !key.QueryValue("Path", path))
        return false;
    folder = PCharToWstring(path.substr(0, path.find(';')));
    return true;
}

} // namespace

namespace lxd::tmpl {

void InitMediaIsPlayableVector(State& s) {
    s.playable.assign(std::size_t{s.maxMediaFormat} + 1, kNotChecked);
}

bool CheckForRequiredDLL(State& s, WORD format) {
    if (format > s.maxMediaFormat) return false;
    GeneralStoreCall general(s);
    if (!general.open()) return false;
    LxdPreferences* store = general.store();
    const PlayerRequirement& builtIn = BuiltInPlayer(format);

    BYTE kind = builtIn.folderKind;
    store->GetBYTE(FormatKey(kMediaDLLDirType, format), kind);
    if (kind == kNoRequirement) return true;
    std::wstring file;
    if (!store->GetString(FormatKey(kMediaDLL, format), file)) file = builtIn.file;
    if (file.empty() && kind != kAssociatedProgram) return true;

    std::wstring folder;
    switch (kind) {
    case kSystemFolder:
        GetSystemDir(folder);
        break;
    case kWindowsFolder:
        GetWindowsDir(folder);
        break;
    case kProgramFolder:
        GetEXEPath(folder);
        break;
    case kBrowserFolder:
        if (!BrowserFolder(folder)) return false;
        break;
    case kAssociatedProgram: {
        std::vector<std::wstring> extensions;
        if (Entry(s, s.formatExtensions, format, std::wstring()).empty() ||
            !BuildList(s.formatExtensions[format], L",", extensions) || extensions.empty())
            break;
        LxuRegistryUser().GetDLLPath(extensions.front(), folder);
        break;
    }
    case kRegistryValue:
        return ValidateRegistryKey(file);
    default:
        return false;
    }

    // A folder that is not known (not configured, no program for the extension) has no player.
    if (folder.empty()) return false;
    std::wstring path = folder;
    if (!file.empty()) {
        AddDirSeparator(path);
        path += WithSeparators(file);
    }
    if (!FileExists(path)) return false;

    std::wstring lowest;
    if (!store->GetString(FormatKey(kMediaDLLVersion, format), lowest)) lowest = builtIn.lowestVersion;
    if (lowest.empty()) return true;
    std::wstring version;
    if (!GetEngineVersion(path, version)) return false;
    return CompareVersions(version, lowest) != LXU_VERSION_LOWER;
}

} // namespace lxd::tmpl

bool LxdTemplatePrefs::GetIsMediaPlayable(WORD format) {
    State& s = *m_pState;
    if (format > s.maxMediaFormat) return false;
    if (format >= s.playable.size()) InitMediaIsPlayableVector(s);
    if (s.playable[format] != kNotChecked) return s.playable[format] == kPlayable;
    const bool playable = CheckForRequiredDLL(s, format);
    s.playable[format] = playable ? kPlayable : kNotPlayable;
    return playable;
}
