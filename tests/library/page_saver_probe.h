#pragma once
// Whether the page saver is built in: its script stripping cleans a file (its stand-in refuses
// every file).
#include <filesystem>
#include <fstream>

#include "media/LxdFreezeURL.h"

namespace libtest {

inline bool PageSaverPresent(const std::filesystem::path& folder) {
    const std::filesystem::path probe = folder / "saver-probe.html";
    std::ofstream(probe) << "<html></html>";
    const bool present = lxd::StripPageScripts(probe.wstring());
    std::filesystem::remove(probe);
    return present;
}

} // namespace libtest
