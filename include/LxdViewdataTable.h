#pragma once
// The table class of a book's "viewdata" table: one record per tree record, with the record's
// caption, hot spot and up to two contents, each with its format and location.
#include "LxdExport.h"
#include <fstream>
#include <string>

#include "LxdLQTable.h"
#include "lxu/types.h"

// Init(path, engine kind, compiler), then CreateTable for a new table or UpdateViewdataField on
// an existing one. Not copyable (as every table class).
class LXD_API LxdViewdataTable : public LxdLQTable {
public:
    LxdViewdataTable();
    ~LxdViewdataTable() override;

    // The unique tag "ID".
    void CreateIndex() override;
    // Declares the fields and the tag and creates the file, which stays open; debug messages 15,
    // then 21 with the path. False on failure.
    bool CreateTable() override;

    // Replaces the first content of record `id` from `file`, opening the table when it is closed.
    // TABLE: the file's text (format HTML) or bytes (any other format), message 3 when it cannot
    // be read. FILE: the file copied over the media file whose path, relative to the table's
    // folder, VIEWDATA holds; message 2 when that path is not a safe relative name or the copy
    // fails. Other locations: true, unchanged. False, without a message, when the table cannot
    // be opened or has no record `id`. Location, formats, caption, hot spot and the second
    // content are never changed.
    bool UpdateViewdataField(DWORD id, std::wstring file);

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // ID, FORMAT, LOCATION, FORMAT2, LOCATION2; the codes as their vocabulary texts.
    bool DumpRecord(std::ofstream& out) override;

private:
    // Opens the table when it is not open; false when it cannot be.
    bool EnsureOpen();
    bool ReplaceTableContent(DWORD id, unsigned char format, const std::wstring& file);
    bool ReplaceMediaFile(DWORD id, const std::wstring& file);
};
