// A pack killed at each step of replacing the table's files leaves a table that its next open
// finds exactly as it was before the pack or exactly as the pack made it, every memo right, in
// every mode of that open; the next writer's open leaves no temporary behind. The child packer
// kills itself at the chosen step through the pack's test hook, so every step is reached
// without timing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <tuple>

#include "index_fixture.h"
#include "platform/xbase/src/index_internal.h"
#include "platform/xbase/src/pack_step_hook.h"

using namespace ixtest;
using xbase_internal::PackStep;
namespace fs = std::filesystem;

namespace {

const std::vector<Tag>& PackTags() {
    static const std::vector<Tag> tags = {{"ID", "ID", nullptr, XB_UNIQUE},
                                          {"LIVE", "UPPER(NAME)", ".NOT. DELETED()"},
                                          {"BACK", "NAME", nullptr, 0, XB_DESCENDING}};
    return tags;
}

// Memos of many lengths: empty ones, ones within a block and ones over several blocks.
std::string MemoOf(int id) {
    if (id % 5 == 0) return "";
    return "memo " + std::to_string(id) + " " + std::string(static_cast<std::size_t>(id * 37 % 300), char('a' + id % 26));
}

struct Row {
    std::string id, name, memo;
    bool deleted = false;
    bool operator==(const Row& o) const {
        return std::tie(id, name, memo, deleted) == std::tie(o.id, o.name, o.memo, o.deleted);
    }
};
using Rows = std::vector<Row>;

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{" << r.id << " " << r.name << " \"" << r.memo << "\"" << (r.deleted ? " deleted" : "") << "}";
}

// Every record in record order, with its memo.
Rows ReadRows(DATA4* d, bool withMemo) {
    Rows rows;
    d4tagSelect(d, nullptr);
    for (std::int32_t r = 1; r <= d4recCount(d); ++r) {
        EXPECT_EQ(d4go(d, r), 0);
        rows.push_back({Get(d, "ID"), Get(d, "NAME"), withMemo ? xbtest::Value(d, "NOTES") : "", d4deleted(d) != 0});
    }
    return rows;
}

// Names ending ".pack" in the folder.
std::vector<std::string> Temporaries(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".pack") out.push_back(entry.path().filename().string());
    return out;
}

PackStep gKillAt = PackStep::kMemoWritten;

void KillAtStep(PackStep step) {
    if (step == gKillAt) ::raise(SIGKILL);
}

// Packs the table in a child process opened in `accessMode`, which kills itself at `step`.
// True when it was killed there.
bool PackKilledAt(const std::string& path, PackStep step, int accessMode) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        xbtest::Engine e;
        e.c4.accessMode = accessMode;
        DATA4* d = e.Open(path);
        if (!d) ::_exit(2);
        gKillAt = step;
        xbase_internal::SetPackHookForTests(KillAtStep);
        ::_exit(d4pack(d) == 0 ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

struct OpenMode {
    const char* what;
    int accessMode;
    int readOnly;
};
constexpr OpenMode kOpenModes[] = {
    {"shared", XB_DENY_NONE, 0}, {"exclusive", XB_DENY_RW, 0}, {"read-only", XB_DENY_NONE, 1}};

class PackCrash : public ::testing::Test {
protected:
    lxdtest::TempDir dir;
    xbtest::Engine e;
    Rows before, after;

    std::string Folder(const char* name) const { return dir.str() + "/" + name; }

    // The base table: 40 records, every third marked deleted; `before` and `after` are what it
    // holds before and after a pack.
    void MakeBase(bool memo) {
        fs::create_directory(Folder("base"));
        e.c4.collatingSequence = XB_COLLATE_GENERAL;
        DATA4* d = memo ? Create(e, Folder("base") + "/t", {{"ID", 'C', 6}, {"NAME", 'C', 24}, {"NOTES", 'M', 10}},
                                 PackTags())
                        : Create(e, Folder("base") + "/t", {{"ID", 'C', 6}, {"NAME", 'C', 24}}, PackTags());
        e.c4.collatingSequence = XB_COLLATE_MACHINE;
        ASSERT_NE(d, nullptr);
        for (int id = 1; id <= 40; ++id) {
            Append(d, {{"ID", std::to_string(100000 + id)}, {"NAME", (id % 2 ? "Name " : "name ") + std::to_string(id % 7)}});
            if (memo) xbtest::Set(d, "NOTES", MemoOf(id));
            if (id % 3 == 0) {
                ASSERT_EQ(d4delete(d), 0);
            }
        }
        ASSERT_EQ(d4flush(d), 0);
        before = ReadRows(d, memo);
        ASSERT_EQ(d4close(d), 0);
        after.clear();
        for (const Row& r : before)
            if (!r.deleted) after.push_back(r);
        ASSERT_EQ(after.size(), 27u);
    }

    static void CopyFolder(const std::string& from, const std::string& to) {
        fs::remove_all(to);
        fs::copy(from, to);
    }

    // Every tag of the handle's production index walks as a fresh build from its records does.
    void ExpectTagsRebuilt(DATA4* d, const std::string& folder) {
        ASSERT_EQ(d->indexes.size(), 1u);
        INDEX4* repaired = d->indexes.front();
        // Built with the collation the table was created with, which the repair keeps.
        d->c4->collatingSequence = XB_COLLATE_GENERAL;
        INDEX4* fresh = i4create(d, (folder + "/fresh").c_str(), TagInfoOf(PackTags()).data());
        d->c4->collatingSequence = XB_COLLATE_MACHINE;
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(repaired->tags.size(), fresh->tags.size());
        for (std::size_t t = 0; t < fresh->tags.size(); ++t) {
            SCOPED_TRACE(repaired->tags[t]->name);
            EXPECT_EQ(Walk(d, repaired->tags[t].get()), Walk(d, fresh->tags[t].get()));
        }
        d4tagSelect(d, nullptr);
        ASSERT_EQ(i4close(fresh), 0);
        fs::remove(folder + "/fresh.cdx");
    }

    // Opens the table in `folder` in `mode` and checks that it holds `expected`; a writer's open
    // also leaves exact tags, a sound index and no temporary.
    void ExpectTable(const std::string& folder, const OpenMode& mode, const Rows& expected, bool memo) {
        xbtest::Engine opener;
        opener.c4.accessMode = mode.accessMode;
        opener.c4.readOnly = mode.readOnly;
        DATA4* d = opener.Open(folder + "/t");
        ASSERT_NE(d, nullptr) << error4code(&opener.c4);
        EXPECT_EQ(ReadRows(d, memo), expected);
        if (mode.readOnly) {
            // The index is still marked by the pack: tags refuse rather than answer from it.
            d4tagSelect(d, d4tag(d, "LIVE"));
            EXPECT_EQ(d4top(d), XB_ERR_INDEX);
        } else {
            EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
            ExpectTagsRebuilt(d, folder);
            ExpectSound(folder + "/t");
        }
        ASSERT_EQ(d4close(d), 0);
        // The next writer's open leaves no temporary, and the table stays as it is.
        d = e.Open(folder + "/t");
        ASSERT_NE(d, nullptr) << error4code(&e.c4);
        EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
        EXPECT_EQ(ReadRows(d, memo), expected);
        ASSERT_EQ(d4close(d), 0);
    }
};

struct StepCase {
    const char* what;
    PackStep step;
    bool committed; // the table after the step is the packed one
};

constexpr StepCase kMemoSteps[] = {
    {"memo temporary written", PackStep::kMemoWritten, false},
    {"data temporary written", PackStep::kDataWritten, false},
    {"memo file renamed", PackStep::kMemoRenamed, true},
    {"data file renamed", PackStep::kDataRenamed, true},
};

TEST_F(PackCrash, KilledAtEveryStepLeavesTheTableBeforeOrAfter) {
    for (const bool memo : {true, false}) {
        SCOPED_TRACE(memo ? "with memos" : "without memos");
        fs::remove_all(Folder("base"));
        MakeBase(memo);
        for (const StepCase& step : kMemoSteps) {
            // A table without memos has no memo file to write or rename.
            if (!memo && (step.step == PackStep::kMemoWritten || step.step == PackStep::kMemoRenamed)) continue;
            for (const int packer : {XB_DENY_NONE, XB_DENY_RW}) {
                SCOPED_TRACE(std::string("killed after ") + step.what +
                             (packer == XB_DENY_NONE ? ", shared packer" : ", exclusive packer"));
                CopyFolder(Folder("base"), Folder("crash"));
                ASSERT_TRUE(PackKilledAt(Folder("crash") + "/t", step.step, packer));
                // Every step but the last leaves a temporary for the next open to settle.
                EXPECT_EQ(Temporaries(Folder("crash")).empty(), step.step == PackStep::kDataRenamed);
                for (const OpenMode& mode : kOpenModes) {
                    SCOPED_TRACE(std::string("reopened ") + mode.what);
                    CopyFolder(Folder("crash"), Folder("trial"));
                    ExpectTable(Folder("trial"), mode, step.committed ? after : before, memo);
                    if (HasFailure()) return;
                }
            }
        }
    }
}

// The roll-forward replaces the file, which needs its only open: while another open holds the
// file (here a share lock taken as another process's open takes it), the open is refused rather
// than reading the old records against the new memo file, and succeeds once the other is gone.
TEST_F(PackCrash, ACommittedPackWaitsForTheOnlyOpen) {
    MakeBase(true);
    CopyFolder(Folder("base"), Folder("crash"));
    ASSERT_TRUE(PackKilledAt(Folder("crash") + "/t", PackStep::kMemoRenamed, XB_DENY_NONE));
    const int other = ::open((Folder("crash") + "/t.dbf").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_SH | LOCK_NB), 0);
    for (const OpenMode& mode : kOpenModes) {
        SCOPED_TRACE(mode.what);
        xbtest::Engine opener;
        opener.c4.accessMode = mode.accessMode;
        opener.c4.readOnly = mode.readOnly;
        EXPECT_EQ(opener.Open(Folder("crash") + "/t"), nullptr);
        EXPECT_EQ(error4code(&opener.c4), XB_NO_OPEN);
    }
    ::close(other);
    ExpectTable(Folder("crash"), kOpenModes[0], after, true);
}

// A table created over one whose pack died after its commit point is the new, empty table.
TEST_F(PackCrash, ACreateDiscardsALeftPack) {
    MakeBase(true);
    CopyFolder(Folder("base"), Folder("crash"));
    ASSERT_TRUE(PackKilledAt(Folder("crash") + "/t", PackStep::kMemoRenamed, XB_DENY_NONE));
    DATA4* d = Create(e, Folder("crash") + "/t", {{"ID", 'C', 6}, {"NAME", 'C', 24}, {"NOTES", 'M', 10}}, PackTags());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Temporaries(Folder("crash")), std::vector<std::string>{});
    ASSERT_EQ(d4close(d), 0);
    ExpectTable(Folder("crash"), kOpenModes[0], {}, true);
}

} // namespace
