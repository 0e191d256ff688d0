// The list of opened books: building it from "library", adding, inserting and deleting books,
// and finding them by id and ISBN.
#include "LxdBooksVector.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

namespace {

// Keeps the opened books in a vector indexed by book ID, so a lookup by ID is one bounds check and
// one access. Slot 0 stays empty because 0 is no valid ID, and gaps between IDs are null slots.
// CreateVector fills the list from the table, AddNewBook brings in single books later, and both
// build them in CreateBook. The list owns its books. Init must supply the library first.
constexpr eDSType kRecordsSupplier = static_cast<eDSType>(1);

DWORD NumberOf(const LxdBookDO& record) {
    const LxdBookID* id = record.GetBookID();
    return id ? id->GetID() : 0;
}

} // namespace

LxdBooksVector::LxdBooksVector() = default;

LxdBooksVector::~LxdBooksVector() { Flush(); }

void LxdBooksVector::Init(LxdLibrary* library) { m_library = library; }

// NumberOf gives 0 for a record without an ID, so such records fail here. The upper limit also
// bounds how far a stored ID can grow the vector.
bool LxdBooksVector::IsValidID(DWORD id) { return id != 0 && id <= kHighestBookID; }

LxdTagListDS* LxdBooksVector::TakeRecords() {
    if (!m_library) return nullptr;
    LxdDS* supplier = m_library->GetDS(kRecordsSupplier, nullptr);
    m_records = dynamic_cast<LxdTagListDS*>(supplier);
    // A supplier of another type is released here, because GiveBackRecords knows only m_records,
    // which the failed cast left null.
    if (!m_records) {
        if (supplier) m_library->ReleaseDS(supplier);
        return nullptr;
    }
    m_records->SetTag(lxd::tag::ID);
    return m_records;
}

bool LxdBooksVector::GiveBackRecords() {
    LxdTagListDS* records = m_records;
    m_records = nullptr;
    return records && m_library->ReleaseDS(records);
}

// A purge during the walk deletes its row through the same shared supplier, which remembers the
// deleted row's neighbours, so the walk goes on after it.
bool LxdBooksVector::CreateVector() {
    LxdTagListDS* records = TakeRecords();
    if (!records) return false;
    bool result = true;
    std::unique_ptr<LxdDO> current(records->GetStart());
    while (current) {
        auto* record = dynamic_cast<LxdBookDO*>(current.get());
        const DWORD id = record ? NumberOf(*record) : 0;
        // The list may only grow here: for an ID below the current size, such as a duplicate,
        // resize would cut off slots and lose their books. With 3 slots and ID 5, resize pads to 5
        // and AppendItem then fills index 5.
        if (record && IsValidID(id) && id >= m_slots.size()) {
            m_slots.resize(id, nullptr);
            if (!AppendItem(record)) {
                result = false;
                break;
            }
        }
        current.reset(records->GetNext());
    }
    // The supplier is given back before result is looked at, so a failed walk releases it too.
    return GiveBackRecords() && result;
}

bool LxdBooksVector::AppendItem(LxdBookDO* record) {
    if (!record) {
        m_slots.push_back(nullptr);
        return true;
    }
    m_slots.push_back(CreateBook(record));
    if (record->GetActiveStatus() == LXD_BOOK_STATUS_BEING_PURGED && m_library) m_library->PurgeBook(*record);
    return true;
}

LxdBook* LxdBooksVector::CreateBook(LxdBookDO* record) {
    if (!record) return nullptr;
    const eBookType stored = record->GetBookType();
    const eBookType kind = stored == LXD_BOOK_TYPE_NONE ? LXD_BOOK_TYPE_NATIVE : stored;
    std::unique_ptr<LxdBook> book(LxdFactory().CreateBook(kind));
    if (!book || !m_library || !book->Init(record, m_library)) return nullptr;
    return book.release();
}

LxdBook* LxdBooksVector::GetItem(DWORD id) const { return id < m_slots.size() ? m_slots[id] : nullptr; }

LxdBook* LxdBooksVector::GetItem(const std::wstring& isbn) const {
    const std::wstring wanted = WstrToUpper(isbn);
    for (std::size_t slot = 1; slot < m_slots.size(); ++slot) {
        LxdBookDO* record = m_slots[slot] ? m_slots[slot]->GetBookDO() : nullptr;
        if (record && WstrToUpper(record->GetISBN()) == wanted) return m_slots[slot];
    }
    return nullptr;
}

void LxdBooksVector::Flush() {
    for (LxdBook* book : m_slots)
        delete book;
    m_slots.clear();
    m_cursor = 0;
}

// An id the table does not hold: beyond the list only empty slots are added, inside it false.
bool LxdBooksVector::AddNewBook(DWORD id) {
    if (!IsValidID(id)) return false;
    LxdTagListDS* records = TakeRecords();
    if (!records) return false;
    std::unique_ptr<LxdDO> found(records->GetByKey(id));
    auto* record = dynamic_cast<LxdBookDO*>(found.get());
    // A row of another book that the tag's folding of ID keys landed on is no row for this id.
    if (record && NumberOf(*record) != id) record = nullptr;
    bool result = true;
    if (m_slots.size() <= id) {
        m_slots.resize(id, nullptr);
        AppendItem(record);
    } else {
        result = InsertItem(record);
    }
    return GiveBackRecords() && result;
}

bool LxdBooksVector::InsertItem(LxdBookDO* record) {
    if (!record) return false;
    const DWORD id = NumberOf(*record);
    if (!IsValidID(id) || GetItem(id)) return false;
    // The book is built before the vector is touched, so a failure leaves the list as it was.
    LxdBook* book = CreateBook(record);
    if (!book) return false;
    if (id >= m_slots.size()) m_slots.resize(id + 1, nullptr);
    m_slots[id] = book;
    return true;
}

bool LxdBooksVector::DeleteItem(LxdBookDO* record) {
    if (!record) return false;
    const DWORD id = NumberOf(*record);
    LxdBook* book = GetItem(id);
    if (!book) return false;
    m_slots[id] = nullptr;
    delete book;
    // Trailing null slots are dropped: with books 1 and 5, deleting 5 shrinks the size from 6 to
    // 2. Deleting a book in the middle just leaves a gap.
    if (id + 1 == m_slots.size())
        while (!m_slots.empty() && !m_slots.back())
            m_slots.pop_back();
    return true;
}

DWORD LxdBooksVector::GetNumberOfItems() const {
    DWORD count = 0;
    for (LxdBook* book : m_slots)
        if (book) ++count;
    return count;
}

// Books 1 and 5 give 6 here, slot 0 and the gaps included, but 2 from GetNumberOfItems.
DWORD LxdBooksVector::GetSize() const { return static_cast<DWORD>(m_slots.size()); }

LxdBook* LxdBooksVector::GetFirst() {
    m_cursor = 0;
    return GetNext();
}

// Moves on before it looks, so the 0 set by GetFirst starts the search at slot 1. There is one
// cursor per list, so a nested walk would disturb the outer one.
LxdBook* LxdBooksVector::GetNext() {
    while (++m_cursor < m_slots.size())
        if (m_slots[m_cursor]) return m_slots[m_cursor];
    return nullptr;
}
