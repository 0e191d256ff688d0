#pragma once
// The attribute and library-entry parts of an update packet: the packet's attribute rows written
// into the book's attribute table, the packet's library entry checked against the updated book
// and kept for the book's row, that row written once the packet is committed, and the template
// name an update brings.
#include <string>

#include "UpdatePacketWork.h"

namespace lxd::update {

// Writes every NAME/VALUE row of the packet's attribute table into the book's, in record order:
// the book's row of exactly that name (the name padded to the field, as the NAME tag keys it)
// takes the value, a name the book lacks is appended; nothing is removed. False when a table
// cannot be opened or read, a name is wider than the book's NAME field, or a write or an append
// fails (rows before it stay written: the caller rolls the table back).
bool ApplyAttributes(const std::wstring& packetAttributes, const std::wstring& bookAttributes);

// The ISBN of the first record of a library-entry table; false when it cannot be read.
bool ReadEntryIsbn(const std::wstring& entryTable, std::wstring& isbn);

// Takes the packet's library entry for the book's row: its ISBN must be `bookIsbn` (both padded to
// the library's ISBN field, as its ISBN tag compares them) and have a row in the library table,
// and a TEMPNAME must be one safe folder name. Then `work` gets the entry's NAME and TEMPNAME,
// each when not empty. False, `work` untouched, otherwise.
bool TakePacketEntry(const std::wstring& packetEntry, const std::wstring& libraryTable,
                     const std::wstring& bookIsbn, PacketWork& work);

// Writes the NAME and TEMPNAME `work` holds into the library row of `isbn`, flushed; the same
// values again change nothing. True at once when `work` holds neither; false when the row is
// missing or cannot be written.
bool WriteBookRow(const std::wstring& libraryTable, const std::wstring& isbn, const PacketWork& work);

// The template name an update brings: TEMPNAME of the packet's library entry (when that table
// exists; an empty path names none), else TEMPNAME of the library row of the ISBN in the book's
// own entry. A name that is not one safe folder name of TEMPNAME's width is not taken. False,
// `name` untouched, when neither gives one.
bool FindTemplateName(const std::wstring& packetEntry, const std::wstring& bookEntry,
                      const std::wstring& libraryTable, std::wstring& name);

} // namespace lxd::update
