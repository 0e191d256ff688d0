// Reaching the database: a server that refuses, a password that is missing, stored in the clear
// or protected with another user's key, and that neither the password nor the connection string
// ever shows in a message.
#include <cstdlib>
#include <fstream>

#include "lxu/product.h"
#include "sql_fixture.h"

namespace sqltest {
namespace {

using mdbtest::ReadBytes;

class SqlConnection : public SqlFixture {
protected:
    void SetUp() override { WriteStandardLinks(); }
    void TearDown() override {
        for (const std::wstring secret : {L"s3cret-Pw", L"hunter2", L"PWD", L"DRIVER", L"lxs1:"})
            EXPECT_FALSE(AnyMessageHolds(secret)) << std::string(secret.begin(), secret.end());
    }
};

TEST_F(SqlConnection, ARefusingServerFailsAndTheNextCallTriesAgain) {
    WriteRefusedConnection();
    auto table = Table();
    EXPECT_FALSE(table->FillMediaTable());
    EXPECT_EQ(1u, Sent(175).size());
    ASSERT_EQ(1u, Debug(175).size());
    EXPECT_FALSE(Debug(175)[0].first.empty());

    // Nothing is kept of the failure: the same table connects once the settings allow it.
    EXPECT_FALSE(table->FillMediaTable());
    EXPECT_EQ(2u, Sent(175).size());
    WriteConnection();
    EXPECT_TRUE(table->FillMediaTable());
    EXPECT_EQ(2u, Sent(175).size());
    EXPECT_EQ(3u, ReadMedia().size());
}

TEST_F(SqlConnection, APasswordThatCannotBeHadMeansNoConnect) {
    WriteConnection("", std::string());
    EXPECT_FALSE(Table()->FillMediaTable());
    EXPECT_EQ(1u, Sent(175).size());
    EXPECT_TRUE(Debug(175).empty());

    // Protected with a key that is not this user's.
    const char* mine = std::getenv("LXD_SECRET_KEY");
    const std::string key = mine ? mine : "";
    setenv("LXD_SECRET_KEY", (env_.Root() / "other.key").c_str(), 1);
    const std::string theirs = ProtectedPassword();
    setenv("LXD_SECRET_KEY", key.c_str(), 1);
    WriteConnection("", theirs);
    EXPECT_FALSE(Table()->FillMediaTable());
    EXPECT_EQ(2u, Sent(175).size());
    EXPECT_TRUE(Debug(175).empty());
    EXPECT_TRUE(ReadMedia().empty());
}

TEST_F(SqlConnection, ALegacyPlainPasswordConnectsAndIsStoredProtected) {
    WriteConnection("", std::string("hunter2"));
    ASSERT_TRUE(Table()->FillMediaTable());
    EXPECT_EQ(3u, ReadMedia().size());
    const std::string ini = ReadBytes(env_.CompilerIni());
    EXPECT_EQ(std::string::npos, ini.find("hunter2"));
    EXPECT_NE(std::string::npos, ini.find("Password=lxs1:"));
    EXPECT_TRUE(Sent(175).empty());
}

} // namespace
} // namespace sqltest
