#pragma once
// The tree table of a book in the native input form. The build reads the input folder's
// "Tree.txt" itself, one line per article or media object:
//
//   [action | parent | child number |] level | ID | MO type | media type |
//   location | format | value | location 2 | format 2 | value 2 |
//   caption | hot spot | paragraph | HTML level | language | version | name ...
//
// (the three update fields only in update mode; the name is all the rest of the line). Every
// problem of a line is reported as a numbered message and the record is still appended; only
// master HTML files that do not hold the line's article stop the build. Article texts are files
// of the build's input folder or articles of its master HTML files.
//
// Every line starts from an empty record: both content slots, the caption and the hot spot are
// cleared before a line is read, so nothing of one line reaches the next one's record.
#include "LxdExport.h"
#include "LxdTreeTable.h"

#include <memory>
#include <string>

class LxdMasterHtmlFile;

class LXD_API LxdLqTreeTable : public LxdTreeTable {
public:
    LxdLqTreeTable();
    ~LxdLqTreeTable() override;

    // Counts the lines of "Tree.txt" per media type and reports each count (message 50).
    bool CountMedia() override;

protected:
    bool InitForBuildTables() override;
    void FinishBuildTables() override;
    void StartAppend() override;
    void FinishAppend() override;
    bool EndOfInput() override;
    eLoopAction GetFieldsForCurrentRecord() override;
    void ReadUpdateFields() override;
    void ReadLevel() override;
    void ReadID() override;
    void ReadMOType() override;
    void ReadMediaType() override;
    void ReadName() override;
    void ReadCaption() override;
    void ReadHotSpot() override;

private:
    // The path of "Tree.txt" from the native content source; false (142 when missing) otherwise.
    bool GetInputFile(std::wstring& path);
    void InitMasterHtml();
    // Both content slots, the caption and the hot spot; false when the build has to stop.
    bool ReadViewableDataFields();
    // One content slot from its location, format and value fields; true when it has content.
    bool ProcessViewableDataFields(const std::wstring& value, const std::wstring& location, BYTE format,
                                   LxdContentSlot& slot);
    // The next field of the current line ("" when none is left).
    std::wstring NextField();
    // A file named by the line, in the build's input folder unless it is an existing absolute path.
    std::wstring InputPath(const std::wstring& name) const;
    void SendLineMsg(int code);
    void SendLineMsg(int code, const std::wstring& text);

    std::unique_ptr<LxdMasterHtmlFile> m_masterHtml; // made for each build
};
