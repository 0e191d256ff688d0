// The common ground of the book adder and the book updater: the tables an installation reads and
// writes, and the book's row in the library table.
#include "LxdBookOperator.h"

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "lxu/files.h"
#include "lxu/numbers.h"

namespace {

const wchar_t* const kEntryTable = L"libentry";

// A table of the engine opened on an existing file; null when it cannot be made or opened.
std::unique_ptr<LxdTable> OpenExisting(eDBType engine, const std::wstring& path, bool unused) {
    std::unique_ptr<LxdTable> table{LxdFactory().CreateTable(engine)};
    if (!table || path.empty()) return nullptr;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, unused, false, true) == 0; })) return nullptr;
    return table;
}

} // namespace

LxdBookOperator::LxdBookOperator(LxdLibrary* library) : m_library(library), m_tableEngine(LXD_DB_CODEBASE) {}

LxdBookOperator::~LxdBookOperator() {
    m_entryTable.reset();
    m_libraryTable.reset();
    // The user folder is the one Init found: an operator may outlive its library (the highlight
    // keeps its updater longer), so the library is not asked again here. Without one the name
    // would be taken in the working folder.
    if (!m_userFolder.empty()) DeleteTable(kEntryTable, m_userFolder);
}

bool LxdBookOperator::Init(std::wstring* archive) {
    if (!m_inPlace) {
        if (!archive) return true;
        m_archivePath = *archive;
    }
    if (!m_library || !m_library->GetPath(m_userFolder, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK, false)) return false;
    std::wstring path;
    m_library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    m_libraryTable = OpenExisting(m_tableEngine, path, false);
    if (!m_libraryTable) return false;
    // A package's entry is extracted into the user folder by the package road, which is not part
    // of this form: outside in-place mode there is none to open.
    if (!m_inPlace) return false;
    m_entryTable = OpenExisting(m_tableEngine, m_bookFolder + L"/" + kEntryTable, true);
    if (!m_entryTable) return false;
    m_bookPath.clear();
    return true;
}

void LxdBookOperator::SetBookPathAndID(std::wstring folder, DWORD id) {
    m_bookFolder = folder;
    m_storedBookPath = std::move(folder);
    m_bookID = id;
}

void LxdBookOperator::GetBookPath(std::wstring& path) {
    if (m_bookPath.empty() && m_library)
        m_library->GetPath(m_bookPath, LXD_FT_BOOK_DIR, m_bookFolder, LXD_DRIVE_HARD_DISK, true);
    path = m_bookPath;
}

DWORD LxdBookOperator::GetNextID() {
    if (!m_libraryTable) return 0;
    const std::int32_t count = m_libraryTable->NumRecs();
    if (count <= 0) return 1;
    if (m_libraryTable->GotoFirstRec("ID") != 0) return 0;
    DWORD candidate = 1;
    for (std::int32_t n = 1; n <= count; ++n) {
        std::uint32_t id = 0;
        if (m_libraryTable->GetField("ID", id) != 0) return 0;
        if (candidate < id) break;
        ++candidate;
        if (n < count && m_libraryTable->SkipRecs("ID", 1) != 0) return 0;
    }
    return candidate;
}

bool LxdBookOperator::TransferFieldsInfo(bool existing) {
    if (!m_libraryTable || !m_entryTable) return false;
    if (m_entryTable->GotoFirstRec(nullptr) != 0) return false;
    std::wstring name, templateName, isbn;
    if (m_entryTable->GetField("NAME", name) != 0 || m_entryTable->GetField("TEMPNAME", templateName) != 0 ||
        m_entryTable->GetField("ISBN", isbn) != 0)
        return false;
    unsigned char bookType = 1, tableType = 1;
    if (m_entryTable->IsFieldInTable("BOOKTYPE") && m_entryTable->GetField("BOOKTYPE", bookType) != 0) return false;
    if (m_entryTable->IsFieldInTable("TBLTYPE") && m_entryTable->GetField("TBLTYPE", tableType) != 0) return false;

    if (existing) {
        std::uint32_t id = m_bookID;
        m_libraryTable->GetField("ID", id);
        m_bookID = id;
    } else {
        m_bookID = m_libraryTable->NumRecs() == 0 ? 1 : GetNextID();
        if (m_bookID == 0) return false;
    }
    std::wstring storedPath = m_storedBookPath;
    if (storedPath.empty() && !DWordToWstr(storedPath, m_bookID)) return false;

    if (!existing && (m_libraryTable->StartAppend() != 0 || m_libraryTable->Blank() != 0)) return false;
    LxdTable& row = *m_libraryTable;
    const bool written = row.SetField("NAME", name) == 0 && row.SetField("TEMPNAME", templateName) == 0 &&
                         row.SetField("ISBN", isbn) == 0 && row.SetField("ID", std::uint32_t{m_bookID}) == 0 &&
                         row.SetField("BOOKPATH", storedPath) == 0 && row.SetField("BOOKTYPE", bookType) == 0 &&
                         row.SetField("TBLTYPE", tableType) == 0 &&
                         row.SetField("BOOKSTAT", static_cast<unsigned char>(0)) == 0 &&
                         row.SetField("DOTYPE", static_cast<unsigned char>(1)) == 0 &&
                         row.SetField("NEWSTAT", static_cast<unsigned char>(1)) == 0;
    if (!written) return false;
    if (!existing && row.Append() != 0) return false;
    // The library reads the row through its own table object.
    row.FlushFile();
    return true;
}
