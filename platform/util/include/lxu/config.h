#pragma once
// Where the library's configuration lives: default settings, media-code lists and message texts.
#include "lxu/export.h"
#include <filesystem>

namespace lxu {

// LXD_CONFIG_DIR when set, else the configuration folder shipped with the library.
LXU_API std::filesystem::path ConfigDir();
// A file of the configuration folder.
LXU_API std::filesystem::path ConfigFile(const char* name);

} // namespace lxu
