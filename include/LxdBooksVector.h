#pragma once
// The opened books of a library, one per row of "library", in slots indexed by book id (slot 0
// always empty), so that finding a book by id is one index. The list owns its books.
#include "LxdExport.h"
#include <string>
#include <vector>

#include "lxu/types.h"

class LxdBook;
class LxdBookDO;
class LxdLibrary;
class LxdTagListDS;

class LXD_API LxdBooksVector {
public:
    // Ids above this are damaged rows: they are not opened (their row stays).
    static constexpr DWORD kHighestBookID = 1000000;

    LxdBooksVector();
    // The list owns its books: a copy would delete them twice.
    LxdBooksVector(const LxdBooksVector&) = delete;
    LxdBooksVector& operator=(const LxdBooksVector&) = delete;
    virtual ~LxdBooksVector();

    void Init(LxdLibrary* library);
    // Fills the list from "library" in id order; a row being purged is purged again; rows with id
    // 0 or above kHighestBookID are skipped. False when the records supplier cannot be had or
    // given back.
    bool CreateVector();
    // Opens the record's book into a new slot at the end (null: an empty slot); true.
    bool AppendItem(LxdBookDO* record);
    // Makes and opens the book of a record (book type 0 is the native book); null on failure.
    LxdBook* CreateBook(LxdBookDO* record);
    LxdBook* GetItem(DWORD id) const;
    // The first book whose record's ISBN equals `isbn`, letter case aside.
    LxdBook* GetItem(const std::wstring& isbn) const;
    void Flush();
    // Opens the book with that id from "library" into its slot; beyond the list the list grows.
    bool AddNewBook(DWORD id);
    // Opens the record's book into the slot of its id, growing the list with empty slots when
    // the id lies beyond it; false, nothing changed, for a null record, an invalid id or a slot
    // that holds a book.
    bool InsertItem(LxdBookDO* record);
    // Deletes the book of the record's id; trailing empty slots go. False when there is none.
    bool DeleteItem(LxdBookDO* record);
    DWORD GetNumberOfItems() const;
    // The number of slots, empty ones included.
    DWORD GetSize() const;
    LxdBook* GetFirst();
    LxdBook* GetNext();

private:
    // The library's records supplier over "library" on the tag "ID"; null when none.
    LxdTagListDS* TakeRecords();
    bool GiveBackRecords();
    static bool IsValidID(DWORD id);

    std::vector<LxdBook*> m_slots;
    LxdLibrary* m_library = nullptr;
    LxdTagListDS* m_records = nullptr;
    std::size_t m_cursor = 0;
};
