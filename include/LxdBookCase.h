#pragma once
// The bookcase of a library: hands out the one shared tree supplier over the "bookcase" table and
// removes a book's nodes from it. The library owns one; the book installer makes short-lived ones.
#include "LxdDS.h"
#include "LxdExport.h"

class LxdLibrary;
class LxdHierarchicalDS;

class LXD_API LxdBookCase : public LxdDSFactory {
public:
    // No library, no supplier; creates nothing.
    LxdBookCase();
    LxdBookCase(const LxdBookCase&) = delete;
    LxdBookCase& operator=(const LxdBookCase&) = delete;
    // Gives a supplier still held back once.
    ~LxdBookCase() override;

    // Null for every argument.
    LxdDS* GetDS(eDSType kind, const LxdDO& object, const LxdBookDO* book) override;
    LxdDS* GetDS(const LxdDO& object, const LxdBookDO* book) override;
    // Kind 2: the shared tree supplier (made on the first request, counted per hand-out); null for
    // other kinds and when the library has no "bookcase". The book is not used.
    LxdDS* GetDS(eDSType kind, const LxdBookDO* book) override;
    // Takes the shared supplier back (deleted at its last release); false for anything else.
    bool ReleaseDS(LxdDS* supplier) override;

    // Keeps the library (not owned); true.
    bool Init(LxdLibrary* library);
    // Removes every book node of the record's book; false without the table or when a node
    // cannot be removed. A book on no shelf: true, nothing changed.
    bool DeleteBook(LxdBookDO* book);

private:
    LxdLibrary* m_library = nullptr;
    LxdHierarchicalDS* m_treeDS = nullptr;
};
