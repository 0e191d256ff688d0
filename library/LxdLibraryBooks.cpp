// The library's opened books: building their list, finding them by id and ISBN, their data
// objects, and removing a book from the library.
#include "LxdLibrary.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookCase.h"
#include "LxdBriefCase.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdListDS.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kBriefcaseBookID = 0xFFFFFFFF;
constexpr eDSType kRecordsSupplier = static_cast<eDSType>(1);

} // namespace

bool LxdLibrary::CreateBookList() {
    delete m_books;
    m_books = new LxdBooksVector();
    m_books->Init(this);
    return m_books->CreateVector();
}

LxdBook* LxdLibrary::GetBook(const LxdBookID* id) {
    if (!id || !m_books || id->GetID() == kBriefcaseBookID) return nullptr;
    return m_books->GetItem(id->GetID());
}

LxdBookDO* LxdLibrary::GetBookDO(const std::wstring& isbn) {
    LxdBook* book = m_books ? m_books->GetItem(isbn) : nullptr;
    return book ? book->GetBookDO() : nullptr;
}

LxdDO* LxdLibrary::CreateDObyID(DWORD id, LxdBookDO* record) {
    if (!record || !m_books) return nullptr;
    LxdBook* book = GetBook(record->GetBookID());
    return book ? book->CreateDObyID(id) : nullptr;
}

// The record may belong to the book being removed (Commit through the opened book's own record),
// so its id is copied first and the record is not used after the book is deleted.
bool LxdLibrary::PurgeBook(LxdBookDO& record) {
    if (!record.GetBookID() || !m_books) return false;
    const LxdBookID id(record.GetBookID()->GetID());
    LxdBook* book = GetBook(&id);
    if (!book) return false;
    // A collection the search control cannot close keeps the whole book.
    if (!CloseQryControlForBook(book)) return false;
    book->Purge();
    if (m_bookCase) m_bookCase->DeleteBook(&record);
    if (m_briefCase) m_briefCase->DeleteBook(&record);
    auto* records = dynamic_cast<LxdTagListDS*>(GetDS(kRecordsSupplier, nullptr));
    if (!records) return false;
    bool removed = false;
    records->SetTag(lxd::tag::ID);
    // The row found must be the book's own: the tag may fold another book's ID onto this one.
    std::unique_ptr<LxdDO> row{records->GetByKey(id.GetID())};
    const LxdBookID* found = row ? row->GetBookID() : nullptr;
    if (found && found->GetID() == id.GetID()) removed = records->Delete(*row);
    ReleaseDS(records);
    if (!removed) return false;
    LxdBookDO named;
    named.SetID(const_cast<LxdBookID*>(&id));
    return m_books->DeleteItem(&named);
}

LxdBooksVector* LxdLibrary::GetBooksList() { return m_books; }

DWORD LxdLibrary::GetNumberOfBooks() { return m_books ? m_books->GetNumberOfItems() : 0; }

DWORD LxdLibrary::GetBookListSize() { return m_books ? m_books->GetSize() : 0; }
