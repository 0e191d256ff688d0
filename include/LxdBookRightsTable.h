#pragma once
// The library table "bookrights": one row per purchase-rights record (LxdBookRightsDO).
#include "LxdExport.h"
#include "LxdLQTable.h"

// Declares the table's fields and tag and creates its file, and dumps it without passwords.
// Init(path, engine kind, no compiler), then CreateTable; there is no seed row.
class LXD_API LxdBookRightsTable : public LxdLQTable {
public:
    LxdBookRightsTable();
    ~LxdBookRightsTable() override;

    // The tag "ID" (unique).
    void CreateIndex() override;
    // The twenty fields (ID C 4 ... INSTALLED C 1, the texts of open length as memos) and the
    // tag; the file stays open. Then the registry's rights state (value 6 of the library's key)
    // is reset to "0". False when the file cannot be created, and also when the registry step
    // fails, although the file exists by then.
    bool CreateTable() override;

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // One line of the twenty fields; the password column stays empty: a dump never shows it.
    bool DumpRecord(std::ofstream& out) override;

private:
    bool ClearRegistry();
};
