// The research desk: which opened books a search across books covers, stored in the user
// preferences as a list of book ids.
#include "LxdLibrary.h"

#include <cstring>

#include "LibraryOpen.h"
#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdIdList.h"
#include "LxdUserPreferences.h"

namespace {

// 0 stands for a book without a record or id; it is also the value that ends the walk through an
// id list.
DWORD NumberOf(LxdBook& book) {
    LxdBookDO* record = book.GetBookDO();
    return record && record->GetBookID() ? record->GetBookID()->GetID() : 0;
}

} // namespace

bool LxdLibrary::SetHyperQueryStatuses() {
    if (m_researchDeskStatusesLoaded) return true;
    // Set before the work because SaveHyperQueryStatuses calls back into this method while the
    // flag is false. With the flag already true, the call below saves instead of recursing.
    m_researchDeskStatusesLoaded = true;
    char* bytes = nullptr;
    DWORD size = 0;
    if (m_userPrefs) {
        bool stored = false;
        lxd::OpenOrFail([&] { return stored = m_userPrefs->GetHyperQueryList(bytes, size); });
        if (!stored) {
            ::operator delete(bytes);
            bytes = nullptr;
            size = 0;
            // With no stored list, all opened books are put on the desk, and the list just saved
            // comes back in bytes. Without opened books bytes stays null and the list is empty.
            SaveHyperQueryStatuses(true, &bytes, &size);
        }
    }
    LxdIdList list;
    list.SetBuffer(reinterpret_cast<const BYTE*>(bytes), bytes ? size : 0, bytes ? size : 0, 4);
    ::operator delete(bytes);
    for (DWORD number = list.GetFirst(); number != 0; number = list.GetNext()) {
        LxdBookID id(number);
        // An id whose book is no longer opened is skipped.
        if (LxdBook* book = GetBook(&id)) book->SetHyperQueryStatus(LXD_BOOK_STATUS_OK);
    }
    return true;
}

bool LxdLibrary::SaveHyperQueryStatuses(bool reset, char** bytes, DWORD* size) {
    // Before loading, the books do not yet carry the stored choice, so it is loaded rather than
    // overwritten.
    if (!m_researchDeskStatusesLoaded) return SetHyperQueryStatuses();
    if (!m_books || m_books->GetNumberOfItems() == 0) {
        if (m_userPrefs) lxd::OpenOrFail([&] { return m_userPrefs->SetHyperQueryList(nullptr, 0); });
        return true;
    }
    LxdIdList list;
    // Reserves four bytes for each id, so three books give 12.
    list.SetBuffer(nullptr, 0, 4 * m_books->GetNumberOfItems(), 64);
    for (LxdBook* book = m_books->GetFirst(); book; book = m_books->GetNext()) {
        if (reset) book->SetHyperQueryStatus(LXD_BOOK_STATUS_OK);
        if (book->GetHyperQueryStatus() == LXD_BOOK_STATUS_OK) list.Add(NumberOf(*book));
    }
    const DWORD count = list.GetByteCount();
    char* written = static_cast<char*>(::operator new(count ? count : 1));
    list.CopyTo(reinterpret_cast<BYTE*>(written));
    if (m_userPrefs) lxd::OpenOrFail([&] { return m_userPrefs->SetHyperQueryList(written, count); });
    // On a reset with both pointers given, the buffer passes to the caller, who frees it with
    // ::operator delete; otherwise it is freed here.
    if (reset && bytes && size) {
        *bytes = written;
        *size = count;
    } else {
        ::operator delete(written);
    }
    return true;
}
