#pragma once
// The table class of the anchor table "anchors": the named anchors met in the HTML files of an
// imported package, each with the file that holds it and the name under which the book knows it.
// It is the compiler's work table and never shipped with a book.
#include "LxdExport.h"
#include <fstream>
#include <string>

#include "LxdLQTable.h"

// Init(path, engine kind, compiler), then CreateTable for a new table or OpenTable for an
// existing one. Names longer than their fields are cut to them alike when stored and when
// sought, so a long name is found under the name it was stored with. Not copyable.
class LXD_API LxdTranslateAnchorsTable : public LxdLQTable {
public:
    LxdTranslateAnchorsTable();
    ~LxdTranslateAnchorsTable() override;

    // "Anchor" (the anchor name) and "AnchorFile" (anchor name, then file name); neither unique.
    void CreateIndex() override;
    // AnchorName C 120, FileName C 120, LqName C 254 and the two tags; the file stays open.
    bool CreateTable() override;

    // Appends (anchor, file, LQ name); false for an empty anchor name or when the row cannot be
    // appended. Empty file and LQ names are stored.
    bool AddAnchor(std::wstring anchorName, std::wstring fileName, std::wstring lqName);
    // The LQ name of the first row, in tag order, of the anchor; false, with `lqName` empty, when
    // there is none.
    bool FindLqName(std::wstring anchorName, std::wstring& lqName);
    // As FindLqName, for the row of the anchor in the given file.
    bool FindLqNameInFile(std::wstring anchorName, std::wstring fileName, std::wstring& lqName);

protected:
    bool DumpFieldTitles(std::ofstream& out) override;
    // The three names of the current record.
    bool DumpRecord(std::ofstream& out) override;

private:
    // The name cut to the field's width and padded with blanks to it: the field's key form.
    bool KeyOf(const char* field, std::wstring& name);
    // Reads LqName of the record the table stands on after `found` (a Find result).
    bool ReadLqName(short found, std::wstring& lqName);
};
