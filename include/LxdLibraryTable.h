#pragma once
// The "library" table: one row per installed book (number, title, status, folder, type, template,
// table type, ISBN) with the tags "ID", "ISBN" and "NAME" (case-insensitive).
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

class LXD_API LxdLibraryTable : public LxdLQTable {
public:
    LxdLibraryTable();
    ~LxdLibraryTable() override;

    // The three unique tags.
    void CreateIndex() override;
    // ID C4, NAME C200, BOOKSTAT C1, NEWSTAT C1, BOOKPATH C30, BOOKTYPE C1, BOOKCHANGE C1,
    // DOTYPE C1, TEMPNAME C20, TBLTYPE C1, ISBN C30 and the tags; the new file is left open.
    bool CreateTable() override;

protected:
    // The title line, then an empty line.
    bool DumpFieldTitles(std::ofstream& out) override;
    // One tab-separated line per row; BOOKTYPE and BOOKCHANGE read "absent" in a table of an
    // older layout without them.
    bool DumpRecord(std::ofstream& out) override;
};
