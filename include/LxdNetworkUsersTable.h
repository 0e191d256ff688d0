#pragma once
// The library table "networkusr": one row per user of a library shared on a network.
#include "LxdExport.h"
#include "LxdLQTable.h"

// Declares the table's fields and tags and creates its file, and dumps it without passwords.
// Init(path, engine kind, no compiler), then CreateTable; there is no seed row.
class LXD_API LxdNetworkUsersTable : public LxdLQTable {
public:
    LxdNetworkUsersTable();
    ~LxdNetworkUsersTable() override;

    // Tags "ID" (unique) and "NAME" (unique and caseless, on NAMESORT).
    void CreateIndex() override;
    // ID C 4, NAME, NAMESORT, LASTNAME, FIRSTNAME C 40, PASSWORD M 10 (a memo: the protected
    // form of a password is longer than the C 12 of older tables); the file stays open. False
    // when it cannot be created.
    bool CreateTable() override;

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID (one blank before the digits), the names, and an empty Password column: a password is
    // never written to a dump.
    bool DumpRecord(std::ofstream& out) override;
};
