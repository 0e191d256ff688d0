#pragma once
// Points the media-code INI (LXD_MEDIACODES_INI) at a file of the test's own for the test's life.
#include "test_support.h"

#include <optional>
#include <string>

namespace lxdtest {

class MediaCodesIni {
public:
    // `text` is the whole INI file, written as given.
    explicit MediaCodesIni(const std::string& text);
    ~MediaCodesIni();
    MediaCodesIni(const MediaCodesIni&) = delete;
    MediaCodesIni& operator=(const MediaCodesIni&) = delete;

private:
    TempDir dir_;
    std::optional<std::string> previous_;
};

} // namespace lxdtest
