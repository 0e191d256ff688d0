#pragma once
// The library's "media" table of media items and the one rule by which every item reaches it:
// the item's file is looked for, a default file of its kind stands in for a missing one, small
// files are stored in the record and large ones copied into numbered data folders beside the
// table. The roads that fill the table from a book's outline, a media folder or a database, the
// check road and the removal of items are members too.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdLQTable.h"

class LxdMediaDBTempTable;
class LxsMediaBuildQuery;

// The seven default files, one per kind of medium, in the default media folder.
LXD_API const std::wstring GetConstStrDefaultJpg();
LXD_API const std::wstring GetConstStrDefaultAvi();
LXD_API const std::wstring GetConstStrDefaultWav();
LXD_API const std::wstring GetConstStrDefaultSwf();
LXD_API const std::wstring GetConstStrDefaultMov();
LXD_API const std::wstring GetConstStrDefaultRa();
LXD_API const std::wstring GetConstStrDefaultDcr();

class LXD_API LxdMediaDBTable : public LxdLQTable {
public:
    // No modes, priority id 0, no temporary table or query; the first large file opens data0001.
    LxdMediaDBTable();
    LxdMediaDBTable(const LxdMediaDBTable&) = delete;
    LxdMediaDBTable& operator=(const LxdMediaDBTable&) = delete;
    // Deletes the temporary table and the query object, then closes the table.
    ~LxdMediaDBTable() override;

    // Look for the files and report; write nothing.
    void CheckMediaFiles(bool check);
    // The fill roads delete the items they meet instead of adding them.
    void DeleteMedia(bool remove);
    // The fill roads replace items already in the table.
    void OverwriteMedia(bool overwrite);
    // Handed to the database query.
    void SetPriorityId(DWORD id);

    // The tag "ID" (unique, on ID).
    void CreateIndex() override;
    // ID, LOCATION, FORMAT, VIEWDATA, CPYRGHTID, PHOTOGRID and the tag; creates the file.
    bool CreateTable() override;
    // No template form: false.
    bool CreateTemplateTable() override;
    bool CreateTemplateIndex() override;

    // The storage rule, applied to the current record (a started and blanked new one, or the
    // record to replace); problems are messages, the result is true.
    bool AddRecordToTable(DWORD id, std::wstring formatName, std::wstring folderName, std::wstring fileName,
                          eMediaFormat format);
    // Deletes the current record and its data file; true when the record was marked deleted.
    bool DeleteRecordFromTable();

    // The outline roads over the book below `root`: items from the database, or from the media
    // folder with its list file; false when a failure stopped the walk. The first argument is
    // not read.
    bool FillTableFromMMES(std::wstring unused, std::wstring root);
    bool FillTableFromDir(std::wstring unused, std::wstring root);
    // Reports the outline's items that are missing, empty or of the wrong size; writes nothing.
    bool CheckForBookMediaFiles(std::wstring root);
    // One item of the folder list into the current record; false (message 176) when unlisted.
    bool AddRecordFromDir(DWORD id, std::wstring folderName);

    // The database road: one item by id into the current record; the whole list of a priority.
    bool AddRecordFromSQLDB(DWORD id);
    bool FillMediaTable();

protected:
    // One input line "id|format name|folder name|file name|number|number".
    bool AddRecord() override;
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;
    bool DumpTemplateFieldTitles(std::ofstream& out) override;
    bool DumpTemplateRecord(std::ofstream& out) override;

    // The database query, made on first use and kept; null when it cannot be had.
    LxsMediaBuildQuery* GetSQLMediaQuery(bool general);
    // Whether a size lies within "Min".."Max" of the media-code INI section `section`.
    bool CheckMediaFileSize(DWORD size, std::wstring section);

private:
    // Deletes the current record's data file and keeps the record.
    bool DeleteOldMediaFile();
    // The walk over the book's outline below `root` that the fill roads (slots through
    // ProcessMediaEntry) and the check road share; false when a failure stopped it.
    bool WalkOutline(const std::wstring& root, bool checkRoad);
    // One content slot ("" or "2") of the current outline record.
    bool ProcessMediaEntry(LxdTable* viewdata, LxdTable* tree, const char* suffix);
    bool SearchForMediaEntry(LxdTable* viewdata, LxdTable* tree, const char* suffix);

    std::wstring m_currentDataFolder; // "data" + four hex digits + "/"; empty before the first
    WORD m_filesInDataFolder = 256;   // the first large file opens a new folder
    WORD m_dataFolderNumber = 0;
    std::unique_ptr<LxdMediaDBTempTable> m_tempTable; // the folder road's list, once made
    bool m_checkMode = false;
    bool m_deleteMode = false;
    bool m_overwriteMode = false;
    DWORD m_priorityId = 0;
    std::wstring m_mediaSourceFolder;  // read once, with its separator; empty when unset
    std::wstring m_defaultMediaFolder; // read once, with its separator; empty when unset
    std::unique_ptr<LxsMediaBuildQuery> m_sqlQuery;
};
