// Searches across the library's books: the merged supplier list asks the library for one query
// result supplier per book on the research desk (and one for the binder imports), hands each the
// packet and merges their results.
#include <gtest/gtest.h>

#include <fstream>

#include "LxdBriefCase.h"
#include "LxdBriefCaseTable.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "LxdSuppliersList.h"
#include "LxdQryHandlerVerity.h"
#include "LxdQryStringDO.h"
#include "LxdQryTypeDO.h"
#include "LxdTable.h"
#include "LxdUrlMediaDO.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "media_fixture.h"

namespace {

using namespace searchtest;
using arttest::TreeRow;

constexpr eDSType kQueryResults = static_cast<eDSType>(3);
// The same kMap value goes into the tree rows, the media tables and the query packet, which is
// what ties a search to its articles.
constexpr BYTE kMap = 12, kMediaItem = 3;

// One merged result: its name, its book and its score.
struct Found {
    std::wstring name;
    DWORD book;
    BYTE score;
    bool hasHandler;
    // Compares all four fields, so a list of expected results also checks the book, the score and
    // the handler, not just the names.
    bool operator==(const Found&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it in failure messages.
// The score is a BYTE and would be printed as a character without the conversion to int.
void PrintTo(const Found& f, std::ostream* out) {
    *out << WstringToPChar(f.name) << " (book " << f.book << ", score " << int(f.score)
         << (f.hasHandler ? "" : ", no handler") << ")";
}

// The merged results, from the first on.
std::vector<Found> Results(LxdSuppliersList& list) {
    // Collects from the start until the list returns no object. Each object belongs to the caller
    // and is freed after its values have been copied. The cast to a reference throws if a result
    // is not a media object, which fails the test.
    std::vector<Found> found;
    list.Reset(true);
    for (std::int32_t n = 0;; ++n) {
        std::unique_ptr<LxdDO> object(list.GetNextDO(n));
        if (!object) break;
        auto& media = dynamic_cast<LxdMediaDO&>(*object);
        // A result may have no book, and then 0 is recorded in place of its number.
        LxdBookID* book = media.GetBookID();
        found.push_back({media.GetName(0, false), book ? book->GetID() : 0, media.GetScore(),
                         media.GetQryHandler() != nullptr});
    }
    return found;
}

std::vector<std::wstring> Names(const std::vector<Found>& found) {
    std::vector<std::wstring> names;
    for (const Found& f : found) names.push_back(f.name);
    return names;
}

class AcrossBooks : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        // Each book's list of maps stands in name order, as the merge expects of every supplier.
        WriteBook({{1, 0, L"Book one"}, {2, 1, L"Rome", kMap, kMediaItem}, {3, 1, L"Lima", kMap, kMediaItem}}, {});
        // The numbers are article ids in order of name: 3 is Lima and 2 is Rome. In the second
        // book 3, 4 and 2 stand for Bern, Cairo and Oslo. The merge only compares the lists with
        // each other and does not sort them, so ids in another order would spoil the result.
        WriteMediaTable(MediaTablePath(), {{kMap, {3, 2}}});
        AddBook({2, L"X2", L"X2", L"Classic"});
        const fs::path second = BookFolder(L"X2");
        arttest::WriteTree(second / "tree", {{1, 0, L"Book two"},
                                             {2, 1, L"Oslo", kMap, kMediaItem},
                                             {3, 1, L"Bern", kMap, kMediaItem},
                                             {4, 1, L"Cairo", kMap, kMediaItem}});
        arttest::WriteViewdata(second / "viewdata", {});
        WriteMediaTable(second / "MEDIA", {{kMap, {3, 4, 2}}});
        // The book list is made last, when the files of both books are in place.
        ASSERT_TRUE(library_->CreateBookList());
    }
};

TEST_F(AcrossBooks, AMediaSearchMergesTheBooksResultsInOrder) {
    LxdQryPacket packet = MediaPacket({kMap});
    packet.SetSearchWithin(LXD_SEARCH_BOOKS);
    LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
    // The packet must be set before UpdateList, which runs the search. The list gets only its
    // address, so the packet is declared first and outlives the list.
    list.SetQryPacket(&packet);
    list.UpdateList(true);
    EXPECT_TRUE(list.LastQueryIsValid());
    // Results of different books with the same article number are different results.
    const std::vector<Found> expected = {{L"Bern", 2, 0, true},
                                         {L"Cairo", 2, 0, true},
                                         {L"Lima", 1, 0, true},
                                         {L"Oslo", 2, 0, true},
                                         {L"Rome", 1, 0, true}};
    // Article 3 is Lima in one book and Bern in the other, and both have to appear. The scores are
    // 0 because a search by media does not rank.
    EXPECT_EQ(expected, Results(list));
}

TEST_F(AcrossBooks, MaximumHitsCapsTheWholeList) {
    struct Case {
        short maximum;
        DWORD results;
        bool limited;
    };
    // There are five results in all. A maximum of 0 means no limit, and 3 cuts the list across
    // both books. Exactly 5 does not count as limited, because nothing was left out.
    for (const Case& c : {Case{0, 5, false}, Case{3, 3, true}, Case{5, 5, false}, Case{9, 5, false}}) {
        LxdQryPacket packet = MediaPacket({kMap});
        packet.SetSearchWithin(LXD_SEARCH_BOOKS);
        packet.SetMaximumHits(c.maximum);
        LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
        list.SetQryPacket(&packet);
        list.UpdateList(true);
        EXPECT_EQ(c.limited, list.NumberOfResultsWasLimited()) << c.maximum;
        // Going backward the merge starts at the last of the results it counts.
        list.Reset(false);
        EXPECT_EQ(c.results, list.GetPosition()) << c.maximum;
    }
}

// ---- Full-text searches across two books and the binder imports ----

class AcrossBooksText : public MediaBookTest {
protected:
    void SetUp() override {
        MediaBookTest::SetUp();
        LxdQryControlVerity& control = LibraryControl();
        // The word cats, in either case, occurs four times in Alley, once in Rome and not in Dogs.
        // In the second book Bern has it twice, Cairo once and Mice not at all. The tests below
        // rest on these counts.
        WriteBook({{1, 0, L"Book one"}, {2, 1, L"Alley"}, {3, 1, L"Rome"}, {4, 1, L"Dogs"}},
                  {{1, "<p>root", 8, 3},
                   {2, "<p>cats fight cats. Cats and cats", 8, 3},
                   {3, "<p>cats", 8, 3},
                   {4, "<p>dogs", 8, 3}});
        AddBook({2, L"X2", L"X2", L"Classic"});
        const fs::path second = BookFolder(L"X2");
        arttest::WriteTree(second / "tree", {{1, 0, L"Book two"}, {2, 1, L"Bern"}, {3, 1, L"Cairo"}, {4, 1, L"Mice"}});
        arttest::WriteViewdata(second / "viewdata", {{1, "<p>root", 8, 3},
                                                    {2, "<p>cats and cats", 8, 3},
                                                    {3, "<p>cats", 8, 3},
                                                    {4, "<p>mice", 8, 3}});
        ASSERT_TRUE(library_->CreateBookList());
        IndexBook(Book());
        std::unique_ptr<LxdBook> two = Open(2);
        IndexBook(*two);
        // The collection is closed while the book it was opened for still exists; the book itself
        // goes at the end of SetUp.
        control.CloseCollection(two.get());

        // One saved web item in the briefcase, with its saved page.
        const std::wstring path = (DataFolder() / "briefcase").wstring();
        {
            // The table object lives only in this block, so the new file is released before the
            // row is appended to it.
            LxdBriefCaseTable table;
            table.Init(path, LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        AppendSavedItem(path, kItem, L"Cats online");
        // The briefcase is created only now, after its table and the row with the saved item
        // exist.
        ASSERT_TRUE(library_->CreateBookCaseAndBriefCase());
        LxdBriefCase* briefcase = library_->GetBriefCase();
        ASSERT_NE(nullptr, briefcase);
        LxdBinderID id(kItem);
        LxdUrlMediaDO item(briefcase, &id);
        item.Init(library_.get());
        const fs::path folder = lxu::ToOsPath(item.GetURL(false, false));
        // An output stream does not create folders, so this has to come first. The stream below is
        // a temporary and closes at the end of its statement, so the page is complete on disk
        // before the item is indexed.
        fs::create_directories(folder);
        std::ofstream(folder / "Index.htm") << "<p>cats meow";
        // The road the web items take to the briefcase's collection.
        ASSERT_TRUE(item.UpdateQueryForBinderImport(LXD_UPD_ADD));
    }

    // The row in the table, the page saved in SetUp and the later deletion all refer to the item
    // by this id.
    static constexpr DWORD kItem = 42;

    // Indexing has to run between BeginUpdate and EndUpdate, so the three calls stand in this
    // order and each must succeed before the next.
    static void IndexBook(LxdBook& book) {
        LxdQryHandlerVerity handler(&book, nullptr);
        ASSERT_TRUE(handler.BeginUpdate(10, 1, true));
        ASSERT_TRUE(handler.IndexAllDocuments());
        ASSERT_TRUE(handler.EndUpdate(true));
    }

    // Writes the row straight into the table, without the briefcase classes. Blank clears the new
    // record first, so that fields not set here hold no leftovers. The sort name is stored in
    // lower case, and the flush puts the row into the file before the library reads it.
    static void AppendSavedItem(const std::wstring& path, DWORD id, const std::wstring& name) {
        std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(LXD_DB_CODEBASE));
        ASSERT_EQ(0, table->InitFile(path, false, false, false, true));
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, id);
        table->SetField(lxd::fld::PARENTID, DWORD(1));
        table->SetField(lxd::fld::CHILDNUM, DWORD(1));
        table->SetField(lxd::fld::NUMCHILD, DWORD(0));
        table->SetField(lxd::fld::DOTYPE, static_cast<BYTE>(LXD_DO_SAVED_URL_MEDIA));
        table->SetField(lxd::fld::NAME, name);
        table->SetField(lxd::fld::URL, std::wstring(L"http://example.org/"));
        table->SetField(lxd::fld::NAMESORT, WstrToLower(name));
        ASSERT_EQ(0, table->Append());
        table->FlushFile();
    }

    // The packet is returned after the type, the value and the item are gone, so this helper
    // relies on Add keeping nothing that points to them.
    static LxdQryPacket WordPacket(const std::wstring& words, eSearchWithin scope, eSortingOrder order) {
        LxdQryPacket packet;
        packet.SetSearchWithin(scope);
        packet.SetSortingOrder(order);
        LxdQryTypeDO text(LXD_QRY_TEXT);
        LxdQryStringDO value(words);
        LxdQryData item(&value, &text, 0, false);
        packet.Add(&item);
        return packet;
    }
};

TEST_F(AcrossBooksText, TheScopeChoosesBooksAndBinderImports) {
    const struct {
        eSearchWithin scope;
        std::vector<std::wstring> names;
    } cases[] = {
        {LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS, {L"Alley", L"Bern", L"Cairo", L"Cats online", L"Rome"}},
        {LXD_SEARCH_BOOKS, {L"Alley", L"Bern", L"Cairo", L"Rome"}},
        {LXD_SEARCH_BINDER_IMPORTS, {L"Cats online"}},
    };
    for (const auto& c : cases) {
        LxdQryPacket packet = WordPacket(L"cats", c.scope, LXD_SORTING_BY_NAME);
        LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
        list.SetQryPacket(&packet);
        list.UpdateList(true);
        EXPECT_TRUE(list.LastQueryIsValid()) << c.scope;
        const std::vector<Found> found = Results(list);
        EXPECT_EQ(c.names, Names(found)) << c.scope;
        // A text search could rank its results, but sorted by name they all carry a score of 0.
        for (const Found& f : found) EXPECT_EQ(0, f.score) << f.name;
    }
}

// A book or the binder imports without a media table cannot be searched by media: they are left
// out, and the search goes on with the others.
TEST_F(AcrossBooksText, AMediaSearchLeavesOutWhatHasNoMediaTable) {
    constexpr BYTE kText = 9;
    // Only the first book gets a media table. The ids 2 and 3 are Alley and Rome, already in order
    // of name.
    WriteMediaTable(MediaTablePath(), {{kText, {2, 3}}});
    for (eSearchWithin scope : {LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS, LXD_SEARCH_BOOKS, LXD_SEARCH_BINDER_IMPORTS}) {
        SCOPED_TRACE(scope);
        LxdQryPacket packet = MediaPacket({kText});
        packet.SetSearchWithin(scope);
        LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
        list.SetQryPacket(&packet);
        ASSERT_NO_THROW(list.UpdateList(true));
        // The query counts as valid even when the binder imports are the whole scope and nothing
        // can be searched. The result is then an empty list, not an error.
        EXPECT_TRUE(list.LastQueryIsValid());
        const std::vector<std::wstring> expected =
            scope == LXD_SEARCH_BINDER_IMPORTS ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"Alley", L"Rome"};
        EXPECT_EQ(expected, Names(Results(list)));
    }
}

TEST_F(AcrossBooksText, ADeletedBinderImportIsNoLongerFound) {
    LxdBinderID id(kItem);
    // A new object with the same id is enough to remove what SetUp indexed; the object used there
    // no longer exists.
    LxdUrlMediaDO item(library_->GetBriefCase(), &id);
    item.Init(library_.get());
    ASSERT_TRUE(item.UpdateQueryForBinderImport(LXD_UPD_DELETE));
    LxdQryPacket packet = WordPacket(L"cats", LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS, LXD_SORTING_BY_NAME);
    LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
    list.SetQryPacket(&packet);
    list.UpdateList(true);
    // The same four names as in a search of the books alone, although the scope still includes the
    // binder imports.
    EXPECT_EQ((std::vector<std::wstring>{L"Alley", L"Bern", L"Cairo", L"Rome"}), Names(Results(list)));
}

TEST_F(AcrossBooksText, RankedResultsMergeByScoreThenName) {
    LxdQryPacket packet = WordPacket(L"cats", LXD_SEARCH_BOOKS_AND_BINDER_IMPORTS, LXD_SORTING_BY_SCORE);
    LxdSuppliersList list(library_.get(), kQueryResults, nullptr, false);
    list.SetQryPacket(&packet);
    list.UpdateList(true);
    const std::vector<Found> found = Results(list);
    // Stops the test on a wrong count, so that the call to front below never meets an empty list.
    ASSERT_EQ(5u, found.size());
    for (std::size_t i = 1; i < found.size(); ++i) {
        const Found& a = found[i - 1];
        const Found& b = found[i];
        EXPECT_GT(a.score, 0) << a.name;
        // Scores must not rise from one result to the next. Where two are equal, the names decide,
        // compared in lower case so that capitals do not affect the order.
        EXPECT_TRUE(a.score > b.score || (a.score == b.score && WstrToLower(a.name) < WstrToLower(b.name)))
            << a.name << " " << int(a.score) << " before " << b.name << " " << int(b.score);
    }
    // The article with the most matches ranks above the one-word articles of the other book.
    EXPECT_EQ(L"Alley", found.front().name);
}

} // namespace
