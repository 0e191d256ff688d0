// The bookcase over a real "bookcase" table: its seed rows and dump, the shared tree supplier the
// library hands out, and the removal of a book's nodes.
#include <memory>

#include "LxdBookCase.h"
#include "LxdBookCaseTable.h"
#include "LxdBookShelfDO.h"
#include "LxdHierarchicalDS.h"
#include "book_fixture.h"
#include "cases_fixture.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace libtest {
namespace {

// Runs LxdBookCase and LxdBookCaseTable over tables on disk. The library tests first put down
// their files with MakeLibrary and, where a table is wanted, MakeBookcase, then open them with
// OpenWithCases and ask the library, or a bookcase initialised on it, for suppliers and removals.
// Two tests drive the table class with no library at all. Outcomes are checked through the
// returned objects and also by reading the stored rows back. Suppliers from GetDS go back through
// ReleaseDS to the object that gave them, while the items a tree returns belong to the test.
class Bookcase_ : public CasesTest {};

// Lines of a dump file, without their line ends.
std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::string all = ReadAll(file), line;
    for (char c : all) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // Text after the last line feed still counts, so "a\nb" and "a\nb\n" both give two entries.
    // Blank lines in between are kept as empty strings.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool EndsWith(const std::string& text, const std::string& end) {
    // The size test has to come first: the subtraction is unsigned and would wrap for a text
    // shorter than the ending, and compare throws when its start lies past the end.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(Bookcase_, ANewTableHoldsTheRootWithLibrarianBeforeRecycleBin) {
    MakeLibrary({});
    MakeBookcase();
    const std::vector<Node> rows = StoredNodes(Bookcase());
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(L"", rows[0].name);
    EXPECT_EQ((std::vector<DWORD>{2, 3}), Children(Bookcase(), 1));

    OpenWithCases();
    // GetDS answers with the base type, so the cast below also proves that kind 2 is a tree and
    // not some other supplier.
    LxdDS* supplier = library_->GetDS(static_cast<eDSType>(2), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    ASSERT_TRUE(tree);
    std::unique_ptr<LxdDO> root(tree->GetRoot());
    ASSERT_TRUE(root);
    // Child numbers count from 1. The root has children 1 and 2, so asking for 3 further down runs
    // past the end and gives null.
    std::unique_ptr<LxdDO> first(tree->GetChild(*root, 1)), second(tree->GetChild(*root, 2));
    auto* librarian = dynamic_cast<LxdBookShelfDO*>(first.get());
    auto* recycleBin = dynamic_cast<LxdBookShelfDO*>(second.get());
    ASSERT_TRUE(librarian && recycleBin);
    EXPECT_EQ(L"Librarian", librarian->GetName(0));
    EXPECT_EQ(L"Librarian", librarian->GetInternalName());
    EXPECT_EQ(2, librarian->GetBookShelfType());
    EXPECT_EQ(L"Recycle Bin", recycleBin->GetName(0));
    EXPECT_EQ(3, recycleBin->GetBookShelfType());
    // The temporary unique_ptr frees the item if one does come back, so a failing check does not
    // leak.
    EXPECT_EQ(nullptr, std::unique_ptr<LxdDO>(tree->GetChild(*root, 3)));
    EXPECT_TRUE(library_->ReleaseDS(supplier));
}

TEST_F(Bookcase_, TheDumpIsTheTitleLineAndOneLinePerSeedRow) {
    LxdBookCaseTable table;
    // With no library open, the dump shows just what CreateTable itself put into the file.
    table.Init(Bookcase().wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    const fs::path dump = Root() / "bookcase.txt";
    ASSERT_TRUE(table.DumpTable(dump.wstring(), false));
    const std::vector<std::string> lines = Lines(dump);
    // One title line and three seed rows. The root row reads id 1, parent 0, child number 1, two
    // children; its name is empty, so the line ends in a tab.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("ID       \tParent   \tChildNum \tNum Child\tDO\tBookID   \tDe\tName", lines[0]);
    // Blank fields read as their blank bytes: BOOKID 0x20202020, DELETEABLE 0x20.
    EXPECT_EQ(" 1\t 0\t 1\t 2\t3\t 538976288\t32\t", lines[1]);
    EXPECT_TRUE(EndsWith(lines[2], "\tLibrarian")) << lines[2];
    EXPECT_TRUE(EndsWith(lines[3], "\tRecycle Bin")) << lines[3];
    EXPECT_EQ(" 2\t 1\t 1\t 0\t3\t 538976288\t32\tLibrarian", lines[2]);
}

TEST_F(Bookcase_, TheTreeSupplierIsSharedAndCounted) {
    MakeLibrary({});
    MakeBookcase();
    OpenWithCases();
    const eDSType kind = static_cast<eDSType>(2);
    LxdDS* first = library_->GetDS(kind, nullptr);
    LxdDS* second = library_->GetDS(kind, nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(kind, first->GetDSType());
    // Two GetDS calls need two releases. The old pointers are not used after the second one, and
    // the next GetDS must still succeed.
    EXPECT_TRUE(library_->ReleaseDS(first));
    EXPECT_TRUE(library_->ReleaseDS(second));
    LxdDS* again = library_->GetDS(kind, nullptr);
    ASSERT_TRUE(again) << "a new one is made";
    EXPECT_TRUE(library_->ReleaseDS(again));

    // Other kinds and the overloads give nothing; a supplier it did not hand out stays alone.
    LxdBookCase bookcase;
    ASSERT_TRUE(bookcase.Init(library_.get()));
    LxdBookShelfDO shelf;
    for (int other : {0, 1, 3, 5, 7})
        EXPECT_EQ(nullptr, bookcase.GetDS(static_cast<eDSType>(other), nullptr)) << other;
    EXPECT_EQ(nullptr, bookcase.GetDS(shelf, nullptr));
    EXPECT_EQ(nullptr, bookcase.GetDS(kind, shelf, nullptr));
    // This supplier has the right kind but lives on the stack. A release that went by kind alone
    // would delete an object that new never made, so the bookcase has to go by identity.
    LxdHierarchicalDS foreign(kind);
    EXPECT_FALSE(bookcase.ReleaseDS(&foreign));
    EXPECT_FALSE(bookcase.ReleaseDS(nullptr));
    LxdBookDO record;
    EXPECT_EQ(nullptr, library_->GetDS(kind, &record)) << "not with a book";
}

TEST_F(Bookcase_, ALibraryWithoutTheTableHandsOutNoSupplierAndRemovesNothing) {
    // Book 4 is in the library, so the refusals below come from the absent bookcase table and not
    // from an unknown book.
    MakeLibrary({{4, L"Atlas", L"B4", L"", L"444"}});
    OpenWithCases();
    EXPECT_EQ(nullptr, library_->GetDS(static_cast<eDSType>(2), nullptr));
    LxdBookCase bookcase;
    bookcase.Init(library_.get());
    LxdBookDO record = RecordOf(4);
    EXPECT_FALSE(bookcase.DeleteBook(&record));
    EXPECT_FALSE(fs::exists(DataFolder() / "bookcase.dbf")) << "nothing is created";
}

// Shelves 4 (under the root), 5 (under 4); book 9 stands on the Librarian, on shelf 5 and in the
// Recycle Bin, book 8 beside it on two shelves.
std::vector<Node> ShelvesWithBooks() {
    // A row gives id, parent, child number, child count, DO type, book id, article id and name.
    // Type 3 rows are shelves, type 1 rows are books. Child numbers run from 1 within a parent:
    // Travel is the root's third child because the seed shelves 2 and 3 hold places 1 and 2.
    return {
        {4, 1, 3, 1, 3, 0, 0, L"Travel"},
        {5, 4, 1, 2, 3, 0, 0, L"Maps"},
        {10, 2, 1, 0, 1, 9},
        {11, 2, 2, 0, 1, 8},
        {12, 5, 1, 0, 1, 8},
        {13, 5, 2, 0, 1, 9},
        {14, 3, 1, 0, 1, 9},
    };
}

TEST_F(Bookcase_, RemovingABookTakesEachOfItsNodesAndClosesTheGaps) {
    MakeLibrary({{8, L"Atlas", L"B8", L"", L"888"}, {9, L"Birds", L"B9", L"", L"999"}});
    std::vector<Node> nodes = ShelvesWithBooks();
    MakeBookcase(nodes);
    // The seed rows were written with the counts of an empty bookcase (root 2, shelves 0) and must
    // be brought in line with the added nodes. Shelves 4 and 5 already carry theirs.
    SetChildCounts(Bookcase(), {{1, 3}, {2, 2}, {3, 1}});
    OpenWithCases();
    LxdBookCase bookcase;
    bookcase.Init(library_.get());

    struct Case {
        DWORD book;
        bool result;
        std::vector<DWORD> librarian, maps, recycleBin;
    } const cases[] = {
        {7, true, {10, 11}, {12, 13}, {14}}, // on no shelf: nothing changes
        {9, true, {11}, {12}, {}},
        {8, true, {}, {}, {}},
    };
    // The cases share one table and build on each other, so their order matters: removing book 9
    // takes nodes 10, 13 and 14, and removing book 8 then takes 11 and 12.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.book);
        LxdBookDO record = RecordOf(c.book);
        EXPECT_EQ(c.result, bookcase.DeleteBook(&record));
        EXPECT_EQ(c.librarian, Children(Bookcase(), 2));
        EXPECT_EQ(c.maps, Children(Bookcase(), 5));
        EXPECT_EQ(c.recycleBin, Children(Bookcase(), 3));
        EXPECT_EQ((std::vector<DWORD>{2, 3, 4}), Children(Bookcase(), 1)) << "the shelves stay";
    }
    // The stored child counts follow.
    for (const Node& node : StoredNodes(Bookcase()))
        EXPECT_EQ(Children(Bookcase(), node.id).size(), node.children) << node.id;
}

TEST_F(Bookcase_, ARemovalReusesASupplierTheHostHolds) {
    MakeLibrary({{9, L"Birds", L"B9", L"", L"999"}});
    MakeBookcase({{10, 2, 1, 0, 1, 9}, {11, 2, 2, 0, 1, 8}});
    SetChildCounts(Bookcase(), {{2, 2}});
    OpenWithCases();
    LxdBookCase bookcase;
    bookcase.Init(library_.get());
    // Taken before the removal, so that DeleteBook runs while a supplier is in use and must
    // neither free it nor upset its count.
    LxdDS* held = bookcase.GetDS(static_cast<eDSType>(2), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(held);
    ASSERT_TRUE(tree);
    LxdBookDO record = RecordOf(9);
    EXPECT_TRUE(bookcase.DeleteBook(&record));
    // The held supplier sees the change, and is still the bookcase's.
    LxdBookShelfDO librarian;
    LxdBookShelfID two(2);
    librarian.SetID(&two);
    // Node 11 was the second child. With node 10 gone it has to answer to number 1, and it carries
    // book 8.
    std::unique_ptr<LxdDO> first(tree->GetChild(librarian, 1));
    ASSERT_TRUE(first);
    EXPECT_EQ(8u, first->GetBookID()->GetID());
    EXPECT_TRUE(bookcase.ReleaseDS(held));
    EXPECT_EQ((std::vector<DWORD>{11}), Children(Bookcase(), 2));
}

TEST_F(Bookcase_, SeedRowsThatCannotBeWrittenAreAFailure) {
    {
        LxdBookCaseTable table;
        table.Init(Bookcase().wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    CloseAllTablesFromPath(Root().wstring());
    // Must exist before the table is opened again, so that it covers both the opening and the
    // InitTable call that has to fail.
    ReadOnlyTables hooks;
    LxdBookCaseTable table;
    table.Init(Bookcase().wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.OpenTable(false));
    EXPECT_FALSE(table.InitTable());
    table.CloseTable();
    CloseAllTablesFromPath(Root().wstring());
    // Three rows are the ones CreateTable wrote, so the failed InitTable added nothing to them.
    EXPECT_EQ(3u, StoredNodes(Bookcase()).size());
}

} // namespace
} // namespace libtest
