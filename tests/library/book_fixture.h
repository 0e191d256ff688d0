#pragma once
// Opened books over real tables: a library started in mode 3 on a temporary root, its "library"
// table, and book folders whose "attributes" (and, when asked, "tree") are made through the table
// layer.
#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdPreferences.h"
#include "library_fixture.h"

namespace libtest {

// A book record that carries its book id, as the library's list hands it to a new book.
class BookRecord : public LxdBookDO {
public:
    explicit BookRecord(DWORD id) { m_bookID = std::make_unique<LxdBookID>(id); }
    BookRecord* clone() const override { return new BookRecord(*this); }
};

struct NewBook {
    DWORD id;
    std::wstring folder; // the BOOKPATH as stored
    std::wstring isbn = L"";
    std::wstring templateName = L"";
    bool tree = true;
};

class BookTest : public LibraryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The product disk's data folder.
    fs::path DvdFolder() const { return Root() / "dvd" / "Data"; }
    fs::path BooksFolder() const { return DataFolder() / "Books"; }
    fs::path BookFolder(const std::wstring& folder) const { return BooksFolder() / folder; }
    // A row of "library" and the book's folder with an empty "attributes" (and a tree of one
    // root article named after the book).
    void AddBook(const NewBook& book);
    // The book's attribute record as the table layer sees it.
    std::unique_ptr<LxdPreferences> Attributes(const fs::path& folder);
    void SetAttr(const fs::path& folder, const std::wstring& key, const std::wstring& value);
    void SetData(const fs::path& folder, const std::wstring& key, const std::string& bytes);
    // A native book opened on the row of `id`.
    std::unique_ptr<LxdBook> Open(DWORD id);

    std::unique_ptr<LxdLibrary> library_;
};

// One opened book: id 1 in folder "B1", ISBN "111", template "Classic".
class OneBookTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        AddBook({1, L"B1", L"111", L"Classic"});
        book_ = Open(1);
    }
    void TearDown() override {
        book_.reset();
        BookTest::TearDown();
    }
    std::unique_ptr<LxdBook> book_;
};

std::string ReadAll(const fs::path& file);

} // namespace libtest
