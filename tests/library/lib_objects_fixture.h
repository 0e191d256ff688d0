#pragma once
// A library in a temporary folder with its own settings, registry, secret key and lock folder,
// and small readers of what the objects under test wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LxdLibrary.h"
#include "LxdTable.h"
#include "library_fixture.h"
#include "test_support.h"

namespace objtest {

namespace fs = std::filesystem;

using libtest::WriteFile;
// The whole file; empty when it cannot be read.
std::string ReadFile(const fs::path& file);
// The names below a folder ("a", "a/b.gif"), sorted; empty for a missing folder.
std::string Listing(const fs::path& folder);

// A table object opened on an existing table (path without extension).
std::unique_ptr<LxdTable> OpenTable(const fs::path& path);

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path Root() const { return dir_.path(); }
    fs::path DataFolder() const { return Root() / "lib" / "Data"; }
    // Points the secret key at another file (another user's key).
    void UseKeyFile(const std::string& name);
    // A library on the temporary data root in start-up mode 5 (folders only), made once.
    LxdLibrary& Library();

private:
    lxdtest::TempDir dir_;
    std::unique_ptr<LxdLibrary> library_;
};

} // namespace objtest
