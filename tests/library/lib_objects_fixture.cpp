/*
 * Gives each test a library on its own temporary folder and plain readers for the files it leaves.
 * SetUp points the settings, registry, key and lock variables into that folder before a library
 * exists; Library then makes the object on first use. TearDown goes the other way: library, open
 * tables, variables.
 */
#include "lib_objects_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "LxdFactory.h"
#include "LxdTypes.h"
#include "lxu/process.h"

namespace objtest {

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A folder holding "b.txt" and "a/c.gif" gives "a a/c.gif b.txt": folders are listed too, and
// sorting makes the text independent of the order of the directory walk. An error ends the walk,
// so a missing folder gives an empty text.
std::string Listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        names.push_back(fs::relative(it->path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

std::unique_ptr<LxdTable> OpenTable(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // A failed open is only recorded as a test failure; the caller still gets the object, though
    // it has no table behind it.
    EXPECT_EQ(0, table->InitFile(path.wstring(), false, false, false, true)) << path;
    return table;
}

void LibraryTest::SetUp() {
    const fs::path locks = Root() / "locks";
    fs::create_directories(locks);
    // Replaces whatever mode the process's mask gave the folder with access for the owner alone.
    fs::permissions(locks, fs::perms::owner_all, fs::perm_options::replace);
    WriteFile(Root() / "settings.ini", "");
    WriteFile(Root() / "registry.ini", "");
    setenv("LXD_SETTINGS_INI", (Root() / "settings.ini").c_str(), 1);
    setenv("LXD_REGISTRY", (Root() / "registry.ini").c_str(), 1);
    setenv("LXD_SECRET_KEY", (Root() / "secret.key").c_str(), 1);
    setenv("LXD_LOCK_DIR", locks.c_str(), 1);
    fs::create_directories(DataFolder());
}

void LibraryTest::TearDown() {
    // The library goes first because it may still use its tables; then those left open under the
    // folder are closed, before the folder itself is removed with the fixture's members.
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    for (const char* name : {"LXD_SETTINGS_INI", "LXD_REGISTRY", "LXD_SECRET_KEY", "LXD_LOCK_DIR"}) unsetenv(name);
}

void LibraryTest::UseKeyFile(const std::string& name) { setenv("LXD_SECRET_KEY", (Root() / name).c_str(), 1); }

LxdLibrary& LibraryTest::Library() {
    if (!library_) {
        // The object is kept before Init runs, so a failed start is reported once and later calls
        // return the same library without trying again.
        library_ = std::make_unique<LxdLibrary>();
        std::wstring root = (Root() / "lib").wstring();
        std::wstring user = (Root() / "user").wstring();
        std::wstring dvd = (Root() / "dvd").wstring();
        // SetUp makes only the data folder, so the user folder is added here; the DVD path is
        // passed on without being created.
        fs::create_directories(Root() / "user");
        EXPECT_TRUE(library_->Init(root, user, eInitType{5}, nullptr, &dvd));
    }
    return *library_;
}

} // namespace objtest
