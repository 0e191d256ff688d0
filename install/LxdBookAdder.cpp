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

// Opens the package-sizes table and reads names from two tables: the library table, searched by
// book ID, and the package's entry table, read at its first row. Init runs the base operator's
// Init before Initialize, which creates the sizes table if its file is absent and then opens it.
// Text lookups share one helper that gives an empty string on failure.
const wchar_t* const kSizesTable = L"LQBsizes";
const wchar_t* const kPurchaseDescriptor = L"book.lqc";

} // namespace

LxdBookAdder::LxdBookAdder(LxdLibrary* library) : LxdBookOperator(library) {}

LxdBookAdder::~LxdBookAdder() { m_sizesTable.reset(); }

bool LxdBookAdder::Init(std::wstring* archive) { return LxdBookOperator::Init(archive) && Initialize(); }

// An adder working in place succeeds here without a sizes table. m_sizesTable then stays null, and
// FindSizeEntry answers false instead of searching.
bool LxdBookAdder::Initialize() {
    if (m_inPlace) return true;
    if (!m_library) return false;
    std::wstring books;
    m_library->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, false);
    if (books.empty()) return false;
    const std::wstring path = JoinPath(books, kSizesTable);
    // The creating object lives only in this block, so it is gone before the same path is opened
    // below.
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

namespace {

// A text field of the table's current row after `positioned`; empty on any failure.
template <class Position> std::wstring TextOfRow(LxdTable* table, const char* field, Position positioned) {
    std::wstring text;
    if (table && positioned(*table) && table->GetField(field, text) == 0) return text;
    return std::wstring();
}

} // namespace

std::wstring LxdBookAdder::GetBookName() { return LibraryRowText(lxd::fld::NAME); }
std::wstring LxdBookAdder::GetBookISBN() { return LibraryRowText(lxd::fld::ISBN); }
std::wstring LxdBookAdder::PeekBookName() { return EntryText(lxd::fld::NAME); }
std::wstring LxdBookAdder::EntryISBN() { return EntryText(lxd::fld::ISBN); }

// The search moves m_libraryTable to the found row, and AddToBookCase loads the book from that
// table's current row. Calling this in between can change which book is loaded.
std::wstring LxdBookAdder::LibraryRowText(const char* field) {
    return TextOfRow(m_libraryTable.get(), field, [&](LxdTable& table) {
        return table.Find(std::uint32_t{m_bookID}, lxd::tag::ID, true) == 0;
    });
}

// No book ID is needed, so DeleteBookFromLibrary can take its ISBN from here.
std::wstring LxdBookAdder::EntryText(const char* field) {
    return TextOfRow(m_entryTable.get(), field, [](LxdTable& table) { return table.GotoFirstRec(nullptr) == 0; });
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

// The static inside the function is initialised on first use, so a maker can be assigned through
// the reference even during static initialisation. While it is null, MakeBookAdder builds the
// plain adder.
BookAdderMaker& BookAdderMakerEntry() {
    static BookAdderMaker maker = nullptr;
    return maker;
}

LxdBookAdder* MakeBookAdder(LxdLibrary* library) {
    BookAdderMaker maker = BookAdderMakerEntry();
    return maker ? maker(library) : new LxdBookAdder(library);
}

} // namespace lxd
