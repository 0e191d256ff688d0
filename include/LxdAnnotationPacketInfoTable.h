#pragma once
// The table class of the library's "anpcktinfo": what is known of the packets seen for import or
// export (name, book, date, description, author). It has no id and no tags.
#include <fstream>

#include "LxdExport.h"
#include "LxdLQTable.h"

// Init(path, engine kind, no compiler), then CreateTable.
class LXD_API LxdAnnotationPacketInfoTable : public LxdLQTable {
public:
    LxdAnnotationPacketInfoTable();
    ~LxdAnnotationPacketInfoTable() override;

    // The table has no tags: nothing.
    void CreateIndex() override;
    // Declares the fields and creates the file, which stays open; false on failure.
    bool CreateTable() override;

protected:
    // The titles, then one blank line.
    bool DumpFieldTitles(std::ofstream& out) override;
    // NAME, ISBN, BOOKNAME, CREATDATE, DESCRIPT and AUTHOR.
    bool DumpRecord(std::ofstream& out) override;
};
