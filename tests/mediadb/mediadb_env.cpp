/*
 * Points the library's settings at a temporary folder and writes the files tests feed it. The
 * constructor sets the variables, copies the shipped media codes and writes a compiler INI without
 * folders, which a fixture replaces once its folders are known. Environment variables belong to
 * the whole process, so two living objects would overwrite each other's settings.
 */
#include "mediadb_env.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

namespace mdbtest {

namespace {

// Entries pair by index with kFiles, so both lists must keep the same order and length.
constexpr const char* kVariables[] = {"LXD_COMPILER_INI", "LXD_MEDIACODES_INI", "LXD_SETTINGS_INI", "LXD_REGISTRY",
                                      "LXD_SECRET_KEY"};
constexpr const char* kFiles[] = {"compiler.ini", "mediacodes.ini", "settings.ini", "registry.ini", "secret.key"};

void Append(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::app) << text;
}

} // namespace

MediaDBEnv::MediaDBEnv() {
    for (std::size_t i = 0; i < std::size(kVariables); ++i)
        setenv(kVariables[i], (Root() / kFiles[i]).c_str(), 1);
    fs::copy_file(fs::path(LXD_SOURCE_DIR) / "config" / "mediacodes.ini", MediaCodesIni());
    WriteCompilerIni({}, {});
}

// The variables are removed, not set back to an earlier value.
MediaDBEnv::~MediaDBEnv() {
    for (const char* variable : kVariables)
        unsetenv(variable);
}

// Each call replaces the whole file, so keys from an earlier call are gone.
void MediaDBEnv::WriteCompilerIni(const fs::path& mediaFiles, const fs::path& defaultMedia) const {
    std::string text = "[Directories]\r\n";
    if (!defaultMedia.empty()) text += "DefaultMedia=" + defaultMedia.string() + "\r\n";
    if (!mediaFiles.empty()) text += "Main MediaFiles=" + mediaFiles.string() + "\r\n";
    text += "[Choose Media Database]\r\nDatabase=Main\r\n";
    std::ofstream(CompilerIni(), std::ios::binary | std::ios::trunc) << text;
}

void MediaDBEnv::AddMediaCodes(const std::string& text) const { Append(MediaCodesIni(), "\r\n" + text); }

void WriteMediaFile(const fs::path& path, std::size_t size, unsigned seed) {
    fs::create_directories(path.parent_path());
    // A fixed seed repeats the same bytes in every run. Bytes 0, 97, 194 and so on are zero, so
    // code that treats the content as a C string loses data visibly.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = (i % 97 == 0) ? '\0' : static_cast<char>(random() & 0xFF);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace mdbtest
