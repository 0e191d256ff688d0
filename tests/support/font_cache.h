#pragma once
// What the user's font cache ($XDG_CACHE_HOME/fontconfig) records for a font folder.
#include <filesystem>

namespace lxdtest {

// The number of fonts the user's font cache holds for `folder` (its name as the font
// configuration files it: no separator at the end); -1 without a valid cache.
int CachedFonts(const std::filesystem::path& folder);

} // namespace lxdtest
