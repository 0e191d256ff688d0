// The publishing tool's working record of an article: made from an update record with the names
// of the update report and a left brother of its own, carrying the child ids and the inserted
// mark, copied and assigned with a private left brother each, saved and cloned as the plain
// update record.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdFactory.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdTable.h"
#include "LxdTempDeltaDO.h"
#include "article_fixture.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace arttest;
namespace f = lxd::fld;

// An article of the book standing as a left brother, counting the live objects of its class, so
// that a left brother kept twice or never deleted shows in the count.
class CountedBrother : public LxdLQMediaDO {
public:
    CountedBrother(LxdBook& book, DWORD id) : LxdLQMediaDO(book, LxdLocalMOID(id)) { ++live; }
    CountedBrother(const CountedBrother& other) : LxdLQMediaDO(other) { ++live; }
    ~CountedBrother() override { --live; }
    CountedBrother* clone() const override { return new CountedBrother(*this); }
    static inline int live = 0;
};

class TempDeltaTest : public ArticleBookTest {
protected:
    // Root 1 with "Chapter" 2 (version 3, viewdata in the table), "Section" 3 under it and
    // "Deep" 4 under that.
    void SetUp() override {
        ArticleBookTest::SetUp();
        CountedBrother::live = 0;
        WriteBook({{1, 0, L"Root"},
                   {2, 1, L"Chapter", 9, 2, 0, 3},
                   {3, 2, L"Section"},
                   {4, 3, L"Deep"}},
                  {{2, "<P>Old", 8, 3, "cap", "", 0, 0, "spot"}});
    }
    void TearDown() override {
        EXPECT_EQ(0, CountedBrother::live) << "every left brother deleted once";
        ArticleBookTest::TearDown();
    }
    std::unique_ptr<LxdLQMediaUpdateDO> Update(DWORD id) {
        LxdLQMediaDO article(Book(), LxdLocalMOID(id));
        return std::unique_ptr<LxdLQMediaUpdateDO>(LxdFactory().CreateUpdateDO(&article, false, &Book()));
    }
    // Every field of the record of `id` in the table as raw bytes, but the id itself and the
    // outline fields, which the packet builder writes and an update record does not.
    std::map<std::string, std::string> Record(const fs::path& path, DWORD id) {
        std::map<std::string, std::string> fields;
        auto table = libtest::OpenTable(path);
        EXPECT_NE(nullptr, table);
        if (!table || table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) {
            ADD_FAILURE() << "no record " << id << " in " << path;
            return fields;
        }
        for (std::unique_ptr<LxdFieldLayout> l(table->GetFirstField()); l; l.reset(table->GetNextField())) {
            const std::string name = l->name;
            if (name == f::ID || name == f::PARENTID || name == f::CHILDNUM || name == f::NUMCHILD) continue;
            std::string bytes(table->GetFieldLength(l->name), '\0');
            bytes.resize(table->GetField(l->name, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
            fields[l->name] = bytes;
        }
        return fields;
    }
    // Saves the object over the tree record of `id` and stores that record.
    bool SaveOver(LxdDO& record, DWORD id) {
        auto tree = libtest::OpenTable(TreePath());
        if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return false;
        const bool saved = record.SaveData(tree.get());
        EXPECT_EQ(0, tree->WriteRec());
        tree->FlushFile();
        return saved;
    }
};

TEST_F(TempDeltaTest, ANewRecordIsNotInsertedAndHasNothingOfItsOwn) {
    LxdTempDeltaDO delta;
    EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, delta.GetDOType());
    std::wstring parent = L"stale", report = L"stale";
    EXPECT_TRUE(delta.GetParentName(parent));
    EXPECT_TRUE(delta.GetDONameForReport(report));
    EXPECT_EQ(L"", parent);
    EXPECT_EQ(L"", report);
    std::vector<DWORD> children{7, 8};
    EXPECT_EQ(0, delta.GetChildIds(children));
    EXPECT_TRUE(children.empty()) << "the list handed in is replaced";
    short inserted = 99;
    EXPECT_FALSE(delta.GetInserted(&inserted));
    EXPECT_EQ(-1, inserted);
    EXPECT_EQ(nullptr, delta.GetLeftBrother());
    EXPECT_EQ(0u, delta.GetLeftBrotherIDasDWORD());
}

TEST_F(TempDeltaTest, AnyValueFromZeroUpMarksTheRecordInserted) {
    const struct {
        short value;
        bool inserted;
    } cases[] = {{-1, false}, {-32768, false}, {-2, false}, {0, true}, {1, true}, {32767, true}};
    LxdTempDeltaDO delta;
    for (const auto& c : cases) {
        delta.SetInserted(c.value);
        short stored = 12345;
        EXPECT_EQ(c.inserted, delta.GetInserted(&stored)) << c.value;
        EXPECT_EQ(c.value, stored) << "written through in either case";
        EXPECT_EQ(c.inserted, delta.GetInserted(nullptr)) << c.value;
    }
}

TEST_F(TempDeltaTest, ChildIdsComeBackInTheOrderAdded) {
    LxdTempDeltaDO delta;
    for (DWORD id : {9u, 3u, 0xFFFFFFFFu}) delta.AddChild(id);
    std::vector<DWORD> children;
    EXPECT_EQ(3, delta.GetChildIds(children));
    EXPECT_EQ((std::vector<DWORD>{9, 3, 0xFFFFFFFF}), children);

    // Past what the count can hold the count stays at its top, and the list is whole.
    for (DWORD id = 0; id < 70000; ++id) delta.AddChild(id);
    EXPECT_EQ(65535, delta.GetChildIds(children));
    ASSERT_EQ(70003u, children.size());
    EXPECT_EQ(69999u, children.back());
}

// The update record's part comes from the given record, the left brother is the record's own:
// the caller's object outlives the record untouched.
TEST_F(TempDeltaTest, MadeFromAnUpdateRecordItKeepsItsOwnLeftBrother) {
    auto chapter = Update(2);
    ASSERT_NE(nullptr, chapter);
    chapter->SetSequenceNumber(105);
    CountedBrother section(Book(), 3);
    {
        LxdTempDeltaDO delta(*chapter, L"Root", L"Chapter (new)", &section);
        EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, delta.GetDOType());
        EXPECT_EQ(2u, delta.GetIDasDWORD());
        EXPECT_EQ(L"Chapter", delta.GetName(0));
        EXPECT_EQ(L"<P>Old", delta.GetViewableData());
        EXPECT_EQ(3, delta.GetUpdateVersion());
        EXPECT_EQ(105u, delta.GetSequenceNumber());
        std::wstring parent, report;
        delta.GetParentName(parent);
        delta.GetDONameForReport(report);
        EXPECT_EQ(L"Root", parent);
        EXPECT_EQ(L"Chapter (new)", report);
        std::vector<DWORD> children;
        EXPECT_EQ(0, delta.GetChildIds(children));
        EXPECT_FALSE(delta.GetInserted(nullptr));

        ASSERT_NE(nullptr, delta.GetLeftBrother());
        EXPECT_NE(&section, delta.GetLeftBrother()) << "a clone, not the caller's object";
        EXPECT_EQ(2, CountedBrother::live);
        EXPECT_EQ(3u, delta.GetLeftBrotherIDasDWORD());
        EXPECT_EQ(L"Section", delta.GetLeftBrother()->GetName(0));
    }
    EXPECT_EQ(1, CountedBrother::live);
    EXPECT_EQ(3u, section.GetIDasDWORD());
    EXPECT_EQ(L"Section", section.GetName(0));

    LxdTempDeltaDO first(*chapter, L"Root", L"Chapter", nullptr);
    EXPECT_EQ(nullptr, first.GetLeftBrother());
    EXPECT_EQ(0u, first.GetLeftBrotherIDasDWORD());

    // A left brother that has no id is kept, and its id reads 0.
    LxdLQMediaDO unnamed;
    LxdTempDeltaDO afterUnnamed(*chapter, L"Root", L"Chapter", &unnamed);
    EXPECT_NE(nullptr, afterUnnamed.GetLeftBrother());
    EXPECT_EQ(0u, afterUnnamed.GetLeftBrotherIDasDWORD());
}

// Each copy holds a left brother of its own; assignments delete the one the target held, and
// self-assignment keeps it. The fixture's tear-down checks that none is left alive.
TEST_F(TempDeltaTest, CopiesAndAssignmentsEachHoldTheirOwnLeftBrother) {
    auto chapter = Update(2);
    auto deep = Update(4);
    ASSERT_NE(nullptr, chapter);
    ASSERT_NE(nullptr, deep);
    {
        CountedBrother section(Book(), 3), root(Book(), 1);
        LxdTempDeltaDO source(*chapter, L"Root", L"Chapter", &section);
        source.AddChild(3);
        source.SetInserted(2);
        EXPECT_EQ(3, CountedBrother::live);

        LxdTempDeltaDO copy(source);
        EXPECT_EQ(4, CountedBrother::live);
        ASSERT_NE(nullptr, copy.GetLeftBrother());
        EXPECT_NE(source.GetLeftBrother(), copy.GetLeftBrother());
        EXPECT_EQ(3u, copy.GetLeftBrotherIDasDWORD());
        std::wstring parent;
        copy.GetParentName(parent);
        EXPECT_EQ(L"Root", parent);
        short inserted = -1;
        EXPECT_TRUE(copy.GetInserted(&inserted));
        EXPECT_EQ(2, inserted);
        copy.AddChild(4);
        std::vector<DWORD> children;
        EXPECT_EQ(1, source.GetChildIds(children)) << "the copy's list is its own";
        EXPECT_EQ(2, copy.GetChildIds(children));

        // The target's own left brother is replaced by a clone of the source's.
        LxdTempDeltaDO target(*deep, L"Section", L"Deep", &root);
        EXPECT_EQ(1u, target.GetLeftBrotherIDasDWORD());
        EXPECT_EQ(5, CountedBrother::live);
        target = source;
        EXPECT_EQ(5, CountedBrother::live);
        EXPECT_NE(source.GetLeftBrother(), target.GetLeftBrother());
        EXPECT_EQ(3u, target.GetLeftBrotherIDasDWORD());
        EXPECT_EQ(2u, target.GetIDasDWORD());
        EXPECT_EQ(L"Chapter", target.GetName(0));
        EXPECT_EQ(1, target.GetChildIds(children));
        EXPECT_TRUE(target.GetInserted(nullptr));

        auto& self = target;
        target = self;
        EXPECT_EQ(5, CountedBrother::live);
        EXPECT_EQ(3u, target.GetLeftBrotherIDasDWORD());
        EXPECT_EQ(L"Chapter", target.GetName(0));

        // A source without a left brother leaves the target none.
        const LxdTempDeltaDO none(*deep, L"Section", L"Deep", nullptr);
        copy = none;
        EXPECT_EQ(nullptr, copy.GetLeftBrother());
        EXPECT_EQ(4, CountedBrother::live);
        EXPECT_EQ(0, copy.GetChildIds(children));
        EXPECT_FALSE(copy.GetInserted(nullptr));
        EXPECT_EQ(4u, copy.GetIDasDWORD());

        // Copied through the pointer the packet builder keeps them by.
        std::unique_ptr<LxdTempDeltaDO> kept(new LxdTempDeltaDO(target));
        EXPECT_EQ(5, CountedBrother::live);
        kept.reset();
        EXPECT_EQ(4, CountedBrother::live);
    }
    EXPECT_EQ(0, CountedBrother::live);
}

// A clone carries none of the placing: it is a plain update record, and saving it writes the
// same tree and viewdata fields as saving the delta record.
TEST_F(TempDeltaTest, ItsCloneIsAPlainUpdateRecordThatSavesTheSameFields) {
    auto chapter = Update(2);
    ASSERT_NE(nullptr, chapter);
    CountedBrother root(Book(), 1);
    LxdTempDeltaDO delta(*chapter, L"Root", L"Chapter", &root);
    delta.AddChild(3);
    delta.SetInserted(0);
    delta.SetName(L"Chapter renamed");
    delta.SetViewableData(L"<P>New text");
    delta.SetSequenceNumber(7);

    std::unique_ptr<LxdLQMediaUpdateDO> clone(delta.clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(nullptr, dynamic_cast<LxdTempDeltaDO*>(clone.get()));
    EXPECT_EQ(LXD_DO_LQMEDIA_UPDATE, clone->GetDOType());
    EXPECT_EQ(2, CountedBrother::live) << "the clone takes no left brother";

    // Each is saved over a record of its own, so that the two results stand side by side.
    ASSERT_TRUE(SaveOver(delta, 3));
    ASSERT_TRUE(SaveOver(*clone, 4));
    const auto deltaTree = Record(TreePath(), 3);
    EXPECT_EQ(deltaTree, Record(TreePath(), 4));
    EXPECT_EQ(Record(ViewdataPath(), 3), Record(ViewdataPath(), 4));
    EXPECT_EQ("Chapter renamed", Record(TreePath(), 4)[f::NAME]);
    EXPECT_EQ("<P>New text", Record(ViewdataPath(), 4)[f::VIEWDATA]);

    // And the delta record writes what the update record it was made from writes.
    auto plain = Update(2);
    ASSERT_NE(nullptr, plain);
    plain->SetName(L"Chapter renamed");
    plain->SetViewableData(L"<P>New text");
    plain->SetSequenceNumber(7);
    ASSERT_TRUE(SaveOver(*plain, 2));
    EXPECT_EQ(deltaTree, Record(TreePath(), 2));
    EXPECT_EQ(Record(ViewdataPath(), 3), Record(ViewdataPath(), 2));
}

} // namespace
