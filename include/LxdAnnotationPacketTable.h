#pragma once
// The table class of a book's packets table "anpackets"; packet 1 is the reader's own.
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

class LxdLibrary;

// Made by the book when the table is missing: Init(path, engine kind, no compiler), SetLibrary,
// then CreateTable.
class LXD_API LxdAnnotationPacketTable : public LxdLQTable {
public:
    LxdAnnotationPacketTable();
    ~LxdAnnotationPacketTable() override;

    // Tags "ID" (unique) and "NAMEAUTHOR" (caseless, on NAMESORT + AUTHOR).
    void CreateIndex() override;
    // Declares the fields and tags, creates the file (which stays open) and adds the own packet
    // record. False when the file cannot be created, and also when there is no library to name
    // the own packet (the record is then added with an empty name).
    bool CreateTable() override;
    // The library whose user preferences name the own packet; not owned, may be null.
    void SetLibrary(LxdLibrary* library);

protected:
    // The titles, then two blank lines.
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, NAME, NAMESORT, the dates, DESCRIPT, AUTHOR and RESERVED.
    bool DumpRecord(std::ofstream& out) override;

private:
    // Appends record 1, named by the library's own-title preference, with an empty sort name so
    // that it sorts first on "NAMEAUTHOR", and today's date as both dates.
    bool AddMyAnnotationPacket();

    LxdLibrary* m_library = nullptr;
};
