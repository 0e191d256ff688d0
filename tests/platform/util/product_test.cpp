#include "lxu/product.h"

#include "lxu/paths.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

class Product : public ::testing::Test {
protected:
    void SetUp() override {
        ini_ = dir_.str() + "/settings.ini";
        setenv("LXD_SETTINGS_INI", ini_.c_str(), 1);
        setenv("LXD_SECRET_KEY", (dir_.str() + "/keys/secret.key").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LXD_SETTINGS_INI");
        unsetenv("LXD_SECRET_KEY");
    }
    void Settings(const std::string& product) { std::ofstream(ini_) << "[Product]\r\n" << product; }

    lxdtest::TempDir dir_;
    std::string ini_;
};

} // namespace

TEST_F(Product, NothingIsBuiltIn) {
    EXPECT_FALSE(LxuProduct::GetNetworkEnabled());
    EXPECT_EQ(LxuProduct::GetNetworkAdminUsername(), L"");
    EXPECT_EQ(LxuProduct::GetDefaultUserName(), L"");
    EXPECT_EQ(LxuProduct::GetDefaultPassword(), L"");
    // The shipped settings configure nothing either.
    setenv("LXD_SETTINGS_INI", LXD_SOURCE_DIR "/config/settings.ini", 1);
    EXPECT_FALSE(LxuProduct::GetNetworkEnabled());
    EXPECT_EQ(LxuProduct::GetDefaultUserName(), L"");
    EXPECT_EQ(LxuProduct::GetDefaultPassword(), L"");
}

TEST_F(Product, ConfiguredValuesAreRead) {
    for (const char* on : {"1", "TRUE", "yes"}) {
        Settings(std::string("NetworkEnabled=") + on +
                 "\r\nNetworkAdminUsername=Admin\r\nDefaultUserName=Gu\xE9st\r\n");
        EXPECT_TRUE(LxuProduct::GetNetworkEnabled()) << on;
    }
    EXPECT_EQ(LxuProduct::GetNetworkAdminUsername(), L"Admin");
    EXPECT_EQ(LxuProduct::GetDefaultUserName(), L"Gu\u00e9st");
    Settings("NetworkEnabled=0\r\n");
    EXPECT_FALSE(LxuProduct::GetNetworkEnabled());
}

TEST_F(Product, PasswordIsKeptOnlyInProtectedForm) {
    Settings("DefaultPassword=plain-text\r\n");
    EXPECT_EQ(LxuProduct::GetDefaultPassword(), L""); // a password in clear is not taken

    std::string sealed;
    ASSERT_TRUE(lxu::ProtectSecret(L"s\u00e9cret \u4E2D", sealed));
    EXPECT_EQ(sealed.find("cret"), std::string::npos);
    Settings("DefaultPassword=" + sealed + "\r\n");
    EXPECT_EQ(LxuProduct::GetDefaultPassword(), L"s\u00e9cret \u4E2D");

    const auto key = lxu::ToOsPath(lxu::SecretKeyFilePath());
    EXPECT_EQ(std::filesystem::status(key).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A key that others may read no longer opens anything.
    std::filesystem::permissions(key, std::filesystem::perms::group_read, std::filesystem::perm_options::add);
    EXPECT_EQ(LxuProduct::GetDefaultPassword(), L"");
    std::filesystem::permissions(key, std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::remove);

    // Any change to the protected text is found out.
    std::string tampered = sealed;
    tampered[tampered.size() / 2] = tampered[tampered.size() / 2] == 'A' ? 'B' : 'A';
    std::wstring secret;
    EXPECT_FALSE(lxu::UnprotectSecret(tampered, secret));
    EXPECT_TRUE(lxu::UnprotectSecret(sealed, secret));
    // Protected texts are told from plain ones even when they cannot be opened.
    EXPECT_TRUE(lxu::IsProtectedSecret(tampered));
    EXPECT_FALSE(lxu::IsProtectedSecret("plain-text"));
}
