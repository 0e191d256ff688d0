// The font step of a book installation: the book's fonts become the user's, the library's font
// cache keeps a copy, and "fonts.ini" of the cache records when that last happened.
#include "LxdBookOperator.h"

#include "InstallStepNames.h"
#include "LxdInstallFonts.h"
#include "LxdLibrary.h"
#include "lxu/files.h"
#include "lxu/ini.h"
#include "lxu/paths.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

// The current UTC time as month/day/year hour:minute:second.millisecond, each number unpadded.
std::string FontStampText() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%u/%u/%u %u:%u:%u.%u", unsigned(utc.tm_mon + 1), unsigned(utc.tm_mday),
                  unsigned(utc.tm_year + 1900), unsigned(utc.tm_hour), unsigned(utc.tm_min),
                  unsigned(utc.tm_sec), unsigned(millis));
    return text;
}

} // namespace

bool LxdBookOperator::InstallFonts(std::wstring* folder) {
    if (!m_library) return false;
    std::wstring source;
    if (folder) {
        source = *folder;
    } else {
        // The folder is deleted afterwards: it must be the "Fonts" of one book.
        if (!lxd::install_names::IsUsableBookFolder(*m_library, m_bookFolder)) return false;
        if (!m_library->GetPath(source, LXD_FT_BOOK_FONTS, m_bookFolder, LXD_DRIVE_HARD_DISK, false))
            return true;
    }
    std::wstring cache;
    m_library->GetPath(cache, LXD_FT_ROOT_FONTS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    LxdInstallFonts fonts;
    if (!fonts.Init(source, cache)) return false;
    // Fonts that found no place for the user stay in the book for a later try.
    if (!fonts.DoFontInstallation()) return false;
    DeleteDirectory(source);
    m_library->UpdateLocationsArray(source, false);
    if (!fonts.GetCacheFolder().empty())
        SetIniValue(JoinPath(fonts.GetCacheFolder(), L"fonts.ini"), "NetInfo", "Status",
                    FontStampText().c_str());
    return true;
}
