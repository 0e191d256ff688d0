// The font installer over the font configuration library.
#include "lxu/fonts.h"

#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/userdata.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

std::string OsName(const std::wstring& path) {
    return lxu::ToOsPath(path).string();
}

const FcChar8* FcText(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// A configuration that knows nothing but the user's cache folder: a cache written through it
// never lands in a system cache folder, and programs with the default configuration read it.
struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
std::unique_ptr<FcConfig, ConfigDeleter> UserCacheConfig() {
    std::unique_ptr<FcConfig, ConfigDeleter> config(FcConfigCreate());
    static const char* const kConfig =
        "<?xml version=\"1.0\"?>"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"
        "<fontconfig><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    if (config &&
        !FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kConfig), FcFalse))
        config.reset();
    return config;
}

// Copies a readable font into `folder` under its own name, through a temporary name of this
// process beside the target that is renamed over it when the copy is complete.
bool CopyFont(const std::wstring& fontFile, const std::wstring& folder) {
    if (folder.empty() || !IsReadableFont(fontFile)) return false;
    const std::wstring name = GetFileNameFromPath(fontFile);
    if (!lxu::IsSafeRelativeName(name)) return false;
    const std::wstring target = lxu::ResolvePathPrefix(JoinPath(folder, name));
    const std::wstring partial =
        JoinPath(folder, L"." + name + L"." + std::to_wstring(::getpid()) + L".partial");
    if (!CopyOneFile(fontFile, partial, false)) {
        DeleteOneFile(partial);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(lxu::ToOsPath(partial), lxu::ToOsPath(target), ec);
    if (ec) DeleteOneFile(partial);
    return !ec;
}

} // namespace

std::wstring GetUserFontFolder() {
    const std::wstring home = GetUserDataHome();
    if (home.empty()) return {};
    std::wstring folder = JoinPath(JoinPath(home, L"fonts"), L"lxd");
    AddDirSeparator(folder);
    return folder;
}

bool IsReadableFont(const std::wstring& file) {
    if (!FileExists(file, true)) return false;
    int count = 0;
    FcPattern* pattern = FcFreeTypeQuery(FcText(OsName(lxu::ResolvePath(file))), 0, nullptr, &count);
    if (!pattern) return false;
    FcPatternDestroy(pattern);
    return true;
}

bool LxuInstallFont::Init() {
    m_folder.clear();
    std::wstring folder = GetUserFontFolder();
    if (folder.empty() || !CreateFullDir(folder)) return false;
    m_folder = std::move(folder);
    return true;
}

bool LxuInstallFont::Install(const std::wstring& fontFile) {
    return CopyFont(fontFile, m_folder);
}

bool LxuInstallFont::InstallToFontCache(const std::wstring& fontFile, const std::wstring& cacheFolder) {
    return DirectoryExists(cacheFolder) && CopyFont(fontFile, cacheFolder);
}

bool LxuInstallFont::RefreshCache() {
    if (m_folder.empty()) return false;
    auto config = UserCacheConfig();
    if (!config) return false;
    // The cache is filed under the folder's name as the configuration spells its folders: without
    // a separator at the end.
    std::string folder = OsName(m_folder);
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // A rescan needs a cache to start from; the first time the folder is scanned whole.
    FcCache* cache = FcDirCacheRescan(FcText(folder), config.get());
    if (!cache) cache = FcDirCacheRead(FcText(folder), FcTrue, config.get());
    if (!cache) return false;
    FcDirCacheUnload(cache);
    return true;
}
