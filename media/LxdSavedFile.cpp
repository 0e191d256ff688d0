/*
 * Reads a whole file into a string, and writes one by filling a sibling part file that takes the
 * target's name only after every byte was written and the close succeeded.
 */
#include "LxdSavedFile.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace lxd {

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    bytes.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteThroughPart(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path part = path;
    part += ".part";
    std::error_code ec;
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (!file) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The close stands first so that it runs even after a short write; buffered bytes may reach
    // the disk only here, so its result counts too.
    ok = std::fclose(file) == 0 && ok;
    if (ok) std::filesystem::rename(part, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace lxd
