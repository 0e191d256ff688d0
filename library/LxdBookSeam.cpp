// What the list of books, the book records and the library ask of an opened book, answered by
// the book itself (LxdLQBook).
#include "LxdBookSeam.h"

#include <string>

#include "LibraryOpen.h"
#include "LxdBookAttribs.h"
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

bool WithAttributes(LxdBook& book, const std::function<bool(LxdBookAttribs&)>& work) {
    LxdBookDO* record = book.GetBookDO();
    LxdLibrary* library = book.GetLibrary();
    if (!record || !library) return false;
    std::wstring folder = record->GetDirName();
    LxdBookAttribs attributes;
    if (!lxd::OpenOrFail([&] { return attributes.Init(library, folder, LXD_DRIVE_HARD_DISK_OR_DVD); }))
        return false;
    return work(attributes);
}

bool Purge(LxdBook& book) { return book.Purge(); }

} // namespace lxd::book
