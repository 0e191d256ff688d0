// The book adder's library row and bookcase entry over a library started whole (mode 2) with a
// bookcase made by its table class: a new book hangs as the last child of "Librarian", a
// re-installed one has one entry there and keeps its row, and a bookcase without that shelf
// refuses the book, which takes back only a row the call itself appended.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookCaseTable.h"
#include "LxdCompress.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "book_fixture.h"
#include "lib_entry_fixture.h"
#include "shared_table.h"
#include "lxu/files.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"
#include "tests/objects/tree_fixture.h"

namespace {

namespace fs = std::filesystem;

using installtest::OpenShared;

// One stored bookcase node.
struct Shelved {
    DWORD id, parent, childNumber, book;
    bool operator==(const Shelved&) const = default;
};

void PrintTo(const Shelved& s, std::ostream* out) {
    *out << "{" << s.id << " under " << s.parent << " #" << s.childNumber << " book " << s.book << "}";
}

class AdderBookcase : public libtest::BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        library_.reset();
        {
            LxdBookCaseTable bookcase;
            bookcase.Init(Bookcase().wstring(), LXD_DB_CODEBASE, nullptr);
            ASSERT_TRUE(bookcase.CreateTable());
        }
        MakeBookFolder(L"0-123", L"Atlas");
    }
    void TearDown() override {
        library_.reset();
        BookTest::TearDown();
    }
    fs::path Bookcase() const { return DataFolder() / "bookcase"; }

    // A compiled book's folder in "Books": its library entry, attributes and a small tree.
    void MakeBookFolder(const std::wstring& isbn, const std::wstring& title) {
        const fs::path folder = BookFolder(isbn);
        fs::create_directories(folder);
        libtest::MakeLibEntry(folder, title, L"Classic", isbn);
        libtest::MakePrefsTable(folder / "attributes");
        auto tree = treetest::CreateTreeTable((folder / "tree").wstring());
        treetest::AddNodes(*tree, {{1, 0, title.c_str()}, {2, 1, L"Chapter"}});
        tree->FlushFile();
    }
    void StartLibrary() {
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        bool started = false;
        const fs::path dvd = DvdFolder();
        library_ = Start(LXD_INIT_COMPLETE, &started, &dvd);
        ASSERT_TRUE(started);
    }
    // An adder on the unpacked book folder `isbn` of "Books", outside in-place mode.
    std::unique_ptr<LxdBookAdder> Adder(const std::wstring& isbn) {
        auto adder = std::make_unique<LxdBookAdder>(library_.get());
        std::wstring folder = BookFolder(isbn).wstring();
        EXPECT_TRUE(adder->InitFromBookDir(folder));
        EXPECT_TRUE(adder->Initialize());
        adder->SetBookPathAndID(isbn, 0);
        return adder;
    }
    // The stored nodes of the bookcase that hold books, in record order.
    std::vector<Shelved> Books() {
        std::vector<Shelved> nodes;
        auto table = OpenShared(Bookcase());
        if (!table) return {{0, 0, 0, 0}};
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            Shelved s{};
            unsigned char kind = 0;
            table->GetField(lxd::fld::ID, s.id);
            table->GetField(lxd::fld::PARENTID, s.parent);
            table->GetField(lxd::fld::CHILDNUM, s.childNumber);
            table->GetField(lxd::fld::BOOKID, s.book);
            table->GetField(lxd::fld::DOTYPE, kind);
            if (kind != 3) nodes.push_back(s);
        }
        return nodes;
    }
    DWORD StoredChildren(DWORD id) {
        auto table = OpenShared(Bookcase());
        DWORD count = 0;
        if (table && table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0)
            table->GetField(lxd::fld::NUMCHILD, count);
        return count;
    }
    void RenameShelf(DWORD id, const std::wstring& name) {
        auto table = OpenShared(Bookcase());
        ASSERT_TRUE(table);
        ASSERT_EQ(0, table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true));
        table->SetField(lxd::fld::NAME, name);
        ASSERT_EQ(0, table->WriteRec());
        table->FlushFile();
    }
    // ISBN and ID of the library table's rows, in record order.
    std::vector<std::pair<std::wstring, std::uint32_t>> Rows() {
        std::vector<std::pair<std::wstring, std::uint32_t>> rows;
        auto table = OpenShared(DataFolder() / "library");
        if (!table) return rows;
        for (short at = table->GotoFirstRec(nullptr); at == 0 && !table->IsEndOfFile(); at = table->SkipRecs(nullptr, 1)) {
            std::wstring isbn;
            std::uint32_t id = 0;
            table->GetField(lxd::fld::ISBN, isbn);
            table->GetField(lxd::fld::ID, id);
            rows.emplace_back(isbn, id);
        }
        return rows;
    }
};

TEST_F(AdderBookcase, ANewBookHangsAsTheLastChildOfTheLibrarian) {
    AddBook({1, L"B1", L"0-001"});
    StartLibrary();
    {
        auto first = Adder(L"0-123");
        ASSERT_TRUE(first->AddBookToLibrary(false, true, false));
    }
    MakeBookFolder(L"0-456", L"Maps");
    auto second = Adder(L"0-456");
    ASSERT_TRUE(second->AddBookToLibrary(false, true, false));

    EXPECT_EQ((std::vector<Shelved>{{4, 2, 1, 2}, {5, 2, 2, 3}}), Books());
    EXPECT_EQ(2u, StoredChildren(2));
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-001", 1}, {L"0-123", 2}, {L"0-456", 3}}),
              Rows());
    // The open library took both books.
    const LxdBookID three(3);
    ASSERT_TRUE(library_->GetBook(&three));
    EXPECT_EQ(L"Maps", second->GetBookName());
    EXPECT_EQ(L"0-456", second->GetBookISBN());
    EXPECT_EQ(L"Maps", second->PeekBookName());
}

TEST_F(AdderBookcase, AReinstalledBookHasOneEntryAtTheEndOfTheLibrarian) {
    StartLibrary();
    MakeBookFolder(L"0-456", L"Maps");
    ASSERT_TRUE(Adder(L"0-456")->AddBookToLibrary(false, true, false));
    ASSERT_TRUE(Adder(L"0-123")->AddBookToLibrary(false, true, false));
    ASSERT_EQ((std::vector<Shelved>{{4, 2, 1, 1}, {5, 2, 2, 2}}), Books());

    // The reader also put book 2 into the recycle bin.
    {
        auto table = OpenShared(Bookcase());
        ASSERT_TRUE(table);
        ASSERT_EQ(0, table->StartAppend());
        table->Blank();
        table->SetField(lxd::fld::ID, std::uint32_t{6});
        table->SetField(lxd::fld::PARENTID, std::uint32_t{3});
        table->SetField(lxd::fld::CHILDNUM, std::uint32_t{1});
        table->SetField(lxd::fld::NUMCHILD, std::uint32_t{0});
        table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(1));
        table->SetField(lxd::fld::BOOKID, std::uint32_t{2});
        ASSERT_EQ(0, table->Append());
        ASSERT_EQ(0, table->Find(std::uint32_t{3}, lxd::tag::ID, true));
        table->SetField(lxd::fld::NUMCHILD, std::uint32_t{1});
        table->WriteRec();
        table->FlushFile();
    }
    StartLibrary();
    auto again = Adder(L"0-123");
    ASSERT_TRUE(again->AddBookToLibrary(true, true, false));
    const std::vector<Shelved> books = Books();
    ASSERT_EQ(2u, books.size()) << testing::PrintToString(books);
    EXPECT_EQ((Shelved{4, 2, 1, 1}), books[0]);
    EXPECT_EQ(2u, books[1].parent);
    EXPECT_EQ(2u, books[1].childNumber);
    EXPECT_EQ(2u, books[1].book);
    EXPECT_EQ(2u, StoredChildren(2));
    EXPECT_EQ(0u, StoredChildren(3));
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-456", 1}, {L"0-123", 2}}), Rows());
    // The open library still holds the book, once.
    const LxdBookID two(2);
    EXPECT_TRUE(library_->GetBook(&two));
    EXPECT_EQ(3u, library_->GetBookListSize());
}

// A shelf named other than "Librarian" exactly does not take books: a new book's row goes again,
// a re-installed book's row and entries stay as they were.
TEST_F(AdderBookcase, WithoutTheLibrarianANewRowGoesAndAnExistingOneStays) {
    StartLibrary();
    ASSERT_TRUE(Adder(L"0-123")->AddBookToLibrary(false, true, false));
    const std::vector<Shelved> shelved = Books();
    ASSERT_EQ(1u, shelved.size());
    for (const wchar_t* name : {L"librarian", L"Librarians", L"Librar", L""}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(name)));
        library_.reset();
        CloseAllTablesFromPath(Root().wstring());
        RenameShelf(2, name);
        StartLibrary();
        MakeBookFolder(L"0-456", L"Maps");
        EXPECT_FALSE(Adder(L"0-456")->AddBookToLibrary(false, true, false));
        EXPECT_FALSE(Adder(L"0-123")->AddBookToLibrary(true, true, false));
        EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-123", 1}}), Rows());
        EXPECT_EQ(shelved, Books());
    }
}

// A row appended for a book whose ISBN an older row already carries is the one taken back.
TEST_F(AdderBookcase, ARefusedBookTakesBackOnlyTheRowItAppended) {
    AddBook({1, L"old", L"0-123"});
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    RenameShelf(2, L"Shelf");
    StartLibrary();
    EXPECT_FALSE(Adder(L"0-123")->AddBookToLibrary(false, true, false));
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-123", 1}}), Rows());
}

// The adder takes its own work back: the entry's ISBN names the row to delete, the library
// table's current row the book whose bookcase entries go.
TEST_F(AdderBookcase, TheRowAndTheEntriesOfTheBookCanBeTakenBack) {
    StartLibrary();
    MakeBookFolder(L"0-456", L"Maps");
    ASSERT_TRUE(Adder(L"0-456")->AddBookToLibrary(false, true, false));
    auto adder = Adder(L"0-123");
    ASSERT_TRUE(adder->AddBookToLibrary(false, true, false));
    std::wstring descriptor;
    adder->GetBookLqcPath(descriptor);
    EXPECT_EQ(BookFolder(L"0-123") / "book.lqc", fs::path(descriptor).lexically_normal());

    adder->DeleteBookFromBookcase(nullptr);
    EXPECT_EQ((std::vector<Shelved>{{4, 2, 1, 1}}), Books());
    adder->DeleteBookFromLibrary();
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-456", 1}}), Rows());
    adder->DeleteBookFromLibrary();
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-456", 1}}), Rows()) << "nothing more";
}

// The package road as the host runs it: the adder opens the package's entry, settles the book's
// folder in "Books", the book's files are put in place, the row and the shelf entry are written and
// the package's delivered size is recorded under its name.
TEST_F(AdderBookcase, APackagesBookIsShelvedAndItsSizeRecorded) {
    MakeBookFolder(L"0-789", L"Birds");
    CloseAllTablesFromPath(Root().wstring());
    const fs::path source = Root() / "packing" / "0-789";
    fs::create_directories(source.parent_path());
    fs::rename(BookFolder(L"0-789"), source);
    std::wstring package = (BooksFolder() / "0-789.lqb").wstring();
    ASSERT_TRUE(LxdCompress().CompressDir(source.wstring(), package));
    const DWORD delivered = GetSizeOfFile(package);
    StartLibrary();

    LxdBookAdder adder(library_.get());
    ASSERT_TRUE(adder.Init(&package));
    EXPECT_FALSE(adder.IsBookInLibrary(LxdBookOperator::LXD_BOOK_DIR_IN_BOOKS));
    std::wstring folder;
    adder.GetBookPath(folder);
    std::wstring settled = fs::path(folder).lexically_normal().wstring();
    if (!settled.empty() && settled.back() == L'/') settled.pop_back();
    EXPECT_EQ(BookFolder(L"0-789").wstring(), settled);
    ASSERT_TRUE(LxdCompress().DecompressAll(package, folder));
    ASSERT_TRUE(adder.AddBookToLibrary(false, true, false));
    ASSERT_TRUE(adder.SetOriginalBookFileSize(delivered, L"0-789", 0));

    EXPECT_EQ((std::vector<Shelved>{{4, 2, 1, 1}}), Books());
    EXPECT_EQ((std::vector<std::pair<std::wstring, std::uint32_t>>{{L"0-789", 1}}), Rows());
    DWORD recorded = 0, present = 0;
    EXPECT_TRUE(adder.GetOriginalBookFileSize(recorded));
    EXPECT_TRUE(adder.GetBookFileSize(present, nullptr));
    EXPECT_EQ(delivered, recorded);
    EXPECT_EQ(recorded, present);
    EXPECT_EQ(L"Birds", adder.GetBookName());
    EXPECT_EQ(L"Birds", adder.GetBookName(package));
}

// The re-installed book's new entry takes the old one's id and place; the bookcase's tree still
// leads to it (a deleted entry must not keep those keys of the table's unique tags).
TEST_F(AdderBookcase, AReinstalledLoneBookIsStillReachedThroughTheShelf) {
    StartLibrary();
    ASSERT_TRUE(Adder(L"0-123")->AddBookToLibrary(false, true, false));
    StartLibrary();
    ASSERT_TRUE(Adder(L"0-123")->AddBookToLibrary(true, true, false));
    EXPECT_EQ((std::vector<Shelved>{{4, 2, 1, 1}}), Books());

    LxdDS* supplier = library_->GetDS(static_cast<eDSType>(2), nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    ASSERT_TRUE(tree);
    std::unique_ptr<LxdDO> root(tree->GetRoot());
    std::unique_ptr<LxdDO> shelf(root ? tree->GetChild(*root, 1) : nullptr);
    ASSERT_TRUE(shelf);
    EXPECT_EQ(L"Librarian", shelf->GetName(0));
    std::unique_ptr<LxdDO> book(tree->GetChild(*shelf, 1));
    ASSERT_TRUE(book);
    ASSERT_TRUE(book->GetBookID());
    EXPECT_EQ(1u, book->GetBookID()->GetID());
    library_->ReleaseDS(supplier);
}

} // namespace
