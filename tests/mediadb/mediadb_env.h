#pragma once
// The surroundings of a media-database test: a temporary folder that holds the compiler INI, the
// media-code INI (a copy of the shipped one, which a test may extend), the settings INI, the
// registry and the secret key, each pointed at through its variable for the test's life; and
// writers for the files a media database is filled from.
#include <filesystem>
#include <string>

#include "test_support.h"

namespace mdbtest {

namespace fs = std::filesystem;

class MediaDBEnv {
public:
    MediaDBEnv();
    ~MediaDBEnv();
    MediaDBEnv(const MediaDBEnv&) = delete;
    MediaDBEnv& operator=(const MediaDBEnv&) = delete;

    const fs::path& Root() const { return dir_.path(); }
    fs::path CompilerIni() const { return Root() / "compiler.ini"; }
    fs::path MediaCodesIni() const { return Root() / "mediacodes.ini"; }

    // The compiler INI choosing the database "Main" with its media files in `mediaFiles` and the
    // default files in `defaultMedia`; an empty folder leaves its key out.
    void WriteCompilerIni(const fs::path& mediaFiles, const fs::path& defaultMedia) const;
    // Appends `text` (whole INI lines) to the media-code INI.
    void AddMediaCodes(const std::string& text) const;

private:
    lxdtest::TempDir dir_;
};

// A file of `size` bytes that no compressor shrinks, zero bytes among them; `seed` makes files
// of one size differ. Parent folders are made.
void WriteMediaFile(const fs::path& path, std::size_t size, unsigned seed = 1);
// The whole content of a file ("" when missing).
std::string ReadBytes(const fs::path& path);

} // namespace mdbtest
