#pragma once
// A library in a temporary folder, with its own settings INI, annotation INI, registry and secret
// key file, and helpers to make and read "preferences" tables directly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LxdLibrary.h"
#include "LxdPreferences.h"
#include "LxdTypes.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "test_support.h"

namespace prefstest {

namespace fs = std::filesystem;

// Writes a text file (folders made), replacing it.
inline void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Creates an empty NAME/VALUE table at `path` (without extension), folders made.
void MakePrefsTable(const fs::path& path);

// A store opened on a table, to look at or change what the objects under test stored.
std::unique_ptr<LxdPreferences> OpenStore(const fs::path& path);

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path Root() const { return dir_.path(); }
    fs::path DataFolder() const { return dir_.path() / "lib" / "Data"; }
    fs::path DvdFolder() const { return dir_.path() / "dvd" / "Data"; }
    fs::path UserTable() const { return DataFolder() / "preferences"; }

    // The settings INI (whole text; [Product] etc. as needed).
    void SetSettings(const std::string& text) { WriteFile(settings_, text); }
    void SetRegistry(const std::string& text) { WriteFile(registry_, text); }
    void SetAnnotationsIni(const std::string& text) { WriteFile(annotations_, text); }

    // A library on the temporary data root; `mode` is the start-up mode (5: folders only).
    std::unique_ptr<LxdLibrary> MakeLibrary(std::int32_t mode = 5);

    lxdtest::TempDir dir_;
    fs::path settings_;
    fs::path registry_;
    fs::path annotations_;
};

} // namespace prefstest
