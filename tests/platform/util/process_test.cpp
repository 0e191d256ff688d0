#include "lxu/codepage.h"
#include "lxu/process.h"

#include <gtest/gtest.h>

namespace {

class Manager : public LxuTableManager {
public:
    void CloseTablesFromPath(const std::wstring& prefix) override { wide.push_back(prefix); }
    void CloseTablesFromPath(const char* prefix) override { narrow.push_back(prefix); }
    void CloseAllTables() override {}
    std::vector<std::wstring> wide;
    std::vector<std::string> narrow;
};

} // namespace

TEST(Process, ClosingReachesThePublishedRegistryInItsOwnForm) {
    Manager manager;
    EXPECT_TRUE(CloseAllTablesFromPath(L"/lib/")); // no registry: nothing to close
    SetTableManager(&manager);
    EXPECT_TRUE(CloseAllTablesFromPath(L"/lib/b\u00fccher/"));
    EXPECT_TRUE(CloseAllTablesFromPath("/lib/narrow/"));
    EXPECT_FALSE(CloseAllTablesFromPath(static_cast<const char*>(nullptr)));
    EXPECT_EQ(manager.wide, (std::vector<std::wstring>{L"/lib/b\u00fccher/"}));
    EXPECT_EQ(manager.narrow, (std::vector<std::string>{"/lib/narrow/"}));
    ResetTableManager();
}

TEST(Process, ResetForgetsOnlyTheRegistryNamed) {
    Manager first, second;
    SetTableManager(&first);
    EXPECT_FALSE(ResetTableManager(&second)); // another one is published: it stays
    EXPECT_EQ(GetTableManager(), &first);
    EXPECT_TRUE(ResetTableManager(&first));
    EXPECT_EQ(GetTableManager(), nullptr);
    SetTableManager(&second);
    EXPECT_TRUE(ResetTableManager(nullptr)); // null forgets whatever is published
    EXPECT_EQ(GetTableManager(), nullptr);
    EXPECT_FALSE(ResetTableManager(nullptr));
}
