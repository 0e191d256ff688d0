// The in-place road of the book adder, through the library's BuildBookFromDir over real tables: the
// sample book compiled into a folder with its own "libentry" becomes a row of the library table and an opened
// book, and the bookcase is left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLibrary.h"
#include "LxdLibraryTable.h"
#include "LxdPreferences.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "lib_entry_fixture.h"
#include "library_fixture.h"
#include "storage/LxdFieldNames.h"
#include "tests/compiler/compiled_sample.h"

namespace {

namespace fs = std::filesystem;

// The row of the library table as the adder writes it.
struct Row {
    std::uint32_t id = 0;
    std::wstring name, templateName, isbn, path;
    // The -1 defaults lie outside what Rows() can read through an unsigned char, so a Row whose
    // types and states were left unset cannot equal one taken from the table.
    int bookType = -1, tableType = -1, status = -1, doType = -1, newStatus = -1;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison of rows fails, so it has to
// stay in the namespace of Row. The numbers print as book type/table type, then status/DO type/new
// status.
void PrintTo(const Row& r, std::ostream* out) {
    *out << "{" << r.id << ", " << testing::PrintToString(r.name) << ", " << testing::PrintToString(r.isbn) << ", "
         << testing::PrintToString(r.path) << ", types " << r.bookType << "/" << r.tableType << ", stat " << r.status
         << "/" << r.doType << "/" << r.newStatus << "}";
}

// SetUp leaves a compiled book without a "libentry" and starts no library. Each test adds the
// entry if it needs one, then starts the library through StartFresh(), or through MakeLibrary()
// and its own Start() when the table must already hold rows.
class InPlaceRoad : public libtest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        fs::create_directories(Built());
        lxdtest::CompileNativeSample(Root() / "compiled", Built());
        libtest::MakePrefsTable(Built() / "attributes");
        LxdPreferences attributes;
        ASSERT_TRUE(attributes.Init((Built() / "attributes").wstring()));
        // This text serves as a marker: the first test expects it back from GetBodyAttributes() of
        // the new record, which shows that the attributes were read from the book's own folder.
        ASSERT_TRUE(attributes.SetString(L"Body attributes", L"from the compile"));
        libtest::MakePrefsTable(DataFolder() / "preferences");
        fs::create_directories(Dvd());
    }
    void TearDown() override {
        // Members of the fixture outlive TearDown(), so without this reset the library would still
        // exist while the base class tears down what it was started on.
        library_.reset();
        LibraryTest::TearDown();
    }

    fs::path Built() const { return Root() / "compiled" / "book"; }
    fs::path Dvd() const { return Root() / "dvd" / "Data"; }

    // A library table holding rows of these ids (each a book without a folder).
    void MakeLibrary(const std::vector<std::uint32_t>& ids) {
        fs::create_directories(DataFolder());
        {
            // The inner scope destroys the creating table object before OpenTable() opens the same
            // path again for the rows.
            LxdLibraryTable table;
            table.Init((DataFolder() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(table.CreateTable());
        }
        auto opened = libtest::OpenTable(DataFolder() / "library");
        ASSERT_TRUE(opened);
        for (std::uint32_t id : ids)
            libtest::AppendLibraryRow(*opened, {id, L"Book " + std::to_wstring(id), L"gone" + std::to_wstring(id),
                                                L"", L"0-" + std::to_wstring(id)});
    }
    // The temporary library of a site compile: a fresh library table, started up to the search
    // control.
    void StartFresh() {
        {
            LxdBookCaseTable bookcase;
            bookcase.Init((DataFolder() / "bookcase").wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(bookcase.CreateTable());
        }
        bool started = false;
        const fs::path dvd = Dvd();
        // Success comes back through the flag, apart from the returned library, so the flag is
        // what gets asserted.
        library_ = Start(LXD_INIT_NEW_LIBRARY_SEARCH, &started, &dvd);
        ASSERT_TRUE(started);
    }
    std::vector<Row> Rows() {
        std::vector<Row> rows;
        auto table = libtest::OpenTable(DataFolder() / "library");
        // A table that does not open gives the same empty result as a table without rows.
        if (!table) return rows;
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            Row r;
            // One byte serves all five small fields, so each read must be followed by its copy
            // into the row before the next read overwrites it.
            unsigned char b = 0;
            table->GetField("ID", r.id);
            table->GetField("NAME", r.name);
            table->GetField("TEMPNAME", r.templateName);
            table->GetField("ISBN", r.isbn);
            table->GetField("BOOKPATH", r.path);
            table->GetField("BOOKTYPE", b), r.bookType = b;
            table->GetField("TBLTYPE", b), r.tableType = b;
            table->GetField("BOOKSTAT", b), r.status = b;
            table->GetField("DOTYPE", b), r.doType = b;
            table->GetField("NEWSTAT", b), r.newStatus = b;
            rows.push_back(r);
        }
        return rows;
    }
    // The bytes of every file of the data folder that belongs to the bookcase.
    std::map<std::string, std::string> Bookcase() {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(DataFolder())) {
            const std::string name = entry.path().filename().string();
            // With a start position of 0, rfind can match only at the beginning, which makes this
            // a prefix test: "bookcase.dbf" is taken, "mybookcase.dbf" is not.
            if (name.rfind("bookcase", 0) == 0) files[name] = libtest::ReadAll(entry.path());
        }
        return files;
    }

    std::unique_ptr<LxdLibrary> library_;
};

TEST_F(InPlaceRoad, TheFoldersBookBecomesARowAndAnOpenedBookWithTheBookcaseUntouched) {
    libtest::MakeLibEntry(Built(), L"Sample Book", L"Classic", L"0-123");
    StartFresh();
    const auto bookcase = Bookcase();
    // Two empty maps would compare equal at the end, so the snapshot must hold something for that
    // comparison to mean anything.
    ASSERT_FALSE(bookcase.empty());

    // A library entry someone else left in the user folder is not the adder's to delete.
    fs::copy_file(Built() / "libentry.dbf", UserFolder() / "libentry.dbf");

    LxdBookDO* record = library_->BuildBookFromDir(Built().wstring(), 1, nullptr);
    ASSERT_TRUE(record);
    std::vector<Row> rows = Rows();
    ASSERT_EQ(1u, rows.size());
    // BOOKPATH keeps what its field holds of the folder; the record in memory names all of it.
    EXPECT_EQ(0u, Built().wstring().rfind(rows[0].path, 0)) << testing::PrintToString(rows[0].path);
    // The prefix check above also passes for an empty path, since an empty string is found at
    // position 0, so emptiness is ruled out separately.
    EXPECT_FALSE(rows[0].path.empty());
    // The stored path depends on the test's root folder and has been checked by now; clearing it
    // lets the rest of the row be compared with fixed values.
    rows[0].path.clear();
    EXPECT_EQ((Row{1, L"Sample Book", L"Classic", L"0-123", L"", 1, 1, 0, 1, 1}), rows[0]);
    const LxdBookID one(1);
    LxdBook* book = library_->GetBook(&one);
    ASSERT_TRUE(book);
    // The same object is expected, not an equal copy: the returned record is the one the opened
    // book holds.
    EXPECT_EQ(record, book->GetBookDO());
    EXPECT_EQ(Built().wstring(), record->GetDirName());
    EXPECT_EQ(L"from the compile", record->GetBodyAttributes());
    EXPECT_EQ(bookcase, Bookcase());
    // The book's own library entry stays; a book in place has no package to record.
    EXPECT_TRUE(fs::exists(Built() / "libentry.dbf"));
    EXPECT_FALSE(fs::exists(DataFolder() / "Books" / "LQBsizes.dbf"));
    EXPECT_TRUE(fs::exists(UserFolder() / "libentry.dbf"));
}

TEST_F(InPlaceRoad, AFolderWithoutALibraryEntryGivesNoBook) {
    StartFresh();
    EXPECT_EQ(nullptr, library_->BuildBookFromDir(Built().wstring(), 1, nullptr));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(0u, library_->GetNumberOfBooks());
}

TEST_F(InPlaceRoad, ANewRowTakesTheFirstIdTheTableLeavesFree) {
    libtest::MakeLibEntry(Built(), L"Sample Book", L"Classic", L"0-123");
    struct Case {
        std::vector<std::uint32_t> ids;
        // The expected id is the smallest one from 1 upwards that no row uses. {1, 2, 4} gives 3
        // from the gap, {1, 2, 3} gives 4 past the end, {2, 3} gives 1, and {4, 1, 2} still gives
        // 3 because the order of the rows does not matter.
        DWORD next;
    } cases[] = {{{}, 1}, {{1, 2, 4}, 3}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{4, 1, 2}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ids));
        MakeLibrary(c.ids);
        library_.reset();
        bool started = false;
        const fs::path dvd = Dvd();
        // StartFresh() is not used here because it brings a fresh library table, while this test
        // needs the rows just written.
        library_ = Start(LXD_INIT_FOLDERS, &started, &dvd);
        ASSERT_TRUE(started);
        LxdBookAdder adder(library_.get());
        // The accessor returns a reference, so this assignment switches the mode on. It comes
        // before Init(), because without the mode no library table is open and GetNextID() gives
        // 0.
        adder.IsUsedForBuildingDelta() = true;
        adder.SetBookPathAndID(Built().wstring(), 0);
        ASSERT_TRUE(adder.Init(nullptr));
        EXPECT_EQ(c.next, adder.GetNextID());
    }
}

TEST_F(InPlaceRoad, OutsideInPlaceModeNothingIsOpenedAndNoRowWritten) {
    libtest::MakeLibEntry(Built(), L"Sample Book", L"Classic", L"0-123");
    StartFresh();
    LxdBookOperator operatorPart(library_.get());
    EXPECT_TRUE(operatorPart.Init(nullptr));
    // Init() succeeds even so, and 0 stands for no id, as free ids start at 1.
    EXPECT_EQ(0u, operatorPart.GetNextID()) << "no library table is open";
    LxdBookAdder adder(library_.get());
    adder.SetBookPathAndID(Built().wstring(), 1);
    // The result is left unchecked on purpose of the test's scope: the refusals below are expected
    // whatever Init() returns.
    adder.Init(nullptr);
    EXPECT_FALSE(adder.AddBookToLibrary(false, false, false));
    EXPECT_FALSE(adder.EditAttributes());
    EXPECT_TRUE(Rows().empty());
}

TEST_F(InPlaceRoad, TheBookPathIsFixedAtItsFirstComputation) {
    StartFresh();
    LxdBookAdder adder(library_.get());
    adder.SetBookPathAndID(L"0-555", 1);
    std::wstring first, second;
    adder.GetBookPath(first);
    // The computed path ends in a separator, so parent_path() strips only that: ".../Books/0-555/"
    // becomes ".../Books/0-555". Without the trailing separator it would drop the book's folder
    // and the comparison would fail.
    EXPECT_EQ(DataFolder() / "Books" / "0-555", fs::path(first).lexically_normal().parent_path());
    // A new path set after the first GetBookPath() does not change its answer, so an adder needs
    // its final folder before anything asks for the path.
    adder.SetBookPathAndID(Built().wstring(), 1);
    adder.GetBookPath(second);
    EXPECT_EQ(first, second);
}

} // namespace
