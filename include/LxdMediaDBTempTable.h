#pragma once
// The media folder's list of items, read into a temporary table "mediadb" (ID, the format name
// in FORMAT, the file name in LOCATION) so that the folder road can look an item up by id.
#include "LxdExport.h"
#include <string>

#include "LxdLQTable.h"

class LXD_API LxdMediaDBTempTable : public LxdLQTable {
public:
    LxdMediaDBTempTable();
    ~LxdMediaDBTempTable() override;

    // The tag "ID" (unique, on ID).
    void CreateIndex() override;
    // ID C 4, FORMAT M 10, LOCATION M 10 and the tag; creates the file.
    bool CreateTable() override;
    bool CreateTemplateTable() override;
    bool CreateTemplateIndex() override;

    // The item's format name and file name; false when the id is not listed.
    bool FindMediaFile(DWORD id, std::wstring& formatName, std::wstring& fileName);

protected:
    // One list line "id|format name|file name".
    bool AddRecord() override;
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;
    bool DumpTemplateFieldTitles(std::ofstream& out) override;
    bool DumpTemplateRecord(std::ofstream& out) override;
};
