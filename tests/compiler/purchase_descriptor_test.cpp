// The stage that writes a compiled book's purchase descriptor: its lines from the book's library
// entry and the values the publishing tool passes, and what it does without an entry or a place
// to write.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LxdBookCompiler.h"
#include "LxdLQCFile.h"
#include "book_creation_fixture.h"

namespace {

namespace fs = std::filesystem;
using PurchaseDescriptor = lxdtest::BookCreationTest;

// The descriptor's expected text, the purchase type and the last line's value given.
std::string Descriptor(const std::string& type, const std::string& site, const std::string& period) {
    return "PurchaseType=" + type + "\r\nBookISBN=TEST-0001\r\nBookTitle=Test Book\r\nPurchaseSiteID=\r\n" +
           "PurchaseSiteName=" + site + "\r\nPurchaseDate=\r\nTransactionNumber=1\r\nReDownloadable=0\r\n" +
           "DownloadURL=\r\nDownloadSize=\r\nUsername=\r\nPassword=\r\nUpdatesForPeriod=" + period + "\r\n";
}

TEST_F(PurchaseDescriptor, LinesComeFromTheLibraryEntryAndTheStagesValues) {
    auto compiler = Created();
    ASSERT_TRUE(compiler->CreateLibraryEntry());
    struct Case {
        int type;
        const char* site;
        std::string expected;
    } cases[] = {
        {3, "Sample store", Descriptor("3", "Sample store", "12")},
        {1, "Sample store", Descriptor("1", "Sample store", "")},
        {0, "", Descriptor("0", "", "")},
        {255, "A store", Descriptor("255", "A store", "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        recorder.messages.clear();
        const std::wstring site(c.site, c.site + std::strlen(c.site));
        EXPECT_TRUE(compiler->CreateLQCFile(Out().wstring(), site, L"12", static_cast<ePurchaseType>(c.type)));
        EXPECT_EQ(libtest::ReadAll(Out() / "book.lqc"), c.expected);
        EXPECT_EQ(recorder.Codes(), std::vector<int>{48});
    }
    // The folder may be given with its closing separator.
    EXPECT_TRUE(compiler->CreateLQCFile(Out().wstring() + L"/", L"Sample store", L"12", LXD_PURCHASE_WITH_UPDATES));
    EXPECT_EQ(libtest::ReadAll(Out() / "book.lqc"), Descriptor("3", "Sample store", "12"));

    // What the stage wrote is what installation reads.
    LxdLQCFile read;
    std::wstring out = Out().wstring();
    read.SetDir(out);
    ASSERT_TRUE(read.Read());
    EXPECT_EQ(read.m_bookISBN, L"TEST-0001");
    EXPECT_EQ(read.m_bookTitle, L"Test Book");
    EXPECT_EQ(read.m_updatesForPeriod, L"12");
}

TEST_F(PurchaseDescriptor, NoEntryOrNoPlaceToWriteIsAFailure) {
    auto compiler = Created();
    // No "libentry": 146 with its path, and an older descriptor stays as it was.
    libtest::WriteFile(Out() / "book.lqc", "BookTitle=Older\r\n");
    EXPECT_FALSE(compiler->CreateLQCFile(Out().wstring(), L"Store", L"12", LXD_PURCHASE_WITH_UPDATES));
    EXPECT_EQ(recorder.Codes(), (std::vector<int>{48, 146}));
    EXPECT_EQ(Firsts(146), (std::vector<std::optional<std::wstring>>{(Out() / "libentry").wstring()}));
    EXPECT_EQ(libtest::ReadAll(Out() / "book.lqc"), "BookTitle=Older\r\n");

    // A folder standing where the descriptor goes: the stage fails and leaves the folder alone.
    ASSERT_TRUE(compiler->CreateLibraryEntry());
    fs::remove(Out() / "book.lqc");
    libtest::WriteFile(Out() / "book.lqc" / "keep.txt", "keep");
    recorder.messages.clear();
    EXPECT_FALSE(compiler->CreateLQCFile(Out().wstring(), L"Store", L"12", LXD_PURCHASE_WITH_UPDATES));
    EXPECT_EQ(recorder.Codes(), std::vector<int>{48});
    EXPECT_EQ(libtest::ReadAll(Out() / "book.lqc" / "keep.txt"), "keep");
}

// A "libentry" that cannot be opened as a table still gives a descriptor, with the book's ISBN and
// title empty, as the stage always wrote.
TEST_F(PurchaseDescriptor, AnUnreadableEntryLeavesIsbnAndTitleEmpty) {
    auto compiler = Created();
    libtest::WriteFile(Out() / "libentry.dbf", "not a table");
    EXPECT_TRUE(compiler->CreateLQCFile(Out().wstring(), L"Store", L"6", LXD_PURCHASE_WITH_UPDATES));
    const std::string text = libtest::ReadAll(Out() / "book.lqc");
    EXPECT_NE(text.find("\r\nBookISBN=\r\nBookTitle=\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nUpdatesForPeriod=6\r\n"), std::string::npos);
}

} // namespace
