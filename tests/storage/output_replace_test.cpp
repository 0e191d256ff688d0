// A text file rewritten through a temporary file: the old text stays until the new one is whole.
#include "LxdTextFiles.h"
#include "storage/LxdOutputFileHook.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::size_t EntriesIn(const fs::path& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
}

// Writes three lines replacing the file.
bool WriteThreeLines(const fs::path& path, bool commit) {
    LxdOutputFile out;
    if (!out.OpenReplacing(path.wstring())) return false;
    for (std::wstring line : {L"one", L"two", L"three"}) out.AddToFile(line, true);
    return commit ? out.Commit() : (out.Close(), true);
}

const std::string kOld = "old 1\r\nold 2\r\n";
const std::string kNew = "one\r\ntwo\r\nthree\r\n";

TEST(LxdOutputFileReplacing, CommitPutsTheWholeTextInPlace) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "Tree.txt";
    WriteBytes(path, kOld);
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteThreeLines(path, true));
    EXPECT_EQ(kNew, ReadBytes(path));
    EXPECT_EQ(1u, EntriesIn(dir.path())); // no temporary file left
    // The replaced file's permissions are kept; a first file gets those of an ordinary new file.
    struct stat st {};
    ASSERT_EQ(0, ::stat(path.c_str(), &st));
    EXPECT_EQ(0640u, st.st_mode & 0777);
    const fs::path first = dir.path() / "EndLines.txt";
    ASSERT_TRUE(WriteThreeLines(first, true));
    ASSERT_EQ(0, ::stat(first.c_str(), &st));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(0666 & ~mask, st.st_mode & 0777);
}

TEST(LxdOutputFileReplacing, WithoutCommitTheOldFileStays) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "Tree.txt";
    WriteBytes(path, kOld);
    ASSERT_TRUE(WriteThreeLines(path, false));
    EXPECT_EQ(kOld, ReadBytes(path));
    EXPECT_EQ(1u, EntriesIn(dir.path()));
    {
        LxdOutputFile out; // destroyed open: the same
        ASSERT_TRUE(out.OpenReplacing(path.wstring()));
        std::wstring line = L"x";
        out.AddToFile(line, true);
    }
    EXPECT_EQ(kOld, ReadBytes(path));
    EXPECT_EQ(1u, EntriesIn(dir.path()));
}

TEST(LxdOutputFileReplacing, FailsWhereNoTemporaryCanBeMade) {
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "Tree.txt";
    WriteBytes(path, kOld);
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!lxdtest::ObeyFilePermissions()) ::_exit(2);
        LxdOutputFile out;
        const bool opened = out.OpenReplacing(path.wstring());
        ::_exit(!opened && !out.Commit() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(kOld, ReadBytes(path));
    EXPECT_EQ(1u, EntriesIn(dir.path()));
}

TEST(LxdOutputFileReplacing, AFailedWriteIsNeverCommitted) {
    // A file-size limit of four bytes fails the writes as a full disk does.
    lxdtest::TempDir dir;
    const fs::path path = dir.path() / "Tree.txt";
    WriteBytes(path, kOld);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(WriteThreeLines(path, true) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_EQ(kOld, ReadBytes(path));
    EXPECT_EQ(1u, EntriesIn(dir.path()));
}

std::uint64_t g_killAfter = 0;
void KillAfter(std::uint64_t lines) {
    if (lines >= g_killAfter) ::kill(::getpid(), SIGKILL);
}

TEST(LxdOutputFileReplacing, AKilledWriterLeavesTheOldOrTheNewText) {
    // After 0 to 2 lines the rename has not happened; after the rename (UINT64_MAX) it has.
    const struct {
        std::uint64_t killAfter;
        const std::string* expected;
    } cases[] = {{1, &kOld}, {2, &kOld}, {3, &kOld}, {UINT64_MAX, &kNew}};
    for (const auto& c : cases) {
        lxdtest::TempDir dir;
        const fs::path path = dir.path() / "Tree.txt";
        WriteBytes(path, kOld);
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_killAfter = c.killAfter;
            lxd::output::SetLineHookForTests(KillAfter);
            WriteThreeLines(path, true);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(pid, ::waitpid(pid, &status, 0));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << c.killAfter;
        EXPECT_EQ(*c.expected, ReadBytes(path)) << c.killAfter;
    }
}

} // namespace
