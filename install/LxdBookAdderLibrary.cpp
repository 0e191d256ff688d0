// The book adder's library row and bookcase entry: the row written, the book hung as the last
// child of the shelf "Librarian", and a row this call appended taken back when the bookcase
// refuses the book.
#include "LxdBookAdder.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookCase.h"
#include "LxdBookDO.h"
#include "LxdBookShelfDO.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "storage/LxdFieldNames.h"

namespace {

const eDSType kBookcaseKind = static_cast<eDSType>(2);
const wchar_t* const kLibrarianShelf = L"Librarian";

DWORD ChildCount(const LxdDO& node) {
    const auto* tree = dynamic_cast<const LxdHierarchicalDO*>(&node);
    return tree ? tree->GetNumberOfChildren() : 0;
}

// The first shelf among the root's children named exactly "Librarian"; null when none.
std::unique_ptr<LxdDO> FindLibrarian(LxdHierarchicalDS& tree) {
    std::unique_ptr<LxdDO> root(tree.GetRoot());
    if (!root) return nullptr;
    const DWORD children = ChildCount(*root);
    for (DWORD n = 1; n <= children; ++n) {
        std::unique_ptr<LxdDO> child(tree.GetChild(*root, n));
        // A book of that title is no shelf to hang books on.
        if (dynamic_cast<LxdBookShelfDO*>(child.get()) && child->GetName(0) == kLibrarianShelf) return child;
    }
    return nullptr;
}

} // namespace

bool LxdBookAdder::AddBookToLibrary(bool existing, bool addToBookcase, bool flag) {
    if (!TransferFieldsInfo(existing)) return false;
    if (addToBookcase && !m_inPlace) {
        // The library table stands on the book's row. Only a row appended here is undone: the
        // row of a re-installed book, or an older row of the same ISBN, is no business of this
        // call's refusal.
        const std::int32_t appended = existing ? 0 : m_libraryTable->CurrentRecNum();
        if (!AddToBookCase(existing)) {
            if (appended > 0 && m_libraryTable->DeleteRec(appended) == 0) m_libraryTable->FlushFile();
            return false;
        }
    }
    if (!m_library) return false;
    // A re-installed book the open library holds already stays in its list (which takes no
    // book twice) and reads its attributes from the new files.
    const LxdBookID id(m_bookID);
    LxdBook* held = existing ? m_library->GetBook(&id) : nullptr;
    if (held)
        held->ResetAttribs();
    else if (!m_library->UpdateDataStructures(m_bookID, m_bookFolder, flag))
        return false;
    EditAttributes();
    return true;
}

// The shelf is found before anything changes, so that a bookcase without "Librarian" keeps a
// re-installed book's entries as they were.
bool LxdBookAdder::AddToBookCase(bool existing) {
    if (!m_library || !m_libraryTable) return false;
    LxdBookDO book(m_library);
    if (!lxd::OpenOrFail([&] { return book.LoadData(m_libraryTable.get()); }) || !book.GetBookID()) return false;
    LxdDS* supplier = m_library->GetDS(kBookcaseKind, nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    std::unique_ptr<LxdDO> shelf = tree ? FindLibrarian(*tree) : nullptr;
    if (shelf && existing) {
        /*
         * The book's old entries go before the new one is added, and the removal packs the
         * bookcase table: a deleted entry keeps its keys in the table's unique tags (id, and
         * parent with child number), where the new entry, taking the same id and place, would
         * not be found. The pack needs the only open of the table, so this supplier lets it go
         * meanwhile and the shelf is found again afterwards (the removal may have renumbered it).
         */
        shelf.reset();
        m_library->ReleaseDS(supplier);
        DeleteBookFromBookcase(&book);
        supplier = m_library->GetDS(kBookcaseKind, nullptr);
        tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
        shelf = tree ? FindLibrarian(*tree) : nullptr;
    }
    const bool added = shelf && tree->AddChild(*shelf, book, ChildCount(*shelf) + 1);
    if (supplier) m_library->ReleaseDS(supplier);
    return added;
}

void LxdBookAdder::DeleteBookFromLibrary() {
    if (!m_libraryTable) return;
    std::wstring isbn = EntryISBN();
    if (isbn.empty() || !m_libraryTable->PadField(lxd::fld::ISBN, isbn)) return;
    if (m_libraryTable->Find(isbn, lxd::tag::ISBN, true) == 0 && m_libraryTable->DeleteRec(-1) == 0)
        m_libraryTable->FlushFile();
}

void LxdBookAdder::DeleteBookFromBookcase(LxdBookDO* book) {
    if (!m_library) return;
    LxdBookCase bookcase;
    bookcase.Init(m_library);
    if (book) {
        bookcase.DeleteBook(book);
        return;
    }
    if (!m_libraryTable) return;
    LxdBookDO current(m_library);
    if (lxd::OpenOrFail([&] { return current.LoadData(m_libraryTable.get()); })) bookcase.DeleteBook(&current);
}
