#pragma once
// The table class of a book's notes table "annotation".
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

// Declares the notes table's fields and tags and creates its file. Made on the stack by whoever
// finds the table missing: Init(path, engine kind, no compiler), then CreateTable.
class LXD_API LxdAnnotationsTable : public LxdLQTable {
public:
    LxdAnnotationsTable();
    ~LxdAnnotationsTable() override;

    // Tags "ID" (unique), "NAME" (caseless, on NAMESORT), "PACKTNAME" and "ARTCLENAME" (the
    // note's article id, then its sort name).
    void CreateIndex() override;
    // Declares the fields and tags and creates the file, which stays open; false on failure.
    bool CreateTable() override;

protected:
    // The titles, then two blank lines.
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, NAME, NAMESORT, PACKETID, MOID, the dates, CONTENT, PARAGRPHNO and RESERVED.
    bool DumpRecord(std::ofstream& out) override;
};
