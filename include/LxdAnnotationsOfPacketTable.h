#pragma once
// The table class of "anofpackt": the notes of a packet seen for import or export. Its records
// are the notes' records without sort name, packet id or reserved field.
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

// Init(path, engine kind, no compiler), then CreateTable.
class LXD_API LxdAnnotationsOfPacketTable : public LxdLQTable {
public:
    LxdAnnotationsOfPacketTable();
    ~LxdAnnotationsOfPacketTable() override;

    // Tag "ID" (unique).
    void CreateIndex() override;
    // Declares the fields and the tag and creates the file, which stays open; false on failure.
    bool CreateTable() override;

protected:
    // The titles, then one blank line.
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, NAME, MOID, the dates, CONTENT and PARAGRPHNO.
    bool DumpRecord(std::ofstream& out) override;
};
