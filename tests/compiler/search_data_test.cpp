// The search data of a book compiled by the compiler's own stages: its full-text collection on
// the real engine, searched through the book's query supplier, its media index, its sort names
// and the collection's optimisation.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdQryPacket.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdQueryDS.h"
#include "compiled_book_fixture.h"

namespace lxdtest {
namespace {


// Compiles a small sample book through the fixture, then runs the later search stages on it one at
// a time and compares what they report and leave behind. A test writes its input files before
// calling Compiled(), because that call turns them into the tables the search stages read. Stage
// results are seen through the recorder's codes and progress, through FindText on the finished
// collection, and through the tables in the output folder. Forget() clears the recorder between
// stages so that a later check sees one stage alone. IndexMedia succeeds only after
// CreateQryResultTable has been run.
class SearchData : public CompiledBookTest {
protected:
    fs::path QueryFolder() const { return Out() / "query"; }
    // The keys the "MEDIA" table lists for a media type.
    Ids MediaList(DWORD type) {
        auto media = libtest::OpenTable(Out() / "MEDIA");
        // 99999 stands for a table that cannot be opened or a type without a row, so a missing row
        // is never mistaken for a row whose list is empty.
        if (!media || media->Find(static_cast<std::uint32_t>(type), lxd::tag::ID, true) != 0) return {99999};
        // The buffer starts at the field's full length and is then cut to the number of bytes
        // GetField says it delivered.
        std::string bytes(media->GetFieldLength(lxd::fld::IDLIST), '\0');
        if (!bytes.empty())
            bytes.resize(media->GetField(lxd::fld::IDLIST, bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        DWORD count = 0;
        media->GetField(lxd::fld::COUNT, count);
        // The smaller of the two sizes wins, so a COUNT larger than the stored list cannot make
        // the copy read past the buffer: a count of 3 with 8 bytes gives 2 ids.
        Ids ids(std::min<std::size_t>(count, bytes.size() / 4));
        // An empty vector may have a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (!ids.empty()) std::memcpy(ids.data(), bytes.data(), ids.size() * 4);
        return ids;
    }
    // A book of a root and `count` articles under it, each with the word "word<id>".
    void WriteLargeInput(DWORD count) {
        std::string tree = "0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Sample Book\r\n";
        std::string master;
        // Id 1 is the root, so the articles run from 2 to count + 1; a count of 450 ends at
        // article 451.
        for (DWORD id = 2; id < count + 2; ++id) {
            tree += "1|" + std::to_string(id) + "|mc|text|book|html|MasterHTML|na|na||||0|2|english|1|Article " +
                    std::to_string(id) + "\r\n";
            // The text goes into the shared master file under a marker with the article's id,
            // which must match the id in the tree line above.
            master += "<!Article=" + std::to_string(id) + ">\r\n<p>word" + std::to_string(id) + "</p>\r\n";
        }
        libtest::WriteFile(In() / "Tree.txt", tree);
        libtest::WriteFile(In() / "master1.htm", master);
    }
};

TEST_F(SearchData, TheCollectionFindsEveryArticleButEmbeddedAndMediaDatabaseItemsByItsWords) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    EXPECT_EQ((std::vector<int>{17, 151}), recorder.Codes());
    // Progress is measured in tree records, not in submitted documents, so it ends at n of n
    // although some items are passed over.
    const DWORD n = static_cast<DWORD>(Records(Out() / "tree"));
    ASSERT_FALSE(recorder.progress.empty());
    EXPECT_EQ((RecordedProgress{1, n, 1}), recorder.progress.front());
    EXPECT_EQ((RecordedProgress{n, n, 1}), recorder.progress.back());
    for (const RecordedProgress& p : recorder.progress) EXPECT_EQ(1, p.context);
    // Comparing with exactly one id shows that the word is found in its own article and in no
    // other.
    for (const auto& [id, word] : ArticleWords())
        EXPECT_EQ(Ids{id}, FindText(*compiler, std::wstring(word.begin(), word.end()))) << word;
    EXPECT_EQ(Ids{}, FindText(*compiler, L"falcon")) << "a media-database item";
    EXPECT_EQ(Ids{}, FindText(*compiler, L"gecko")) << "a media-database item";
    EXPECT_EQ(8u, compiler->GetDocumentsProcessed()) << "five texts and three media items";
}

TEST_F(SearchData, ASecondRunStartsFromAnEmptyQueryFolder) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    ASSERT_TRUE(fs::is_directory(QueryFolder()));
    // The file is no part of a collection, so it disappears only if the whole folder is cleared
    // and not merely written over.
    libtest::WriteFile(QueryFolder() / "stale.txt", "left over");
    ASSERT_TRUE(compiler->CreateQueryIndex());
    EXPECT_FALSE(fs::exists(QueryFolder() / "stale.txt"));
    EXPECT_EQ(Ids{2}, FindText(*compiler, L"badger"));
}

TEST_F(SearchData, AHostThatStopsTheIndexingEndsTheStageAfterTheUpdateIsClosed) {
    WriteLargeInput(450);
    auto compiler = Compiled();
    recorder.cancelFrom = 2; // from the first report of an indexed document on
    EXPECT_FALSE(compiler->CreateQueryIndex());
    EXPECT_FALSE(compiler->GetGoOn());
    // The closing code 151 is still sent after a stop, although the stage returns false.
    EXPECT_EQ(151, recorder.Codes().back());
    EXPECT_LT(compiler->GetDocumentsProcessed(), 451u);
    // Before the sort names are filled the NAME order is the record order: the walk began with
    // the last article, and what it submitted before the stop was indexed and committed; the
    // root, visited last, never came.
    EXPECT_EQ(Ids{451}, FindText(*compiler, L"word451"));
    EXPECT_EQ(Ids{}, FindText(*compiler, L"aardvark"));
}

TEST_F(SearchData, ABookOfOnlyEmbeddedAndMediaDatabaseItemsSubmitsNothing) {
    libtest::WriteFile(In() / "Tree.txt", "|6|embedded|photo|book|gif|pic6.gif|na|na||||0|0|english|1|\r\n"
                                          "|99|mb|text|book|html|copyright.htm|na|na||||0|0|english|1|Rights\r\n");
    // Must be set before Compiled(); it keeps the fixture's additional type 12 item out, so that
    // the tree has exactly the two records written above.
    withTypeTwelve_ = false;
    auto compiler = Compiled();
    const DWORD n = static_cast<DWORD>(Records(Out() / "tree"));
    ASSERT_EQ(2u, n);
    ASSERT_TRUE(compiler->CreateQueryIndex());
    // Both records are still reported, as 1 of 2 and 2 of 2, although neither is submitted.
    EXPECT_EQ((std::vector<RecordedProgress>{{1, n, 1}, {n, n, 1}}), recorder.progress);
    EXPECT_EQ(0u, compiler->GetDocumentsProcessed());
}

TEST_F(SearchData, TheMediaIndexListsEachGalleryItemOnceUnderItsType) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    ASSERT_TRUE(compiler->CreateQryResultTable());
    Forget();
    // Taken before the stage starts, as the lower bound for the time value that its reports carry.
    const auto before = static_cast<std::int32_t>(std::time(nullptr));
    ASSERT_TRUE(compiler->IndexMedia());
    EXPECT_EQ((std::vector<int>{46, 153}), recorder.Codes());
    ASSERT_FALSE(recorder.progress.empty());
    for (std::size_t i = 0; i < recorder.progress.size(); ++i) {
        EXPECT_EQ(9, recorder.progress[i].context);
        EXPECT_GE(recorder.values[i], before);
        // One time value is shared by all reports of the run, so it is not read anew for each.
        EXPECT_EQ(recorder.values.front(), recorder.values[i]);
    }
    EXPECT_EQ((RecordedProgress{2, 2, 9}), recorder.progress.back());
    Done(compiler);
    EXPECT_EQ(Ids{4}, MediaList(6));
    EXPECT_EQ(Ids{8}, MediaList(4));
    // Neither texts nor type 12 belong to the gallery the search asks for.
    EXPECT_EQ(Ids{}, MediaList(9));
    // An empty list rather than 99999 means that the row for this type exists and holds no ids.
    EXPECT_EQ(Ids{}, MediaList(12));
}

TEST_F(SearchData, AMediaIndexWithoutGalleryItemsReportsNoneAndEnds) {
    libtest::WriteFile(In() / "Tree.txt", "0|1|mc|text|book|html|cover.htm|na|na||||0|1|english|1|Sample Book\r\n");
    withTypeTwelve_ = false;
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    ASSERT_TRUE(compiler->CreateQryResultTable());
    Forget();
    ASSERT_TRUE(compiler->IndexMedia());
    EXPECT_EQ((std::vector<int>{46, 153}), recorder.Codes());
    // With nothing to list, the first report is still position 1, of a total of 0, and the last is
    // 0 of 0.
    EXPECT_EQ((std::vector<RecordedProgress>{{1, 0, 9}, {0, 0, 9}}), recorder.progress);
    Done(compiler);
    EXPECT_EQ(Ids{}, MediaList(9));
}

TEST_F(SearchData, TheMediaIndexOfAnUnreachableBookFailsAndStillEnds) {
    auto compiler = Compiled();
    // The result tables are made first, so that the unavailable book is the only reason left for
    // the failure.
    ASSERT_TRUE(compiler->CreateQryResultTable());
    Forget();
    compiler->GetBook()->SetIsAvailable(false);
    EXPECT_FALSE(compiler->IndexMedia());
    EXPECT_EQ((std::vector<int>{46, 153}), recorder.Codes());
    compiler->GetBook()->SetIsAvailable(true);
}

TEST_F(SearchData, WithoutAMediaTableTheMediaIndexFailsAndStillEnds) {
    auto compiler = Compiled();
    // CreateQryResultTable was not called, so there is no MEDIA table to fill; the end code 153
    // comes all the same.
    EXPECT_FALSE(compiler->IndexMedia());
    EXPECT_EQ((std::vector<int>{46, 153}), recorder.Codes());
}

TEST_F(SearchData, SortNamesAreTheCleanedNamesAndOnlyTooLongOnesAreReported) {
    std::string tree = TreeInput();
    // The replaced lengths, 10 and 12, cover the bar, the name and the line end. This name is one
    // character over the limit of 80.
    tree.replace(tree.find("|Section\r\n"), 10, "|" + std::string(81, 'q') + "\r\n");
    // At 82 characters this name is longer than the other, but cleaning drops "!?" and leaves
    // exactly 80, so it is not reported.
    tree.replace(tree.find("|Chapter 2\r\n"), 12, "|" + std::string(80, 'r') + "!?\r\n");
    libtest::WriteFile(In() / "Tree.txt", tree);
    auto compiler = Compiled();
    // Removed beforehand so that its presence at the end proves the stage rebuilt the index.
    fs::remove(Out() / "viewdata.cdx");
    ASSERT_TRUE(compiler->FillSortName());
    EXPECT_EQ((std::vector<int>{54, 53, 154}), recorder.Codes());
    EXPECT_EQ((std::vector<std::optional<std::wstring>>{L"3"}), Firsts(53));
    const DWORD n = static_cast<DWORD>(Records(Out() / "tree"));
    EXPECT_EQ((RecordedProgress{1, n, 11}), recorder.progress.front());
    EXPECT_EQ((RecordedProgress{n, n, 11}), recorder.progress.back());
    EXPECT_EQ(L"chapter 1", TreeText(2, lxd::fld::NAMESORT));
    // The name that was too long is cut to its first 80 characters, not left empty.
    EXPECT_EQ(std::wstring(80, 'q'), TreeText(3, lxd::fld::NAMESORT));
    EXPECT_EQ(std::wstring(80, 'r'), TreeText(5, lxd::fld::NAMESORT));
    EXPECT_TRUE(fs::exists(Out() / "viewdata.cdx"));
}

TEST_F(SearchData, ACancelledSortNameRunRebuildsNoIndex) {
    auto compiler = Compiled();
    fs::remove(Out() / "viewdata.cdx");
    recorder.cancelAt = 3;
    EXPECT_FALSE(compiler->FillSortName());
    // Unlike the stopped full-text stage, this one sends no closing code: 154 is absent.
    EXPECT_EQ(std::vector<int>{54}, recorder.Codes());
    EXPECT_FALSE(fs::exists(Out() / "viewdata.cdx"));
    EXPECT_EQ(L"sample book", TreeText(1, lxd::fld::NAMESORT)) << "names written before the stop stay";
}

TEST_F(SearchData, OptimisingGivesTheEnginesAnswer) {
    auto compiler = Compiled();
    ASSERT_TRUE(compiler->CreateQueryIndex());
    Forget();
    EXPECT_TRUE(compiler->OptimizeQuery());
    EXPECT_EQ(std::vector<int>{0}, recorder.Codes());
}

TEST_F(SearchData, BeforeCreateBookEveryStageFails) {
    // This compiler has had no CreateBook call; the stages return false before sending even their
    // start codes.
    auto compiler = Compiler(In());
    EXPECT_FALSE(compiler->CreateQueryIndex());
    EXPECT_FALSE(compiler->IndexMedia());
    EXPECT_FALSE(compiler->FillSortName());
    EXPECT_FALSE(compiler->OptimizeQuery());
    EXPECT_TRUE(recorder.Codes().empty());
}

} // namespace
} // namespace lxdtest
