// The tests' driver registration: it holds for every test of a process, one after another, and
// no data source of the user's is read.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "mediadb/SqlSource.h"
#include "odbc_drivers.h"
#include "test_support.h"

namespace {

using namespace lxd::sql;

bool ConnectsToSqlite(const lxdtest::TempDir& dir, Diagnostic& diagnostic) {
    const std::string text = std::string("DRIVER={") + lxdtest::kSqliteDriverName +
                             "};Database=" + (dir.path() / "a.sqlite").string();
    return Connect(text, 15, diagnostic) != nullptr;
}

TEST(OdbcDrivers, EachRegistrationOfAProcessReachesTheDrivers) {
    // The driver manager keeps the folder it read first; the folders of the tests come and go.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        lxdtest::TempDir dir;
        lxdtest::OdbcDrivers drivers(dir.path());
        Diagnostic diagnostic;
        EXPECT_TRUE(ConnectsToSqlite(dir, diagnostic)) << diagnostic.state << " " << diagnostic.text;
    }
}

TEST(OdbcDrivers, TheUsersDataSourcesAreNotRead) {
    lxdtest::TempDir home;
    const auto userIni = home.path() / "odbc.ini";
    std::ofstream(userIni) << "[LxdUserSource]\nDriver = " << lxdtest::kSqliteDriverName
                           << "\nDatabase = " << (home.path() / "user.sqlite").string() << "\n";
    const char* saved = std::getenv("ODBCINI");
    const std::string previous = saved ? saved : "";
    setenv("ODBCINI", userIni.c_str(), 1);
    {
        lxdtest::TempDir dir;
        lxdtest::OdbcDrivers drivers(dir.path());
        Diagnostic diagnostic;
        EXPECT_EQ(Connect("DSN=LxdUserSource", 15, diagnostic), nullptr);
        EXPECT_FALSE(diagnostic.state.empty());
    }
    ASSERT_NE(std::getenv("ODBCINI"), nullptr);
    EXPECT_EQ(std::string(std::getenv("ODBCINI")), userIni.string()) << "the variable is given back";
    if (saved) setenv("ODBCINI", previous.c_str(), 1);
    else unsetenv("ODBCINI");
}

} // namespace
