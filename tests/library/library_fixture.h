#pragma once
// A library in a temporary folder: its own settings INI, registry, secret key, lock folder and
// disk roots, helpers to make tables through the table layer and to start the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "LxdTable.h"
#include "test_support.h"

namespace libtest {

namespace fs = std::filesystem;

// Writes a file (folders made), replacing it.
void WriteFile(const fs::path& file, const std::string& bytes);
// An empty NAME/VALUE table at `path` (without extension), folders made.
void MakePrefsTable(const fs::path& path);
// A table object opened on an existing table; null when it cannot be opened.
std::unique_ptr<LxdTable> OpenTable(const fs::path& path);

// While it lives, every table opens read-only and cannot be made writable (the table layer's test
// hooks); the hooks before it come back at its end.
class ReadOnlyTables {
public:
    ReadOnlyTables();
    ~ReadOnlyTables();
    ReadOnlyTables(const ReadOnlyTables&) = delete;
    ReadOnlyTables& operator=(const ReadOnlyTables&) = delete;

private:
    bool (*readOnly_)(const std::wstring&);
    bool (*writable_)(const std::wstring&);
};

// One row of the "library" table.
struct LibraryRow {
    std::uint32_t id;
    std::wstring name, path, templateName, isbn;
    unsigned char status = 0, type = 1;
};
void AppendLibraryRow(LxdTable& table, const LibraryRow& row);
// The disk-swap table as the installer writes it: (ISBN, title) rows, each on the disk "Disk 1".
void MakeSwapTable(const fs::path& path, const std::vector<std::pair<std::wstring, std::wstring>>& books);

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path Root() const { return dir_.path(); }
    fs::path DataRoot() const { return Root() / "lib"; }
    fs::path DataFolder() const { return DataRoot() / "Data"; }
    fs::path UserFolder() const { return Root() / "user"; }

    void SetSettings(const std::string& text) { WriteFile(Root() / "settings.ini", text); }
    void SetRegistry(const std::string& text) { WriteFile(Root() / "registry.ini", text); }
    void SetLanguage(const std::string& language);
    // The disk stand-ins: colon-joined folders (none when empty).
    void SetDiskRoots(const char* variable, const std::vector<fs::path>& roots);

    // A library started in `mode`; `result` gets Init's answer. The DVD folder is passed when
    // given, else the library looks for one.
    std::unique_ptr<LxdLibrary> Start(eInitType mode, bool* result = nullptr, const fs::path* dvd = nullptr);

    lxdtest::TempDir dir_;
};

} // namespace libtest
