// The font work of a book installation.
#include "LxdInstallFonts.h"

#include "lxu/files.h"
#include "lxu/fonts.h"
#include "lxu/paths.h"

#include <vector>

LxdInstallFonts::LxdInstallFonts() : m_extension(L"ttf") {}
LxdInstallFonts::~LxdInstallFonts() = default;

bool LxdInstallFonts::Init(const std::wstring& sourceFolder, const std::wstring& cacheFolder) {
    if (sourceFolder.empty()) return false;
    m_sourceFolder = sourceFolder;
    AddDirSeparator(m_sourceFolder);
    if (cacheFolder.empty()) return true;
    m_cacheFolder = cacheFolder;
    AddDirSeparator(m_cacheFolder);
    // A cache that cannot be made only means the copies into it fail.
    if (!DirectoryExists(m_cacheFolder, false)) CreateFullDir(m_cacheFolder);
    return true;
}

bool LxdInstallFonts::DoFontInstallation() {
    LxuInstallFont installer;
    if (!installer.Init()) return false;
    std::vector<std::wstring> fonts;
    LoadFileNames(m_sourceFolder, fonts, m_extension);
    // A font that cannot be installed is left out; the others still go.
    for (const std::wstring& font : fonts) {
        installer.Install(font);
        if (!m_cacheFolder.empty()) installer.InstallToFontCache(font, m_cacheFolder);
    }
    // Without a fresh cache the fonts are found all the same, after the next scan.
    installer.RefreshCache();
    return true;
}
