#pragma once
// The library's package-sizes table "LQBsizes" (in its "Books" folder): per book package, the
// size of the package file as it was delivered and the purchase record it belongs to. The book
// adder reads and writes it through the table layer.
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

// Init(path, engine kind, no compiler), then CreateTable.
class LXD_API LxdLqbSizesTable : public LxdLQTable {
public:
    LxdLqbSizesTable();
    ~LxdLqbSizesTable() override;

    // "NAME" over the upper-cased NAME; "ID" over RIGHTSID, unique.
    void CreateIndex() override;
    // NAME C 40 (the package's file name without folder and extension), SIZEVAL C 4 and
    // RIGHTSID C 4 (unsigned 32-bit) and the tags; the file stays open. False when the table
    // cannot be created.
    bool CreateTable() override;

protected:
    // "Name\tSize\tID", then an empty line.
    bool DumpFieldTitles(std::ofstream& out) override;
    // NAME, SIZEVAL and RIGHTSID as decimal text, tab-separated.
    bool DumpRecord(std::ofstream& out) override;
};
