#pragma once
// The font installer of book installation: TrueType fonts that a book brings become fonts of the
// person running the program. They go into a folder of the user's own font folder that the font
// configuration reads by default ($XDG_DATA_HOME/fonts/lxd/, ~/.local/share/fonts/lxd/ without
// it); no system folder is ever written. Every copy is written under a temporary name beside its
// target and takes the target's name only when complete, so a reader of the folder never sees
// half a font.
#include "lxu/export.h"

#include <string>

// The folder the installer copies fonts into, ending in a separator; empty when the user has no
// data home.
LXU_API std::wstring GetUserFontFolder();
// True when the font configuration can read the file as a font.
LXU_API bool IsReadableFont(const std::wstring& file);

class LXU_API LxuInstallFont {
public:
    LxuInstallFont() = default;
    LxuInstallFont(const LxuInstallFont&) = delete;
    LxuInstallFont& operator=(const LxuInstallFont&) = delete;

    // Settles the user's font folder and makes it with its parents; false when it cannot be made.
    bool Init();
    // Copies a font into the user's font folder under its file name, replacing a font of that
    // name. False before Init, for a file that is not a readable font and when the copy fails.
    bool Install(const std::wstring& fontFile);
    // The same copy into `cacheFolder`, an existing folder of the caller.
    bool InstallToFontCache(const std::wstring& fontFile, const std::wstring& cacheFolder);
    // Has the font configuration scan the user's font folder and write its cache again, so that
    // programs started afterwards find the new fonts at once. The cache goes into the user's
    // cache folder ($XDG_CACHE_HOME/fontconfig). False before Init or when the scan fails.
    bool RefreshCache();

    // The user's font folder, ending in a separator; empty before Init.
    const std::wstring& GetFontFolder() const { return m_folder; }

private:
    std::wstring m_folder;
};
