// A run of the book updater killed at any step of a packet: the book is then exactly as before
// the packet or as after it, waiting at an update status while its journal is there, and one
// more run ends with the packet applied and nothing of the run left over.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "LxdCompress.h"
#include "install/UpdateStepHook.h"
#include "update_run_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace updatetest;
using lxd::update::UpdateStep;

struct KillPoint {
    const char* name;
    UpdateStep step;
    std::int32_t detail;
    bool cancelled = false; // the packet is cancelled, so that the run rolls it back
};

void PrintTo(const KillPoint& point, std::ostream* out) { *out << point.name; }

KillPoint g_point;
void KillAtPoint(UpdateStep step, std::int32_t detail) {
    if (step == g_point.step && detail == g_point.detail) raise(SIGKILL);
}
// A cancel at the second per-record report of the tree passes: the packet is rolled back.
int g_records = 0;
bool CancelInTree(DWORD, DWORD, eContextProgressIndicator context, std::int32_t, std::wstring*) {
    return !(context == 0 && ++g_records == 2);
}

class UpdateKill : public UpdateRunTest, public testing::WithParamInterface<KillPoint> {
protected:
    // Packet 1, packed: article 3 deleted, article 2 renamed with a new text, a new article 4
    // after it, an attribute, a new title.
    fs::path Packet() {
        WritePacketTree(L"1", {{2, L"Alpha new", "<P>apples and quinces"}}, {3}, {{{4, L"Gamma", "<P>figs"}, 2}});
        WritePacketAttributes(L"1", {{L"Publisher", L"One"}});
        WritePacketEntry(L"1", L"X1", L"New title");
        const fs::path folder = Root() / "packet";
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(BookDir()))
            if (const std::string stem = entry.path().stem().string();
                stem == "tree1" || stem == "viewdata1" || stem == "attributes1" || stem == "libentry1")
                fs::rename(entry.path(), folder / entry.path().filename());
        const fs::path archive = Root() / "X1-U1.lqu";
        LxdCompress compressor;
        std::wstring target = archive.wstring();
        EXPECT_TRUE(compressor.CompressDir(folder.wstring(), target));
        return archive;
    }
    bool Run(const fs::path& archive, LxdProgressCallback progress) {
        auto updater = Updater(UPD_DEFAULT);
        std::wstring path = archive.wstring();
        updater->Init(&path);
        return updater->Go(progress);
    }
    // The book's own tables and folders: the run's journal, save and staging, and the packet's
    // entries aside.
    static installtest::Files BookTables(const BookState& state) {
        installtest::Files tables;
        for (const auto& [name, bytes] : state.files) {
            const fs::path path(name);
            if (name.rfind("Update/", 0) == 0 && path.parent_path() == "Update" && path.stem() != "viewdata") continue;
            if (name.rfind("Update/", 0) == 0 && path.parent_path() != "Update") continue;
            if (path.begin()->stem().string().back() == '1') continue;
            tables[name] = bytes;
        }
        return tables;
    }
    // The packet applied: every part of it, the new article second under the root.
    void ExpectAfter() {
        EXPECT_EQ(L"1", Version());
        EXPECT_EQ(L"One", Attribute(L"Publisher"));
        EXPECT_EQ(L"New title", BookRow().name);
        EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("quinces"));
        EXPECT_EQ(std::vector<std::uint32_t>{4}, Found("figs"));
        EXPECT_EQ(std::vector<std::uint32_t>{}, Found("pears"));
        EXPECT_EQ(std::vector<std::uint32_t>{}, Found("plums"));
        EXPECT_EQ((std::vector<DWORD>{2}), BriefcaseArticles());
        EXPECT_EQ((RootOutline{{{1, 2}, {2, 4}}, 2}), Outline());
    }
    bool JournalWaits() const { return fs::exists(BookDir() / "Update" / "journal"); }
};

TEST_P(UpdateKill, TheBookIsBeforeOrAfterAndOneMoreRunEndsAfter) {
    const KillPoint point = GetParam();
    const fs::path archive = Packet();
    const BookState before = State();

    fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        g_point = point;
        g_records = 0;
        lxd::update::SetUpdateStepHook(KillAtPoint);
        Run(archive, point.cancelled ? CancelInTree : nullptr);
        _exit(3); // the point was never reached
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run did not reach the point: " << status;

    // While a journal waits the book stands at an update status, whatever its tables hold.
    if (JournalWaits()) {
        const int waiting = BookRow().status;
        EXPECT_TRUE(waiting == 4 || waiting == 5) << waiting;
    }

    // A run without the packet deals with what the killed one left: the book is then exactly as
    // before the packet, or as after it.
    EXPECT_TRUE(Updater()->Go(nullptr));
    EXPECT_FALSE(JournalWaits());
    const BookState recovered = State();
    EXPECT_EQ(before.row.status, recovered.row.status);
    if (recovered.version == before.version) {
        EXPECT_EQ(BookTables(before), BookTables(recovered)) << Differences(before, recovered);
        EXPECT_EQ(before.row, recovered.row);
        EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("pears"));
        EXPECT_EQ(std::vector<std::uint32_t>{}, Found("quinces"));
        EXPECT_EQ(std::vector<std::uint32_t>{3}, Found("plums"));
        EXPECT_EQ(std::vector<std::uint32_t>{}, Found("figs"));
        EXPECT_EQ((std::vector<DWORD>{3, 2}), BriefcaseArticles());
        EXPECT_EQ((RootOutline{{{1, 2}, {2, 3}}, 2}), Outline());
    } else {
        SCOPED_TRACE("recovered after the packet");
        ExpectAfter();
    }
    EXPECT_EQ(std::vector<std::string>{}, Leftovers("1"));

    // The packet run again ends after it, once.
    EXPECT_TRUE(Run(archive, nullptr));
    ExpectAfter();
    EXPECT_FALSE(JournalWaits());
    EXPECT_EQ(0, BookRow().status);
    EXPECT_EQ(std::vector<std::string>{}, Leftovers("1"));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UpdateKill,
    testing::Values(KillPoint{"staging extracted", UpdateStep::Staging, 1},
                    KillPoint{"staging moving", UpdateStep::Staging, 2},
                    KillPoint{"after save", UpdateStep::AfterSave, 0},
                    KillPoint{"after journal", UpdateStep::AfterJournal, 0},
                    KillPoint{"tree pass 1", UpdateStep::InTreePass, 1},
                    KillPoint{"tree pass 2", UpdateStep::InTreePass, 2},
                    KillPoint{"tree pass 3", UpdateStep::InTreePass, 3},
                    KillPoint{"tree pass 4", UpdateStep::InTreePass, 4},
                    KillPoint{"after attributes", UpdateStep::AfterAttributes, 0},
                    KillPoint{"after version", UpdateStep::AfterVersion, 0},
                    KillPoint{"after commit", UpdateStep::AfterCommit, 0},
                    KillPoint{"finish 1 row", UpdateStep::InFinishStep, 1},
                    KillPoint{"finish 2 template", UpdateStep::InFinishStep, 2},
                    KillPoint{"finish 3 briefcase", UpdateStep::InFinishStep, 3},
                    KillPoint{"finish 4 files", UpdateStep::InFinishStep, 4},
                    KillPoint{"finish 5 search", UpdateStep::InFinishStep, 5},
                    KillPoint{"finish 6 entries", UpdateStep::InFinishStep, 6},
                    KillPoint{"finish 7 save folder", UpdateStep::InFinishStep, 7},
                    KillPoint{"finish 8 journal", UpdateStep::InFinishStep, 8},
                    KillPoint{"rollback 1 close", UpdateStep::InRollback, 1, true},
                    KillPoint{"rollback 2 restore", UpdateStep::InRollback, 2, true},
                    KillPoint{"rollback inside restore", UpdateStep::InRollback, 101, true},
                    KillPoint{"rollback 3 entries", UpdateStep::InRollback, 3, true},
                    KillPoint{"rollback 4 save folder", UpdateStep::InRollback, 4, true},
                    KillPoint{"rollback 5 journal", UpdateStep::InRollback, 5, true},
                    KillPoint{"rollback 6 reload", UpdateStep::InRollback, 6, true}),
    [](const testing::TestParamInfo<KillPoint>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
