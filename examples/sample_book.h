#pragma once
// A book's content tables as the book compiler lays them out, written through the table layer:
// the "tree" (one record per article or media item, with its place in the outline) and the
// "viewdata" (each record's text or media bytes, caption and formats). The sample host and the
// page benchmark make their books with it.
#include <string>
#include <vector>

#include "lxu/types.h"

class LxdTable;

namespace sample {

// One record of the tree. CHILDNUM and NUMCHILD are worked out from the records' order and parents.
struct TreeRecord {
    DWORD id;
    DWORD parent;
    std::wstring name;
    BYTE mediaType = 9;  // 9: a text article
    BYTE moType = 2;     // 2: an article of the outline; 3: an AMI item
    BYTE language = 0;
    WORD version = 0;
    DWORD mediaDB = 0;
    BYTE htmlLevel = 1;
    BYTE paragraph = 0;  // PARAGRPHNO: where an AMI item stands in its parent's text
    std::wstring userNote = L"";  // the packed USERNOTE text
    std::wstring author = L"";    // written only into a tree that has the AUTHOR field
    std::string refList = "";     // REFLIST: the packed ids of the articles referring to this one
};

// Which optional fields the tree has: AUTHOR (a tree made by hand), no PARAGRPHNO (a tree made
// before media were placed at paragraphs), an update packet's UPDTACTION (every record `action`)
// and UPDTSEQ (the record's id).
struct TreeLayout {
    bool withAuthor = false;
    bool withParagraph = true;
    bool packet = false;
    BYTE action = 3;
};

// One record of the viewdata table; memo contents as raw bytes.
struct ViewRecord {
    DWORD id;
    std::string viewdata;
    BYTE format = 0;    // media format code of the first content
    BYTE location = 3;  // 1 media database, 2 file, 3 table, 4 Internet
    std::string caption = "";
    std::string viewdata2 = "";
    BYTE format2 = 0;
    BYTE location2 = 0;
    std::string hotspot = "";
};

// The tables at `path` (without extension), replacing any there; false when one cannot be made.
bool WriteTree(const std::wstring& path, const std::vector<TreeRecord>& records, const TreeLayout& layout = {});
bool WriteViewdata(const std::wstring& path, const std::vector<ViewRecord>& records);

// One row of the library table: a native book kept in the library, not changed, status 0.
struct LibraryRow {
    DWORD id;
    std::wstring name, folder, templateName, isbn;
    BYTE bookType = 1;
    BYTE newStatus = 0;  // 1: a book the reader has not opened yet
};
// Appends the row to an open library table; false when the append fails.
bool AppendLibraryRow(LxdTable& table, const LibraryRow& row);

// The bytes of a GIF of that size (two colours, one empty image).
std::string GifBytes(WORD width, WORD height);
// The bytes of a JPEG of that size: SOI, APP0, SOF0 with the sizes, EOI.
std::string JpegBytes(WORD width, WORD height);

} // namespace sample
