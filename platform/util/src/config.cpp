#include "lxu/config.h"

#include <cstdlib>

#ifndef LXD_DEFAULT_CONFIG_DIR
#define LXD_DEFAULT_CONFIG_DIR "config"
#endif

namespace lxu {

std::filesystem::path ConfigDir() {
    if (const char* env = std::getenv("LXD_CONFIG_DIR"); env && *env) return env;
    return LXD_DEFAULT_CONFIG_DIR;
}

std::filesystem::path ConfigFile(const char* name) { return ConfigDir() / name; }

} // namespace lxu
