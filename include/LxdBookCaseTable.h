#pragma once
// The library table "bookcase": the reader's tree of bookshelves and of the books placed on them.
// Only the host creates it; the library opens it through its bookcase.
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

// Init(path, engine kind, no compiler), then CreateTable.
class LXD_API LxdBookCaseTable : public LxdLQTable {
public:
    LxdBookCaseTable();
    ~LxdBookCaseTable() override;

    // ID (unique), BOOKID, and TREE (unique, PARENTID+CHILDNUM).
    void CreateIndex() override;
    // ID C 4, NAME C 200, INTRNAME M 10, PARENTID, NUMCHILD, CHILDNUM C 4, DOTYPE C 1, BOOKID C 4,
    // DELETEABLE C 1, SHELFTYP C 2, DESCRIPT M 10 and the tags; the file stays open and gets the
    // seed rows. False when it cannot be created or the seed rows cannot be written.
    bool CreateTable() override;
    // Appends the root (1), "Librarian" (2) and "Recycle Bin" (3) to the open table; false when
    // a row cannot be appended.
    bool InitTable();

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, PARENTID, CHILDNUM, NUMCHILD, DOTYPE, BOOKID, DELETEABLE and NAME; numbers as the table
    // layer reads them (a blank field reads as its 0x20 bytes).
    bool DumpRecord(std::ofstream& out) override;
};
