#pragma once
// The table of the briefcase: binders, URL items and article references in one tree, with the
// sort name NAMESORT that the previous layout lacked, and the copy of a table of that layout.
#include <fstream>
#include <string>

#include "LxdExport.h"
#include "LxdLQTable.h"
#include "lxu/types.h"

// Init(path, engine kind, no compiler), then CreateTable (or CreateEmptyTable for a copy).
class LXD_API LxdBriefCaseTable : public LxdLQTable {
public:
    LxdBriefCaseTable();
    ~LxdBriefCaseTable() override;

    // NAME (caseless, NAMESORT), ID (unique), BOOKID, TREE (unique, PARENTID+CHILDNUM), FULLMOID
    // (unique, BOOKID+MOID), BINDIMP (DOTYPE+NAMESORT).
    void CreateIndex() override;
    // ID C 4, NAME M 10, PARENTID, NUMCHILD, CHILDNUM C 4, DOTYPE C 1, BOOKID, MOID C 4, DESCRIPT
    // and URL M 10, NAMESORT C 80 and the tags; the file stays open, without rows. False when it
    // cannot be created.
    bool CreateEmptyTable();
    // CreateEmptyTable and the root row; false when either fails.
    bool CreateTable() override;
    // Appends the root binder (ID 1, PARENTID 0, NUMCHILD 0, CHILDNUM 1, DOTYPE 2); false when it
    // cannot be appended.
    bool InitTable();
    // Appends the records of the table at `oldPath` (previous layout, record order) to this open
    // table, each with NAMESORT made from its NAME. Only `version` 1 has records to copy; any other
    // copies nothing and succeeds. False when the old table cannot be opened or a record cannot be
    // appended (the records appended so far stay).
    bool ConvertToNewFormat(std::wstring& oldPath, WORD version);

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, PARENTID, CHILDNUM, NUMCHILD, DOTYPE, BOOKID, MOID, URL and NAME; numbers as the table
    // layer reads them (a blank field reads as its 0x20 bytes).
    bool DumpRecord(std::ofstream& out) override;
};
