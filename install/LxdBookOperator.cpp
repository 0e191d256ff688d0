// The common ground of the book adder and the book updater: the tables an installation reads and
// writes, the book's identity and folder, and the book's row in the library table.
#include "LxdBookOperator.h"

#include <stdlib.h>

#include <memory>

#include "BookFolderSafety.h"
#include "LxdCompress.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "library/LibraryOpen.h"
#include "library/LxdBookFolderGuard.h"
#include "lxu/codepage.h"
#include "lxu/disk.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

namespace {

namespace fld = lxd::fld;

const wchar_t* const kEntryTable = L"libentry";
// The widths of the library table's fields the package's names go into.
constexpr std::size_t kIsbnWidth = 30;
constexpr std::size_t kTemplateWidth = 20;
constexpr std::size_t kBookPathWidth = 30;

// The ISBN and template name of a package's entry each become one folder name; a book may come
// without a template.
bool SafeEntryNames(const std::wstring& isbn, const std::wstring& templateName) {
    return lxd::IsSafeBookFolderName(isbn, kIsbnWidth) &&
           (templateName.empty() || lxd::IsSafeBookFolderName(templateName, kTemplateWidth));
}

// A table of the engine opened on an existing file; null when it cannot be made or opened.
std::unique_ptr<LxdTable> OpenExisting(eDBType engine, const std::wstring& path, bool unused) {
    std::unique_ptr<LxdTable> table{LxdFactory().CreateTable(engine)};
    if (!table || path.empty()) return nullptr;
    if (!lxd::OpenOrFail([&] { return table->InitFile(path, false, unused, false, true) == 0; })) return nullptr;
    return table;
}

// A new, empty folder "libentry-" + six random characters inside `folder`; empty when it cannot
// be made.
std::wstring MakeOwnFolder(const std::wstring& folder) {
    if (folder.empty() || !DirectoryExists(folder)) return std::wstring();
    std::string pattern = lxu::ToOsPath(JoinPath(folder, L"libentry-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return std::wstring();
    return lxu::FromOsPath(pattern);
}

} // namespace

LxdBookOperator::LxdBookOperator(LxdLibrary* library) : m_library(library), m_tableEngine(LXD_DB_CODEBASE) {}

LxdBookOperator::~LxdBookOperator() {
    m_entryTable.reset();
    m_libraryTable.reset();
    // Only the folder this operator made: another operator alive at the same time reads its own.
    if (!m_entryFolder.empty()) DeleteDirectory(m_entryFolder);
}

void LxdBookOperator::SetProgressCallback(LxdProgressCallback callback) { m_progress = callback; }

bool LxdBookOperator::Progress(DWORD current, DWORD total, eContextProgressIndicator context, std::int32_t value) {
    return m_progress ? m_progress(current, total, context, value, nullptr) : true;
}

bool LxdBookOperator::Init(std::wstring* archive) {
    if (!m_inPlace) {
        if (!archive) return true;
        m_archivePath = *archive;
    }
    if (!m_library || !m_library->GetPath(m_userFolder, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK, false)) return false;
    m_entryTable.reset();
    std::wstring path;
    m_library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    m_libraryTable = OpenExisting(m_tableEngine, path, false);
    if (!m_libraryTable) return false;
    if (!m_inPlace && !CreateTemporaryLibentry(m_archivePath)) return false;
    const std::wstring& folder = m_inPlace ? m_bookFolder : m_entryFolder;
    m_entryTable = OpenExisting(m_tableEngine, JoinPath(folder, kEntryTable), true);
    if (!m_entryTable) return false;
    m_bookPath.clear();
    return true;
}

bool LxdBookOperator::InitFromBookDir(std::wstring& folder) {
    if (m_library) m_library->GetPath(m_userFolder, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK, false);
    if (!m_library) return false;
    m_entryTable.reset();
    std::wstring path;
    m_library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    m_libraryTable = OpenExisting(m_tableEngine, path, false);
    if (!m_libraryTable) return false;
    m_entryTable = OpenExisting(m_tableEngine, JoinPath(folder, kEntryTable), true);
    if (!m_entryTable) return false;
    m_bookPath.clear();
    return true;
}

/*
 * Each operator extracts the package's library entry into a folder of its own below the user
 * folder, made at its first use and removed by its destructor: two operators alive at the same
 * time (a download checked while another book installs) never read, or delete, each other's.
 */
bool LxdBookOperator::CreateTemporaryLibentry(std::wstring& archive) {
    if (m_entryFolder.empty()) {
        if (m_userFolder.empty() && m_library)
            m_library->GetPath(m_userFolder, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK, false);
        m_entryFolder = MakeOwnFolder(m_userFolder);
        if (m_entryFolder.empty()) return false;
    } else {
        // An entry of an earlier package must not stand in for this one's.
        m_entryTable.reset();
        DeleteTable(kEntryTable, m_entryFolder);
    }
    if (archive.empty()) return false;
    if (m_compressed)
        LxdCompress().DecompressTable(archive, kEntryTable, m_entryFolder);
    else
        CopyTable(kEntryTable, archive, m_entryFolder);
    return FileExists(JoinPath(m_entryFolder, kEntryTable), false);
}

std::wstring LxdBookOperator::GetBookName(std::wstring& archive) {
    if (!m_entryTable) {
        if (!CreateTemporaryLibentry(archive)) return std::wstring();
        m_entryTable = OpenExisting(m_tableEngine, JoinPath(m_entryFolder, kEntryTable), true);
        if (!m_entryTable) return std::wstring();
    }
    std::wstring name;
    if (m_entryTable->GotoFirstRec(nullptr) != 0 || m_entryTable->GetField(fld::NAME, name) != 0) return std::wstring();
    return name;
}

bool LxdBookOperator::IsBookInLibrary(eBookDirType kind) {
    if (!m_libraryTable || !m_entryTable) return false;
    const bool emptyLibrary = m_libraryTable->NumRecs() == 0;
    m_isbn.clear();
    std::wstring isbn, templateName;
    if (m_entryTable->GotoFirstRec(nullptr) != 0 || m_entryTable->GetField(fld::ISBN, isbn) != 0) return false;
    // The package names the book's folder and its template's: one safe component each.
    m_entryTable->GetField(fld::TEMPNAME, templateName);
    if (!SafeEntryNames(isbn, templateName)) {
        // Nor does a folder settled for an earlier package stay for this one.
        m_bookFolder.clear();
        m_storedBookPath.clear();
        return false;
    }
    m_isbn = std::move(isbn);
    if (kind == LXD_BOOK_DIR_IN_BOOKS) {
        m_bookFolder = m_isbn;
        m_storedBookPath = m_isbn;
    } else if (kind == LXD_BOOK_DIR_NEW) {
        BuildNewBookPath();
    }
    if (emptyLibrary) return false;
    std::wstring key = m_isbn;
    m_libraryTable->PadField(fld::ISBN, key);
    if (m_libraryTable->Find(key, lxd::tag::ISBN, true) != 0) return false;
    std::uint32_t id = 0;
    m_libraryTable->GetField(fld::ID, id);
    m_bookID = id;
    if (kind == LXD_BOOK_DIR_OF_ROW) {
        m_libraryTable->GetField(fld::BOOKPATH, m_storedBookPath);
        m_bookFolder = m_storedBookPath;
        eBookStorageLocation location = LXD_BOOK_IN_LIBRARY;
        const bool resolved = m_library && m_library->CompleteBookDirName(location, m_bookFolder);
        // A disk that is not in place leaves its token standing, which names no folder: the steps
        // that make or fill the book's folder then refuse instead of writing below "Books".
        if (!resolved || (!m_bookFolder.empty() && m_bookFolder.front() == L'<')) m_bookFolder.clear();
    }
    return true;
}

void LxdBookOperator::BuildNewBookPath() {
    // Without a safe ISBN there is no folder to name: an empty name would be the books folder.
    if (!lxd::IsSafeBookFolderName(m_isbn, kIsbnWidth)) {
        m_bookFolder.clear();
        m_storedBookPath.clear();
        return;
    }
    m_bookFolder = m_isbn;
    m_storedBookPath = m_isbn;
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    if (!prefs) return;
    switch (prefs->GetCurrentBooksLocation()) {
    case LXD_BOOK_ON_IOMEGA:
    case LXD_BOOK_ON_CDRW: {
        const bool iomega = prefs->GetCurrentBooksLocation() == LXD_BOOK_ON_IOMEGA;
        const std::wstring books = GetDiskBooksFolder(iomega ? LXU_DISK_IOMEGA : LXU_DISK_CDRW);
        if (books.empty()) return;
        m_bookFolder = JoinPath(books, m_isbn);
        m_storedBookPath = (iomega ? L"<IOM>" : L"<CDW>") + GetDirSeparator() + m_isbn;
        return;
    }
    case LXD_BOOK_IN_CUSTOM_DIR: {
        std::wstring custom = prefs->GetCurrentBooksCustomFolder();
        const short index = custom.empty() ? -1 : prefs->GetBookCustomFolderIndex(custom);
        std::wstring number;
        // A folder missing from the user's list would give a token that names nothing.
        if (index < 0 || !WordToWstrDec(number, static_cast<WORD>(index), false)) return;
        m_bookFolder = JoinPath(custom, m_isbn);
        m_storedBookPath = L"<" + number + L">" + GetDirSeparator() + m_isbn;
        return;
    }
    default:
        return;
    }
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

bool LxdBookOperator::CreateBookDir() {
    if (!m_library) return false;
    std::wstring path;
    GetBookPath(path);
    if (path.empty() || !lxd::IsDeletableBookFolder(*m_library, path)) return false;
    return CreateFullDir(path);
}

bool LxdBookOperator::GetNewArchivePath(std::string& out, const std::string& name) {
    std::wstring books;
    if (!m_library || !m_library->GetPath(books, LXD_FT_BOOK_DIR, std::wstring(), LXD_DRIVE_HARD_DISK, false))
        return false;
    std::string narrow = WstringToPChar(books);
    // A character the narrow code page cannot hold would name another folder.
    if (narrow.size() != books.size() || PCharToWstring(narrow) != books) return false;
    if (!name.empty()) narrow.append(name, 1, std::string::npos);
    out = std::move(narrow);
    return true;
}

DWORD LxdBookOperator::GetNextID() {
    if (!m_libraryTable) return 0;
    const std::int32_t count = m_libraryTable->NumRecs();
    if (count <= 0) return 1;
    if (m_libraryTable->GotoFirstRec(lxd::tag::ID) != 0) return 0;
    DWORD candidate = 1;
    for (std::int32_t n = 1; n <= count; ++n) {
        std::uint32_t id = 0;
        if (m_libraryTable->GetField(fld::ID, id) != 0) return 0;
        if (candidate < id) break;
        ++candidate;
        if (n < count && m_libraryTable->SkipRecs(lxd::tag::ID, 1) != 0) return 0;
    }
    return candidate;
}

bool LxdBookOperator::TransferFieldsInfo(bool existing) {
    if (!m_libraryTable || !m_entryTable) return false;
    if (m_entryTable->GotoFirstRec(nullptr) != 0) return false;
    std::wstring name, templateName, isbn;
    if (m_entryTable->GetField(fld::NAME, name) != 0 || m_entryTable->GetField(fld::TEMPNAME, templateName) != 0 ||
        m_entryTable->GetField(fld::ISBN, isbn) != 0)
        return false;
    if (!SafeEntryNames(isbn, templateName)) return false;
    unsigned char bookType = 1, tableType = 1;
    if (m_entryTable->IsFieldInTable(fld::BOOKTYPE) && m_entryTable->GetField(fld::BOOKTYPE, bookType) != 0)
        return false;
    if (m_entryTable->IsFieldInTable(fld::TBLTYPE) && m_entryTable->GetField(fld::TBLTYPE, tableType) != 0)
        return false;

    if (existing) {
        // The row of this ISBN, wherever another call left the table standing.
        std::wstring key = isbn;
        m_libraryTable->PadField(fld::ISBN, key);
        if (m_libraryTable->Find(key, lxd::tag::ISBN, true) != 0) return false;
        std::uint32_t id = 0;
        if (m_libraryTable->GetField(fld::ID, id) != 0) return false;
        m_bookID = id;
    } else {
        m_bookID = m_libraryTable->NumRecs() == 0 ? 1 : GetNextID();
        if (m_bookID == 0) return false;
    }
    std::wstring storedPath = m_storedBookPath;
    if (storedPath.empty() && !DWordToWstr(storedPath, m_bookID)) return false;
    // A token and ISBN cut by the field would name no folder. The temporary library of a compile
    // (in-place mode) keeps what fits of its full path: the opened record names all of it.
    if (!m_inPlace && storedPath.size() > kBookPathWidth) return false;

    if (!existing && (m_libraryTable->StartAppend() != 0 || m_libraryTable->Blank() != 0)) return false;
    LxdTable& row = *m_libraryTable;
    const bool written = row.SetField(fld::NAME, name) == 0 && row.SetField(fld::TEMPNAME, templateName) == 0 &&
                         row.SetField(fld::ISBN, isbn) == 0 && row.SetField(fld::ID, std::uint32_t{m_bookID}) == 0 &&
                         row.SetField(fld::BOOKPATH, storedPath) == 0 && row.SetField(fld::BOOKTYPE, bookType) == 0 &&
                         row.SetField(fld::TBLTYPE, tableType) == 0 &&
                         row.SetField(fld::BOOKSTAT, static_cast<unsigned char>(0)) == 0 &&
                         row.SetField(fld::DOTYPE, static_cast<unsigned char>(1)) == 0 &&
                         row.SetField(fld::NEWSTAT, static_cast<unsigned char>(1)) == 0;
    if (!written) return false;
    if (!existing && row.Append() != 0) return false;
    // The library reads the row through its own table object.
    row.FlushFile();
    return true;
}
