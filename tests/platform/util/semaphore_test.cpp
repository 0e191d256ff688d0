#include "lxu/semaphore.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Lock files of the named semaphores go to a folder of the test, which the lock code makes.
class Semaphore : public ::testing::Test {
protected:
    void SetUp() override { setenv("LXD_LOCK_DIR", (dir_.str() + "/locks").c_str(), 1); }
    void TearDown() override { unsetenv("LXD_LOCK_DIR"); }
    lxdtest::TempDir dir_;
};

std::wstring UniqueName() {
    std::random_device rd;
    return L"test-" + std::to_wstring(rd()) + L"/odd name";
}

bool TakenByAnotherThread(LxuSemaphore& semaphore, DWORD timeoutMs) {
    bool taken = false;
    std::thread other([&] {
        taken = semaphore.Lock(timeoutMs);
        if (taken) semaphore.Unlock();
    });
    other.join();
    return taken;
}

} // namespace

TEST_F(Semaphore, HolderMayTakeItAgainWithoutWaiting) {
    for (bool named : {false, true}) {
        LxuSemaphore unnamed;
        LxuSemaphore shared(UniqueName());
        LxuSemaphore& semaphore = named ? shared : unnamed;
        ASSERT_TRUE(semaphore.Lock(0));
        ASSERT_TRUE(semaphore.Lock(0));
        EXPECT_FALSE(TakenByAnotherThread(semaphore, 20));
        ASSERT_TRUE(semaphore.Unlock());
        EXPECT_FALSE(TakenByAnotherThread(semaphore, 0)); // still held once
        ASSERT_TRUE(semaphore.Unlock());
        EXPECT_FALSE(semaphore.Unlock());
        EXPECT_TRUE(TakenByAnotherThread(semaphore, 0));
    }
}

TEST_F(Semaphore, WaiterGetsItWhenReleased) {
    LxuSemaphore semaphore;
    ASSERT_TRUE(semaphore.Lock());
    std::atomic<bool> taken{false};
    std::thread other([&] {
        taken = semaphore.Lock(LxuSemaphore::kInfinite);
        semaphore.Unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(taken);
    semaphore.Unlock();
    other.join();
    EXPECT_TRUE(taken);
}

TEST_F(Semaphore, NamedOneExcludesOtherObjectsAndProcesses) {
    const std::wstring name = UniqueName();
    LxuSemaphore mine(name);
    LxuSemaphore sameName(name);
    ASSERT_TRUE(mine.Lock(0));
    EXPECT_FALSE(sameName.Lock(30));

    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        LxuSemaphore theirs(name);
        char result[2] = {theirs.Lock(50) ? '1' : '0', 0};
        char go;
        if (write(toParent[1], &result[0], 1) != 1 || read(toChild[0], &go, 1) != 1) _exit(2);
        result[1] = theirs.Lock(2000) ? '1' : '0';
        if (write(toParent[1], &result[1], 1) != 1) _exit(2);
        _exit(0);
    }
    char whileHeld = 0, afterRelease = 0;
    ASSERT_EQ(read(toParent[0], &whileHeld, 1), 1);
    ASSERT_TRUE(mine.Unlock());
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    ASSERT_EQ(read(toParent[0], &afterRelease, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(whileHeld, '0');
    EXPECT_EQ(afterRelease, '1');
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(sameName.Lock(0)); // the child's lock went with it
    sameName.Unlock();
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        close(fd);
}

// A lock folder that someone else may change could let them take or block the lock: a named
// semaphore there is never taken, and the caller learns it at once even when it would wait
// without limit.
TEST_F(Semaphore, NamedOneIsNotTakenInAFolderThatOthersMayChange) {
    const std::string folder = dir_.str() + "/locks"; // as configured for every test here
    const std::wstring name = UniqueName();
    {
        LxuSemaphore sound(name);
        ASSERT_TRUE(sound.Lock(0)); // the folder is made for the user alone
        sound.Unlock();
    }
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    for (const mode_t mode : {0777u, 0770u, 0722u}) {
        ASSERT_EQ(chmod(folder.c_str(), mode), 0);
        LxuSemaphore semaphore(name);
        EXPECT_FALSE(semaphore.Lock(LxuSemaphore::kInfinite)) << std::oct << mode;
        EXPECT_FALSE(semaphore.Unlock());
    }
}
