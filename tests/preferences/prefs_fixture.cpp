#include "prefs_fixture.h"

#include "LxdPreferences.h"

namespace prefstest {

void MakePrefsTable(const fs::path& path) {
    fs::create_directories(path.parent_path());
    LxdPreferencesTable table;
    table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable()) << path;
}

std::unique_ptr<LxdPreferences> OpenStore(const fs::path& path) {
    auto store = std::make_unique<LxdPreferences>();
    EXPECT_TRUE(store->Init(path.wstring())) << path;
    return store;
}

void PrefsTest::SetUp() {
    settings_ = Root() / "settings.ini";
    registry_ = Root() / "registry.ini";
    annotations_ = Root() / "annotations.ini";
    setenv("LXD_SETTINGS_INI", settings_.c_str(), 1);
    setenv("LXD_REGISTRY", registry_.c_str(), 1);
    setenv("LXD_ANNOTATIONS_INI", annotations_.c_str(), 1);
    setenv("LXD_SECRET_KEY", (Root() / "secret.key").c_str(), 1);
    setenv("LXD_LOCK_DIR", Root().c_str(), 1);
    SetSettings("");
    SetRegistry("");
    fs::create_directories(DataFolder());
    fs::create_directories(DvdFolder());
}

void PrefsTest::TearDown() {
    for (const char* name :
         {"LXD_SETTINGS_INI", "LXD_REGISTRY", "LXD_ANNOTATIONS_INI", "LXD_SECRET_KEY", "LXD_LOCK_DIR"})
        unsetenv(name);
}

std::unique_ptr<LxdLibrary> PrefsTest::MakeLibrary(std::int32_t mode) {
    auto library = std::make_unique<LxdLibrary>();
    std::wstring root = (Root() / "lib").wstring();
    std::wstring user = (Root() / "user").wstring();
    std::wstring dvd = DvdFolder().wstring();
    fs::create_directories(Root() / "user");
    EXPECT_TRUE(library->Init(root, user, eInitType{mode}, nullptr, &dvd));
    return library;
}

} // namespace prefstest
