// Changes of the registry and of settings INI files happen only under their lock: when it cannot
// be taken the change fails and writes nothing.
#include "lxu/ini.h"
#include "lxu/paths.h"
#include "lxu/registry.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 4242;

std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileChangeLock : public ::testing::Test {
protected:
    void SetUp() override {
        registry_ = dir_.str() + "/registry.ini";
        settings_ = dir_.str() + "/settings.ini";
        locks_ = dir_.str() + "/locks";
        setenv("LXD_REGISTRY", registry_.c_str(), 1);
        setenv("LXD_SETTINGS_INI", settings_.c_str(), 1);
        setenv("LXD_LOCK_DIR", locks_.c_str(), 1);
        setenv("LXD_LOCK_TIMEOUT_MS", "50", 1);
    }
    void TearDown() override {
        for (int fd : held_)
            close(fd);
        for (const char* name : {"LXD_REGISTRY", "LXD_SETTINGS_INI", "LXD_LOCK_DIR", "LXD_LOCK_TIMEOUT_MS"})
            unsetenv(name);
    }

    // A registry value for the next WriteEach to delete.
    bool SetStale() {
        LxuRegistery key;
        return key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine) && key.SetValue("Stale", "1");
    }

    // The three writers of the layer; each changes its file on every call.
    std::vector<bool> WriteEach() {
        const std::string value = std::to_string(++round_);
        LxuRegistery key;
        const bool opened = key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine);
        return {opened && key.SetValue(("Value" + value).c_str(), value), opened && key.DeleteValue("Stale"),
                SetIniValue("Counts", ("Key" + value).c_str(), value.c_str(), eIniSettings, 4)};
    }

    std::vector<fs::path> LockFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(locks_))
            files.push_back(entry.path());
        return files;
    }

    // Takes every lock file as another process would.
    void HoldEveryLock() {
        for (const fs::path& file : LockFiles()) {
            const int fd = open(file.c_str(), O_RDWR | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
            held_.push_back(fd);
        }
    }

    struct Case {
        const char* what;
        std::function<void()> make;
    };

    // Each situation makes every writer fail and leaves both files as they were.
    void ExpectEveryWriterRefused(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            fs::remove_all(locks_);
            ASSERT_TRUE(SetStale());
            ASSERT_EQ(WriteEach(), std::vector<bool>({true, true, true})); // the set-up is sound
            ASSERT_TRUE(SetStale());
            const std::string registry = Read(registry_), settings = Read(settings_);
            c.make();
            EXPECT_EQ(WriteEach(), std::vector<bool>({false, false, false}));
            EXPECT_EQ(Read(registry_), registry);
            EXPECT_EQ(Read(settings_), settings);
            for (int fd : held_)
                close(fd);
            held_.clear();
            chmod(locks_.c_str(), 0700);
        }
    }

    lxdtest::TempDir dir_;
    std::string registry_, settings_, locks_;
    std::vector<int> held_;
    int round_ = 0;
};

} // namespace

TEST_F(FileChangeLock, NoChangeWithoutTheLock) {
    const std::vector<Case> cases = {
        {"no lock folder", [&] { setenv("LXD_LOCK_DIR", (locks_ + "/missing/locks").c_str(), 1); }},
        {"a file in place of the lock folder",
         [&] {
             const std::string file = dir_.str() + "/not-a-folder";
             std::ofstream(file) << "x";
             setenv("LXD_LOCK_DIR", file.c_str(), 1);
         }},
        {"a lock folder that others may change", [&] { chmod(locks_.c_str(), 0777); }},
        {"a lock folder that the group may change", [&] { chmod(locks_.c_str(), 0730); }},
        {"the lock held by another process, for longer than the wait", [&] { HoldEveryLock(); }},
    };
    for (const Case& c : cases) {
        // Each case leaves the configured folder in place for the next.
        ExpectEveryWriterRefused({c});
        setenv("LXD_LOCK_DIR", locks_.c_str(), 1);
    }
}

TEST_F(FileChangeLock, NoChangeUnderLocksOfAnotherUser) {
    if (geteuid() != 0) GTEST_SKIP() << "making files of another user needs root";
    ExpectEveryWriterRefused({
        {"a lock folder of another user",
         [&] { ASSERT_EQ(chown(locks_.c_str(), kOtherUser, kOtherUser), 0); }},
        {"lock files of another user, readable by them alone",
         [&] {
             for (const fs::path& file : LockFiles()) {
                 ASSERT_EQ(chown(file.c_str(), kOtherUser, kOtherUser), 0);
                 ASSERT_EQ(chmod(file.c_str(), 0600), 0);
             }
         }},
    });
}

// Without a configured folder the locks go to a folder of the user's run-time folder that only
// the user may enter, and the lock files are the user's alone.
TEST_F(FileChangeLock, DefaultLockFolderIsTheUsersOwn) {
    unsetenv("LXD_LOCK_DIR");
    const lxdtest::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.str().c_str(), 1);
    EXPECT_TRUE(SetStale());
    const std::vector<bool> written = WriteEach();
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(written, std::vector<bool>({true, true, true}));
    const fs::path folder = runtime.path() / "lxd-locks";
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        ASSERT_EQ(stat(entry.path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u) << entry.path();
        EXPECT_EQ(st.st_uid, geteuid());
        ++files;
    }
    EXPECT_EQ(files, 2u); // one for the registry, one for the settings file
}

// Writers in several processes at once: every value that a writer reports as stored is in the
// file at the end, with a sound lock folder (then all are) and without one.
TEST_F(FileChangeLock, EveryValueReportedAsWrittenIsKept) {
    setenv("LXD_LOCK_TIMEOUT_MS", "20000", 1);
    constexpr int kWriters = 3, kValues = 40;
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound lock folder" : "no lock folder");
        fs::remove(registry_);
        setenv("LXD_LOCK_DIR", sound ? locks_.c_str() : (locks_ + "/missing/locks").c_str(), 1);
        std::vector<pid_t> children;
        for (int writer = 0; writer < kWriters; ++writer) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                LxuRegistery key;
                int stored = 0;
                for (int i = 0; i < kValues && key.OpenKey(eLqRegDirLibrary, eLqRegLocalMachine); ++i)
                    stored +=
                        key.SetValue(("W" + std::to_string(writer) + "V" + std::to_string(i)).c_str(), "1");
                _exit(stored);
            }
            children.push_back(child);
        }
        int reported = 0;
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            reported += WEXITSTATUS(status);
        }
        const std::string file = Read(registry_);
        int kept = 0;
        for (std::size_t at = file.find("=1\r\n"); at != std::string::npos; at = file.find("=1\r\n", at + 1))
            ++kept;
        EXPECT_EQ(kept, reported);
        if (sound) {
            EXPECT_EQ(kept, kWriters * kValues);
        }
    }
}
