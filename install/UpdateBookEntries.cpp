// The attribute rows and the library entry of an update packet, and the book's row they change.
#include "UpdateBookEntries.h"

#include <memory>

#include "InstallStepNames.h"
#include "library/LibraryOpen.h"
#include "LxdFactory.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace lxd::update {

namespace {

namespace fld = lxd::fld;

// An existing table opened without creating it (a packet's table with the second flag set, as
// the packet tables are opened); null when it is missing or cannot be opened.
std::unique_ptr<LxdTable> OpenExisting(const std::wstring& path, bool packet) {
    if (path.empty()) return nullptr;
    std::unique_ptr<LxdTable> table{LxdFactory().CreateTable(LXD_DB_CODEBASE)};
    if (!table) return nullptr;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, packet, false, true) == 0; }))
        return nullptr;
    return table;
}

// Reads a text field of the current record.
bool Read(LxdTable& table, const char* field, std::wstring& value) {
    value.clear();
    return table.GetField(field, value) == 0;
}

// `isbn` as the library table's ISBN tag keys it: padded to the field, in the table's code page.
// False for an empty ISBN or one wider than the field.
bool IsbnKey(LxdTable& library, const std::wstring& isbn, std::wstring& key) {
    key = isbn;
    if (isbn.find_first_not_of(L' ') == std::wstring::npos) return false;
    return library.PadField(fld::ISBN, key);
}

// Stands the library table on the row of `isbn`.
bool FindRow(LxdTable& library, const std::wstring& isbn) {
    std::wstring key;
    return IsbnKey(library, isbn, key) && library.Find(key, lxd::tag::ISBN, true) == 0;
}

// The TEMPNAME of the current record, when it is one safe folder name.
bool TemplateNameOfRecord(LxdTable& table, std::wstring& name) {
    std::wstring value;
    if (!Read(table, fld::TEMPNAME, value) || !lxd::install_names::IsUsableTemplateName(value)) return false;
    name = value;
    return true;
}

// Sets `value` under `name` in the book's attribute table: over the row of exactly that name, or
// in a new row.
bool WriteAttribute(LxdTable& book, const std::wstring& name, const std::wstring& value) {
    std::wstring key = name;
    if (!book.PadField(fld::NAME, key)) return false;
    if (book.Find(key, lxd::tag::NAME, true) == 0)
        return book.SetField(fld::VALUE, value) == 0 && book.WriteRec() == 0;
    return book.StartAppend() == 0 && book.Blank() == 0 && book.SetField(fld::NAME, name) == 0 &&
           book.SetField(fld::VALUE, value) == 0 && book.Append() == 0;
}

} // namespace

bool ApplyAttributes(const std::wstring& packetAttributes, const std::wstring& bookAttributes) {
    std::unique_ptr<LxdTable> packet = OpenExisting(packetAttributes, true);
    std::unique_ptr<LxdTable> book = OpenExisting(bookAttributes, false);
    if (!packet || !book) return false;
    for (short at = packet->GotoFirstRec(nullptr); at == 0 && !packet->IsEndOfFile();
         at = packet->SkipRecs(nullptr, 1)) {
        std::wstring name, value;
        if (!Read(*packet, fld::NAME, name) || !Read(*packet, fld::VALUE, value)) return false;
        if (!WriteAttribute(*book, name, value)) return false;
    }
    return book->FlushFile() == 0;
}

bool ReadEntryIsbn(const std::wstring& entryTable, std::wstring& isbn) {
    std::unique_ptr<LxdTable> entry = OpenExisting(entryTable, true);
    std::wstring value;
    if (!entry || entry->GotoFirstRec(nullptr) != 0 || !Read(*entry, fld::ISBN, value)) return false;
    isbn = value;
    return true;
}

bool TakePacketEntry(const std::wstring& packetEntry, const std::wstring& libraryTable,
                     const std::wstring& bookIsbn, PacketWork& work) {
    std::unique_ptr<LxdTable> entry = OpenExisting(packetEntry, true);
    std::unique_ptr<LxdTable> library = OpenExisting(libraryTable, false);
    if (!entry || !library || entry->GotoFirstRec(nullptr) != 0) return false;
    std::wstring isbn, name, templateName;
    if (!Read(*entry, fld::ISBN, isbn) || !Read(*entry, fld::NAME, name) ||
        !Read(*entry, fld::TEMPNAME, templateName))
        return false;
    // A packet of another book would rename that book's row while this book takes its tree.
    std::wstring packetKey, bookKey;
    if (!IsbnKey(*library, isbn, packetKey) || !IsbnKey(*library, bookIsbn, bookKey) ||
        WstringToPChar(packetKey) != WstringToPChar(bookKey))
        return false;
    if (library->Find(packetKey, lxd::tag::ISBN, true) != 0) return false;
    // The row's template name later names the book's template folder.
    if (!templateName.empty() && !lxd::install_names::IsUsableTemplateName(templateName)) return false;
    work.setRowName = !name.empty();
    work.rowName = work.setRowName ? name : std::wstring();
    work.setRowTemplate = !templateName.empty();
    work.rowTemplate = templateName;
    return true;
}

bool WriteBookRow(const std::wstring& libraryTable, const std::wstring& isbn, const PacketWork& work) {
    if (!work.setRowName && !work.setRowTemplate) return true;
    std::unique_ptr<LxdTable> library = OpenExisting(libraryTable, false);
    if (!library || !FindRow(*library, isbn)) return false;
    if (work.setRowName && library->SetField(fld::NAME, work.rowName) != 0) return false;
    if (work.setRowTemplate && library->SetField(fld::TEMPNAME, work.rowTemplate) != 0) return false;
    // The library reads the row through its own table object.
    return library->WriteRec() == 0 && library->FlushFile() == 0;
}

bool FindTemplateName(const std::wstring& packetEntry, const std::wstring& bookEntry,
                      const std::wstring& libraryTable, std::wstring& name) {
    if (!packetEntry.empty() && TableExists(packetEntry)) {
        std::unique_ptr<LxdTable> entry = OpenExisting(packetEntry, true);
        if (entry && entry->GotoFirstRec(nullptr) == 0 && TemplateNameOfRecord(*entry, name)) return true;
    }
    std::wstring isbn;
    if (!ReadEntryIsbn(bookEntry, isbn)) return false;
    std::unique_ptr<LxdTable> library = OpenExisting(libraryTable, false);
    return library && FindRow(*library, isbn) && TemplateNameOfRecord(*library, name);
}

} // namespace lxd::update
