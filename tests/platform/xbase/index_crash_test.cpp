// A writer that dies, or whose writes fail, at any write of an index update leaves a table whose
// tags are exact once it is opened again: child writers are stopped with SIGKILL at a chosen
// write to the .cdx (through the file layer's write hook, so every point is reached without
// timing), for appends, rewrites, deletion marks, leaf splits, root splits and packs.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

#include "index_fixture.h"
#include "platform/xbase/src/cdx_tree.h"
#include "platform/xbase/src/cdx_write_hook.h"
#include "platform/xbase/src/index_internal.h"

using namespace ixtest;
namespace cdx = xbase_internal::cdx;
namespace fs = std::filesystem;

namespace {

// Tags of every kind the update path treats apart: unique, general collation (the table is
// created with it, repairs run with the machine one), filtered on the deletion mark, descending.
const std::vector<Tag>& CrashTags() {
    static const std::vector<Tag> tags = {{"ID", "ID", nullptr, XB_UNIQUE},
                                          {"NAME", "NAME"},
                                          {"LIVE", "UPPER(NAME)", ".NOT. DELETED()"},
                                          {"BACK", "NAME", nullptr, 0, XB_DESCENDING}};
    return tags;
}

// Names with shared prefixes in mixed case, in no particular order.
std::string NameOf(std::uint32_t id) {
    static const char* const stems[] = {"alpha",     "Alpha beta", "ALPHA", "gamma",
                                        "Gamma ray", "delta",      "Delta"};
    return std::string(stems[id * 5 % 7]) + " " + std::to_string(id * 2654435761u % 99991);
}

// Ids as digits, which the general collation leaves as they are.
std::string IdKey(std::uint32_t id) {
    std::string digits = std::to_string(id);
    return std::string(6 - digits.size(), '0') + digits;
}

std::string MemoOf(std::uint32_t id) {
    return "notes of " + std::to_string(id) + std::string(id % 61, '~');
}

bool AppendRecord(DATA4* d, std::uint32_t id) {
    const std::string key = IdKey(id), name = NameOf(id), memo = MemoOf(id);
    return d4appendStart(d, 0) == 0 && d4blank(d) == 0 && f4assignN(d4field(d, "ID"), key.data(), 6) == 0 &&
           f4assignN(d4field(d, "NAME"), name.data(), static_cast<unsigned>(name.size())) == 0 &&
           f4memoAssign(d4field(d, "NOTES"), memo.c_str()) == 0 && d4append(d) == 0;
}

bool RenameRecord(DATA4* d, std::int32_t rec, const std::string& name) {
    return d4go(d, rec) == 0 &&
           f4assignN(d4field(d, "NAME"), name.data(), static_cast<unsigned>(name.size())) == 0 &&
           d4write(d, rec) == 0;
}

bool DeleteRecord(DATA4* d, std::int32_t rec) {
    return d4go(d, rec) == 0 && d4delete(d) == 0 && d4write(d, rec) == 0;
}

std::string Name(DATA4* d) {
    std::string s = Get(d, "NAME");
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// The write hook of the file layer: stops the process (or fails the write) at write number
// gStopAt, and counts the writes.
std::uint64_t gStopAt = 0;
bool gKill = true;
std::uint64_t gWrites = 0;

bool StopAt(std::uint64_t write) {
    gWrites = write;
    if (write != gStopAt) return true;
    if (gKill) ::raise(SIGKILL);
    return false;
}

struct HookScope {
    HookScope(std::uint64_t at, bool kill) {
        gStopAt = at;
        gKill = kill;
        gWrites = 0;
        cdx::SetWriteHook(StopAt);
    }
    ~HookScope() { cdx::SetWriteHook(nullptr); }
};

// What a child writer reported: one line per operation that returned success, and the number
// of index writes when it lived to the end.
struct Outcome {
    std::vector<std::string> done;
    bool finished = false;
    std::uint64_t writes = 0;
};

// The operations of a child: each returns false on failure and reports what it completed.
using Ops = std::function<bool(DATA4*, const std::function<void(const std::string&)>& report)>;

struct ChildSetup {
    int accessMode = XB_DENY_NONE;
    bool countTheOpen = false; // the writes of the open (a repair) count too
};

// Runs `ops` on the table in a child process that dies at index write `stopAt` (0: never).
Outcome RunChild(const std::string& path, std::uint64_t stopAt, const Ops& ops, ChildSetup setup = {}) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        auto report = [&](const std::string& line) {
            const std::string text = line + "\n";
            if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(3);
        };
        Engine e;
        e.c4.accessMode = setup.accessMode;
        std::optional<HookScope> hook;
        if (setup.countTheOpen) hook.emplace(stopAt, true);
        DATA4* d = e.Open(path);
        if (!d) ::_exit(2);
        if (!hook) hook.emplace(stopAt, true);
        const bool ok = ops(d, report);
        report("END " + std::to_string(gWrites));
        ::_exit(ok ? 0 : 1);
    }
    ::close(fds[1]);
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        all.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    Outcome out;
    std::istringstream lines(all);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("END ", 0) == 0) {
            out.finished = true;
            out.writes = std::stoull(line.substr(4));
        } else {
            out.done.push_back(line);
        }
    }
    if (stopAt == 0) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    return out;
}

using Entries = std::vector<std::pair<std::string, std::uint32_t>>;

Entries EntriesOf(TAG4& tag) {
    Entries out;
    cdx::Entry e;
    int rc = tag.tree->First(e);
    while (rc == cdx::kOk) {
        out.emplace_back(e.key, e.recNo);
        cdx::Entry next;
        rc = tag.tree->After(e, next);
        e = std::move(next);
    }
    EXPECT_EQ(rc, cdx::kEnd) << tag.index->file->Error();
    return out;
}

// The table's files, copied as a whole.
void CopyTable(const std::string& from, const std::string& to) {
    for (const char* ext : {".dbf", ".cdx", ".fpt"})
        fs::copy_file(from + ext, to + ext, fs::copy_options::overwrite_existing);
}

class IndexCrash : public ::testing::Test {
protected:
    lxdtest::TempDir dir;
    Engine e;
    std::string base = dir.str() + "/base"; // the table every trial starts from
    std::string path = dir.str() + "/t";    // the trial's copy

    // Creates the base table with `records` records, every `deleteEvery`-th marked deleted.
    void MakeBase(std::uint32_t records, std::uint32_t deleteEvery = 0) {
        e.c4.collatingSequence = XB_COLLATE_GENERAL;
        DATA4* d = Create(e, base, {{"ID", 'C', 6}, {"NAME", 'C', 24}, {"NOTES", 'M', 10}}, CrashTags());
        e.c4.collatingSequence = XB_COLLATE_MACHINE;
        ASSERT_NE(d, nullptr);
        for (std::uint32_t id = 1; id <= records; ++id) {
            ASSERT_TRUE(AppendRecord(d, id));
            if (deleteEvery && id % deleteEvery == 0) {
                ASSERT_TRUE(DeleteRecord(d, static_cast<std::int32_t>(id)));
            }
        }
        ASSERT_EQ(d4close(d), 0);
    }

    // Depth of the NAME tag's tree in the table at `at`.
    static std::uint32_t NameDepth(const std::string& at) {
        std::vector<cdx::TagCheck> tags;
        ExpectSound(at, &tags);
        for (const auto& t : tags)
            if (t.name == "NAME") return t.depth;
        return 0;
    }

    // Opens the trial's table for writing (which repairs it) and checks it: the structure is
    // sound, every tag holds what a fresh build from the records holds, with the general
    // collation, and every operation the writer reported is in the records.
    void ExpectExact(const std::vector<std::string>& done) {
        DATA4* d = e.Open(path);
        ASSERT_NE(d, nullptr) << error4code(&e.c4) << " " << xbase_internal::IndexLastMessage();
        ExpectSound(path);
        ExpectTagsRebuilt(d);
        ExpectDone(d, done);
        ASSERT_EQ(d4close(d), 0);
    }

    void ExpectTagsRebuilt(DATA4* d) {
        ASSERT_EQ(d->indexes.size(), 1u);
        INDEX4* repaired = d->indexes.front();
        e.c4.collatingSequence = XB_COLLATE_GENERAL;
        INDEX4* fresh = i4create(d, (dir.str() + "/fresh").c_str(), TagInfoOf(CrashTags()).data());
        e.c4.collatingSequence = XB_COLLATE_MACHINE;
        ASSERT_NE(fresh, nullptr);
        ASSERT_EQ(repaired->tags.size(), fresh->tags.size());
        for (std::size_t t = 0; t < fresh->tags.size(); ++t) {
            TAG4& mine = *repaired->tags[t];
            // A tag operation of the handle first: it repairs what a failed change left.
            d4tagSelect(d, &mine);
            EXPECT_EQ(d4top(d), 0);
            SCOPED_TRACE(mine.name);
            EXPECT_EQ(mine.name, fresh->tags[t]->name);
            EXPECT_EQ(t4collation(&mine), XB_COLLATE_GENERAL);
            EXPECT_EQ(EntriesOf(mine), EntriesOf(*fresh->tags[t]));
        }
        d4tagSelect(d, nullptr);
        ASSERT_EQ(i4close(fresh), 0);
        fs::remove(dir.str() + "/fresh.cdx");
    }

    // Every reported change is in the records, as far as no later one changed it again.
    static void ExpectDone(DATA4* d, const std::vector<std::string>& done) {
        std::map<std::int32_t, std::size_t> lastWrite;
        for (std::size_t i = 0; i < done.size(); ++i)
            if (done[i][0] == 'W') lastWrite[std::stoi(done[i].substr(2))] = i;
        for (std::size_t i = 0; i < done.size(); ++i) {
            const std::string& line = done[i];
            SCOPED_TRACE(line);
            std::istringstream in(line);
            char op = 0;
            in >> op;
            if (op == 'A') {
                std::uint32_t id = 0;
                in >> id;
                d4tagSelect(d, d4tag(d, "ID"));
                ASSERT_EQ(d4seek(d, IdKey(id).c_str()), XB_OK);
                EXPECT_EQ(xbtest::Value(d, "NOTES"), MemoOf(id));
            } else if (op == 'W') {
                std::int32_t rec = 0;
                std::string name;
                in >> rec;
                std::getline(in >> std::ws, name);
                if (lastWrite[rec] != i) continue;
                ASSERT_EQ(d4go(d, rec), 0);
                EXPECT_EQ(Name(d), name);
            } else if (op == 'D') {
                std::int32_t rec = 0;
                in >> rec;
                ASSERT_EQ(d4go(d, rec), 0);
                EXPECT_TRUE(d4deleted(d));
            } else if (op == 'P') {
                std::int32_t count = 0;
                in >> count;
                EXPECT_EQ(d4recCount(d), count);
                for (std::int32_t r = 1; r <= count; ++r) {
                    ASSERT_EQ(d4go(d, r), 0);
                    EXPECT_FALSE(d4deleted(d));
                }
            }
        }
        d4tagSelect(d, nullptr);
    }

    // Kills a child running `ops` at every index write it makes, one trial each, and checks the
    // table after each; gives the number of trials.
    std::uint64_t KillAtEveryWrite(const Ops& ops, ChildSetup setup = {}) {
        CopyTable(base, path);
        const Outcome whole = RunChild(path, 0, ops, setup);
        EXPECT_TRUE(whole.finished);
        ExpectExact(whole.done);
        for (std::uint64_t at = 1; at <= whole.writes; ++at) {
            SCOPED_TRACE("killed at index write " + std::to_string(at) + " of " +
                         std::to_string(whole.writes));
            CopyTable(base, path);
            const Outcome cut = RunChild(path, at, ops, setup);
            EXPECT_FALSE(cut.finished);
            ExpectExact(cut.done);
            if (HasFailure()) break;
        }
        return whole.writes;
    }
};

Ops Appends(std::uint32_t from, std::uint32_t to) {
    return [=](DATA4* d, const auto& report) {
        for (std::uint32_t id = from; id <= to; ++id) {
            if (!AppendRecord(d, id)) return false;
            report("A " + std::to_string(id));
        }
        return true;
    };
}

TEST_F(IndexCrash, KilledAppendsRewritesAndDeletionMarks) {
    MakeBase(60, 9);
    struct Case {
        const char* what;
        Ops ops;
    } cases[] = {
        {"appends", Appends(61, 64)},
        {"rewrites",
         [](DATA4* d, const auto& report) {
             for (std::int32_t rec : {3, 17, 40}) {
                 const std::string name = "Renamed " + std::to_string(rec * 7);
                 if (!RenameRecord(d, rec, name)) return false;
                 report("W " + std::to_string(rec) + " " + name);
             }
             return true;
         }},
        {"deletion marks",
         [](DATA4* d, const auto& report) {
             for (std::int32_t rec : {5, 20, 33}) {
                 if (!DeleteRecord(d, rec)) return false;
                 report("D " + std::to_string(rec));
             }
             return true;
         }},
    };
    for (const int mode : {XB_DENY_NONE, XB_DENY_RW}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (mode == XB_DENY_NONE ? ", shared" : ", exclusive"));
            EXPECT_GT(KillAtEveryWrite(c.ops, {mode}), 3u);
        }
    }
}

TEST_F(IndexCrash, AKilledRepairIsRepairedAgain) {
    // The base is a table whose writer died in the middle of an append.
    MakeBase(100, 13);
    CopyTable(base, path);
    ASSERT_FALSE(RunChild(path, 4, Appends(101, 110)).finished);
    CopyTable(path, base);
    // The next writer's open rebuilds the index; it dies at every write of that rebuild.
    const std::uint64_t writes =
        KillAtEveryWrite([](DATA4*, const auto&) { return true; }, {XB_DENY_NONE, true});
    EXPECT_GT(writes, 4u);
}

TEST_F(IndexCrash, KilledLeafSplits) {
    MakeBase(150);
    const std::uint64_t writes = KillAtEveryWrite(Appends(151, 170));
    // More writes than one node per tag and the counter twice for each append: leaves split.
    EXPECT_GT(writes, 20u * (4 + 2));
}

TEST_F(IndexCrash, KilledRootSplits) {
    // The number of records at which the NAME tag's root splits, first as a leaf (depth 1 to 2),
    // then as an interior node (2 to 3).
    for (std::uint32_t depth : {1u, 2u}) {
        SCOPED_TRACE("root at depth " + std::to_string(depth));
        MakeBase(1);
        std::uint32_t records = 1;
        {
            DATA4* d = e.Open(base);
            ASSERT_NE(d, nullptr);
            while (NameDepth(base) <= depth)
                ASSERT_TRUE(AppendRecord(d, ++records));
            ASSERT_EQ(d4close(d), 0);
        }
        MakeBase(records - 1);
        ASSERT_EQ(NameDepth(base), depth);
        CopyTable(base, path);
        RunChild(path, 0, Appends(records, records));
        ASSERT_EQ(NameDepth(path), depth + 1);
        KillAtEveryWrite(Appends(records, records));
    }
}

TEST_F(IndexCrash, KilledPack) {
    MakeBase(120, 7);
    KillAtEveryWrite([](DATA4* d, const auto& report) {
        if (d4pack(d) != 0) return false;
        report("P " + std::to_string(d4recCount(d)));
        return true;
    });
}

TEST_F(IndexCrash, RandomKillsOfAMixedWriter) {
    MakeBase(80, 20);
    std::mt19937 rng(20261227);
    for (int trial = 0; trial < 25; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::uint32_t seed = rng();
        const std::uint64_t stopAt = rng() % 160 + 1;
        CopyTable(base, path);
        const Outcome out = RunChild(path, stopAt, [seed](DATA4* d, const auto& report) {
            std::mt19937 mine(seed);
            std::uint32_t next = 1000;
            for (int op = 0; op < 30; ++op) {
                const std::int32_t count = d4recCount(d);
                const std::int32_t rec =
                    static_cast<std::int32_t>(mine() % static_cast<std::uint32_t>(count)) + 1;
                switch (mine() % 4) {
                case 0:
                case 1:
                    if (!AppendRecord(d, ++next)) return false;
                    report("A " + std::to_string(next));
                    if (next % 20 == 0) {
                        if (!DeleteRecord(d, d4recCount(d))) return false;
                        report("D " + std::to_string(d4recCount(d)));
                    }
                    break;
                case 2: {
                    const std::string name = NameOf(mine() % 5000);
                    if (!RenameRecord(d, rec, name)) return false;
                    report("W " + std::to_string(rec) + " " + name);
                    break;
                }
                default:
                    if (!DeleteRecord(d, rec)) return false;
                    report("D " + std::to_string(rec));
                }
            }
            return true;
        });
        ExpectExact(out.done);
        if (HasFailure()) break;
    }
}

std::uint32_t CounterOf(const std::string& cdxPath) {
    const std::string bytes = xbtest::ReadFile(cdxPath);
    EXPECT_GE(bytes.size(), 12u);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[cdx::kCounterOffset + i]);
    return v;
}

TEST_F(IndexCrash, WritersThatOpenAtOnceRebuildOnce) {
    MakeBase(200, 17);
    CopyTable(base, path);
    ASSERT_FALSE(RunChild(path, 5, Appends(201, 210)).finished);
    const std::uint32_t left = CounterOf(path + ".cdx");
    ASSERT_EQ(left % 2, 1u);
    constexpr std::uint32_t kWriters = 4;
    std::vector<pid_t> pids;
    for (std::uint32_t w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            Engine mine;
            DATA4* d = mine.Open(path);
            ::_exit(d && AppendRecord(d, 300 + w) && d4close(d) == 0 ? 0 : 1);
        }
        pids.push_back(pid);
    }
    for (const pid_t pid : pids) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // One rebuild takes the odd counter past a session of its own to the next even value (+3),
    // each append adds a session (+2); a second rebuild would have added one more.
    EXPECT_EQ(CounterOf(path + ".cdx"), left + 3 + 2 * kWriters);
    std::vector<std::string> done;
    for (std::uint32_t w = 0; w < kWriters; ++w)
        done.push_back("A " + std::to_string(300 + w));
    ExpectExact(done);
}

TEST_F(IndexCrash, AReaderRefusesTagsUntilAWriterRepairs) {
    MakeBase(40);
    CopyTable(base, path);
    const Outcome out = RunChild(path, 3, Appends(41, 45));
    ASSERT_FALSE(out.finished);

    Engine reader;
    reader.c4.readOnly = 1;
    DATA4* r = reader.Open(path);
    ASSERT_NE(r, nullptr) << error4code(&reader.c4);
    // Record order works; tag operations refuse rather than answer from a torn index.
    const std::int32_t count = d4recCount(r);
    ASSERT_GE(count, 40);
    EXPECT_EQ(d4top(r), 0);
    EXPECT_EQ(d4go(r, 40), 0);
    d4tagSelect(r, d4tag(r, "NAME"));
    ASSERT_NE(d4tagSelected(r), nullptr);
    EXPECT_EQ(d4top(r), XB_ERR_INDEX);
    EXPECT_EQ(d4seek(r, "ALPHA"), XB_ERR_INDEX);
    EXPECT_EQ(d4tagEntryCount(r), XB_ERR_INDEX);

    // A writer's open repairs it, and the reader's tags work from then on.
    ExpectExact(out.done);
    const auto walked = Walk(r, d4tag(r, "NAME"));
    EXPECT_EQ(walked.size(), static_cast<std::size_t>(d4recCount(r)));
    ASSERT_EQ(d4close(r), 0);
}

TEST_F(IndexCrash, TheNextWriterThroughAnOpenHandleRepairsBeforeItWrites) {
    MakeBase(40);
    CopyTable(base, path);
    DATA4* d = e.Open(path);
    ASSERT_NE(d, nullptr);
    const Outcome out = RunChild(path, 2, Appends(41, 45));
    ASSERT_FALSE(out.finished);
    ASSERT_TRUE(AppendRecord(d, 500));
    ASSERT_TRUE(RenameRecord(d, 2, "after the crash"));
    ASSERT_EQ(d4close(d), 0);
    std::vector<std::string> done = out.done;
    done.push_back("A 500");
    done.push_back("W 2 after the crash");
    ExpectExact(done);
}

// A change whose index write fails reports the failure and leaves the table as it was; one that
// reports success is in every tag. Every write of the change fails in turn.
TEST_F(IndexCrash, AFailedChangeLeavesTheTableAsItWas) {
    MakeBase(150, 11);
    struct Case {
        const char* what;
        std::function<bool(DATA4*)> change;
        std::string done; // what a successful change leaves
    } cases[] = {
        {"append", [](DATA4* d) { return AppendRecord(d, 151); }, "A 151"},
        {"rewrite", [](DATA4* d) { return RenameRecord(d, 30, "Zeta moved"); }, "W 30 Zeta moved"},
        {"deletion mark", [](DATA4* d) { return DeleteRecord(d, 31); }, "D 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint64_t writes = 0;
        for (std::uint64_t at = 0; at == 0 || at <= writes; ++at) {
            SCOPED_TRACE("write " + std::to_string(at) + " fails");
            CopyTable(base, path);
            DATA4* d = e.Open(path);
            ASSERT_NE(d, nullptr);
            bool ok = false;
            std::string before(d->recordLen, ' ');
            ASSERT_EQ(xbase_internal::ReadRecordImage(d, 30, before.data()), 0);
            {
                HookScope hook(at, false);
                ok = c.change(d);
                if (at == 0) writes = gWrites;
            }
            if (at == 0) {
                EXPECT_TRUE(ok);
            }
            // The failed change is not left pending in the buffer for the next move to write.
            if (!ok) d4changed(d, 0);
            std::string after(d->recordLen, ' ');
            ASSERT_EQ(xbase_internal::ReadRecordImage(d, 30, after.data()), 0);
            if (!ok) {
                EXPECT_EQ(d4recCount(d), 150);
                EXPECT_EQ(after, before);
                ASSERT_EQ(d4go(d, 31), 0);
                EXPECT_FALSE(d4deleted(d));
            }
            // The same handle's next tag operation finds every tag exact.
            ExpectTagsRebuilt(d);
            ASSERT_EQ(d4close(d), 0);
            ExpectExact(ok ? std::vector<std::string>{c.done} : std::vector<std::string>{});
            if (HasFailure()) return;
        }
        EXPECT_GT(writes, 1u);
    }
}

} // namespace
