// Loading the engine module: in a process of its own (each case runs in a child), the module is
// mapped at the first session only; once the engine is switched off it is never mapped, opening
// a book's collection still answers true and every search fails.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "search/LxdFullTextStubs.h"
#include "search_fixture.h"

extern "C" void SetAntiVerityNotifyHook();
extern "C" void* AntiVerityDelayLoadHook(unsigned, void*);

namespace {

using namespace searchtest;

bool ModuleMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("libLxdFullText.so") != std::string::npos) return true;
    return false;
}

class Loading : public SearchBookTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        SearchBookTest::SetUp();
    }
};

TEST_F(Loading, ModuleIsMappedAtTheFirstSession) {
    EXPECT_EXIT(
        {
            if (ModuleMapped()) std::exit(2);
            control_ = Control();
            if (ModuleMapped()) std::exit(3);
            std::uint32_t collection = 0;
            if (!control_->OpenCollection(&Book(), true, collection)) std::exit(4);
            if (!ModuleMapped()) std::exit(5);
            control_.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Loading, SwitchedOffEngineIsNeverLoaded) {
    EXPECT_EXIT(
        {
            SetAntiVerityNotifyHook();
            if (AntiVerityDelayLoadHook(2, nullptr) != nullptr) std::exit(2);
            control_ = Control();
            if (!control_->OpenCollection(&Book())) std::exit(3);
            std::uint32_t collection = 0;
            if (control_->OpenCollection(&Book(), true, collection)) std::exit(4);
            VdkStatus status = VDK_OK;
            if (!Find(collection, "(<WORD>x)", &status).empty() || status >= 0) std::exit(5);
            VdkHandle session = 0;
            VdkSessionOptions options{};
            if (lxd::search::VdkOpenSession(&session, &options) >= 0 || session) std::exit(6);
            if (ModuleMapped()) std::exit(7);
            control_.reset();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// The build ships the engine's version beside the module.
TEST(EngineVersion, ShippedBesideTheModule) {
    std::ifstream version(std::string(LXD_BINARY_DIR) + "/lib/libLxdFullText.so.version");
    std::string text;
    ASSERT_TRUE(std::getline(version, text));
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(std::string::npos, text.find_first_not_of("0123456789.")) << text;
}

} // namespace
