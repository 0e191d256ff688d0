// The built module, loaded by name as its host will: its one entry hands out the table.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "lxft/vdk_api.h"
#include "test_support.h"

TEST(FullTextModule, EntryHandsOutTheTableOfItsVersionOnly) {
    const std::string path = std::string(LXD_BINARY_DIR) + "/lib/libLxdFullText.so";
    // RTLD_NOW resolves every function at load, so an undefined one fails here and not at its
    // first call. RTLD_LOCAL keeps the module's symbols out of the lookups of libraries loaded
    // later.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << ::dlerror();
    auto entry = reinterpret_cast<LxdFullTextEntryFn>(::dlsym(module, "LxdFullTextEntry"));
    ASSERT_NE(entry, nullptr);
    // The mangled name of lxft::FullTextApi(unsigned int): the lookup must fail, so the function
    // may not be exported.
    EXPECT_EQ(::dlsym(module, "_ZN4lxft11FullTextApiEj"), nullptr) << "the module's inner parts stay inside";
    EXPECT_EQ(entry(LXD_FULLTEXT_API_VERSION + 1), nullptr);
    const LxdFullTextApi* api = entry(LXD_FULLTEXT_API_VERSION);
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->version, LXD_FULLTEXT_API_VERSION);

    lxdtest::TempDir home;
    const std::string homeText = home.str();
    // No message callback is given, and the session must still open.
    VdkSessionOptions options{homeText.c_str(), "english", nullptr, nullptr};
    VdkHandle session = 0;
    ASSERT_EQ(api->VdkOpenSession(&session, &options), VDK_OK);
    EXPECT_NE(session, 0u);
    EXPECT_EQ(api->VdkCloseSession(session), VDK_OK);
    ::dlclose(module);
}
