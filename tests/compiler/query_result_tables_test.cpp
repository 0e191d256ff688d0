// The query result tables of a book compiled by the compiler's own stages: counted from the tree
// table through the real query tables, found, deleted and updated article by article.
#include <gtest/gtest.h>

#include <memory>

#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "LxdQryTypeDO.h"
#include "compiled_book_fixture.h"
#include "lxu/dolist.h"

namespace lxdtest {
namespace {

using Tally = std::map<std::wstring, DWORD>;

// Shared helpers for the tests below, which build the result tables in Out(), let go of the
// compiler and then read the tallies back from the table files.
class QueryResultTables : public CompiledBookTest {
protected:
    // The names are copied into strings before Flush empties the list, so the result does not
    // depend on the type objects. They keep the order in which GetQryTypes lists the types, which
    // the first test compares exactly.
    std::vector<std::wstring> QueryNames(LxdBookCompiler& compiler) {
        LxuDOList types;
        compiler.GetQryTypes(types);
        std::vector<std::wstring> names;
        for (std::size_t i = 0; i < types.GetCount(); ++i)
            names.push_back(static_cast<LxdQryTypeDO*>(types.GetAt(i))->GetQueryName());
        types.Flush();
        return names;
    }
    // Takes the path without an extension. fs::remove just returns false for a file that does not
    // exist, so a table lacking an index or memo file can be removed too.
    static void RemoveTable(const fs::path& base) {
        for (const char* ext : {".dbf", ".cdx", ".fpt"}) fs::remove(fs::path(base.string() + ext));
    }
};

TEST_F(QueryResultTables, EachTypeCountsTheValuesOfTheArticlesButEmbeddedAndMediaDatabaseItems) {
    auto compiler = Compiled();
    EXPECT_EQ((std::vector<std::wstring>{L"KEYWORD", L"SUBJECT", L"MEDIA"}), QueryNames(*compiler));
    ASSERT_TRUE(compiler->CreateQryResultTable());
    EXPECT_EQ((std::vector<int>{18, 152}), recorder.Codes());
    const DWORD n = static_cast<DWORD>(Records(Out() / "tree"));
    ASSERT_EQ(10u, n);
    ASSERT_FALSE(recorder.progress.empty());
    // The total is the record count of the tree table, so progress runs from 1 of 10 to 10 of 10,
    // and articles that are counted nowhere still take part in it.
    EXPECT_EQ((RecordedProgress{1, n, 2}), recorder.progress.front());
    EXPECT_EQ((RecordedProgress{n, n, 2}), recorder.progress.back());
    for (const RecordedProgress& p : recorder.progress) {
        EXPECT_EQ(2, p.context);
        EXPECT_LE(p.current, n);
    }
    Done(compiler);
    // Five text articles, a photo, a sound and the item of type 12; the embedded photos and
    // the two media-database texts count nowhere.
    EXPECT_EQ((Tally{{L"4", 1}, {L"6", 1}, {L"9", 5}, {L"12", 1}}), Counts(Out() / "MEDIA", true));
    EXPECT_EQ((Tally{{L"alpha", 2}, {L"beta", 1}, {L"gamma", 1}}), Counts(Out() / "KEYWORD", false));
    EXPECT_EQ(Tally{}, Counts(Out() / "SUBJECT", false));
}

TEST_F(QueryResultTables, ASecondRunCountsAfreshAndACancelStillClosesTheTables) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQryResultTable());
    Forget();
    // The third report is answered with a cancel, and it comes before the third article is
    // counted: the tallies below hold two articles, not three.
    recorder.cancelAt = 3;
    EXPECT_FALSE(compiler->CreateQryResultTable());
    EXPECT_EQ((std::vector<int>{18, 152}), recorder.Codes());
    EXPECT_EQ(4u, recorder.progress.size()) << "three reports, then the closing one";
    // Closed: the tables open and hold only what the first two articles gave.
    compiler.reset();
    CloseAllTablesFromPath(Root().wstring());
    EXPECT_EQ((Tally{{L"alpha", 1}, {L"beta", 1}}), Counts(Out() / "KEYWORD", false));
    EXPECT_EQ((Tally{{L"9", 2}}), Counts(Out() / "MEDIA", true));
}

TEST_F(QueryResultTables, FoundOnlyWhileEveryTypesTableIsThere) {
    auto compiler = Compiled();
    EXPECT_FALSE(compiler->FindQryResultTable());
    ASSERT_TRUE(compiler->CreateQryResultTable());
    EXPECT_TRUE(compiler->FindQryResultTable());
    Done(compiler);
    // One missing table out of three is enough for the search to fail, although KEYWORD and MEDIA
    // are still in place.
    RemoveTable(Out() / "SUBJECT");
    compiler = Compiled();
    EXPECT_FALSE(compiler->FindQryResultTable());
    Done(compiler);

    // The template's query table is replaced by one whose two types have no result table. With
    // nothing to look for, finding succeeds, and so does creating.
    RemoveTable(DataFolder() / "Template" / "Classic" / "English" / "query");
    MakeQueryTypes("Titles|TITLE|5\nText|TEXT|6\n");
    compiler = Compiled();
    EXPECT_TRUE(compiler->FindQryResultTable()) << "no type has a result table";
    EXPECT_TRUE(compiler->CreateQryResultTable());
}

TEST_F(QueryResultTables, BeforeCreateBookTheStagesFail) {
    auto compiler = Compiler(In());
    EXPECT_FALSE(compiler->FindQryResultTable());
    EXPECT_FALSE(compiler->CreateQryResultTable());
    // Both stages give up before they report any message.
    EXPECT_TRUE(recorder.Codes().empty());
}

TEST_F(QueryResultTables, AddingCountsAnArticleInAndBothOtherActionsCountItOut) {
    // Each round recreates the tables, so the second action starts from the full counts and must
    // end at the same tallies as the first.
    for (eUpdateAction removal : {LXD_UPD_DELETE, LXD_UPD_UPDATE}) {
        SCOPED_TRACE(removal);
        auto compiler = Compiled();
        ASSERT_TRUE(compiler->CreateQryResultTable());
        LxuDOList types;
        compiler->GetQryTypes(types);
        std::vector<LxdLQTable*> tables;
        ASSERT_TRUE(compiler->BuildQryTableVector(types, false, tables));
        ASSERT_EQ(3u, tables.size());
        // The unique_ptr owns the article; the cast pointer only borrows it and is not used after
        // the reset below.
        std::unique_ptr<LxdDO> object(compiler->GetBook()->CreateDObyID(7));
        auto* article = dynamic_cast<LxdLQMediaDO*>(object.get());
        ASSERT_NE(nullptr, article);
        // For "alpha" the count goes 2, 1, 0 and back to 1, so the add has to create the row anew.
        // For type 9 it goes 5, 4, 3 and back to 4.
        compiler->UpdateQryTables(types, tables, article, removal);
        compiler->UpdateQryTables(types, tables, article, removal);
        compiler->UpdateQryTables(types, tables, article, LXD_UPD_ADD);
        compiler->CloseQryTables(tables);
        EXPECT_EQ(3u, tables.size()) << "the vector is the caller's";
        object.reset();
        types.Flush();
        Done(compiler);
        // Article 7 carries "alpha" and is of type 9: out twice (its row goes at 0), in once.
        EXPECT_EQ((Tally{{L"alpha", 1}, {L"beta", 1}, {L"gamma", 1}}), Counts(Out() / "KEYWORD", false));
        EXPECT_EQ((Tally{{L"4", 1}, {L"6", 1}, {L"9", 4}, {L"12", 1}}), Counts(Out() / "MEDIA", true));
    }
}

} // namespace
} // namespace lxdtest
