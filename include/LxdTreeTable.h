#pragma once
// The table class of a book's "tree" table: one record per article or media object with its
// place in the outline, its kinds and its name. It builds the tree and the viewdata table of a
// book in one pass over a content source (the reading steps are overridable: the native input
// replaces them with a parser of its own), places media files in numbered data folders, and
// serves as the table of an update packet (update mode).
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LxdExport.h"
#include "LxdLQTable.h"
#include "lxu/types.h"

class LxdBookContent;
class LxdDO;
class LxdTable;

// What GetFieldsForCurrentRecord asks the build to do with the current item.
enum eLoopAction : std::int32_t {
    LXD_LOOP_NO_RECORD = 0, // nothing for this item; go on with the next
    LXD_LOOP_STOP = 1,      // stop reading and close the build normally
    LXD_LOOP_FAIL = 2,      // stop and fail the build
    LXD_LOOP_APPEND = 3,    // append the record
};

// One content of a record: where it lies and what to store.
struct LxdContentSlot {
    eLocation location = LXD_LOC_UNDEF;
    std::wstring fileName; // path of the source file
    BYTE format = 0;
    std::wstring text;
    DWORD mediaId = 0xFFFFFFFF;
    bool fileNameFlag = false; // the content is taken from the file
};

class LXD_API LxdTreeTable : public LxdLQTable {
public:
    LxdTreeTable();
    ~LxdTreeTable() override;

    void SetBookContent(LxdBookContent* content) { m_content = content; }
    // Update mode and the suffix of the packet's viewdata table and data folders; before
    // CreateTable and BuildTables.
    void InitUpdate(bool updateMode, std::wstring suffix);

    void CreateIndex() override;
    bool CreateTable() override;

    // Builds the tree and viewdata tables from the content source.
    virtual bool BuildTables(std::wstring inputFolder, std::wstring outputFolder);
    // Counts the media of the input by type; false here.
    virtual bool CountMedia();

    // Opens the media reference table for the build's media-database contents; true when open.
    bool AddInternetMediaReferences(std::wstring path);
    // Appends a record made from a data object (update packets).
    bool AddDOtoUpdateTree(LxdDO* object, DWORD childNumber);
    // Normalises the field header ("<!name=value>" markers up to "<!>") of an article text.
    void CleanFields(std::wstring& text);

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    bool DumpRecord(std::ofstream& out) override;

    // The build's steps, in their slot order. An override of InitForBuildTables or
    // FinishBuildTables calls the base's, which opens and closes the viewdata table and makes
    // and frees the level arrays.
    virtual bool InitForBuildTables();
    virtual void FinishBuildTables();
    virtual void StartAppend();
    virtual void FinishAppend();
    virtual bool EndOfInput();
    virtual eLoopAction GetFieldsForCurrentRecord();
    virtual void ReadUpdateFields();
    virtual void ReadLevel();
    virtual void ReadHtmlLevel();
    virtual void ReadID();
    virtual void ReadMOType();
    virtual void ReadMediaType();
    virtual void ReadName();
    virtual void ReadCaption();
    virtual void ReadHotSpot();
    virtual void ReadFormat();
    virtual void ReadViewData();
    virtual void ReadLocation();
    virtual void ReadIsViewdataFileName();
    virtual void ReadMediaFileName();

    void DoComputationsForHierarchicalTree();
    bool AddRecordsToTables();
    bool AddRecordToTreeTable();
    void SaveHierarchicalTreeFields();
    bool SetFieldByID(DWORD id, const char* field, DWORD value);

    // The viewdata record and the media files.
    LxdTable* GetViewdataTable();
    bool AddRecordToViewdataTable();
    bool ProcessViewableDataTable(bool first);
    bool CreateDataDir();
    std::wstring CopyMediaFile(const std::wstring& source, BYTE format);
    std::wstring CreateMediaFile(const std::wstring& text, BYTE format);
    // The relative path of the current record's media file in the current data folder.
    std::wstring MediaFilePath(BYTE format);
    // Runs `write` up to three times, reporting each failure with `reported`.
    void WriteWithRetries(const std::wstring& reported, const std::function<bool()>& write);

    static constexpr std::size_t kLevels = 257; // outline levels 0 to 256

    std::unique_ptr<LxdTable> m_viewdata; // open during a build
    std::wstring m_inputFolder;           // ends with a separator
    std::vector<DWORD> m_levelParents;    // per depth: the record whose children are numbered
    std::vector<DWORD> m_levelCounts;     // per depth: children of that parent so far
    std::vector<WORD> m_depthLevels;      // per depth: the input level of its open record
    WORD m_level = 0xFFFF;     // input level of the current item; 256 and above lie outside the outline
    WORD m_openDepth = 0xFFFF; // deepest open depth of the outline; 0 at the start of a build
    bool m_hasSecondContent = false;
    WORD m_dataFolderNumber = 0;
    bool m_failed = false;
    bool m_updateMode = false;
    std::wstring m_updateSuffix;
    eUpdateAction m_updateAction = LXD_UPD_NONE;
    LxdBookContent* m_content = nullptr; // not owned
    DWORD m_id = 0xFFFFFFFF;
    eMOType m_moType = LXD_MO_UNDEF;
    BYTE m_mediaType = 0;
    BYTE m_paragraphNumber = 99;
    BYTE m_htmlLevel = 0;
    std::wstring m_name;
    eLanguage m_language = LXD_LANG_ENGLISH;
    WORD m_version = 1;
    DWORD m_updateParent = 0xFFFFFFFF;
    DWORD m_updateChildNumber = 0xFFFFFFFF;
    LxdContentSlot m_slot1;
    LxdContentSlot m_slot2;
    std::wstring m_caption;
    std::wstring m_hotSpot;
    WORD m_filesInDataFolder = 0;
    std::wstring m_dataFolderName; // with a trailing separator
    std::unique_ptr<LxdTable> m_mediaReferences;
    bool m_creating = false;
    std::wstring m_outputFolder; // ends with a separator
};
