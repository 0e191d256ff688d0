#pragma once
// The files of a saved page on disk: read whole, and written under "name.part" beside their
// target and renamed when complete, so that a file is either whole under its name or absent.
#include <filesystem>
#include <string>
#include <string_view>

namespace lxd {

// The whole file's bytes; false when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);
// Writes `bytes` as the whole file `path` through "path.part"; on failure neither name is left
// (an earlier file under `path` is kept).
bool WriteThroughPart(const std::filesystem::path& path, std::string_view bytes);

} // namespace lxd
