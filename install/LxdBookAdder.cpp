// The book adder: the road of a book folder already in place, on which the library's
// BuildBookFromDir installs a compiled book; the package steps answer false until they land.
#include "LxdBookAdder.h"

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdLibrary.h"

LxdBookAdder::LxdBookAdder(LxdLibrary* library) : LxdBookOperator(library) {}
LxdBookAdder::~LxdBookAdder() = default;

bool LxdBookAdder::Initialize() { return m_inPlace; }
void LxdBookAdder::SetArchivePath(std::wstring& path) { m_archivePath = path; }
bool LxdBookAdder::GetOriginalBookFileSize(DWORD&) { return false; }
bool LxdBookAdder::GetBookFileSize(DWORD&, std::wstring*) { return false; }

bool LxdBookAdder::Init(std::wstring* archive) { return LxdBookOperator::Init(archive) && Initialize(); }

bool LxdBookAdder::AddBookToLibrary(bool existing, bool addToBookcase, bool flag) {
    // Hanging a package's book into the bookcase comes with the package steps.
    if (addToBookcase && !m_inPlace) return false;
    if (!TransferFieldsInfo(existing)) return false;
    if (!m_library || !m_library->UpdateDataStructures(m_bookID, m_bookFolder, flag)) return false;
    EditAttributes();
    return true;
}

bool LxdBookAdder::EditAttributes() {
    if (!m_library) return false;
    const LxdBookID id(m_bookID);
    LxdBook* book = m_library->GetBook(&id);
    return book && book->EditAttributes();
}

bool LxdBookAdder::InitBookForQry() { return false; }

namespace lxd {

BookAdderMaker& BookAdderMakerEntry() {
    static BookAdderMaker maker = nullptr;
    return maker;
}

LxdBookAdder* MakeBookAdder(LxdLibrary* library) {
    BookAdderMaker maker = BookAdderMakerEntry();
    return maker ? maker(library) : nullptr;
}

LxdBookAdder* MakeInPlaceBookAdder(LxdLibrary* library) {
    BookAdderMaker maker = BookAdderMakerEntry();
    return maker ? maker(library) : new LxdBookAdder(library);
}

} // namespace lxd
