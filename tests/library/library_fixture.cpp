/*
 * Gives each library test a temporary folder to work in and makes the tables it reads. SetUp
 * points the environment variables at paths under that folder and creates blank settings before a
 * test calls Start, which builds a library on the same folders; TearDown unsets the variables.
 * Helpers with ASSERT_ macros return void, because such a macro leaves just the function it stands
 * in: a caller that must stop as well has to check for the failure itself.
 */
#include "library_fixture.h"

#include <cstdlib>
#include <fstream>
#include <tuple>

#include "LxdFactory.h"
#include "LxdPreferences.h"
#include "platform/util/src/tablefile_hooks.h"
#include "storage/LxdFieldNames.h"

namespace libtest {

namespace {

// TearDown clears by this list, so a variable that SetUp starts to set belongs here too, or its
// value lives on into the next test of the process.
const char* const kVariables[] = {"LXD_SETTINGS_INI", "LXD_REGISTRY",       "LXD_SECRET_KEY",
                                  "LXD_LOCK_DIR",     "LXD_CDROM_ROOTS",    "LXD_REMOVABLE_ROOTS",
                                  "LXD_ANNOTATIONS_INI"};

} // namespace

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void MakePrefsTable(const fs::path& path) {
    fs::create_directories(path.parent_path());
    LxdPreferencesTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable()) << path;
}

std::unique_ptr<LxdTable> OpenTable(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (!table || table->InitFile(path.wstring(), false, false, true, false) != 0) return nullptr;
    return table;
}

namespace {
bool Yes(const std::wstring&) { return true; }
bool No(const std::wstring&) { return false; }
} // namespace

// Each setter installs a hook and returns the one it replaces. The destructor puts those back, so
// nested guards must end in reverse order of their creation.
ReadOnlyTables::ReadOnlyTables()
    : readOnly_(lxu::SetIsTableReadOnlyHook(Yes)), writable_(lxu::SetMakeTableWritableHook(No)) {}

ReadOnlyTables::~ReadOnlyTables() {
    lxu::SetIsTableReadOnlyHook(readOnly_);
    lxu::SetMakeTableWritableHook(writable_);
}

void AppendLibraryRow(LxdTable& table, const LibraryRow& row) {
    ASSERT_EQ(0, table.StartAppend());
    table.Blank();
    table.SetField(lxd::fld::ID, row.id);
    table.SetField(lxd::fld::NAME, row.name);
    table.SetField(lxd::fld::BOOKSTAT, row.status);
    // The casts pick the one-byte SetField overload; a bare 0 would be an int.
    table.SetField(lxd::fld::NEWSTAT, static_cast<unsigned char>(0));
    table.SetField(lxd::fld::BOOKPATH, row.path);
    table.SetField(lxd::fld::BOOKTYPE, row.type);
    table.SetField(lxd::fld::BOOKCHANGE, static_cast<unsigned char>(0));
    table.SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(1));
    table.SetField(lxd::fld::TEMPNAME, row.templateName);
    table.SetField(lxd::fld::TBLTYPE, static_cast<unsigned char>(LXD_DB_CODEBASE));
    table.SetField(lxd::fld::ISBN, row.isbn);
    ASSERT_EQ(0, table.Append());
}

void MakeSwapTable(const fs::path& path, const std::vector<std::pair<std::wstring, std::wstring>>& books) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    // Only the first entry spells out std::tuple: it fixes the element type, and the braced
    // entries after it convert to that type.
    for (auto [name, type, length] : {std::tuple{"NAME", 'M', 10u}, {"ISBN", 'C', 30u}, {"DISKNAME", 'M', 10u},
                                      {"DOTYPE", 'C', 1u}, {"NAMESORT", 'C', 200u}})
        ASSERT_EQ(0, table->AddField(name, type, length, 0));
    ASSERT_EQ(0, table->AddIndex("ISBN", "ISBN", nullptr, true, false, false));
    ASSERT_EQ(0, table->InitFile(path.wstring(), true, false, false, true));
    for (const auto& [isbn, title] : books) {
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField("NAME", title);
        table->SetField("ISBN", isbn);
        table->SetField("DISKNAME", std::wstring(L"Disk 1"));
        table->SetField("DOTYPE", static_cast<unsigned char>(LXD_DO_SWAP));
        ASSERT_EQ(0, table->Append());
    }
    table->FlushFile();
}

void LibraryTest::SetUp() {
    const fs::path locks = Root() / "locks";
    fs::create_directories(locks);
    // Replacing the mode leaves rights for the owner alone, whatever the umask gave the new
    // folder.
    fs::permissions(locks, fs::perms::owner_all, fs::perm_options::replace);
    setenv("LXD_SETTINGS_INI", (Root() / "settings.ini").c_str(), 1);
    setenv("LXD_REGISTRY", (Root() / "registry.ini").c_str(), 1);
    setenv("LXD_SECRET_KEY", (Root() / "secret.key").c_str(), 1);
    setenv("LXD_LOCK_DIR", locks.c_str(), 1);
    setenv("LXD_ANNOTATIONS_INI", (Root() / "annotations.ini").c_str(), 1);
    unsetenv("LXD_CDROM_ROOTS");
    unsetenv("LXD_REMOVABLE_ROOTS");
    SetSettings("");
    SetRegistry("");
    // The Data folder inside is not made here; the helpers that write into it create it.
    fs::create_directories(DataRoot());
    fs::create_directories(UserFolder());
}

void LibraryTest::TearDown() {
    for (const char* name : kVariables)
        unsetenv(name);
}

void LibraryTest::SetLanguage(const std::string& language) {
    // This rewrites the whole registry file, so entries from an earlier SetRegistry are lost.
    SetRegistry("[hkey_current_user\\SOFTWARE\\LxdData\\Library]\nLanguage=" + language + "\n");
}

void LibraryTest::SetDiskRoots(const char* variable, const std::vector<fs::path>& roots) {
    std::string list;
    // The colon goes before each root but the first: /a and /b give "/a:/b".
    for (const fs::path& root : roots)
        list += (list.empty() ? "" : ":") + root.string();
    if (list.empty())
        unsetenv(variable);
    else
        setenv(variable, list.c_str(), 1);
}

std::unique_ptr<LxdLibrary> LibraryTest::Start(eInitType mode, bool* result, const fs::path* dvd) {
    auto library = std::make_unique<LxdLibrary>();
    std::wstring root = DataRoot().wstring(), user = UserFolder().wstring();
    std::wstring dvdFolder = dvd ? dvd->wstring() : std::wstring();
    // The library is returned even when Init fails, so a caller that cares must pass `result`. The
    // DVD string lives only until this function returns.
    const bool started = library->Init(root, user, mode, nullptr, dvd ? &dvdFolder : nullptr);
    if (result) *result = started;
    return library;
}

} // namespace libtest
