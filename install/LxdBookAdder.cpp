// The book adder's life, its tables and the names it reads, and the maker the library's
// operations take their adder from.
#include "LxdBookAdder.h"

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdLqbSizesTable.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

const wchar_t* const kSizesTable = L"LQBsizes";
const wchar_t* const kPurchaseDescriptor = L"book.lqc";

} // namespace

LxdBookAdder::LxdBookAdder(LxdLibrary* library) : LxdBookOperator(library) {}

LxdBookAdder::~LxdBookAdder() { m_sizesTable.reset(); }

bool LxdBookAdder::Init(std::wstring* archive) { return LxdBookOperator::Init(archive) && Initialize(); }

bool LxdBookAdder::Initialize() {
    if (m_inPlace) return true;
    if (!m_library) return false;
    std::wstring books;
    m_library->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, false);
    if (books.empty()) return false;
    const std::wstring path = JoinPath(books, kSizesTable);
    if (!FileExists(path, false)) {
        LxdLqbSizesTable created;
        created.Init(path, m_tableEngine, nullptr);
        if (!lxd::OpenOrFail([&] { return created.CreateTable(); })) return false;
    }
    m_sizesTable.reset(LxdFactory().CreateTable(m_tableEngine));
    if (!m_sizesTable) return false;
    return lxd::OpenOrFail([&] { return m_sizesTable->InitFile(path, false, false, true, true) == 0; });
}

void LxdBookAdder::SetArchivePath(std::wstring& path) { m_archivePath = path; }

std::wstring LxdBookAdder::GetBookName() {
    std::wstring name;
    if (m_libraryTable && m_libraryTable->Find(std::uint32_t{m_bookID}, lxd::tag::ID, true) == 0 &&
        m_libraryTable->GetField(lxd::fld::NAME, name) == 0)
        return name;
    return std::wstring();
}

std::wstring LxdBookAdder::GetBookISBN() {
    std::wstring isbn;
    if (m_libraryTable && m_libraryTable->Find(std::uint32_t{m_bookID}, lxd::tag::ID, true) == 0 &&
        m_libraryTable->GetField(lxd::fld::ISBN, isbn) == 0)
        return isbn;
    return std::wstring();
}

std::wstring LxdBookAdder::PeekBookName() {
    std::wstring name;
    if (m_entryTable && m_entryTable->GotoFirstRec(nullptr) == 0 && m_entryTable->GetField(lxd::fld::NAME, name) == 0)
        return name;
    return std::wstring();
}

std::wstring LxdBookAdder::EntryISBN() {
    std::wstring isbn;
    if (m_entryTable && m_entryTable->GotoFirstRec(nullptr) == 0 && m_entryTable->GetField(lxd::fld::ISBN, isbn) == 0)
        return isbn;
    return std::wstring();
}

void LxdBookAdder::GetBookLqcPath(std::wstring& out) {
    std::wstring folder;
    GetBookPath(folder);
    out = JoinPath(folder, kPurchaseDescriptor);
}

bool LxdBookAdder::EditAttributes() {
    if (!m_library) return false;
    const LxdBookID id(m_bookID);
    LxdBook* book = m_library->GetBook(&id);
    return book && book->EditAttributes();
}

namespace lxd {

BookAdderMaker& BookAdderMakerEntry() {
    static BookAdderMaker maker = nullptr;
    return maker;
}

LxdBookAdder* MakeBookAdder(LxdLibrary* library) {
    BookAdderMaker maker = BookAdderMakerEntry();
    return maker ? maker(library) : new LxdBookAdder(library);
}

} // namespace lxd
