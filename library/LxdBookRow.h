#pragma once
// What an opened book reads of its own row of the library's "library" table: the name, folder,
// template and ISBN that its paths and pictures are built from. Read once when the book opens and
// again after an update.
#include <string>

#include "LxdLibrary.h"

class LxdBookDO;
class LxdTable;

namespace lxd {

struct BookRow {
    std::wstring name;
    std::wstring dirName; // the location token resolved
    std::wstring templateName;
    std::wstring isbn;
    eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;

    // The row of the record's book id; false (fields empty) without a library, an id or a row.
    bool Read(LxdLibrary* library, LxdBookDO* record);
    // After an update: the tree's first record takes the book's name; the row of the ISBN gives
    // the name and template name again. False when a step fails.
    bool Reload(LxdTable& libraryTable, LxdTable& treeTable);
};

} // namespace lxd
