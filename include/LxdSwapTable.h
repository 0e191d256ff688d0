#pragma once
// The disk-swap table "swap" in two variants of one layout: the product disk's, written when a
// disk set is published (one row per book of the set, with the book's VERSION), and the hard
// disk's, the reader's plan (one row per book, with its install status, the planned action and
// a display row number). Both are indexed on ISBN (unique), the sort name (tag NAME, caseless)
// and ROWNUM (tag ROWNUMBER, unique). Rows are read and written through LxdSwapDO.
#include "LxdExport.h"
#include "LxdLQTable.h"

class LXD_API LxdSwapTable : public LxdLQTable {
public:
    LxdSwapTable();
    ~LxdSwapTable() override;

    // The three tags.
    void CreateIndex() override;
    // Declares the hard-disk variant and creates the file, which stays open; false when it
    // cannot be created.
    bool CreateTable() override;
    // The same for the disk variant.
    bool CreateTableForCD();

protected:
    // Column titles; the hard-disk variant has STATUS and ACTION where the disk's has VERSION.
    bool DumpFieldTitles(std::ofstream& out) override;
    // The current row in the titles' order, numbers as decimal text, tab-separated.
    bool DumpRecord(std::ofstream& out) override;

private:
    bool Create(bool hardDiskVariant);
};
