#pragma once
// Installs one book into a library: the book operator's steps put the book's files in place; the
// adder keeps the record of the package's delivered size in the library's package-sizes table
// "LQBsizes", writes the book's row into the library table and hangs the book into the bookcase
// (undoing a row it appended when the bookcase refuses the book), lets the open library take the
// book, and prepares the book for search: its indexes, its query data and the highlight query
// type of its template.
//
// A book folder already in place (in-place mode, LxdBookOperator::IsUsedForBuildingDelta) needs
// no package bookkeeping and leaves the bookcase alone.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdBookOperator.h"
#include "LxdCompiler.h"
#include "lxu/types.h"

class LxdBookDO;
class LxdLibrary;
class LxdTable;

class LXD_API LxdBookAdder : public LxdBookOperator {
public:
    // An adder for `library`, deleted by its caller after use; no package-sizes table.
    explicit LxdBookAdder(LxdLibrary* library);
    LxdBookAdder(const LxdBookAdder&) = delete;
    LxdBookAdder& operator=(const LxdBookAdder&) = delete;
    // Closes the package-sizes table, then the operator part.
    ~LxdBookAdder() override;

    // Opens the tables (LxdBookOperator::Init) and, when that succeeded, the package-sizes table.
    virtual bool Init(std::wstring* archive);
    // Opens the package-sizes table of the library's "Books" folder, creating it when missing.
    // In-place mode: true, nothing opened.
    virtual bool Initialize();
    // The package ("*.lqb") the size records are about.
    virtual void SetArchivePath(std::wstring& path);

    // ---- Package sizes ----
    // The size of `file` when given, else of the package; false only without either.
    virtual bool GetBookFileSize(DWORD& size, std::wstring* file);
    // SIZEVAL / RIGHTSID of the package's row; 0 and false when the package has none.
    virtual bool GetOriginalBookFileSize(DWORD& size);
    bool GetRightsID(DWORD& id);
    // Writes the row of the package named `name` (the package's file name without folder and
    // extension), adding it when there is none: one row per name. False for an empty name or one
    // longer than the field, and without the table.
    bool SetOriginalBookFileSize(DWORD size, const std::wstring& name, DWORD rightsID);
    // Deletes the package's row; true when there is none.
    bool RemoveBookFileSizeEntry();
    // The package file (in the library's "Books" folder) of the first row, in record order, with
    // that rights id; empty when none.
    std::wstring GetLqbFileName(DWORD rightsID);

    // ---- Names ----
    // The title of a package's library entry (the operator's).
    using LxdBookOperator::GetBookName;
    // NAME / ISBN of the library row of the adder's book id; empty when none.
    std::wstring GetBookName();
    std::wstring GetBookISBN();
    // NAME of the first record of the library entry; empty when none.
    std::wstring PeekBookName();
    // The book's purchase descriptor: the book path + "/book.lqc".
    void GetBookLqcPath(std::wstring& out);

    // ---- The library row and the bookcase ----
    // Writes the book's row (new, or the book's own when `existing`); outside in-place mode with
    // `addToBookcase` hangs the book into the bookcase, and when the bookcase refuses it deletes
    // the row this call appended (a rewritten row stays) and answers false. Then the open library
    // takes the book (`flag`: it joins the user's books searched together) and the book reads its
    // attributes again. True when the row is written and the library took the book.
    virtual bool AddBookToLibrary(bool existing, bool addToBookcase, bool flag);
    // Deletes the library row of the library entry's ISBN.
    void DeleteBookFromLibrary();
    // Removes every bookcase entry of the book (null: the library table's current row).
    void DeleteBookFromBookcase(LxdBookDO* book);
    // The library's book of the adder's id reads its attributes again; false without that book.
    bool EditAttributes();

    // ---- Search ----
    // Rebuilds a missing index of the book's "tree" and "viewdata" tables; unless `skipQueryData`
    // then builds the query data (BuildQueryData) and rebuilds the tree's index once more.
    bool CreateBookIndices(LxdProgressCallback callback, bool skipQueryData);
    // Runs the compiler stages that build what a package lacks of the book's query data: the
    // full-text index when the "query" folder is missing, the query result tables (with the media
    // query data and the sort names) when one of them is missing. A package that carries them
    // passes untouched. False at the first failing stage.
    bool BuildQueryData(LxdProgressCallback callback);
    // Prepares the library's book of the adder's id for the search engine: the collection's style
    // for highlighting when the book does not ask for highlight queries itself, and a highlight
    // query type "HIGH" in each language folder's "query" table of its template that lacks one.
    // False only without that book.
    virtual bool InitBookForQry();

private:
    // Positions the package-sizes table on the package's row (by the archive path's file stem).
    bool FindCurrentBookSizeEntry();
    // Seeks the row of exactly `name` (the tag's case rule); false when there is none.
    bool FindSizeEntry(const std::wstring& name);
    // Hangs the library table's current book as the last child of the shelf "Librarian"; with
    // `existing` its earlier entries go first. False, the bookcase as it was, without the shelf.
    bool AddToBookCase(bool existing);
    // The ISBN of the library entry's first record; empty when none.
    std::wstring EntryISBN();
    // A text field of the library row of the adder's book id / of the entry's first record;
    // empty when none.
    std::wstring LibraryRowText(const char* field);
    std::wstring EntryText(const char* field);
    // A number field of the package's row into `value` (0 first); false when there is none.
    bool ReadSizeField(const char* field, DWORD& value);

    std::unique_ptr<LxdTable> m_sizesTable;
};

namespace lxd {

// Makes the adder the library's operations use: the installation's own adder, unless a test
// stands a maker of its own in the entry (it must put the old one back).
using BookAdderMaker = LxdBookAdder* (*)(LxdLibrary* library);
LXD_API BookAdderMaker& BookAdderMakerEntry();
// An adder from the entry's maker, else an LxdBookAdder; owned by the caller.
LXD_API LxdBookAdder* MakeBookAdder(LxdLibrary* library);

} // namespace lxd
