#pragma once
// Rewrites the links of an imported package's HTML articles through the anchor table "anchors".
// While the import converts the package's documents it records which anchor of which file became
// which link of the book (Create, AddAnchor); once the book's tables stand, Open and Translate
// walk every HTML record of the book's "viewdata" table and replace each href value:
//   "file#anchor"  the pair's LQ name when the table holds the pair, else unchanged;
//   "name"         the LQ name of the anchor "name", else "**KovetzChizoni**/name", a file of
//                  the book's external files;
// a leading "./" is dropped first. Values beginning with "http://", "https://", "mailto:" or
// "ftp://" (exactly so written) stay; in other capitals they are local names. Only records whose
// text changed are written back.
#include <memory>
#include <string>

#include "LxdExport.h"
#include "lxu/types.h"

class LxdTable;
class LxdTranslateAnchorsTable;

class LXD_API LxdAnchorTranslator {
public:
    // No table, empty texts.
    LxdAnchorTranslator();
    LxdAnchorTranslator(const LxdAnchorTranslator&) = delete;
    LxdAnchorTranslator& operator=(const LxdAnchorTranslator&) = delete;
    virtual ~LxdAnchorTranslator();

    // A new anchor table in `folder` (made when missing), for AddAnchor. False when the folder
    // cannot be made; the table's own creation does not count.
    bool Create(std::wstring& folder);
    // The existing anchor table of `anchorsFolder`, its index rebuilt; the articles are those of
    // the "viewdata" table of `bookFolder`, and their files lie in that folder. False when the
    // folder cannot be made, the table is missing or it cannot be opened.
    bool Open(std::wstring& anchorsFolder, std::wstring& bookFolder);
    // The viewdata table whose articles Translate rewrites (a path without extension); the
    // "viewdata" table of the book folder when none is set (an update packet has its own).
    void SetViewdataTable(std::wstring path) { m_viewdataPath = std::move(path); }
    // One row (anchor, file, LQ name); false for an empty anchor name, a row that cannot be
    // appended, or without a table.
    bool AddAnchor(std::wstring anchorName, std::wstring fileName, std::wstring lqName);
    // Rewrites the links of every HTML article (FORMAT 8) of the book's viewdata table, stored in
    // the record (LOCATION 3) or in a file of the book folder (LOCATION 2). A file name that could
    // leave the book folder skips its record. Does nothing without an opened table or viewdata
    // table. True.
    bool Translate();

private:
    bool Prepare(std::wstring& folder, bool mustExist);
    // The current record's text into the article text; false when it is no article this
    // translator can read and write back.
    bool LoadArticle();
    bool SaveArticle();
    void TranslateLinks(bool& changed);
    // The new value of one href value; the value itself when it stays.
    std::wstring TranslateValue(const std::wstring& value);

    std::unique_ptr<LxdTranslateAnchorsTable> m_anchors;
    std::wstring m_bookFolder;
    std::unique_ptr<LxdTable> m_viewdata;
    std::wstring m_viewdataPath;
    std::wstring m_articleText;
    DWORD m_location = 0;
    std::wstring m_filePath;
};
