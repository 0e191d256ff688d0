/*
 * Builds a library on disk for the list tests and opens it. MakeLibrary must run before Open,
 * which starts the library over the tables it finds in the data folder. The helpers below open
 * "library" for themselves, so they see what is stored and not what the list holds.
 */
#include "book_list_fixture.h"

#include "LxdLibraryTable.h"
#include "lxu/process.h"
#include "storage/LxdFieldNames.h"

namespace libtest {

void BookListTest::SetUp() {
    LibraryTest::SetUp();
    MakePrefsTable(DataFolder() / "preferences");
}

void BookListTest::TearDown() {
    library_.reset();
    CloseAllTablesFromPath(Root().wstring());
    LibraryTest::TearDown();
}

void BookListTest::MakeLibrary(const std::vector<LibraryRow>& rows) {
    const fs::path path = DataFolder() / "library";
    {
        // The inner scope destroys this table object before the same path is opened again for the
        // rows.
        LxdLibraryTable table;
        table.Init(path.wstring(), LXD_DB_CODEBASE, nullptr);
        ASSERT_TRUE(table.CreateTable());
    }
    auto table = OpenTable(path);
    ASSERT_TRUE(table);
    for (const LibraryRow& row : rows) {
        AppendLibraryRow(*table, row);
        // "B1" gets Books/B1/attributes; "<0>/B5" and "/tmp/x" get nothing.
        if (!row.path.empty() && row.path.find(L'<') == std::wstring::npos && row.path[0] != L'/')
            MakePrefsTable(BooksFolder() / row.path / "attributes");
    }
}

void BookListTest::Open() {
    bool started = false;
    library_ = Start(LXD_INIT_PREFERENCES, &started);
    ASSERT_TRUE(started);
    ASSERT_TRUE(library_->CreateBookList());
}

bool BookListTest::HasRow(std::uint32_t id) {
    auto table = OpenTable(DataFolder() / "library");
    return table && table->Find(id, lxd::tag::ID, true) == 0;
}

LxdBookDO* BookRecord(LxdBook* book) { return book ? book->GetBookDO() : nullptr; }

LxdBookDO BookListTest::RecordOf(std::uint32_t id) {
    LxdBookDO record;
    LxdBookID number(id);
    record.SetID(&number);
    return record;
}

} // namespace libtest
