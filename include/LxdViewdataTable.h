#pragma once
// The table class of a book's "viewdata" table: one record per tree record, with the record's
// caption, hot spot and up to two contents, each with its format and location.
#include "LxdExport.h"
#include "LxdLQTable.h"

class LXD_API LxdViewdataTable : public LxdLQTable {
public:
    LxdViewdataTable();
    ~LxdViewdataTable() override;

    // The unique tag "ID".
    void CreateIndex() override;
    // Declares the fields and the tag and creates the file; false on failure.
    bool CreateTable() override;
};
