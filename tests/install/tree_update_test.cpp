// The tree part of an update packet applied to an installed book: deletions with their subtrees,
// the additions under the root placed as one batch, the other additions and the updates, the
// query tables and the ids the search handler is given, and what is left for the packet's
// commit (briefcase references, external files). And the single-article road.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBookUpdater.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdQryHandler.h"
#include "install/UpdatePacketWork.h"
#include "install/UpdateStepHook.h"
#include "tests/install/tree_update_fixture.h"
#include "tests/install/updater_test_access.h"

using Ids = std::vector<DWORD>;


namespace {

namespace fs = std::filesystem;
using treetest::Place;
using treetest::PacketRecord;
using Tally = std::map<std::wstring, DWORD>;

constexpr DWORD kNone = 0xFFFFFFFF;
constexpr WORD kRunOptions = UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER | UPD_QUERY_TABLES;

using Access = LxdBookUpdaterTestAccess;

class TreeUpdate : public treetest::TreeUpdateTest {
protected:
    // Applies packet `number` (already written) in a run of its own; the ids the handler got.
    struct Outcome {
        bool applied = false;
        Ids deleted, added, updated;
        lxd::update::PacketWork work;
    };
    Outcome Run(const std::wstring& number, LxdProgressCallback progress = nullptr) {
        Outcome out;
        LxdBookUpdater updater(library_.get());
        updater.SetBookPathAndID(L"TEST-0001", 1);
        updater.SetOptions(kRunOptions);
        updater.SetProgressCallback(progress);
        EXPECT_TRUE(Access::Start(updater, *compiler_));
        out.applied = Access::Apply(updater, number, out.work);
        out.deleted = Access::Deleted(updater);
        out.added = Access::Added(updater);
        out.updated = Access::Updated(updater);
        if (out.applied) Access::Submit(updater);
        EXPECT_TRUE(Access::Finish(updater));
        CloseAllTablesFromPath(Installed().wstring());
        return out;
    }
    Outcome WriteAndRun(const std::vector<PacketRecord>& records, LxdProgressCallback progress = nullptr) {
        ReaderCompiler();
        WritePacket(L"2", records);
        return Run(L"2", progress);
    }
public:
    static PacketRecord Add(DWORD id, DWORD parent, DWORD leftBrother, DWORD sequence, const wchar_t* name) {
        return {id, parent, leftBrother, LXD_UPD_ADD, sequence, 2, name,
                std::wstring(L"<!keyword=fresh>\r\n<p>") + name + L" text</p>"};
    }
    static std::vector<std::wstring> Names(const std::vector<DWORD>& ids, TreeUpdate& t) {
        std::vector<std::wstring> names;
        for (DWORD id : ids) names.push_back(id ? t.TreeName(id) : L"<gap>");
        return names;
    }
protected:
    std::wstring Content(DWORD id) {
        LxdBook* book = compiler_->GetBook();
        return book ? LxdLQMediaDO(*book, LxdLocalMOID(id)).GetViewdata() : L"<no book>";
    }
};

// One packet of additions under the root and the outline it gives.
struct Placement {
    const char* what;
    std::vector<PacketRecord> records;
    std::vector<std::wstring> outline; // the root's children by name; "<gap>" for a hole
    Ids notPlaced;
};
void PrintTo(const Placement& p, std::ostream* out) { *out << p.what; }

class FirstLevelAdditions : public TreeUpdate, public testing::WithParamInterface<Placement> {};

// Additions under the root land after their left brothers with one move of each brother; one
// whose left brother is itself waiting takes its place through it; waiting additions that name
// each other still end, each placed; one after an object outside the outline is not placed.
// Whatever is placed, the root's children read 1..N and NUMCHILD is N.
TEST_P(FirstLevelAdditions, TheRootsChildrenEndNumberedWithoutGaps) {
    const Placement& c = GetParam();
    const Outcome out = WriteAndRun(c.records);
    EXPECT_TRUE(out.applied);
    const Ids children = Children(1);
    EXPECT_EQ(c.outline, Names(children, *this));
    EXPECT_EQ(c.outline.size(), NumChild(1));
    for (DWORD id : c.notPlaced) EXPECT_EQ(0u, Tree().count(id)) << id;
    Ids added = out.added;
    std::sort(added.begin(), added.end());
    Ids placed;
    for (const PacketRecord& r : c.records)
        if (std::find(c.notPlaced.begin(), c.notPlaced.end(), r.id) == c.notPlaced.end()) placed.push_back(r.id);
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, added);
    EXPECT_TRUE(out.deleted.empty());
    EXPECT_TRUE(out.updated.empty());
    EXPECT_EQ((Ids{5, 6}), Children(4)) << "A3's children stay";
    EXPECT_EQ(placed.size(), Counts(Installed() / "KEYWORD", false)[L"fresh"]) << "the added articles' query values";
    const PacketRecord& first = c.records.front();
    if (placed.end() != std::find(placed.begin(), placed.end(), first.id)) {
        EXPECT_EQ(first.html, Content(first.id));
        EXPECT_EQ(lxdtest::Ids{first.id}, FindText(*compiler_, first.name)) << "the added article is indexed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLevelAdditions,
    testing::Values(
        Placement{"X after A2, Y after A4",
                  {TreeUpdate::Add(30, 1, 3, 1, L"xray"), TreeUpdate::Add(31, 1, 7, 2, L"yak")},
                  {L"A1", L"A2", L"xray", L"A3", L"A4", L"yak", L"A5"},
                  {}},
        Placement{"X1 after A2, X2 after X1",
                  {TreeUpdate::Add(30, 1, 3, 1, L"xone"), TreeUpdate::Add(31, 1, 30, 2, L"xtwo")},
                  {L"A1", L"A2", L"xone", L"xtwo", L"A3", L"A4", L"A5"},
                  {}},
        Placement{"a cycle: Z after A, A after B, B after A",
                  {TreeUpdate::Add(50, 1, 51, 1, L"alef"), TreeUpdate::Add(51, 1, 50, 2, L"bet"),
                   TreeUpdate::Add(52, 1, 50, 3, L"zayin")},
                  {L"bet", L"zayin", L"alef", L"A1", L"A2", L"A3", L"A4", L"A5"},
                  {}},
        Placement{"after the embedded object, the other placed before it",
                  {TreeUpdate::Add(60, 1, 9, 1, L"emb"), TreeUpdate::Add(61, 1, 7, 2, L"yak")},
                  {L"A1", L"A2", L"A3", L"A4", L"yak", L"A5"},
                  {60}},
        Placement{"after the embedded object, the other placed after it",
                  {TreeUpdate::Add(61, 1, 7, 1, L"yak"), TreeUpdate::Add(60, 1, 9, 2, L"emb")},
                  {L"A1", L"A2", L"A3", L"A4", L"yak", L"A5"},
                  {60}}),
    [](const testing::TestParamInfo<Placement>& info) { return "Case" + std::to_string(info.index); });

// A deleted object goes with its subtree: records, query entries, ids and (for the commit) the
// briefcase references and files of all three; the brothers close the gap.
TEST_F(TreeUpdate, ADeletionTakesTheSubtreeWithIt) {
    ASSERT_EQ((Tally{{L"doomed", 3}}), Counts(Installed() / "KEYWORD", false));
    KeepInFile(9, "big9.gif");
    const Outcome out =
        WriteAndRun({{4, 1, 3, LXD_UPD_DELETE, 1, 2, L"A3", L""}, {9, kNone, kNone, LXD_UPD_DELETE, 2, 2, L"", L"", 9},
                     {20, kNone, kNone, LXD_UPD_DELETE, 3, 2, L"", L"", 20}});
    EXPECT_TRUE(out.applied);
    const auto tree = Tree();
    for (DWORD id : {4u, 5u, 6u, 9u, 20u}) EXPECT_EQ(0u, tree.count(id)) << id;
    EXPECT_EQ(tree.size(), 5u) << "root, A1, A2, A4 and A5";
    EXPECT_EQ((Ids{2, 3, 7, 8}), Children(1));
    EXPECT_EQ(4u, NumChild(1));
    EXPECT_EQ(0u, Counts(Installed() / "KEYWORD", false)[L"doomed"]);
    std::vector<DWORD> deleted = out.deleted;
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ((Ids{4, 5, 6, 9, 20}), deleted);
    std::vector<DWORD> briefcase = out.work.briefcaseIds;
    std::sort(briefcase.begin(), briefcase.end());
    EXPECT_EQ((Ids{4, 5, 6, 9, 20}), briefcase) << "left for the commit";
    // The embedded photo's file outside the tables is named for the commit and still there.
    ASSERT_EQ(1u, out.work.externalFiles.size());
    const fs::path file = out.work.externalFiles[0];
    EXPECT_EQ(fs::weakly_canonical(Installed() / "big9.gif"), fs::weakly_canonical(file));
    EXPECT_TRUE(fs::exists(file)) << "the file goes only when the packet is committed";
    EXPECT_TRUE(out.added.empty());
    EXPECT_TRUE(FindText(*compiler_, L"cat").empty()) << "gone from the collection";
}

// The second walk: an embedded addition outside the outline, an addition under an article, a
// newer update, and records the book's VERSION makes stale.
TEST_F(TreeUpdate, OtherAdditionsAndUpdatesFollowTheVersions) {
    ReaderCompiler();
    const PacketRecord embedded{40, kNone, kNone, LXD_UPD_ADD, 1, 2, L"", L"pic40.gif", 9};
    const PacketRecord media{41, 4, 6, LXD_UPD_ADD, 2, 2, L"Legal", L"<p>legal</p>", 20};
    PacketRecord under = Add(42, 4, 5, 3, L"A3c");
    PacketRecord changed{3, 1, 2, LXD_UPD_UPDATE, 4, 2, L"A2 new", L"<p>A bee sings.</p>"};
    PacketRecord stale{7, 1, 4, LXD_UPD_UPDATE, 5, 1, L"A4 stale", L"<p>stale</p>"};
    PacketRecord addedThenUpdated{42, 4, 5, LXD_UPD_UPDATE, 6, 3, L"A3c again", L"<p>again</p>"};
    PacketRecord lastChild{8, 1, 7, LXD_UPD_UPDATE, 7, 2, L"A5 new", L"<p>A gnu grazes.</p>"};
    PacketRecord withChildren{4, 1, 3, LXD_UPD_UPDATE, 8, 2, L"A3 new", L"<p>A cat purrs.</p>"};
    WritePacket(L"2", {embedded, media, under, changed, stale, addedThenUpdated, lastChild, withChildren});
    const Outcome out = Run(L"2");
    EXPECT_TRUE(out.applied);

    const auto tree = Tree();
    ASSERT_EQ(1u, tree.count(40));
    EXPECT_EQ((Place{kNone, kNone, kNone}), tree.at(40));
    EXPECT_EQ((Ids{5, 42, 6, 41}), Children(4));
    EXPECT_EQ(4u, NumChild(4));
    EXPECT_EQ((Ids{2, 3, 4, 7, 8}), Children(1)) << "updates keep their places; no addition under the root";
    EXPECT_EQ(5u, NumChild(1));
    EXPECT_EQ(L"A5 new", TreeName(8));
    EXPECT_EQ(L"A3 new", TreeName(4));
    EXPECT_EQ(L"A3c again", TreeName(42));
    EXPECT_EQ(L"A2 new", TreeName(3));
    EXPECT_EQ(L"<p>A bee sings.</p>", Content(3));
    EXPECT_EQ(L"A4", TreeName(7)) << "an update of the same VERSION is skipped";
    EXPECT_NE(std::wstring::npos, Content(7).find(L"A fox.")) << Content(7);

    EXPECT_EQ((Ids{42}), out.added) << "embedded and media-database objects are no documents";
    EXPECT_EQ((Ids{3, 8, 4}), out.updated) << "an added id stays off the updated ids";
    EXPECT_TRUE(out.deleted.empty());
    EXPECT_EQ(lxdtest::Ids{3}, FindText(*compiler_, L"sings"));
    EXPECT_EQ(lxdtest::Ids{4}, FindText(*compiler_, L"purrs"));
}

// A replaced object's files are left for the commit, but not a file the new record still names.
TEST_F(TreeUpdate, AReplacedObjectsFilesAreLeftForTheCommitUnlessStillNamed) {
    KeepInFile(7, "page7.htm");
    KeepInFile(8, "page8.htm");
    libtest::WriteFile(Installed() / "page7b.htm", "<p>the new page</p>");
    const Outcome out = WriteAndRun({{7, 1, 4, LXD_UPD_UPDATE, 1, 2, L"A4", L"page7b.htm", 2, LXD_LOC_FILE},
                                     {8, 1, 7, LXD_UPD_UPDATE, 2, 2, L"A5", L"page8.htm", 2, LXD_LOC_FILE}});
    EXPECT_TRUE(out.applied);
    EXPECT_EQ((Ids{7, 8}), out.updated);
    ASSERT_EQ(1u, out.work.externalFiles.size());
    EXPECT_EQ(fs::weakly_canonical(Installed() / "page7.htm"), fs::weakly_canonical(out.work.externalFiles[0]));
    for (const char* name : {"page7.htm", "page7b.htm", "page8.htm"}) EXPECT_TRUE(fs::exists(Installed() / name)) << name;
}

// Each of the four passes reaches its step once, after its first record, so that a process can
// be stopped inside it.
TEST_F(TreeUpdate, EachPassReachesItsStepOnce) {
    static std::vector<std::pair<lxd::update::UpdateStep, std::int32_t>> reached;
    reached.clear();
    const auto previous = lxd::update::SetUpdateStepHook(
        [](lxd::update::UpdateStep step, std::int32_t detail) { reached.emplace_back(step, detail); });
    const Outcome out = WriteAndRun({{6, 4, 5, LXD_UPD_DELETE, 1, 2, L"A3b", L""},
                                     Add(30, 1, 3, 2, L"xray"),
                                     {3, 1, 2, LXD_UPD_UPDATE, 3, 2, L"A2 new", L"<p>A bee hums.</p>"}});
    lxd::update::SetUpdateStepHook(previous);
    EXPECT_TRUE(out.applied);
    const auto pass = lxd::update::UpdateStep::InTreePass;
    EXPECT_EQ((std::vector<std::pair<lxd::update::UpdateStep, std::int32_t>>{{pass, 1}, {pass, 2}, {pass, 3}, {pass, 4}}),
              reached);
}

// A cancel from the host ends the pass, and the tree part fails.
TEST_F(TreeUpdate, ACancelInAPassFailsTheTreePart) {
    static int calls;
    calls = 0;
    auto cancelSecond = [](DWORD, DWORD, eContextProgressIndicator context, std::int32_t, std::wstring*) {
        return !(context == eContextProgressIndicator{6} && ++calls == 2);
    };
    const Outcome out = WriteAndRun({{4, 1, 3, LXD_UPD_DELETE, 1, 2, L"A3", L""}, Add(30, 1, 3, 2, L"X")}, cancelSecond);
    EXPECT_FALSE(out.applied);
    EXPECT_EQ(2, calls);
    EXPECT_EQ((Ids{2, 3, 4, 7, 8}), Children(1)) << "cancelled before the deletions";
}

// The single-article road: the compiler's (16 + 32) and the highlighting code's (8 + 16 + 32 +
// 512); a record of no opened book writes nothing.
TEST_F(TreeUpdate, ASingleArticleIsWrittenOverItsRecord) {
    LxdBookCompiler& compiler = ReaderCompiler();
    LxdBook& book = *compiler.GetBook();
    {
        LxdLQMediaDO article(book, LxdLocalMOID(3));
        std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, false, &book));
        ASSERT_NE(nullptr, update);
        update->SetName(L"Retitled");
        LxdBookUpdater updater(library_.get());
        updater.SetBookPathAndID(L"TEST-0001", 1);
        updater.SetOptions(UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST);
        EXPECT_TRUE(updater.UpdateSingleDO(update.get(), &compiler));
        EXPECT_EQ(L"Retitled", TreeName(3));
    }
    {
        const LxdBookID id(1);
        LxdBook* shelfBook = library_->GetBook(&id);
        ASSERT_NE(nullptr, shelfBook);
        LxdLQMediaDO article(*shelfBook, LxdLocalMOID(7));
        std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, false, shelfBook));
        ASSERT_NE(nullptr, update);
        update->SetViewableData(L"<p>A fox jumps over a quokka.</p>");
        LxdBookUpdater updater(library_.get());
        updater.SetOptions(UPD_BOOK_FROM_RECORD | UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST);
        EXPECT_TRUE(updater.UpdateSingleDO(update.get(), nullptr));
        EXPECT_EQ(L"<p>A fox jumps over a quokka.</p>", LxdLQMediaDO(*shelfBook, LxdLocalMOID(7)).GetViewdata());
        EXPECT_EQ(lxdtest::Ids{7}, FindText(*shelfBook, L"quokka"));

        LxdLQMediaUpdateDO bookless;
        EXPECT_FALSE(updater.UpdateSingleDO(&bookless, nullptr));
        EXPECT_FALSE(updater.UpdateSingleDO(nullptr, nullptr));
    }
}

} // namespace
