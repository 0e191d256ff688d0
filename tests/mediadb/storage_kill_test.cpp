// A fill of large items killed at any instant: every record that reached the table names a data
// file that is complete and holds its source's bytes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "LxdTable.h"
#include "media_table_fixture.h"
#include "mediadb/MediaStoreHook.h"
#include "storage/LxdFieldNames.h"

namespace mdbtest {
namespace {

using lxd::mediadb::MediaStoreStep;

constexpr DWORD kItems = 20;

// The child's kill point: the `at`-th time the fill reaches `step`.
MediaStoreStep g_step;
int g_at = 0;
int g_reached = 0;

void KillAtStep(MediaStoreStep step) {
    if (step == g_step && ++g_reached == g_at) ::kill(::getpid(), SIGKILL);
}

class StorageKillTest : public ::testing::Test, public MediaTableFixture {
protected:
    void SetUp() override {
        std::ofstream list(List(), std::ios::binary);
        for (DWORD id = 1; id <= kItems; ++id) {
            WriteItem(Source(id), 200001 + id * 4000, id);
            list << id << "|quick||" << Source(id) << "|0|0\r\n";
        }
    }

    fs::path List() const { return env.Root() / "media.txt"; }
    static std::string Source(DWORD id) { return "big" + std::to_string(id) + ".mov"; }

    // Fills a new table in a child process, which the hook (when given) kills.
    pid_t StartFill(lxd::mediadb::MediaStoreHook hook) {
        fs::remove_all(TableFolder());
        fs::create_directories(TableFolder());
        const pid_t pid = ::fork();
        if (pid == 0) {
            lxd::mediadb::SetMediaStoreHook(hook);
            auto table = NewTable();
            const bool filled = table && table->SetInputFile(List().wstring()) && table->FillTable();
            table.reset();
            ::_exit(filled ? 0 : 1);
        }
        return pid;
    }

    // Replaces every item of the table in place, from the larger sources, in a child process.
    pid_t StartReplace(lxd::mediadb::MediaStoreHook hook) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            lxd::mediadb::SetMediaStoreHook(hook);
            auto table = NewTable(false);
            if (!table) ::_exit(1);
            for (DWORD id = 1; id <= kItems; ++id) {
                if (table->Table().Find(std::uint32_t{id}, lxd::tag::ID, true) != 0) ::_exit(1);
                table->AddRecordToTable(id, L"quick", L"", Replacement(id), LXD_MF_UNDEF);
                table->Table().WriteRec();
            }
            table.reset();
            ::_exit(0);
        }
        return pid;
    }
    static std::wstring Replacement(DWORD id) { return L"new" + std::to_wstring(id) + L".mov"; }

    // Waits for the child; true when SIGKILL ended it.
    static bool Killed(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Waits for the child; true when it ended normally with success.
    static bool Completed(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // The records left behind, each checked against its source (or, when `replaced` is given,
    // its replacement: the first `replaced` items); their number.
    std::size_t CheckRecords(int replaced = -1) {
        const bool exists = fs::exists(TablePath().string() + ".dbf");
        std::vector<StoredItem> items;
        if (exists) {
            try {
                items = ReadAll();
            } catch (...) {
                ADD_FAILURE() << "the table does not open after the kill";
            }
        }
        for (const StoredItem& item : items) {
            SCOPED_TRACE(item.id);
            EXPECT_EQ(item.location, 2);
            const fs::path file = TableFolder() / item.viewdata;
            EXPECT_TRUE(fs::is_regular_file(file)) << item.viewdata;
            const std::string bytes = ReadBytes(file);
            const bool old = bytes == ReadBytes(MediaFolder() / Source(item.id));
            const bool replacement = bytes == ReadBytes(MediaFolder() / Replacement(item.id));
            if (replaced < 0)
                EXPECT_TRUE(old || replacement) << "a data file that is neither the old nor the new";
            else
                EXPECT_TRUE(int(item.id) <= replaced ? replacement : old);
        }
        return items.size();
    }
};

// Killed while a file is still under its temporary name, and after it is in place but before
// its record is appended: the items before it are all there, the item itself is not.
TEST_F(StorageKillTest, KilledBetweenTheStepsOfAnItem) {
    const struct {
        MediaStoreStep step;
        int at;
    } points[] = {{MediaStoreStep::CopyWritten, 1},
                  {MediaStoreStep::CopyWritten, 9},
                  {MediaStoreStep::FilePlaced, 1},
                  {MediaStoreStep::FilePlaced, 14},
                  {MediaStoreStep::FilePlaced, 20}};
    for (const auto& point : points) {
        SCOPED_TRACE(testing::Message() << "step " << int(point.step) << " of item " << point.at);
        g_step = point.step;
        g_at = point.at;
        g_reached = 0;
        ASSERT_TRUE(Killed(StartFill(KillAtStep)));
        EXPECT_EQ(CheckRecords(), std::size_t(point.at - 1));
    }
}

// Killed at instants spread over a whole fill, wherever they fall: inside a copy, an append or
// between them.
TEST_F(StorageKillTest, KilledAtAnyInstant) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Completed(StartFill(nullptr)));
    const auto duration = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(CheckRecords(), kItems);

    constexpr int kInstants = 12;
    for (int i = 1; i <= kInstants; ++i) {
        SCOPED_TRACE(testing::Message() << "instant " << i << "/" << kInstants + 1);
        const pid_t pid = StartFill(nullptr);
        std::this_thread::sleep_for(duration * i / (kInstants + 1));
        ::kill(pid, SIGKILL);
        int ended = 0;
        ::waitpid(pid, &ended, 0);
        CheckRecords(-1);
    }
}

// Items replaced in place (a later run over the same table stores them again, under the same
// names): a kill leaves each record's file whole, the old one or the new one.
TEST_F(StorageKillTest, KilledWhileReplacingItems) {
    for (DWORD id = 1; id <= kItems; ++id)
        WriteMediaFile(MediaFolder() / Replacement(id), 1000000 + id * 4000, 1000 + id);
    ASSERT_TRUE(Completed(StartFill(nullptr)));
    ASSERT_EQ(CheckRecords(0), kItems);
    const std::string saved = (env.Root() / "saved").string();
    fs::copy(TableFolder(), saved, fs::copy_options::recursive);
    auto restore = [&] {
        fs::remove_all(TableFolder());
        fs::copy(saved, TableFolder(), fs::copy_options::recursive);
    };

    g_step = MediaStoreStep::CopyWritten;
    g_at = 6;
    g_reached = 0;
    ASSERT_TRUE(Killed(StartReplace(KillAtStep)));
    EXPECT_EQ(CheckRecords(5), kItems);

    restore();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Completed(StartReplace(nullptr)));
    const auto duration = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(CheckRecords(int(kItems)), kItems);
    constexpr int kInstants = 12;
    for (int i = 1; i <= kInstants; ++i) {
        SCOPED_TRACE(testing::Message() << "instant " << i << "/" << kInstants + 1);
        restore();
        const pid_t pid = StartReplace(nullptr);
        std::this_thread::sleep_for(duration * i / (kInstants + 1));
        ::kill(pid, SIGKILL);
        int ended = 0;
        ::waitpid(pid, &ended, 0);
        EXPECT_EQ(CheckRecords(-1), kItems);
    }
}

} // namespace
} // namespace mdbtest
