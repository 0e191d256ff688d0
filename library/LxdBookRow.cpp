// The opened book's view of its library row.
#include "LxdBookRow.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace lxd {

namespace {

// The stored folder can begin with a location token. CompleteBookDirName resolves it in place and
// reports the location; when it fails, the location is set back to the library in case the call
// has changed it.
void ReadFields(LxdLibrary& library, LxdTable& table, BookRow& row) {
    table.GetField(fld::NAME, row.name);
    table.GetField(fld::TEMPNAME, row.templateName);
    table.GetField(fld::ISBN, row.isbn);
    std::wstring folder;
    table.GetField(fld::BOOKPATH, folder);
    row.location = LXD_BOOK_IN_LIBRARY;
    if (!library.CompleteBookDirName(row.location, folder)) row.location = LXD_BOOK_IN_LIBRARY;
    row.dirName = folder;
}

} // namespace

// Clears all fields first, so a failed read can't leave values of an earlier book behind. The
// table lives only for this call, and the result is true only once the row was found and its
// fields were read.
bool BookRow::Read(LxdLibrary* library, LxdBookDO* record) {
    *this = BookRow();
    LxdBookID* id = record ? record->GetBookID() : nullptr;
    if (!library || !id) return false;
    std::wstring path;
    library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(library->GetDBType()));
    if (!table || path.empty()) return false;
    if (!OpenOrFail([&] { return table->InitFile(path, false, true, false, true) == 0; })) return false;
    bool found = false;
    OpenOrFail([&] {
        if (table->Find(static_cast<std::uint32_t>(id->GetID()), tag::ID, true) != 0) return false;
        ReadFields(*library, *table, *this);
        found = true;
        return true;
    });
    return found;
}

// The order matters: the tree receives the name held before the call, and only then is the name
// replaced from the library row. A later failure does not undo the tree record already written.
bool BookRow::Reload(LxdTable& libraryTable, LxdTable& treeTable) {
    if (treeTable.GotoFirstRec(nullptr) != 0) return false;
    treeTable.SetField(fld::NAME, name);
    if (treeTable.WriteRec() != 0) return false;
    // A copy is padded to the width of the ISBN field for the exact search, so the isbn member
    // itself stays unpadded.
    std::wstring key = isbn;
    libraryTable.PadField(fld::ISBN, key);
    if (libraryTable.Find(key, tag::ISBN, true) != 0) return false;
    if (libraryTable.GetField(fld::NAME, name) != 0) return false;
    return libraryTable.GetField(fld::TEMPNAME, templateName) == 0;
}

} // namespace lxd
