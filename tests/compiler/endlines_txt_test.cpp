// The closing lines of a native book's outline, read and written on disk.
#include "LxdEndLinesTxt.h"

#include "file_bytes.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

using filebytes::ReadBytes;
using filebytes::WriteBytes;

const std::string kCopyrightLine =
    "|999999997|mb|text|book|html|copyright.htm|na|na||||0|0|english|1|Copyright";
// The expected files hold this second line byte for byte as it was read; the padding seen in
// kCopyrightHead is put into the first line alone.
const std::string kOverviewLine = "|999999998|mb|text|book|html|overview.htm|na|na||||0|0|english|1|Overview";
// The copyright line as written back: a bar and a blank after fields 1 to 15, a blank and a bar
// after field 16.
const std::string kCopyrightHead = "| 999999997| mb| text| book| html| copyright.htm| na| na| | | | 0| 0| english| 1 |";

// Every case is read, and those read successfully are written with no change and read again. The
// first line is rebuilt from its fields: "1|7|a" gives number 7 and no title, and comes back with
// fields 4 to 16 empty but their bars in place. Later lines keep their text and end in CR LF,
// whatever ended them before.
TEST(LxdEndLinesTxt, ReadsAndWritesTheClosingLines) {
    const struct Case {
        const char* what;
        std::string file;
        bool read;
        std::wstring copyrightNum, title, overviewNum;
        std::string written; // after setting no title
    } cases[] = {
        {"two lines", kCopyrightLine + "\r\n" + kOverviewLine + "\r\n", true, L"999999997", L"Copyright",
         L"999999998", kCopyrightHead + "Copyright\r\n" + kOverviewLine + "\r\n"},
        {"two lines ended by line feeds, the last without", kCopyrightLine + "\n" + kOverviewLine, true,
         L"999999997", L"Copyright", L"999999998", kCopyrightHead + "Copyright\r\n" + kOverviewLine + "\r\n"},
        {"a third line stays a line of its own", kCopyrightLine + "\r\n" + kOverviewLine + "\r\n3|4\r\n", true,
         L"999999997", L"Copyright", L"999999998",
         kCopyrightHead + "Copyright\r\n" + kOverviewLine + "\r\n3|4\r\n"},
        {"blanks around the bars", " 1 | 7 | a | b | c | d | e | f | g | h | i | j | k | l | m | n | T \r\n2|8\r\n",
         true, L"7", L"T", L"8", "1| 7| a| b| c| d| e| f| g| h| i| j| k| l| m| n |T\r\n2|8\r\n"},
        {"a short first line has empty fields and no title", "1|7|a\r\n2|8\r\n", true, L"7", L"", L"8",
         "1| 7| a| | | | | | | | | | | | |  |\r\n2|8\r\n"},
        {"a title holding a bar keeps its part before it", kCopyrightLine + "|tail\r\n" + kOverviewLine + "\r\n",
         true, L"999999997", L"Copyright", L"999999998", kCopyrightHead + "Copyright\r\n" + kOverviewLine + "\r\n"},
        {"one line: the copyright page is read", kCopyrightLine + "\r\n", false, L"999999997", L"Copyright", L"",
         ""},
        {"an empty file", "", false, L"", L"", L"", ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no file of an earlier case can be read by mistake.
        lxdtest::TempDir dir;
        const fs::path path = dir.path() / "EndLines.txt";
        WriteBytes(path, c.file);
        LxdEndLinesTxt lines;
        lines.SetDir(dir.wstr());
        // SetDir takes the folder alone; the object adds the file name EndLines.txt itself.
        EXPECT_EQ(path.wstring(), lines.GetInputFileName()) << c.what;
        EXPECT_EQ(c.read, lines.ReadFile()) << c.what;
        EXPECT_EQ(c.copyrightNum, lines.GetCopyrightNum()) << c.what;
        EXPECT_EQ(c.title, lines.GetCopyrightPageTitle()) << c.what;
        EXPECT_EQ(c.overviewNum, lines.GetOverviewNum()) << c.what;
        // Reading must not count as a change, even where the line would be written back in another
        // form.
        EXPECT_FALSE(lines.IsDataChanged()) << c.what;
        if (!c.read) continue;
        // WriteFile writes although IsDataChanged is false, which is how line ends and blanks get
        // their new form here.
        ASSERT_TRUE(lines.WriteFile()) << c.what;
        EXPECT_EQ(c.written, ReadBytes(path)) << c.what;
        LxdEndLinesTxt again; // what was written reads as the same fields
        again.SetDir(dir.wstr());
        ASSERT_TRUE(again.ReadFile()) << c.what;
        EXPECT_EQ(c.copyrightNum, again.GetCopyrightNum()) << c.what;
        EXPECT_EQ(c.title, again.GetCopyrightPageTitle()) << c.what;
        EXPECT_EQ(c.overviewNum, again.GetOverviewNum()) << c.what;
    }
}

TEST(LxdEndLinesTxt, ANewTitleIsWrittenAtTheEndOfTheFirstLine) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "EndLines.txt";
    WriteBytes(path, kCopyrightLine + "\r\n" + kOverviewLine + "\r\n");
    {
        // The block ends this object before the file is examined, so the checks after it rest on
        // the disk alone.
        LxdEndLinesTxt lines;
        lines.SetDir(dir.wstr());
        ASSERT_TRUE(lines.ReadFile());
        lines.SetCopyrightPageTitle(L"Copyright"); // the same title still counts as a change
        EXPECT_TRUE(lines.IsDataChanged());
        // This replaces the title set just before. It holds two characters outside ASCII and a
        // line break, which would split the first line in two if it were written as it is.
        lines.SetCopyrightPageTitle(L"Rights \u00E9t\u00E9\r\nand more");
        ASSERT_TRUE(lines.WriteFile());
    }
    // Each é is one byte, E9, and CR and LF each become a blank, hence the two blanks before
    // "and". The overview line must still follow as line two.
    EXPECT_EQ(kCopyrightHead + "Rights \xE9t\xE9  and more\r\n" + kOverviewLine + "\r\n", ReadBytes(path));
    LxdEndLinesTxt lines;
    lines.SetDir(dir.wstr());
    ASSERT_TRUE(lines.ReadFile());
    // The byte E9 reads back as é, but the line break is not restored: the title keeps its two
    // blanks.
    EXPECT_EQ(L"Rights \u00E9t\u00E9  and more", lines.GetCopyrightPageTitle());
}

TEST(LxdEndLinesTxt, AFailedRewriteKeepsTheOldFile) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "EndLines.txt";
    const std::string old = kCopyrightLine + "\r\n" + kOverviewLine + "\r\n";
    WriteBytes(path, old);
    // The size limit holds for a whole process, so a child takes it and the test process can go on
    // writing files. The child answers through its exit code: 2 when the read failed, 1 when the
    // write failed as wanted, 0 when it succeeded.
    const pid_t pid = ::fork();
    // With SIGXFSZ ignored, a write beyond the limit returns an error instead of killing the
    // child. The child leaves by _exit, so it never runs on into the parent's checks.
    if (pid == 0) {
        // A file-size limit fails the write as a full disk does.
        ::signal(SIGXFSZ, SIG_IGN);
        LxdEndLinesTxt lines;
        lines.SetDir(dir.wstr());
        if (!lines.ReadFile()) ::_exit(2);
        lines.SetCopyrightPageTitle(L"New");
        // 40 bytes are fewer than the first line alone, so the new file cannot be completed. The
        // limit is set after the read and just before the write.
        struct rlimit limit {40, 40};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(lines.WriteFile() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    // A child ended by a signal has no exit code, so this must hold before the code is compared.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_EQ(old, ReadBytes(path));
    // The one entry allowed is EndLines.txt with its old bytes.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(1u, entries); // no temporary file left

    LxdEndLinesTxt unplaced; // never given a folder
    EXPECT_FALSE(unplaced.ReadFile());
    EXPECT_FALSE(unplaced.WriteFile());
    // Here a folder is given but does not exist; WriteFile reports failure just as ReadFile does.
    LxdEndLinesTxt missing;
    missing.SetDir((dir.path() / "none").wstring());
    EXPECT_FALSE(missing.ReadFile());
    EXPECT_FALSE(missing.WriteFile());
}

} // namespace
