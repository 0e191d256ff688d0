/*
 * Builds the folders and tables a book test runs on, and takes them down again. SetUp writes the
 * library table and the preferences and makes the disk folder before it starts the library on
 * them. AddBook then appends a row and fills the book's folder, and Open makes a book from the row
 * with the given id, so AddBook normally comes first. The attribute helpers open the folder's
 * store anew on each call.
 */
#include "book_fixture.h"

#include <fstream>

#include "LxdFactory.h"
#include "LxdLibraryTable.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"
#include "lxu/exception.h"
#include "lxu/process.h"
#include "tests/objects/tree_fixture.h"

namespace libtest {

void BookTest::SetUp() {
    LibraryTest::SetUp();
    fs::create_directories(BooksFolder());
    LxdLibraryTable table;
    table.Init((DataFolder() / "library").wstring(), LXD_DB_CODEBASE, nullptr);
    ASSERT_TRUE(table.CreateTable());
    MakePrefsTable(DataFolder() / "preferences");
    bool started = false;
    const fs::path dvd = DvdFolder();
    fs::create_directories(dvd);
    library_ = Start(LXD_INIT_PREFERENCES, &started, &dvd);
    ASSERT_TRUE(started);
}

void BookTest::TearDown() {
    // The library goes first, so that it no longer uses the tables when those under the root are
    // closed.
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    LibraryTest::TearDown();
}

void BookTest::AddBook(const NewBook& book) {
    {
        auto table = OpenTable(DataFolder() / "library");
        ASSERT_TRUE(table);
        AppendLibraryRow(*table, {book.id, L"Book " + std::to_wstring(book.id), book.folder, book.templateName,
                                  book.isbn});
        // Flushed so that the row is on disk when Open or the library reads the table through
        // another handle.
        table->FlushFile();
    }
    const fs::path folder = BookFolder(book.folder);
    MakePrefsTable(folder / "attributes");
    if (book.tree) {
        auto tree = treetest::CreateTreeTable((folder / "tree").wstring());
        // Each node gives id, parent and name: 1 is the root under parent 0, and 2 is its child.
        treetest::AddNodes(*tree, {{1, 0, L"Root"}, {2, 1, L"Chapter"}});
        tree->FlushFile();
    }
}

std::unique_ptr<LxdPreferences> BookTest::Attributes(const fs::path& folder) {
    auto store = std::make_unique<LxdPreferences>();
    EXPECT_TRUE(store->Init((folder / "attributes").wstring()));
    return store;
}

void BookTest::SetAttr(const fs::path& folder, const std::wstring& key, const std::wstring& value) {
    ASSERT_TRUE(Attributes(folder)->SetString(key, value));
}

void BookTest::SetData(const fs::path& folder, const std::wstring& key, const std::string& bytes) {
    ASSERT_TRUE(Attributes(folder)->SetData(key, reinterpret_cast<const BYTE*>(bytes.data()),
                                            static_cast<DWORD>(bytes.size())));
}

std::unique_ptr<LxdBook> BookTest::Open(DWORD id) {
    std::unique_ptr<LxdBook> book(LxdFactory().CreateBook(LXD_BOOK_TYPE_NATIVE));
    BookRecord record(id);
    record.SetLibrary(library_.get());
    // The book takes what it knows of its row from the record, loaded as the library loads it; a
    // library table that cannot be read leaves the record with its id alone.
    try {
        auto table = OpenTable(DataFolder() / "library");
        // Find gives 0 for an exact match; with another result the record keeps its id alone, just
        // as with an unreadable table.
        if (table && table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) record.LoadData(table.get());
    } catch (const LxuException&) {
    }
    EXPECT_TRUE(book->Init(&record, library_.get()));
    return book;
}

std::string ReadAll(const fs::path& file) {
    // A file that can't be opened reads as an empty string, so a caller can't tell it from an
    // empty file.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace libtest
