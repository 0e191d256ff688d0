// The single-article update of an installed book: a changed article written over its tree
// record, its content into the book's "Update/viewdata", its search data rebuilt; every run ends,
// and the result says whether the article was written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LxdBookDO.h"
#include "LxdBookUpdater.h"
#include "LxdFactory.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdTable.h"
#include "fulltext_fixture.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace f = lxd::fld;
using namespace arttest;

// The options of the highlighting code: book from the record, update viewdata, search handler
// and the one id.
constexpr WORD kSingleArticle = UPD_BOOK_FROM_RECORD | UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST;

// The tree fields that writing an article's content must leave as they are.
struct TreeFields {
    std::wstring name;
    DWORD parent = 0, childNum = 0, numChild = 0;
    BYTE moType = 0, mediaType = 0;
    bool operator==(const TreeFields&) const = default;
};

class BookUpdaterTest : public searchtest::FullTextBookTest {
protected:
    // Root 1, "Alpha" 2 and "Beta" 3, indexed; then the library's own opened book, which the
    // update objects name through their book record.
    void SetUp() override {
        FullTextBookTest::SetUp();
        WriteArticles({{2, L"Alpha", "<P>apples and pears"}, {3, L"Beta", "<P>plums"}});
        IndexBook();
        control_->CloseCollection(&Book());
        book_.reset();
        ASSERT_TRUE(library_->CreateBookList());
        LxdBookDO* record = library_->GetBookDO(L"X1");
        ASSERT_NE(nullptr, record);
        shelfBook_ = record->GetBook();
        ASSERT_NE(nullptr, shelfBook_);
    }
    void TearDown() override {
        if (shelfBook_) control_->CloseCollection(shelfBook_);
        FullTextBookTest::TearDown();
    }

    fs::path UpdateViewdata() const { return BookDir() / "Update" / "viewdata"; }
    bool HasUpdateViewdata() const { return fs::exists(UpdateViewdata().string() + ".dbf"); }

    // The update form of an article of the library's book, its HTML replaced when `html` is set.
    std::unique_ptr<LxdLQMediaUpdateDO> Changed(DWORD id, const wchar_t* html) {
        LxdLQMediaDO article(*shelfBook_, LxdLocalMOID(id));
        std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, false, shelfBook_));
        EXPECT_NE(nullptr, update) << id;
        if (update && html) update->SetViewableData(html);
        return update;
    }
    bool Write(LxdBookUpdater& updater, LxdLQMediaUpdateDO* record) {
        updater.SetOptions(kSingleArticle);
        return updater.UpdateSingleDO(record, nullptr);
    }

    // The records of a viewdata table as (id, VIEWDATA), in record order.
    std::vector<std::pair<DWORD, std::wstring>> Records(const fs::path& table) {
        std::vector<std::pair<DWORD, std::wstring>> records;
        auto opened = libtest::OpenTable(table);
        if (!opened) return records;
        for (std::int32_t n = 1; n <= opened->NumRecs(); ++n) {
            opened->GotoRec(n);
            DWORD id = 0;
            std::wstring text;
            opened->GetField(f::ID, id);
            opened->GetField(f::VIEWDATA, text);
            records.emplace_back(id, text);
        }
        return records;
    }
    TreeFields Tree(DWORD id) {
        TreeFields fields;
        auto tree = libtest::OpenTable(TreePath());
        EXPECT_NE(nullptr, tree);
        if (!tree || tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return fields;
        tree->GetField(f::NAME, fields.name);
        tree->GetField(f::PARENTID, fields.parent);
        tree->GetField(f::CHILDNUM, fields.childNum);
        tree->GetField(f::NUMCHILD, fields.numChild);
        tree->GetField(f::MOTYPE, fields.moType);
        tree->GetField(f::MEDIATYP, fields.mediaType);
        return fields;
    }
    // The HTML a new article object of the library's book renders from.
    std::wstring Rendered(DWORD id) { return LxdLQMediaDO(*shelfBook_, LxdLocalMOID(id)).GetViewdata(); }
    std::vector<std::uint32_t> Found(const std::string& word) {
        std::uint32_t collection = 0;
        control_->OpenCollection(shelfBook_, false, collection);
        return Find(collection, "(<WORD>" + word + ")");
    }
    void MoveTree(const fs::path& from, const fs::path& to) {
        CloseAllTablesFromPath(BookDir().wstring());
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            if (fs::exists(from / (std::string("tree") + ext))) fs::rename(from / (std::string("tree") + ext), to / (std::string("tree") + ext));
    }

    LxdBook* shelfBook_ = nullptr;
};

TEST_F(BookUpdaterTest, AChangedArticleIsWrittenIntoTheUpdateViewdataAndReindexed) {
    ASSERT_EQ(std::vector<std::uint32_t>{2}, Found("pears"));
    const TreeFields before = Tree(2);
    ASSERT_EQ(L"Alpha", before.name);
    ASSERT_FALSE(HasUpdateViewdata());

    auto update = Changed(2, L"<P>apples and quinces");
    ASSERT_NE(nullptr, update);
    LxdBookUpdater updater(library_.get());
    EXPECT_TRUE(Write(updater, update.get()));

    EXPECT_EQ((std::vector<std::pair<DWORD, std::wstring>>{{2, L"<P>apples and quinces"}}), Records(UpdateViewdata()));
    EXPECT_EQ((std::vector<std::pair<DWORD, std::wstring>>{{1, L"<p>root"}, {2, L"<P>apples and pears"}, {3, L"<P>plums"}}),
              Records(ViewdataPath()))
        << "the book's own viewdata stands";
    auto views = libtest::OpenTable(UpdateViewdata());
    ASSERT_NE(nullptr, views);
    ASSERT_EQ(0, views->Find(std::uint32_t{2}, lxd::tag::ID, true));
    BYTE format = 0, location = 0;
    views->GetField(f::FORMAT, format);
    views->GetField(f::LOCATION, location);
    EXPECT_EQ(LXD_MF_HTML, format);
    EXPECT_EQ(LXD_LOC_TABLE, location);
    views.reset();
    EXPECT_EQ(before, Tree(2));

    EXPECT_EQ(L"<P>apples and quinces", Rendered(2));
    EXPECT_EQ(L"<P>plums", Rendered(3)) << "an article the update table lacks: the book's own";
    book_ = Open(1);
    EXPECT_EQ(L"<P>apples and quinces", LxdLQMediaDO(Book(), LxdLocalMOID(2)).GetViewdata()) << "a book opened later";
    book_.reset();

    EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("quinces"));
    EXPECT_TRUE(Found("pears").empty());
    EXPECT_EQ(std::vector<std::uint32_t>{3}, Found("plums"));
}

// Each later write of the same article replaces its record; one written before of another
// article survives, in a table that was there already.
TEST_F(BookUpdaterTest, LaterWritesReplaceTheRecordAndKeepTheOthers) {
    fs::create_directories(BookDir() / "Update");
    WriteViewdata(UpdateViewdata(), {{3, "<P>plums written before", 8, 3}});
    LxdBookUpdater updater(library_.get());
    for (const wchar_t* html : {L"<P>first change", L"<P>second change"}) {
        auto update = Changed(2, html);
        ASSERT_NE(nullptr, update);
        EXPECT_TRUE(Write(updater, update.get())) << html;
    }
    EXPECT_EQ((std::vector<std::pair<DWORD, std::wstring>>{{3, L"<P>plums written before"}, {2, L"<P>second change"}}),
              Records(UpdateViewdata()));
    EXPECT_EQ(L"<P>second change", Rendered(2));
    EXPECT_EQ(L"<P>plums written before", Rendered(3));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("second"));
    EXPECT_TRUE(Found("first").empty());
}

// A table made by the updater is a whole viewdata table, which other writers can fill.
TEST_F(BookUpdaterTest, TheUpdateViewdataIsMadeWithTheViewdataLayout) {
    LxdBookUpdater updater(library_.get());
    auto update = Changed(3, L"<P>plums changed");
    ASSERT_NE(nullptr, update);
    ASSERT_TRUE(Write(updater, update.get()));
    auto views = libtest::OpenTable(UpdateViewdata());
    ASSERT_NE(nullptr, views);
    std::vector<std::string> fields;
    for (std::unique_ptr<LxdFieldLayout> l(views->GetFirstField()); l; l.reset(views->GetNextField()))
        fields.push_back(l->name);
    EXPECT_EQ((std::vector<std::string>{f::ID, f::VIEWDATA, f::CAPTION, f::HOTSPOT, f::FORMAT, f::LOCATION, f::VIEWDATA2,
                                        f::FORMAT2, f::LOCATION2}),
              fields);
    std::unique_ptr<LxdIndexLayout> tag(views->GetFirstIndex());
    ASSERT_NE(nullptr, tag);
    EXPECT_STREQ(lxd::tag::ID, tag->name);
    EXPECT_EQ(25, tag->unique);
}

// An article whose content was kept in a file of the book, written back with its content in the
// update table: the file is not touched and the article renders from the table.
TEST_F(BookUpdaterTest, AnArticleKeptInAFileIsWrittenIntoTheTable) {
    const std::string page = "<P>long page kept in a file";
    std::ofstream(BookDir() / "page0002.htm", std::ios::binary) << page;
    WriteBook({{1, 0, L"Root"}, {2, 1, L"Alpha"}}, {{1, "<p>root", 8, 3}, {2, "page0002.htm", 8, 2}});
    book_.reset();
    ASSERT_TRUE(library_->CreateBookList());
    shelfBook_ = library_->GetBookDO(L"X1")->GetBook();
    ASSERT_NE(nullptr, shelfBook_);

    auto update = Changed(2, L"<P>long page, changed");
    ASSERT_NE(nullptr, update);
    ASSERT_EQ(LXD_LOC_FILE, update->GetLocation());
    update->SetLocation(LXD_LOC_TABLE);
    LxdBookUpdater updater(library_.get());
    EXPECT_TRUE(Write(updater, update.get()));
    EXPECT_EQ(page, libtest::ReadAll(BookDir() / "page0002.htm"));
    EXPECT_EQ(L"<P>long page, changed", Rendered(2));
}

// Every run ends, so the next article can be written by the same updater; a run that wrote
// nothing says so.
TEST_F(BookUpdaterTest, ARunThatWritesNothingFailsAndTheNextRunWorks) {
    const fs::path aside = Root() / "aside";
    fs::create_directories(aside);
    enum class Fault { RecordGone, TreeMissing, TreeNoTable };
    struct Case {
        const char* what;
        Fault fault;
        DWORD id;
    } const cases[] = {
        {"the record is gone from the tree", Fault::RecordGone, 3},
        {"the tree is missing", Fault::TreeMissing, 2},
        {"the tree is no table", Fault::TreeNoTable, 2},
    };
    LxdBookUpdater updater(library_.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto update = Changed(c.id, L"<P>never written");
        ASSERT_NE(nullptr, update);
        if (c.fault == Fault::RecordGone) {
            auto tree = libtest::OpenTable(TreePath());
            ASSERT_EQ(0, tree->Find(std::uint32_t{3}, lxd::tag::ID, true));
            ASSERT_EQ(0, tree->DeleteRec(tree->CurrentRecNum()));
            tree->PackFile(false);
            tree->FlushFile();
        } else {
            MoveTree(BookDir(), aside);
            if (c.fault == Fault::TreeNoTable)
                std::ofstream(TreePath().string() + ".dbf", std::ios::binary) << "not a table at all";
        }
        bool result = true;
        EXPECT_NO_THROW(result = Write(updater, update.get()));
        EXPECT_FALSE(result);
        if (c.fault != Fault::RecordGone) {
            CloseAllTablesFromPath(BookDir().wstring());
            fs::remove(TreePath().string() + ".dbf");
            MoveTree(aside, BookDir());
        }
        for (const auto& [id, text] : Records(UpdateViewdata())) EXPECT_NE(L"<P>never written", text) << id;

        auto next = Changed(2, (L"<P>after: " + std::wstring(c.what, c.what + std::strlen(c.what))).c_str());
        ASSERT_NE(nullptr, next);
        EXPECT_TRUE(Write(updater, next.get())) << "the run was ended";
    }
    EXPECT_FALSE(updater.UpdateSingleDO(nullptr, nullptr));
    EXPECT_EQ(1u, Records(UpdateViewdata()).size());
}

// An object that could not read the stored content holds none of it: nothing is written over the
// article, and the run fails.
TEST_F(BookUpdaterTest, ARecordThatCannotBeSavedFailsTheRun) {
    const fs::path aside = Root() / "aside";
    fs::create_directories(aside);
    auto move = [&](const fs::path& from, const fs::path& to) {
        CloseAllTablesFromPath(BookDir().wstring());
        for (const char* ext : {".dbf", ".cdx", ".fpt"})
            fs::rename(from / (std::string("viewdata") + ext), to / (std::string("viewdata") + ext));
    };
    move(BookDir(), aside);
    auto unread = Changed(2, nullptr);
    ASSERT_NE(nullptr, unread);
    move(aside, BookDir());
    LxdBookUpdater updater(library_.get());
    EXPECT_FALSE(Write(updater, unread.get()));
    EXPECT_TRUE(Records(UpdateViewdata()).empty());
    EXPECT_EQ(L"<P>apples and pears", Rendered(2));
    EXPECT_EQ(std::vector<std::uint32_t>{2}, Found("pears"));
}

// Each option does its own part of the run: without the update table the content goes into the
// book's own viewdata, without the search handler the index keeps the old words.
TEST_F(BookUpdaterTest, TheOptionsChooseThePartsOfTheRun) {
    struct Case {
        const char* what;
        WORD options;
        bool updateTable;
        bool reindexed;
    } const cases[] = {
        {"all four", kSingleArticle, true, true},
        {"no update table", UPD_BOOK_FROM_RECORD | UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST, false, true},
        {"no search handler", UPD_BOOK_FROM_RECORD | UPD_UPDATE_VIEWDATA | UPD_SINGLE_ID_LIST, true, false},
        {"no id list", UPD_BOOK_FROM_RECORD | UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CloseAllTablesFromPath(BookDir().wstring());
        fs::remove_all(BookDir() / "Update");
        std::wstring path = UpdateViewdata().wstring();
        library_->UpdateLocationsArray(path, false);
        WriteViewdata(ViewdataPath(), {{1, "<p>root", 8, 3}, {2, "<P>apples and pears", 8, 3}, {3, "<P>plums", 8, 3}});
        const std::wstring word = L"word" + std::to_wstring(c.options);
        auto update = Changed(2, (L"<P>apples and " + word).c_str());
        ASSERT_NE(nullptr, update);
        LxdBookUpdater updater(library_.get());
        updater.SetOptions(c.options);
        EXPECT_TRUE(updater.UpdateSingleDO(update.get(), nullptr));
        EXPECT_EQ(c.updateTable, HasUpdateViewdata());
        const std::wstring own = Records(ViewdataPath())[1].second;
        EXPECT_EQ(c.updateTable ? L"<P>apples and pears" : L"<P>apples and " + word, own);
        EXPECT_EQ(L"<P>apples and " + word, Rendered(2));
        EXPECT_EQ(c.reindexed, !Found(std::string(word.begin(), word.end())).empty());
    }
}

// Without a library no run starts; a record without a book has nothing to be written into.
TEST_F(BookUpdaterTest, NoLibraryOrNoBookWritesNothing) {
    auto update = Changed(2, L"<P>nowhere");
    ASSERT_NE(nullptr, update);
    LxdBookUpdater orphan;
    EXPECT_EQ(UPD_DEFAULT, orphan.GetOptions());
    EXPECT_FALSE(orphan.StartUpdate(nullptr));
    EXPECT_FALSE(Write(orphan, update.get()));
    LxdLQMediaUpdateDO bookless;
    LxdBookUpdater updater(library_.get());
    EXPECT_FALSE(Write(updater, &bookless));
    EXPECT_FALSE(HasUpdateViewdata());
    EXPECT_EQ(L"<P>apples and pears", Rendered(2));
}

} // namespace
