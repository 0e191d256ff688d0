// Files that come in one copy per interface language.
#include "lxu/langpath.h"

#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/registry.h"

bool CheckPathForLanguageComponent(std::wstring& path) {
    const std::wstring language = LxuRegistryUser().GetLanguage();
    if (!lxu::IsSafeRelativeName(language)) return true;
    std::wstring folder, name;
    GetFileNameFromPath(path, folder, name);
    if (name.empty()) return true;
    const std::wstring localized = folder + language + GetDirSeparator() + name;
    if (FileExists(localized)) path = localized;
    return true;
}
