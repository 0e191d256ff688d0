// Connections that cannot be made: a driver nobody registered, a server that refuses, a database
// file the driver cannot open. Each fails with the driver's diagnostic, and no diagnostic carries
// the connection string or the password.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "mediadb/SqlSource.h"
#include "odbc_drivers.h"
#include "test_support.h"

namespace {

using namespace lxd::sql;

constexpr const char* kPassword = "s3cret-Pa55";
constexpr std::uint32_t kLoginTimeout = 15;

// A port on 127.0.0.1 that nothing listens on: bound once by the system's choice, then released.
int RefusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) close(fd);
    return port;
}

class ConnectFailures : public ::testing::Test {
protected:
    lxdtest::TempDir dir;
    lxdtest::OdbcDrivers drivers{dir.path()};

    // Connects, expecting a refusal whose diagnostic holds neither secret.
    void ExpectRefused(const std::string& connectionString) {
        SCOPED_TRACE(connectionString);
        Diagnostic diagnostic;
        EXPECT_EQ(Connect(connectionString, kLoginTimeout, diagnostic), nullptr);
        EXPECT_FALSE(diagnostic.state.empty());
        EXPECT_FALSE(diagnostic.text.empty());
        EXPECT_EQ(diagnostic.text.find(kPassword), std::string::npos) << diagnostic.text;
        EXPECT_EQ(diagnostic.text.find(connectionString), std::string::npos) << diagnostic.text;
        EXPECT_EQ(diagnostic.text.find("PWD="), std::string::npos) << diagnostic.text;
    }
};

TEST_F(ConnectFailures, ADriverNotRegisteredIsAFailedConnect) {
    ExpectRefused(std::string("DRIVER={LxdNeverRegisteredDriver};SERVER={127.0.0.1};UID={sa};PWD={") + kPassword +
                  "}");
}

TEST_F(ConnectFailures, ADatabaseFileTheDriverCannotOpenFails) {
    const std::string missing = (dir.path() / "no-such-folder" / kPassword).string() + ".sqlite";
    ExpectRefused(std::string("DRIVER={") + lxdtest::kSqliteDriverName + "};Database=" + missing +
                  ";NoCreat=1;PWD=" + kPassword);
}

TEST_F(ConnectFailures, ARefusedServerFailsWithoutWaitingOutTheLoginTimeout) {
    const int port = RefusedPort();
    ASSERT_NE(port, 0);
    const std::string text = std::string("DRIVER={") + lxdtest::kTdsDriverName +
                             "};SERVER={127.0.0.1};PORT={" + std::to_string(port) +
                             "};DATABASE={media};UID={sa};PWD={" + kPassword +
                             "};TDS_Version={7.4};ClientCharset={UTF-8};Encryption={require}";
    const auto start = std::chrono::steady_clock::now();
    ExpectRefused(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kLoginTimeout));
    // Refused again on the next attempt: nothing of the first one is kept.
    ExpectRefused(text);
}

} // namespace
