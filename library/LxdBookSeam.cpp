// What the list of books, the book records and the library ask of an opened book, answered by
// the book itself (LxdLQBook).
#include "LxdBookSeam.h"

#include "LxdFactory.h"
#include "LxdLibrary.h"

namespace lxd::book {

LxdBook* Make(std::int32_t kind) { return LxdFactory().CreateBook(static_cast<eBookType>(kind)); }

bool Init(LxdBook& book, LxdBookDO* record, LxdLibrary* library) {
    return record && library && book.Init(record, library);
}

LxdBookDO* Record(const LxdBook& book) { return const_cast<LxdBook&>(book).GetBookDO(); }

void SetAvailable(LxdBook& book, bool available) { book.SetIsAvailable(available); }

void SetDeskStatus(LxdBook& book, eBookStatus status) { book.SetHyperQueryStatus(status); }

LxdDO* CreateDObyID(LxdBook& book, DWORD id) { return book.CreateDObyID(id); }

bool Purge(LxdBook& book) { return book.Purge(); }

} // namespace lxd::book
