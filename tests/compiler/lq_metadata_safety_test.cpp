// A save of the native metadata that fails or is killed part way never leaves a cut input file:
// "Tree.txt" stays whole when its rewrite cannot be completed, and a process killed at any write
// leaves each file of the book wholly old or wholly new.
#include "LxdLQMetaData.h"
#include "lq_metadata_fixture.h"
#include "storage/LxdOutputFileHook.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <map>

namespace {

using namespace lqmetatest;

// The changes saved: the first line, the closing lines and the attributes all rewritten.
void Change(LxdLQMetaData& meta) {
    std::wstring title = L"Second Edition", rights = L"Rights", author = L"Another Author";
    meta.SetTitle(title);
    meta.SetCopyrightPageTitle(rights);
    meta.SetAuthor(author);
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : NamesIn(folder)) files[name] = ReadBytes(folder / name);
    return files;
}

// Runs `child` in a forked process and returns its wait status.
template <typename Child> int InChild(Child child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        child();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

TEST(LxdLQMetaDataSafety, ARewriteThatCannotBeCompletedKeepsTheOutline) {
    // The child meets a folder in which no file can be made, or a full disk (its file-size
    // limit).
    const struct {
        const char* failure;
        void (*limit)(const fs::path& folder);
    } cases[] = {
        {"no temporary file",
         [](const fs::path& folder) {
             if (!lxdtest::ObeyFilePermissions()) ::_exit(3);
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"disk full",
         [](const fs::path&) {
             ::signal(SIGXFSZ, SIG_IGN);
             struct rlimit limit {300, 300}; // "Tree.txt" is longer
             ::setrlimit(RLIMIT_FSIZE, &limit);
         }},
    };
    for (const auto& c : cases) {
        SampleBook book;
        const std::string oldTree = ReadBytes(book.In() / "Tree.txt");
        ASSERT_GT(oldTree.size(), 300u);
        const int status = InChild([&] {
            LxdLQMetaData meta;
            if (!Load(meta, book.In())) ::_exit(2);
            Change(meta);
            c.limit(book.In());
            meta.SaveMetaData();
        });
        fs::permissions(book.In(), fs::perms::owner_all);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.failure;
        EXPECT_EQ(oldTree, ReadBytes(book.In() / "Tree.txt")) << c.failure;
        EXPECT_EQ(std::set<std::string>{}, TemporariesIn(book.In())) << c.failure;
    }
}

std::uint64_t g_calls = 0, g_killAt = 0;
void CountWrite(std::uint64_t) { ++g_calls; }
void KillAtWrite(std::uint64_t) {
    if (++g_calls == g_killAt) ::kill(::getpid(), SIGKILL);
}

TEST(LxdLQMetaDataSafety, AKilledSaveLeavesEveryFileOldOrNew) {
    // The save done whole, counting the writes of the files it replaces.
    SampleBook whole;
    const std::map<std::string, std::string> oldFiles = FilesOf(whole.In());
    {
        LxdLQMetaData meta;
        ASSERT_TRUE(Load(meta, whole.In()));
        Change(meta);
        g_calls = 0;
        lxd::output::SetLineHookForTests(CountWrite);
        EXPECT_TRUE(meta.SaveMetaData());
        lxd::output::SetLineHookForTests(nullptr);
    }
    const std::uint64_t writes = g_calls;
    const std::map<std::string, std::string> newFiles = FilesOf(whole.In());
    for (const char* name : {"Tree.txt", "EndLines.txt", "attributes.txt", "Author.txt"})
        ASSERT_NE(oldFiles.at(name), newFiles.at(name)) << name;

    // Killed at each of those writes in turn, the rename after the last line included.
    std::map<std::string, std::set<bool>> seenNew;
    for (std::uint64_t killAt = 1; killAt <= writes; ++killAt) {
        SampleBook book;
        const int status = InChild([&] {
            LxdLQMetaData meta;
            if (!Load(meta, book.In())) ::_exit(2);
            Change(meta);
            g_calls = 0;
            g_killAt = killAt;
            lxd::output::SetLineHookForTests(KillAtWrite);
            meta.SaveMetaData();
        });
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << killAt;
        for (const auto& [name, oldBytes] : oldFiles) {
            const std::string bytes = ReadBytes(book.In() / name);
            const bool isNew = bytes == newFiles.at(name);
            EXPECT_TRUE(isNew || bytes == oldBytes) << name << " cut at write " << killAt;
            seenNew[name].insert(isNew);
        }
    }
    // Every rewrite was stopped before and after its file was replaced.
    for (const char* name : {"Tree.txt", "EndLines.txt", "attributes.txt"})
        EXPECT_EQ((std::set<bool>{false, true}), seenNew[name]) << name;
}

} // namespace
