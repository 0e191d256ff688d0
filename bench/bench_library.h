#pragma once
// A library of the benchmarks' own: made in a scratch folder through the table layer, with its own
// settings, registry, key and lock folder, started like a reader's.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_engine.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdLibraryTable.h"
#include "LxdPreferences.h"
#include "LxdTable.h"

namespace bench {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& file, std::size_t size, char fill) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << std::string(size, fill);
}

inline void MakePrefsTable(const fs::path& path) {
    fs::create_directories(path.parent_path());
    LxdPreferencesTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    if (!table.CreateTable()) std::abort();
}

struct Library {
    fs::path root;
    fs::path data() const { return root / "lib" / "Data"; }
    fs::path user() const { return root / "user"; }
    std::unique_ptr<LxdLibrary> Start(eInitType mode = LXD_INIT_PREFERENCES) const {
        auto library = std::make_unique<LxdLibrary>();
        std::wstring dataRoot = (root / "lib").wstring(), userFolder = user().wstring();
        if (!library->Init(dataRoot, userFolder, mode, nullptr, nullptr)) return nullptr;
        return library;
    }
};

// A library of its own folder under the scratch folder, with its own settings and lock folder.
inline Library MakeLibrary(const char* scratch, const char* name) {
    Library made{fs::path(ScratchFolder(scratch)) / name};
    const fs::path locks = made.root / "locks";
    fs::create_directories(locks);
    fs::permissions(locks, fs::perms::owner_all, fs::perm_options::replace);
    WriteBytes(made.root / "settings.ini", 0, ' ');
    WriteBytes(made.root / "registry.ini", 0, ' ');
    setenv("LXD_SETTINGS_INI", (made.root / "settings.ini").c_str(), 1);
    setenv("LXD_REGISTRY", (made.root / "registry.ini").c_str(), 1);
    setenv("LXD_SECRET_KEY", (made.root / "secret.key").c_str(), 1);
    setenv("LXD_LOCK_DIR", locks.c_str(), 1);
    fs::create_directories(made.user());
    MakePrefsTable(made.data() / "preferences");
    LxdLibraryTable table;
    table.Init((made.data() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
    if (!table.CreateTable()) std::abort();
    return made;
}

inline std::unique_ptr<LxdTable> OpenTable(const fs::path& path) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
    if (table->InitFile(path.wstring(), false, false, true, true) != 0) std::abort();
    return table;
}

} // namespace bench
