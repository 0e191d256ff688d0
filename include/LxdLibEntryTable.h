#pragma once
// The one-record table "libentry" of a compiled book: its title, template, id and kind, written
// by the book compiler from the book's metadata and read when the book is installed.
#include "LxdExport.h"
#include "LxdLQTable.h"

class LxdMetaData;

class LXD_API LxdLibEntryTable : public LxdLQTable {
public:
    // No metadata.
    LxdLibEntryTable();
    // Forgets the metadata without deleting it.
    ~LxdLibEntryTable() override;

    // The metadata the record is written from; not owned.
    void SetMetaData(LxdMetaData* metaData);
    // NAME M 10, TEMPNAME C 20, ISBN C 30, BOOKTYPE C 1, BOOKCHANGE C 1, no tags; the file stays
    // open. False when it cannot be created.
    bool CreateTable() override;
    // Appends one record from the metadata (which loads itself first, whatever its result).
    // False when the table is not open, there is no metadata or the record cannot be appended.
    // Each call appends a record of its own.
    bool FillTable() override;

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // ISBN, BOOKTYPE and BOOKCHANGE (as decimal text, three blanks where an older table lacks
    // the field), TEMPNAME and NAME.
    bool DumpRecord(std::ofstream& out) override;

private:
    // Writes the metadata into the blank record.
    bool AddRecord() override;

    LxdMetaData* m_pMetaData = nullptr;
};
