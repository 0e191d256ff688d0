// The library's article objects, its lists of books that need attention, and bringing the
// library up to date after a book was installed or built in a folder.
#include "LxdLibrary.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdBook.h"
#include "LxdBookAdder.h"
#include "LxdBookDO.h"
#include "LxdBookSeams.h"
#include "LxdBooksVector.h"
#include "LxdIdList.h"
#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "LxdUserPreferences.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kRecordsSupplier = static_cast<eDSType>(1);

// The function that makes articles is looked up at each call and may be unset; the result is then
// null.
LxdMediaDO* NewArticle(LxdBook& book, DWORD articleID) {
    auto make = lxd::GetBookSeams().newArticle;
    return make ? make(book, articleID) : nullptr;
}

// Walks the library's records in id order; `keep` says which book records go to the caller,
// everything else is deleted.
template <class Keep>
void CollectBookRecords(LxdLibrary& library, std::vector<LxdBookDO*>& records, Keep keep) {
    auto* rows = dynamic_cast<LxdTagListDS*>(library.GetDS(kRecordsSupplier, nullptr));
    if (!rows) return;
    rows->SetTag(lxd::tag::ID);
    // The next row is fetched before reset deletes the current one, so the current object still
    // exists while GetNext runs.
    for (std::unique_ptr<LxdDO> row{rows->GetStart()}; row; row.reset(rows->GetNext())) {
        auto* record = dynamic_cast<LxdBookDO*>(row.get());
        // release hands the record over to the caller's vector; a row that is not kept stays with
        // the unique_ptr and is deleted on the next step.
        if (record && keep(*record)) records.push_back(static_cast<LxdBookDO*>(row.release()));
    }
    library.ReleaseDS(rows);
}

} // namespace

// Gives null when GetBook does not find the book, which includes the id reserved for the
// briefcase.
LxdMediaDO* LxdLibrary::GetMediaDO(DWORD articleID, DWORD bookID) {
    const LxdBookID id(bookID);
    LxdBook* book = GetBook(&id);
    return book ? NewArticle(*book, articleID) : nullptr;
}

LxdMediaDO* LxdLibrary::GetMediaDO(DWORD articleID, std::wstring& isbn, LxdBookDO*& record) {
    LxdBook* book = m_books ? m_books->GetItem(isbn) : nullptr;
    // Set before the availability check, so a null article together with a record tells the caller
    // that the book is known but no article could be had.
    record = book ? book->GetBookDO() : nullptr;
    if (!record || !book->GetIsAvailable()) return nullptr;
    return NewArticle(*book, articleID);
}

// Adds the records of books whose folder does not exist. They are added to what the vector already
// holds, and the caller has to delete them.
bool LxdLibrary::GetBooksWithNoDirectories(std::vector<LxdBookDO*>& records) {
    std::wstring books;
    // Prefers a books folder that is found on the hard disk or DVD; otherwise the hard disk path
    // is used, so that relative names still have a base.
    if (!GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK_OR_DVD, false))
        GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, true);
    AddDirSeparator(books);
    CollectBookRecords(*this, records, [&](LxdBookDO& record) {
        std::wstring folder = record.GetDirName();
        switch (record.GetStorageLocationType()) {
        case LXD_BOOK_IN_LIBRARY:
            // A full path names the folder itself, as the book's own paths take it.
            if (folder.empty() || folder.front() != GetDirSeparator().front()) folder = books + folder;
            break;
        // A custom folder's name is tested as it stands, without the library's books folder in
        // front.
        case LXD_BOOK_IN_CUSTOM_DIR:
            break;
        default: // removable disks: their folders are not looked for
            return false;
        }
        return !DirectoryExists(folder, false);
    });
    return true;
}

// Collects books left in the middle of an update or of copying one. As above, the records become
// the caller's to delete.
bool LxdLibrary::GetBooksWithStatusOfUpdate(std::vector<LxdBookDO*>& records) {
    CollectBookRecords(*this, records, [](LxdBookDO& record) {
        const eBookStatus status = record.GetActiveStatus();
        return status == LXD_BOOK_STATUS_UPDATING || status == LXD_BOOK_STATUS_COPYING_UPDATE;
    });
    return true;
}

// Registers the new folder in both location arrays before the book is opened, then makes the book
// available and brings the research desk list up to date. A failure returns false at once, and the
// steps already done are not taken back.
bool LxdLibrary::UpdateDataStructures(DWORD bookID, std::wstring& folder, bool keepDeskList) {
    if (!UpdateLocationsArray(LXD_FT_BOOK_DIR, folder, true)) return false;
    if (!UpdateLocationsArray(LXD_FT_BOOK_ATTRIBUTES, folder, true)) return false;
    if (!m_books || !m_books->AddNewBook(bookID)) return false;
    LxdBook* book = m_books->GetItem(bookID);
    if (!book) return false;
    const eBookStatus status = book->GetInitialHyperQueryStatus();
    book->SetIsAvailable(true);
    if (LxdBookDO* record = book->GetBookDO()) record->RemoveNewBookFromReserachDesk();
    // Here the new id is added to the list stored in the preferences, instead of writing that list
    // anew from the statuses of the opened books. This way ids in the stored list that match no
    // opened book are not dropped.
    if (keepDeskList && status == LXD_BOOK_STATUS_OK) {
        char* bytes = nullptr;
        DWORD size = 0;
        bool stored = false;
        // stored starts as false and is set inside the callback, so a call that does not get
        // through leaves the list to start empty, and only the new id is saved.
        if (m_userPrefs) lxd::OpenOrFail([&] { return stored = m_userPrefs->GetHyperQueryList(bytes, size); });
        LxdIdList list;
        list.SetBuffer(reinterpret_cast<const BYTE*>(bytes), stored ? size : 0, stored ? size : 0, 4);
        ::operator delete(bytes);
        list.Add(bookID);
        if (m_userPrefs) {
            std::vector<char> written(list.GetByteCount());
            list.CopyTo(reinterpret_cast<BYTE*>(written.data()));
            lxd::OpenOrFail([&] {
                return m_userPrefs->SetHyperQueryList(written.data(), static_cast<DWORD>(written.size()));
            });
        }
        return true;
    }
    if (status == LXD_BOOK_STATUS_OK) SaveHyperQueryStatuses(false, nullptr, nullptr);
    // Makes the next SetHyperQueryStatuses read the stored list again. The branch above returns
    // earlier and leaves this flag alone.
    m_researchDeskStatusesLoaded = false;
    return true;
}

// With an ISBN, a book already in the library is pointed to the folder and bookID is not used.
// Without one, the folder is first added as a new book under bookID. Null means the book was not
// found or could not be added. The record returned is the opened book's own, so the caller must
// not delete it.
LxdBookDO* LxdLibrary::BuildBookFromDir(std::wstring folder, DWORD bookID, std::wstring* isbn) {
    LxdBook* book = nullptr;
    if (isbn) {
        LxdBookDO* found = GetBookDO(*isbn);
        if (!found) return nullptr;
        book = GetBook(found->GetBookID());
    } else {
        std::unique_ptr<LxdBookAdder> adder{lxd::MakeBookAdder(this)};
        if (!adder) return nullptr;
        // The accessor returns a reference, so this assignment sets the adder's flag; it is done
        // before Init and the adding itself.
        adder->IsUsedForBuildingDelta() = true;
        adder->SetBookPathAndID(folder, bookID);
        adder->Init(nullptr);
        if (!adder->AddBookToLibrary(false, true, false)) return nullptr;
        const LxdBookID id(bookID);
        book = GetBook(&id);
    }
    LxdBookDO* record = book ? book->GetBookDO() : nullptr;
    if (!record) return nullptr;
    record->SetDirName(folder);
    // Comes after SetDirName, so the reset takes place with the new folder already in the record.
    book->ResetAttribs();
    return record;
}
