// The purchase descriptor "book.lqc": its fixed layout, what a reader accepts, values holding "="
// or line ends, and the download password kept protected on disk.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "LxdLQCFile.h"
#include "library_fixture.h"
#include "lxu/product.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The values of a descriptor by key, as the compiler sees them.
std::map<std::wstring, std::wstring> Values(const LxdLQCFile& f) {
    return {{L"PurchaseType", f.m_purchaseType},       {L"BookISBN", f.m_bookISBN},
            {L"BookTitle", f.m_bookTitle},             {L"PurchaseSiteID", f.m_purchaseSiteID},
            {L"PurchaseSiteName", f.m_purchaseSiteName}, {L"PurchaseDate", f.m_purchaseDate},
            {L"TransactionNumber", f.m_purchaseNumber}, {L"ReDownloadable", f.m_redownloadable},
            {L"DownloadURL", f.m_downloadURL},         {L"DownloadSize", f.m_downloadSize},
            {L"Username", f.m_downloadUser},           {L"Password", f.m_downloadPassword},
            {L"UpdatesForPeriod", f.m_updatesForPeriod}};
}

class LqcFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LXD_SECRET_KEY", (dir_.path() / "secret.key").c_str(), 1);
        folder_ = dir_.wstr();
        file_.SetDir(folder_);
    }
    void TearDown() override { unsetenv("LXD_SECRET_KEY"); }
    fs::path Path() const { return dir_.path() / "book.lqc"; }
    // Reads `text` as the file into a descriptor whose every value is "old".
    std::map<std::wstring, std::wstring> ReadOver(const std::string& text) {
        libtest::WriteFile(Path(), text);
        LxdLQCFile read;
        read.SetDir(folder_);
        for (std::wstring* v : {&read.m_purchaseType, &read.m_bookISBN, &read.m_bookTitle, &read.m_purchaseSiteID,
                                &read.m_purchaseSiteName, &read.m_purchaseDate, &read.m_purchaseNumber,
                                &read.m_redownloadable, &read.m_downloadURL, &read.m_downloadSize,
                                &read.m_downloadUser, &read.m_downloadPassword, &read.m_updatesForPeriod})
            *v = L"old";
        EXPECT_TRUE(read.Read());
        return Values(read);
    }

    lxdtest::TempDir dir_;
    std::wstring folder_;
    LxdLQCFile file_;
};

TEST(LqcKeyNames, EveryAccessorGivesItsName) {
    const std::pair<std::wstring (*)(), const wchar_t*> cases[] = {
        {GetPurchaseTypeStringConst, L"PurchaseType"},
        {GetBookISBNStringConst, L"BookISBN"},
        {GetBookNameStringConst, L"BookTitle"},
        {GetPurchaseSiteIDStringConst, L"PurchaseSiteID"},
        {GetPurchaseSiteNameStringConst, L"PurchaseSiteName"},
        {GetPurchaseDateStringConst, L"PurchaseDate"},
        {GetPurchaseNumberStringConst, L"TransactionNumber"},
        {GetRedownloadableStringConst, L"ReDownloadable"},
        {GetDownloadURLStringConst, L"DownloadURL"},
        {GetDownloadSizeStringConst, L"DownloadSize"},
        {GetDownloadUserStringConst, L"Username"},
        {GetDownloadPasswordStringConst, L"Password"},
        {GetUpdatesForPeriodStringConst, L"UpdatesForPeriod"},
        {GetSourceTypeStringConst, L"Source"},
        {GetUpdatesNumberOfStringConst, L"UpdatesNumberOf"},
        {GetUpdatesUpToVersionStringConst, L"UpdatesThroughVersion"},
        {GetUpdatesUpToDateStringConst, L"UpdatesThroughDate"},
        {GetSubscriptionCountStringConst, L"SubscriptionCount"},
    };
    for (const auto& [accessor, text] : cases) {
        std::wstring name = accessor();
        EXPECT_EQ(name, text);
        name += L"x"; // a copy: the next caller still gets the name
        EXPECT_EQ(accessor(), text);
    }
}

TEST_F(LqcFileTest, WritesThirteenLinesInOrder) {
    EXPECT_EQ(file_.GetPath(), folder_ + L"/book.lqc");
    ASSERT_TRUE(file_.Write());
    EXPECT_EQ(Bytes(Path()), "PurchaseType=\r\nBookISBN=\r\nBookTitle=\r\nPurchaseSiteID=\r\nPurchaseSiteName=\r\n"
                             "PurchaseDate=\r\nTransactionNumber=\r\nReDownloadable=\r\nDownloadURL=\r\n"
                             "DownloadSize=\r\nUsername=\r\nPassword=\r\nUpdatesForPeriod=\r\n");
    // Only the descriptor itself is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

TEST_F(LqcFileTest, ReadingRules) {
    struct Case {
        const char* what;
        std::string text;
        std::map<std::wstring, std::wstring> changed; // every other value stays "old"
    };
    const Case cases[] = {
        {"other order, extra and empty lines, LF ends", "Foo=Bar\n\nBookTitle=Atlas\nBookISBN=1-2\r\n",
         {{L"BookTitle", L"Atlas"}, {L"BookISBN", L"1-2"}}},
        {"blanks around the = and at the end", "BookTitle = Atlas  \r\n", {{L"BookTitle", L"Atlas"}}},
        {"key in other letter case", "booktitle=Atlas\r\n", {}},
        {"a key twice: the last wins", "BookTitle=A\r\nBookTitle=B\r\n", {{L"BookTitle", L"B"}}},
        {"a known key without =", "DownloadURL\r\n", {{L"DownloadURL", L""}}},
        {"the value is all after the first =", "DownloadURL=https://s/d?isbn=1&tx=2\r\n",
         {{L"DownloadURL", L"https://s/d?isbn=1&tx=2"}}},
        {"an empty value", "PurchaseSiteName=\r\n", {{L"PurchaseSiteName", L""}}},
        {"a line longer than 511 characters", "BookTitle=" + std::string(700, 'w') + "\r\n",
         {{L"BookTitle", std::wstring(700, L'w')}}},
        {"code page 1252 text", "BookTitle=Caf\xE9\r\n", {{L"BookTitle", L"Caf\u00E9"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::wstring, std::wstring> expected = Values(LxdLQCFile());
        for (auto& [key, value] : expected)
            value = c.changed.count(key) ? c.changed.at(key) : L"old";
        EXPECT_EQ(ReadOver(c.text), expected);
    }
}

TEST_F(LqcFileTest, ReadWithoutFileChangesNothing) {
    file_.m_bookTitle = L"kept";
    EXPECT_FALSE(file_.Read());
    EXPECT_EQ(file_.m_bookTitle, L"kept");
}

// A value holding "=" survives a read and a rewrite whole; a value holding a line end stays on
// its own line, so it cannot add a line (and so a key) to the file.
TEST_F(LqcFileTest, ValuesSurviveRewriting) {
    file_.m_downloadURL = L"https://s/d?isbn=1&tx=2";
    file_.m_bookTitle = L"Title\r\nPassword=stolen";
    file_.m_purchaseSiteName = L" Store ";
    ASSERT_TRUE(file_.Write());
    LxdLQCFile again;
    again.SetDir(folder_);
    ASSERT_TRUE(again.Read());
    ASSERT_TRUE(again.Write());
    LxdLQCFile last;
    last.SetDir(folder_);
    ASSERT_TRUE(last.Read());
    EXPECT_EQ(last.m_downloadURL, L"https://s/d?isbn=1&tx=2");
    EXPECT_EQ(last.m_bookTitle, L"Title  Password=stolen");
    EXPECT_EQ(last.m_downloadPassword, L"");
    EXPECT_EQ(last.m_purchaseSiteName, L"Store");
    const std::string bytes = Bytes(Path());
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 13);
    EXPECT_NE(bytes.find("BookTitle=Title  Password=stolen\r\n"), std::string::npos);
}

TEST_F(LqcFileTest, PasswordIsStoredProtected) {
    file_.m_downloadPassword = L"s3cret=pw";
    ASSERT_TRUE(file_.Write());
    const std::string bytes = Bytes(Path());
    EXPECT_NE(bytes.find("\r\nPassword=lxs1:"), std::string::npos);
    EXPECT_EQ(bytes.find("s3cret"), std::string::npos);
    LxdLQCFile read;
    read.SetDir(folder_);
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(read.m_downloadPassword, L"s3cret=pw");

    // Written again by a reader (as a title change does), it stays protected and opens the same.
    ASSERT_TRUE(read.Write());
    EXPECT_EQ(Bytes(Path()).find("s3cret"), std::string::npos);
    LxdLQCFile again;
    again.SetDir(folder_);
    ASSERT_TRUE(again.Read());
    EXPECT_EQ(again.m_downloadPassword, L"s3cret=pw");
}

TEST_F(LqcFileTest, PasswordsThatCannotBeOpened) {
    // A legacy file with the password in the clear reads as it is.
    EXPECT_EQ(ReadOver("Password=plain\r\n").at(L"Password"), L"plain");
    // A password protected with another user's key is no password, never its cipher text.
    std::string sealed;
    setenv("LXD_SECRET_KEY", (dir_.path() / "other.key").c_str(), 1);
    ASSERT_TRUE(lxu::ProtectSecret(L"theirs", sealed));
    setenv("LXD_SECRET_KEY", (dir_.path() / "secret.key").c_str(), 1);
    EXPECT_EQ(ReadOver("Password=" + sealed + "\r\n").at(L"Password"), L"");
}

TEST_F(LqcFileTest, FailedWritesLeaveTheOldFile) {
    // No folder.
    LxdLQCFile nowhere;
    std::wstring missing = (dir_.path() / "missing").wstring();
    nowhere.SetDir(missing);
    EXPECT_FALSE(nowhere.Write());
    EXPECT_FALSE(fs::exists(dir_.path() / "missing"));

    // A folder where the file goes.
    fs::create_directories(Path() / "inside");
    EXPECT_FALSE(file_.Write());
    EXPECT_TRUE(fs::is_directory(Path() / "inside"));
    fs::remove_all(Path());

    // A password that cannot be protected (the key file is readable by others, so it is not
    // used): nothing is written, the older file stays, the password never reaches the disk.
    libtest::WriteFile(Path(), "BookTitle=Old\r\n");
    libtest::WriteFile(dir_.path() / "open.key", std::string(32, 'k'));
    fs::permissions(dir_.path() / "open.key", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    setenv("LXD_SECRET_KEY", (dir_.path() / "open.key").c_str(), 1);
    file_.m_downloadPassword = L"pw";
    EXPECT_FALSE(file_.Write());
    EXPECT_EQ(Bytes(Path()), "BookTitle=Old\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2);
}

} // namespace
