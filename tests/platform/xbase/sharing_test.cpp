// Several handles and several processes on one table: share modes, visibility, record locks,
// serialised appends, and a process killed in the middle of appends.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "xbase_fixture.h"

using namespace xbtest;

namespace {

// Runs `body` in a child process with a context of its own; its result is the exit status.
pid_t Spawn(const std::function<int(Engine&)>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int status = 1;
        {
            Engine e;
            status = body(e);
        }
        ::_exit(status);
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A one-byte signal between processes.
struct Pipe {
    int fd[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fd), 0); }
    ~Pipe() {
        ::close(fd[0]);
        ::close(fd[1]);
    }
    void Post() { EXPECT_EQ(::write(fd[1], "x", 1), 1); }
    bool Await() {
        char c;
        return ::read(fd[0], &c, 1) == 1;
    }
};

std::string MemoFor(std::uint32_t id) {
    return "memo of " + std::to_string(id) + std::string(id % 97, '#');
}

// Appends records with ids from..to (inclusive) through a fresh shared handle; 0 on success.
int AppendRange(Engine& e, const std::string& base, std::uint32_t from, std::uint32_t to) {
    DATA4* d = e.Open(base);
    if (!d) return 2;
    for (std::uint32_t id = from; id <= to; ++id) {
        if (d4appendStart(d, 0) != 0 || d4blank(d) != 0) return 3;
        char idBytes[4] = {char(id >> 24), char(id >> 16), char(id >> 8), char(id)};
        f4assignN(d4field(d, "ID"), idBytes, 4);
        std::string memo = MemoFor(id);
        f4memoAssignN(d4field(d, "NOTES"), memo.data(), static_cast<unsigned>(memo.size()));
        if (d4append(d) != 0) return 4;
    }
    return d4close(d) == 0 ? 0 : 5;
}

class XbaseSharing : public ::testing::Test {
protected:
    void SetUp() override {
        base = dir.str() + "/shared";
        DATA4* d = e.Create(base, BookFields());
        ASSERT_NE(d, nullptr);
        d4close(d);
    }
    DATA4* OpenWith(int accessMode) {
        e.c4.accessMode = accessMode;
        DATA4* d = e.Open(base);
        e.c4.accessMode = XB_DENY_NONE;
        return d;
    }

    lxdtest::TempDir dir;
    Engine e;
    std::string base;
};

} // namespace

TEST_F(XbaseSharing, ShareModesBetweenHandlesOfOneProcess) {
    struct Case {
        const char* what;
        int first, second;
        bool secondOpens;
    } cases[] = {
        {"shared then shared", XB_DENY_NONE, XB_DENY_NONE, true},
        {"shared then exclusive", XB_DENY_NONE, XB_DENY_RW, false},
        {"exclusive then shared", XB_DENY_RW, XB_DENY_NONE, false},
        {"exclusive then exclusive", XB_DENY_RW, XB_DENY_RW, false},
    };
    for (const Case& c : cases) {
        DATA4* first = OpenWith(c.first);
        ASSERT_NE(first, nullptr) << c.what;
        error4set(&e.c4, 0);
        DATA4* second = OpenWith(c.second);
        EXPECT_EQ(second != nullptr, c.secondOpens) << c.what;
        if (!second) {
            EXPECT_EQ(error4code(&e.c4), XB_NO_OPEN) << c.what;
        }
        // Replacing the file is exclusive use too.
        EXPECT_EQ(e.Create(base, BookFields()), nullptr) << c.what;
        if (second) d4close(second);
        d4close(first);
    }
    // With every handle closed, an exclusive open succeeds.
    DATA4* alone = OpenWith(XB_DENY_RW);
    EXPECT_NE(alone, nullptr);
    d4close(alone);
}

TEST_F(XbaseSharing, SingleOpenRefusesASecondHandleInTheContext) {
    e.c4.singleOpen = 1;
    DATA4* first = e.Open(base);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(e.Open(base), nullptr);
    Engine other;
    DATA4* elsewhere = other.Open(base);
    EXPECT_NE(elsewhere, nullptr);
    d4close(elsewhere);
    d4close(first);
}

TEST_F(XbaseSharing, RecordLocksBetweenHandles) {
    DATA4* a = e.Open(base);
    DATA4* b = e.Open(base);
    AppendBook(a, 1, "one", "m1");
    AppendBook(a, 2, "two", "m2");
    e.c4.lockWaitMs = 50;

    EXPECT_EQ(d4lock(a, 1), 0);
    EXPECT_EQ(d4lock(a, 1), 0); // already held
    EXPECT_EQ(d4lock(b, 1), XB_LOCKED);
    EXPECT_EQ(d4lock(b, 2), 0);
    // A write waits for the holder and gives up with the lock code; the record is unchanged.
    ASSERT_EQ(d4go(b, 1), 0);
    Set(b, "NAME", "from b");
    EXPECT_EQ(d4write(b, 1), XB_LOCKED);
    // The holder writes its locked record, and keeps the lock.
    ASSERT_EQ(d4go(a, 1), 0);
    Set(a, "NAME", "from a");
    EXPECT_EQ(d4write(a, 1), 0);
    EXPECT_EQ(d4lock(b, 1), XB_LOCKED);

    EXPECT_EQ(d4unlock(a), 0);
    EXPECT_EQ(d4write(b, 1), 0);
    ASSERT_EQ(d4go(a, 1), 0);
    EXPECT_EQ(Value(a, "NAME").substr(0, 7), "from b ");
    EXPECT_EQ(d4lock(a, 1), 0);
    EXPECT_EQ(d4lock(a, 2), XB_LOCKED);
    d4unlock(b);
    d4unlock(a);
    d4close(b);
    d4close(a);
}

TEST_F(XbaseSharing, ProcessesAppendConcurrentlyWithoutLosingRecords) {
    constexpr std::uint32_t kPerProcess = 150;
    constexpr int kProcesses = 4;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        std::uint32_t from = static_cast<std::uint32_t>(p) * 1000 + 1;
        children.push_back(
            Spawn([&, from](Engine& ce) { return AppendRange(ce, base, from, from + kPerProcess - 1); }));
    }
    for (pid_t pid : children)
        EXPECT_EQ(Wait(pid), 0);

    DATA4* d = e.Open(base);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4recCount(d), static_cast<std::int32_t>(kPerProcess * kProcesses));
    std::set<std::uint32_t> seen;
    std::vector<std::uint32_t> lastOf(kProcesses, 0);
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1)) {
        std::uint32_t id = IdOf(d);
        EXPECT_TRUE(seen.insert(id).second) << id;
        EXPECT_EQ(Value(d, "NOTES"), MemoFor(id)) << id;
        // Each process's records keep their order.
        std::uint32_t p = (id - 1) / 1000;
        ASSERT_LT(p, lastOf.size());
        EXPECT_GT(id, lastOf[p]);
        lastOf[p] = id;
    }
    EXPECT_EQ(seen.size(), kPerProcess * kProcesses);
    d4close(d);
}

TEST_F(XbaseSharing, HandleSeesAnotherProcessesAppendsAndWrites) {
    DATA4* d = e.Open(base);
    ASSERT_NE(d, nullptr);
    AppendBook(d, 1, "mine", "my memo");
    EXPECT_EQ(Wait(Spawn([&](Engine& ce) {
                  int rc = AppendRange(ce, base, 10, 14);
                  DATA4* c = ce.Open(base);
                  if (!c || d4go(c, 1) != 0) return 9;
                  f4memoAssign(d4field(c, "NOTES"), "rewritten by the other process");
                  return rc != 0 ? rc : d4close(c);
              })),
              0);
    EXPECT_EQ(d4recCount(d), 6);
    ASSERT_EQ(d4go(d, 6), 0);
    EXPECT_EQ(IdOf(d), 14u);
    ASSERT_EQ(d4go(d, 1), 0);
    EXPECT_EQ(Value(d, "NOTES"), "rewritten by the other process");
    // Walking on from the last record this handle knew reaches the new ones.
    ASSERT_EQ(d4go(d, 1), 0);
    int n = 1;
    while (d4skip(d, 1) == 0)
        ++n;
    EXPECT_EQ(n, 6);
    d4close(d);
}

// A reader maps a file once with room to grow; a file grown far past that room is mapped
// again, and what was written beyond it reads right.
TEST_F(XbaseSharing, ReaderFollowsAFileGrownFarPastItsMap) {
    DATA4* r = e.Open(base);
    ASSERT_NE(r, nullptr);
    AppendBook(r, 1, "first", "a small memo");
    ASSERT_EQ(d4go(r, 1), 0);
    EXPECT_EQ(Value(r, "NOTES"), "a small memo");
    DATA4* w = e.Open(base);
    ASSERT_NE(w, nullptr);
    auto big = [](std::uint32_t id) { return std::to_string(id) + std::string(64 * 1024, char('a' + id % 26)); };
    for (std::uint32_t id = 2; id <= 200; ++id)
        AppendBook(w, id, "grown", big(id));
    for (std::uint32_t id : {200u, 100u, 2u}) {
        ASSERT_EQ(d4go(r, static_cast<std::int32_t>(id)), 0);
        EXPECT_EQ(IdOf(r), id);
        EXPECT_EQ(Value(r, "NOTES"), big(id));
    }
    d4close(w);
    d4close(r);
}

TEST_F(XbaseSharing, ShareModesAndLocksBetweenProcesses) {
    Pipe ready, done;
    pid_t child = Spawn([&](Engine& ce) {
        DATA4* c = ce.Open(base);
        if (!c) return 2;
        AppendBook(c, 1, "child", "memo");
        if (d4lock(c, 1) != 0) return 3;
        ready.Post();
        done.Await();
        d4close(c);
        return 0;
    });
    ASSERT_TRUE(ready.Await());
    EXPECT_EQ(OpenWith(XB_DENY_RW), nullptr);
    DATA4* d = OpenWith(XB_DENY_NONE);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d4lock(d, 1), XB_LOCKED);
    EXPECT_EQ(d4lock(d, 2), 0);
    d4close(d);
    done.Post();
    EXPECT_EQ(Wait(child), 0);
    d = OpenWith(XB_DENY_RW);
    EXPECT_NE(d, nullptr);
    d4close(d);
}

// Killed in the middle of appends, alone on the file or sharing it: the table opens and reads,
// with at most the record in flight lost.
class XbaseKilledWriter : public XbaseSharing, public ::testing::WithParamInterface<int> {};

INSTANTIATE_TEST_SUITE_P(AccessModes, XbaseKilledWriter, ::testing::Values(XB_DENY_NONE, XB_DENY_RW));

TEST_P(XbaseKilledWriter, LeavesAReadableTable) {
    const int mode = GetParam();
    pid_t child = Spawn([&](Engine& ce) {
        ce.c4.accessMode = mode;
        // Far more than the parent waits for, yet bounded: a slow parent never meets a full disk.
        return AppendRange(ce, base, 1, 200000);
    });
    // The record count in the header tells the progress (a writer alone on the file grows it
    // ahead of its appends, so its size does not).
    auto counted = [&] {
        unsigned char head[8] = {};
        std::ifstream in(base + ".dbf", std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0u;
        const unsigned char* p = head + 4;
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (counted() < 300 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ::kill(child, SIGKILL);
    Wait(child);

    DATA4* d = e.Open(base);
    ASSERT_NE(d, nullptr);
    std::int32_t count = d4recCount(d);
    EXPECT_GE(count, 299);
    std::uint32_t expect = 1;
    for (int rc = d4top(d); rc == 0; rc = d4skip(d, 1), ++expect) {
        ASSERT_EQ(IdOf(d), expect);
        ASSERT_EQ(Value(d, "NOTES"), MemoFor(expect));
    }
    EXPECT_EQ(expect - 1, static_cast<std::uint32_t>(count));
    // The table takes appends again, and they read back.
    AppendBook(d, 0, "after", "the crash");
    EXPECT_EQ(d4recCount(d), count + 1);
    ASSERT_EQ(d4go(d, count + 1), 0);
    EXPECT_EQ(Value(d, "NOTES"), "the crash");
    d4close(d);
}
