// Table objects made, used and ended on several threads at once: they share the engine context,
// the registry of open tables and the table layer's compressor. Run under ThreadSanitizer too
// (scripts/tsan.sh), where any unguarded access to that shared state fails the run.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LxdCompress.h"
#include "LxdTableCodebase.h"
#include "lxu/process.h"
#include "lxw/windows.h"
#include "test_support.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 24;
constexpr int kRecords = 4;

// Memo contents long and repetitive enough to be stored compressed.
std::wstring Body(int thread, int round, int record) {
    std::wstring line = L"thread " + std::to_wstring(thread) + L" round " + std::to_wstring(round) + L" record " +
                        std::to_wstring(record) + L"; ";
    std::wstring body;
    while (body.size() < 600) body += line;
    return body;
}

std::unique_ptr<LxdTableCodebase> Declared() {
    auto table = std::make_unique<LxdTableCodebase>();
    table->AddField("ID", 'C', 4, 0);
    table->AddField("BODY", 'M', 10, 0);
    table->AddIndex("ID", "ID", nullptr, false, false, false);
    return table;
}

// Keeps both copies of the archive library loaded while the tests run, so that compressors
// coming and going do not unload and load them again: ThreadSanitizer keeps the history of an
// unloaded library's memory and would report a copy loaded where the other one was before.
class ArchiveCopiesLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        for (const char* name : {"VoDizav.dll", "VoDizav2.dll"}) m_modules.push_back(LoadLibraryA(name));
    }
    void TearDown() override {
        for (HMODULE module : m_modules)
            if (module) FreeLibrary(module);
        m_modules.clear();
    }

private:
    std::vector<HMODULE> m_modules;
};
const auto* const kArchiveCopies = ::testing::AddGlobalTestEnvironment(new ArchiveCopiesLoaded);

// What one thread did wrong; the threads run to their end and the main thread reports.
struct Faults {
    std::atomic<int> count{0};
    void Check(bool ok) {
        if (!ok) ++count;
    }
};

// Creates its own table, writes it, ends the object (parking the file), opens it again shared
// (taking the parked file), reads it back and reads the table all threads share.
void Work(int thread, const std::wstring& folder, const std::wstring& common, Faults& faults) {
    for (int round = 0; round < kRounds; ++round) {
        const std::wstring path = folder + L"/t" + std::to_wstring(thread) + L"_" + std::to_wstring(round % 3);
        {
            auto table = Declared();
            faults.Check(table->InitFile(path, true, false, false, true) == 0);
            for (int r = 0; r < kRecords; ++r) {
                faults.Check(table->StartAppend() == 0 && table->Blank() == 0);
                faults.Check(table->SetField("ID", std::uint32_t(r)) == 0);
                faults.Check(table->SetField("BODY", Body(thread, round, r)) == 0);
                faults.Check(table->Append() == 0);
            }
        }
        {
            LxdTableCodebase table;
            faults.Check(table.InitFile(path, false, false, false, true) == 0);
            faults.Check(table.NumRecs() == kRecords);
            int r = 0;
            for (short at = table.GotoFirstRec("ID"); at == 0; at = table.SkipRecs("ID", 1), ++r) {
                std::wstring body;
                faults.Check(table.GetField("BODY", body) == 0 && body == Body(thread, round, r));
            }
            faults.Check(r == kRecords);
        }
        {
            LxdTableCodebase shared;
            faults.Check(shared.InitFile(common, false, false, false, true) == 0 && shared.NumRecs() == 1);
            std::wstring body;
            faults.Check(shared.GotoFirstRec(nullptr) == 0 && shared.GetField("BODY", body) == 0 &&
                         body == Body(-1, 0, 0));
        }
        // Ending the registry while others park and take files; the next table makes a new one.
        if (thread == 0 && round % 8 == 7) LxdTableCodebase().DestroyTableManager();
        // Closing by path while others open files under the same folder.
        if (thread == 1 && round % 4 == 3) CloseAllTablesFromPath(folder + L"/t1");
    }
}

TEST(TableThreads, TablesMadeAndEndedOnEightThreadsAtOnce) {
    lxdtest::TempDir dir;
    const std::wstring common = dir.wstr() + L"/common";
    {
        auto table = Declared();
        ASSERT_EQ(0, table->InitFile(common, true, false, false, true));
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField("ID", std::uint32_t(0));
        table->SetField("BODY", Body(-1, 0, 0));
        ASSERT_EQ(0, table->Append());
    }
    // No table object lives now: the first ones of the threads make the compressor at once.
    LxdTableCodebase::DestroyCompressor(true);

    Faults faults;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(Work, t, dir.wstr(), common, std::ref(faults));
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(0, faults.count.load());

    // Every compressor a table made was ended with the last of them.
    EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
    CloseAllTablesFromPath(dir.wstr());
}

TEST(TableThreads, TheLibrarysCompressorIsInstalledWhileTablesComeAndGo) {
    lxdtest::TempDir dir;
    LxdCompress library;
    const std::int32_t slot = library.GetSlot();
    std::atomic<bool> stop{false};
    std::thread setups([&] {
        while (!stop) LxdTableSetup setup(&library);
    });
    Faults faults;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads - 1; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < kRounds; ++round) {
                auto table = Declared();
                faults.Check(table->InitFile(dir.wstr() + L"/s" + std::to_wstring(t), true, false, false, true) == 0);
            }
        });
    for (auto& thread : threads) thread.join();
    stop = true;
    setups.join();
    EXPECT_EQ(0, faults.count.load());
    // The library's compressor was never deleted by a table, and none is left installed.
    EXPECT_EQ(nullptr, LxdTableCodebase::GetCompressor());
    EXPECT_EQ(slot, library.GetSlot());
    CloseAllTablesFromPath(dir.wstr());
}

} // namespace
