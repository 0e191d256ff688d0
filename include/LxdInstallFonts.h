#pragma once
// The font work of a book installation: every font file of a folder (the book's "Fonts", or a
// folder of an update) is installed for the user and copied into the library's font cache.
#include "LxdExport.h"

#include <string>

class LXD_API LxdInstallFonts {
public:
    // No folders yet; the font files are those ending in ".ttf".
    LxdInstallFonts();
    LxdInstallFonts(const LxdInstallFonts&) = default;
    LxdInstallFonts& operator=(const LxdInstallFonts&) = default;
    virtual ~LxdInstallFonts();

    // The folder of the fonts and the library's font cache, each kept with a separator at its end;
    // a cache folder that is missing is made (with its parents). False for an empty source; an
    // empty cache keeps the one set before (none at first: the fonts then go to the user alone).
    bool Init(const std::wstring& sourceFolder, const std::wstring& cacheFolder);
    // Installs each font file of the source folder, in name order, for the user and into the
    // cache; a file that is no readable font is skipped. The user's font cache is refreshed once
    // afterwards. False only when the font installer cannot start (no font folder for the user).
    bool DoFontInstallation();

    const std::wstring& GetSourceFolder() const { return m_sourceFolder; }
    const std::wstring& GetCacheFolder() const { return m_cacheFolder; }

private:
    std::wstring m_sourceFolder;
    std::wstring m_cacheFolder;
    std::wstring m_extension;
};
