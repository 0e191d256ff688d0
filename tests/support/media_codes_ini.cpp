#include "media_codes_ini.h"

#include <cstdlib>
#include <fstream>

namespace lxdtest {

namespace {
constexpr const char* kVariable = "LXD_MEDIACODES_INI";
}

MediaCodesIni::MediaCodesIni(const std::string& text) {
    if (const char* old = std::getenv(kVariable)) previous_ = old;
    const auto path = dir_.path() / "mediacodes.ini";
    std::ofstream(path, std::ios::binary) << text;
    setenv(kVariable, path.c_str(), 1);
}

MediaCodesIni::~MediaCodesIni() {
    if (previous_)
        setenv(kVariable, previous_->c_str(), 1);
    else
        unsetenv(kVariable);
}

} // namespace lxdtest
