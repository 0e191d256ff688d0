#pragma once
// A library with books: its "library" table made by the table layer, one folder with an
// "attributes" table per book under Data/Books, started in mode 3 with its list of books built.
#include <memory>
#include <vector>

#include "LxdBookDO.h"
#include "LxdLibrary.h"
#include "library_fixture.h"

namespace libtest {

// The opened book's own record (null for no book).
LxdBookDO* BookRecord(LxdBook* book);

class BookListTest : public LibraryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path BooksFolder() const { return DataFolder() / "Books"; }
    // Writes the rows into a new "library" and makes the folder and "attributes" of each row
    // whose BOOKPATH is a plain name.
    void MakeLibrary(const std::vector<LibraryRow>& rows);
    // Starts the library in mode 3 and builds its list of books (asserted).
    void Open();
    // Whether "library" still holds a row with that id.
    bool HasRow(std::uint32_t id);
    // A record standing for the book number (no library).
    static LxdBookDO RecordOf(std::uint32_t id);

    std::unique_ptr<LxdLibrary> library_;
};

} // namespace libtest
