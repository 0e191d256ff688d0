#pragma once
// What the list of books, the book records and the library ask of an opened book, in one place:
// making and opening the book of a record, its record, its availability and research-desk
// status, its tree objects by id, and the removal of its own data.
#include <cstdint>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "lxu/types.h"

class LxdLibrary;

namespace lxd::book {

// A new book of the kind (1: the native book), not opened; null for any other kind.
LxdBook* Make(std::int32_t kind);
// Opens the book from (a copy of) the record; the book keeps the library.
bool Init(LxdBook& book, LxdBookDO* record, LxdLibrary* library);
// The book's own record; null before Init.
LxdBookDO* Record(const LxdBook& book);
void SetAvailable(LxdBook& book, bool available);
void SetDeskStatus(LxdBook& book, eBookStatus status);
// The data object of the book's tree record with this id, owned by the caller; null when none.
LxdDO* CreateDObyID(LxdBook& book, DWORD id);
// Removes the book's folder and forgets what the library remembers of its files.
bool Purge(LxdBook& book);

} // namespace lxd::book
