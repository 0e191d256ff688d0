// The media-database settings of the compiler INI: the chosen database's connection and media
// folder, the buffers the caller gives (never written past), and the password kept protected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "LxdBCIniValues.h"
#include "library_fixture.h"
#include "lxu/product.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A caller buffer of 256 bytes with a guard behind it: a write past the buffer shows in the guard.
struct Buffer {
    char text[LxdBCIniValues::kBufferSize];
    char guard[32];
    Buffer() {
        std::memset(text, '#', sizeof text);
        std::memset(guard, 'G', sizeof guard);
    }
    std::string Text() const { return std::string(text, strnlen(text, sizeof text)); }
    bool Untouched() const { return text[0] == '#'; }
    bool GuardIntact() const { return std::string(guard, sizeof guard) == std::string(sizeof guard, 'G'); }
};

struct Connection {
    Buffer server, database, userId, password;
    bool Read() {
        return LxdBCIniValues::GetDatabaseConnectionDetails(server.text, database.text, userId.text, password.text);
    }
    bool Guarded() const {
        return server.GuardIntact() && database.GuardIntact() && userId.GuardIntact() && password.GuardIntact();
    }
};

class BCIniValues : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LXD_COMPILER_INI", (dir_.path() / "compiler.ini").c_str(), 1);
        setenv("LXD_SECRET_KEY", (dir_.path() / "secret.key").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("LXD_COMPILER_INI");
        unsetenv("LXD_SECRET_KEY");
    }
    void Ini(const std::string& text) { libtest::WriteFile(dir_.path() / "compiler.ini", text); }
    static std::string Section(const std::string& name, const std::string& server, const std::string& password) {
        return "[" + name + " Media DB Connection]\r\nServer=" + server + "\r\nDatabase=" + name +
               "Catalog\r\nUserId=" + name + "User\r\n" + (password.empty() ? "" : "Password=" + password + "\r\n");
    }

    lxdtest::TempDir dir_;
};

TEST_F(BCIniValues, TheChosenDatabaseNamesItsSectionAndItsMediaFolder) {
    const std::string both = Section("Main", "srv-main", "pw-main") + Section("Spare", "srv-spare", "pw-spare") +
                             "[Directories]\r\nMain MediaFiles=/media/main\r\nSpare MediaFiles=/media/spare\r\n";
    for (const std::string name : {"Main", "Spare"}) {
        SCOPED_TRACE(name);
        Ini("[Choose Media Database]\r\nDatabase=" + name + "\r\n" + both);
        Connection c;
        ASSERT_TRUE(c.Read());
        EXPECT_EQ(c.server.Text(), name == "Main" ? "srv-main" : "srv-spare");
        EXPECT_EQ(c.database.Text(), name + "Catalog");
        EXPECT_EQ(c.userId.Text(), name + "User");
        EXPECT_EQ(c.password.Text(), name == "Main" ? "pw-main" : "pw-spare");
        Buffer path;
        ASSERT_TRUE(LxdBCIniValues::GetMediaFilesPath(path.text));
        EXPECT_EQ(path.Text(), name == "Main" ? "/media/main" : "/media/spare");
    }
}

TEST_F(BCIniValues, AMissingValueFailsAfterTheOnesBeforeIt) {
    Ini("[Choose Media Database]\r\nDatabase=Main\r\n" + Section("Main", "srv", ""));
    Connection c;
    EXPECT_FALSE(c.Read());
    EXPECT_EQ(c.server.Text(), "srv");
    EXPECT_EQ(c.database.Text(), "MainCatalog");
    EXPECT_EQ(c.userId.Text(), "MainUser");
    EXPECT_TRUE(c.password.Untouched());
    Buffer path;
    EXPECT_FALSE(LxdBCIniValues::GetMediaFilesPath(path.text));

    // No database chosen: nothing is read, even where a section of that form exists.
    Ini(Section("", "srv", "pw") + "[Directories]\r\n MediaFiles=/m\r\n");
    Connection none;
    EXPECT_FALSE(none.Read());
    EXPECT_FALSE(LxdBCIniValues::GetMediaFilesPath(path.text));
}

// Names and values of at most 255 characters fit the caller's buffers; longer ones fail and
// nothing is written past a buffer.
TEST_F(BCIniValues, LongNamesAndValuesFailWithinTheBuffers) {
    struct Case {
        const char* what;
        std::string name, server, media;
        bool connection, path;
    } cases[] = {
        {"255-character values", "Main", std::string(255, 's'), std::string(255, 'm'), true, true},
        {"a 256-character value", "Main", std::string(256, 's'), std::string(256, 'm'), false, false},
        {"a 300-character value", "Main", std::string(300, 's'), std::string(300, 'm'), false, false},
        // " Media DB Connection" adds 20 characters, " MediaFiles" 11.
        {"a 235-character name", std::string(235, 'n'), "srv", "/m", true, true},
        {"a 236-character name", std::string(236, 'n'), "srv", "/m", false, true},
        {"a 245-character name", std::string(245, 'n'), "srv", "/m", false, false},
        {"a 300-character name", std::string(300, 'n'), "srv", "/m", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ini("[Choose Media Database]\r\nDatabase=" + c.name + "\r\n" + Section(c.name, c.server, "pw") +
            "[Directories]\r\n" + c.name + " MediaFiles=" + c.media + "\r\n");
        Connection conn;
        EXPECT_EQ(conn.Read(), c.connection);
        EXPECT_TRUE(conn.Guarded());
        if (c.connection) {
            EXPECT_EQ(conn.server.Text(), c.server);
        }
        Buffer path;
        EXPECT_EQ(LxdBCIniValues::GetMediaFilesPath(path.text), c.path);
        EXPECT_TRUE(path.GuardIntact());
        if (c.path) {
            EXPECT_EQ(path.Text(), c.media);
        }
    }
}

TEST_F(BCIniValues, AProtectedPasswordIsHandedOverOpened) {
    std::string sealed;
    ASSERT_TRUE(lxu::ProtectSecret(L"p\u00E4ss=word", sealed));
    Ini("[Choose Media Database]\r\nDatabase=Main\r\n" + Section("Main", "srv", sealed));
    Connection c;
    ASSERT_TRUE(c.Read());
    EXPECT_EQ(c.password.Text(), "p\xE4ss=word");

    // Protected with a key that is not this user's: no password, never the stored text.
    setenv("LXD_SECRET_KEY", (dir_.path() / "other.key").c_str(), 1);
    Connection other;
    EXPECT_FALSE(other.Read());
    EXPECT_TRUE(other.password.Untouched());
    EXPECT_EQ(other.userId.Text(), "MainUser");
}

// The password is read whole: its protected form is far longer than a buffer. Opened, it is cut
// to the buffer's 255 characters.
TEST_F(BCIniValues, APasswordIsOpenedWholeThenCutToItsBuffer) {
    for (const std::size_t length : {255u, 300u}) {
        SCOPED_TRACE(length);
        std::string sealed;
        ASSERT_TRUE(lxu::ProtectSecret(std::wstring(length, L'k'), sealed));
        ASSERT_GT(sealed.size(), 255u);
        Ini("[Choose Media Database]\r\nDatabase=Main\r\n" + Section("Main", "srv", sealed));
        Connection c;
        ASSERT_TRUE(c.Read());
        EXPECT_EQ(c.password.Text(), std::string(255, 'k'));
        EXPECT_TRUE(c.Guarded());
    }
}

// A plain password is a legacy value: it is used, and the INI then holds it protected only.
TEST_F(BCIniValues, ALegacyPlainPasswordIsUsedAndStoredProtected) {
    Ini("[Choose Media Database]\r\nDatabase=Main\r\n" + Section("Main", "srv", "hunter2"));
    Connection c;
    ASSERT_TRUE(c.Read());
    EXPECT_EQ(c.password.Text(), "hunter2");
    const std::string ini = ReadFile(dir_.path() / "compiler.ini");
    EXPECT_EQ(ini.find("hunter2"), std::string::npos);
    EXPECT_NE(ini.find("Password=lxs1:"), std::string::npos);
    Connection again;
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.password.Text(), "hunter2");
    EXPECT_EQ(again.server.Text(), "srv");
}

} // namespace
