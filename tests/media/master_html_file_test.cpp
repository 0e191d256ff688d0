// Articles read from master HTML files, driven the way the book compiler drives the reader: in
// tree order, opening the next file of the list whenever the current one is used up.
#include "media/LxdMasterHtmlFile.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What the compiler gets for one article: its text, or why it got none.
struct Outcome {
    std::optional<std::wstring> text;
    const char* failure = ""; // "no file left" or "not this article"
    bool operator==(const Outcome&) const = default;
};

Outcome Text(const wchar_t* text) { return {std::wstring(text)}; }
Outcome Failure(const char* why) { return {std::nullopt, why}; }

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    if (!o.text) return out << o.failure;
    for (wchar_t c : *o.text) out << (c == L'\r' ? std::string("\\r") : c == L'\n' ? std::string("\\n") : std::string(1, char(c)));
    return out;
}

Outcome Next(LxdMasterHtmlFile& master, DWORD id) {
    if (master.IsEndOfFile() && !master.OpenNextFile()) return Failure("no file left");
    if (!master.IsArticle(id)) return Failure("not this article");
    return Text(master.ReadArticle().c_str());
}

class MasterHtmlFile : public ::testing::Test {
protected:
    void SetUp() override {
        input_ = dir_.path() / "input";
        std::filesystem::create_directories(input_);
        std::filesystem::create_directories(dir_.path() / "elsewhere");
        Write(input_ / "one.htm", "<!Article=123>\r\n<P>First</P>\r\n<B>two</B>\r\n"
                                  "<!Article=7>\r\n<!Article=12> trailing\r\n<P>Last of one</P>");
        second_ = dir_.path() / "elsewhere" / "two.htm";
        Write(second_, "<!Article=5>\n<P>Only</P>\n");
    }

    lxdtest::TempDir dir_;
    std::filesystem::path input_;
    std::filesystem::path second_;
};

TEST_F(MasterHtmlFile, ArticlesComeInTreeOrderAcrossTheListedFiles) {
    // The second name is absolute; the first is taken in the input folder.
    Write(input_ / "FileList.txt", "one.htm\r\n" + second_.string() + "\r\n");
    LxdMasterHtmlFile master;
    ASSERT_TRUE(master.Init(input_.wstring()));
    EXPECT_TRUE(master.IsEndOfFile());

    const std::pair<DWORD, Outcome> steps[] = {
        {123, Text(L"<P>First</P>\r\n<B>two</B>\r\n")},
        {12, Failure("not this article")}, // the reader stays on article 7's marker line
        {7, Text(L"")},
        {12, Text(L"<P>Last of one</P>\r\n")},
        {5, Text(L"<P>Only</P>\r\n")},
        {6, Failure("no file left")},
    };
    for (const auto& [id, expected] : steps) {
        EXPECT_EQ(Next(master, id), expected) << id;
        if (id == 12 && expected.text) {
            EXPECT_TRUE(master.IsEndOfFile());
        }
    }
    EXPECT_TRUE(master.IsEndOfFile());
}

TEST_F(MasterHtmlFile, MarkerIdsAreReadAsWholeNumbers) {
    Write(input_ / "FileList.txt", "ids.htm\r\nplain.htm\r\n");
    Write(input_ / "ids.htm", "<!Article=123>\r\ntext 12> with 12\r\n");
    // Digits where a marker line holds its id do not make a text line an article's start.
    Write(input_ / "plain.htm", "<P>Intro: 42> text</P>\r\n");
    LxdMasterHtmlFile master;
    ASSERT_TRUE(master.Init(input_.wstring()));
    ASSERT_TRUE(master.OpenNextFile());
    EXPECT_FALSE(master.IsArticle(12));
    EXPECT_FALSE(master.IsArticle(1));
    EXPECT_TRUE(master.IsArticle(123));
    EXPECT_EQ(master.ReadArticle(), L"text 12> with 12\r\n");
    ASSERT_TRUE(master.IsEndOfFile());
    ASSERT_TRUE(master.OpenNextFile());
    EXPECT_FALSE(master.IsArticle(42));
}

TEST_F(MasterHtmlFile, MissingOrEmptyFilesLeaveTheEndOfFileSet) {
    Write(input_ / "empty.htm", "");
    Write(input_ / "FileList.txt", "missing.htm\r\nempty.htm\r\none.htm\r\n");
    LxdMasterHtmlFile master;
    ASSERT_TRUE(master.Init(input_.wstring()));
    EXPECT_FALSE(master.OpenNextFile());
    EXPECT_TRUE(master.IsEndOfFile());
    EXPECT_TRUE(master.OpenNextFile());
    EXPECT_TRUE(master.IsEndOfFile());
    EXPECT_FALSE(master.IsArticle(0));
    EXPECT_TRUE(master.OpenNextFile());
    EXPECT_FALSE(master.IsEndOfFile());
    EXPECT_TRUE(master.IsArticle(123));
    EXPECT_FALSE(master.OpenNextFile());

    LxdMasterHtmlFile withoutList;
    EXPECT_FALSE(withoutList.Init((dir_.path() / "elsewhere").wstring()));
    EXPECT_FALSE(withoutList.OpenNextFile());
    EXPECT_TRUE(withoutList.IsEndOfFile());
    EXPECT_EQ(withoutList.ReadArticle(), L"");
}

} // namespace
