// The book record's life, identity and its loading from and saving to the library's tables.
#include "LxdBookDO.h"

#include "LxdLQMediaDO.h"

#include "LibraryOpen.h"
#include "LxdLibrary.h"
#include "LxdRecordID.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kRecordSupplier = static_cast<eDSType>(10);
// LoadData, SaveData and GetID compare with this exact text to tell a bookcase node from a library
// row.
const std::wstring kBookcase = L"bookcase";

// Each record owns its IDs, so a copy gets clones of its own; a null ID stays null.
template <class T> std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& id) {
    return id ? std::unique_ptr<T>(id->clone()) : nullptr;
}

std::wstring FileNameOf(LxdTable& table) {
    std::wstring name;
    table.GetFileName(name);
    return name;
}

} // namespace

LxdBookDO::LxdBookDO() {
    m_doType = LXD_DO_BOOK;
    m_dsType = kRecordSupplier;
}

LxdBookDO::LxdBookDO(LxdLibrary* library) : LxdBookDO() { m_library = library; }

// The overview is not copied: GetBookOverviewDO builds it again when the copy is asked for it.
LxdBookDO::LxdBookDO(const LxdBookDO& other)
    : LxdHierarchicalDO(other), m_library(other.m_library), m_bookID(CopyOf(other.m_bookID)),
      m_nodeID(CopyOf(other.m_nodeID)), m_defaultShelf(CopyOf(other.m_defaultShelf)), m_purgeTag(other.m_purgeTag), m_tableType(other.m_tableType),
      m_bookType(other.m_bookType), m_isNew(other.m_isNew), m_dirName(other.m_dirName),
      m_templateName(other.m_templateName), m_isbn(other.m_isbn), m_storageLocation(other.m_storageLocation),
      m_pendingStatus(other.m_pendingStatus) {}

LxdBookDO& LxdBookDO::operator=(const LxdBookDO& other) {
    // Without this return, self-assignment would replace the ID objects and drop the overview
    // while callers may still hold pointers to them.
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_library = other.m_library;
    m_bookID = CopyOf(other.m_bookID);
    m_nodeID = CopyOf(other.m_nodeID);
    m_defaultShelf = CopyOf(other.m_defaultShelf);
    // The cached overview was built for the book held before, and GetBookOverviewDO would go on
    // returning it.
    m_overview.reset();
    m_purgeTag = other.m_purgeTag;
    m_tableType = other.m_tableType;
    m_bookType = other.m_bookType;
    m_isNew = other.m_isNew;
    m_dirName = other.m_dirName;
    m_templateName = other.m_templateName;
    m_isbn = other.m_isbn;
    m_storageLocation = other.m_storageLocation;
    m_pendingStatus = other.m_pendingStatus;
    return *this;
}

LxdBookDO::~LxdBookDO() = default;

LxdBookDO* LxdBookDO::clone() const { return new LxdBookDO(*this); }

// This compares ISBNs and then asks the base class, whereas HaveSameID looks only at the book IDs.
bool LxdBookDO::IsSameDO(LxdDO& other) {
    auto* book = dynamic_cast<LxdBookDO*>(&other);
    return book && book->m_isbn == m_isbn && LxdDO::IsSameDO(other);
}

void LxdBookDO::Init(LxdDSFactory* factory) {
    // A factory that is not a library leaves the earlier library pointer in place.
    if (auto* library = dynamic_cast<LxdLibrary*>(factory)) m_library = library;
}

// The row must come from the library table. LoadData uses this both for a library row and for the
// library row it finds behind a bookcase node.
void LxdBookDO::LoadRowFields(LxdTable& row) {
    unsigned char byte = 0;
    if (row.GetField(lxd::fld::TBLTYPE, byte) == 0) m_tableType = static_cast<eDBType>(byte);
    row.GetField(lxd::fld::BOOKPATH, m_dirName);
    if (m_library) m_library->CompleteBookDirName(m_storageLocation, m_dirName);
    row.GetField(lxd::fld::TEMPNAME, m_templateName);
    // The byte is cleared so that the table type read above cannot pass for the new flag if the
    // read leaves it untouched. Only a stored 1 means new.
    byte = 0;
    row.GetField(lxd::fld::NEWSTAT, byte);
    m_isNew = byte == 1;
    byte = 1;
    if (row.GetField(lxd::fld::BOOKTYPE, byte) == 0) m_bookType = static_cast<eBookType>(byte);
    row.GetField(lxd::fld::ISBN, m_isbn);
}

// A bookcase node takes its book's fields from the library row; a node whose book has no row
// keeps the node's NAME and leaves those fields empty.
bool LxdBookDO::LoadData(LxdTable* table) {
    if (!table) return false;
    DWORD number = 0;
    // The two tables use ID differently. A bookcase row is a node with its own ID, and the book's
    // number stands in BOOKID; in a library row ID is the book's number. A node 7 with BOOKID 12
    // thus gives node ID 7 and book ID 12, while library row 12 gives book ID 12 and leaves the
    // node ID alone.
    if (FileNameOf(*table) == kBookcase) {
        m_nodeID = lxd::ReadRecordID<LxdBookShelfID>(*table);
        table->GetField(lxd::fld::BOOKID, number);
        LxdHierarchicalDO::LoadData(table);
        // The book ID must be set before OpenLibraryRow, which seeks the library row by it.
        m_bookID = std::make_unique<LxdBookID>(number);
        if (std::unique_ptr<LxdTable> row = OpenLibraryRow()) {
            std::wstring name;
            // The library's name replaces the one the node supplied through the base class.
            if (row->GetField(lxd::fld::NAME, name) == 0) SetName(name);
            LoadRowFields(*row);
        }
    } else {
        table->GetField(lxd::fld::ID, number);
        LxdDO::LoadData(table);
        m_bookID = std::make_unique<LxdBookID>(number);
        LoadRowFields(*table);
    }
    // A load drops uncommitted tags; otherwise Commit could apply a status change or a purge meant
    // for the data held before.
    m_pendingStatus = LXD_BOOK_STATUS_NO_CHANGE;
    m_purgeTag = false;
    return true;
}

bool LxdBookDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (FileNameOf(*table) == kBookcase) {
        // A node without a book number is refused before anything is written to the row.
        if (!m_bookID) return false;
        table->SetField(lxd::fld::BOOKID, static_cast<std::uint32_t>(m_bookID->GetID()));
    } else {
        table->SetField(lxd::fld::NEWSTAT, static_cast<unsigned char>(m_isNew ? 1 : 0));
    }
    LxdDO::SaveData(table);
    return true;
}

bool LxdBookDO::ReloadAttributes(LxdTable* libraryTable, LxdTable* treeTable) {
    if (!libraryTable || !treeTable) return false;
    return lxd::OpenOrFail([&] {
        if (treeTable->GotoFirstRec(nullptr) != 0) return false;
        treeTable->SetField(lxd::fld::NAME, GetName(0));
        if (treeTable->WriteRec() != 0) return false;
        std::wstring key = m_isbn;
        // The key is padded to the ISBN column's form before the seek.
        libraryTable->PadField(lxd::fld::ISBN, key);
        if (libraryTable->Find(key, lxd::tag::ISBN, true) != 0) return false;
        std::wstring name;
        if (libraryTable->GetField(lxd::fld::NAME, name) != 0) return false;
        SetName(name);
        return libraryTable->GetField(lxd::fld::TEMPNAME, m_templateName) == 0;
    });
}

// Without a table name the book ID is returned as it is, possibly null, and create is ignored. The
// name "bookcase" selects the node ID, and every other name the book ID.
LxdDOID* LxdBookDO::GetID(std::wstring* which, bool create) {
    if (!which) return m_bookID.get();
    if (*which == kBookcase) return lxd::OwnedID(m_nodeID, create);
    return lxd::OwnedID(m_bookID, create);
}

bool LxdBookDO::SetID(LxdDOID* id) { return lxd::TakeIDOfClass(m_bookID, id); }
// The record keeps ownership; a later LoadData or assignment replaces the object, so the pointer
// must not be kept across them.
LxdBookID* LxdBookDO::GetBookID() const { return m_bookID.get(); }
std::wstring LxdBookDO::GetQueryData() { return std::wstring(); }

LxdLibrary* LxdBookDO::GetLibrary() const { return m_library; }

std::int16_t LxdBookDO::GetBookCoverNumberBase() {
    // The cast keeps only 16 bits of the ID: 12 stays 12, but 70000 becomes 4464. A record without
    // an ID gives 0.
    return m_bookID ? static_cast<std::int16_t>(m_bookID->GetID()) : 0;
}

// Two records that both lack a book ID do not count as the same.
bool LxdBookDO::HaveSameID(LxdDO& other) {
    auto* book = dynamic_cast<LxdBookDO*>(&other);
    return book && m_bookID && book->m_bookID && *book->m_bookID == *m_bookID;
}

// The result reads like a comparison, not a bool: 0 means the object belongs to this book, and 1
// means it does not or that either ID is missing.
std::int32_t LxdBookDO::IsFromBook(LxdDO& other) {
    LxdBookID* id = other.GetBookID();
    return id && m_bookID && *id == *m_bookID ? 0 : 1;
}

std::wstring LxdBookDO::GetISBN() { return m_isbn; }
void LxdBookDO::SetISBN(const std::wstring& isbn) { m_isbn = isbn; }
std::wstring LxdBookDO::GetTemplateName() const { return m_templateName; }
void LxdBookDO::SetTemplateName(const std::wstring& name) { m_templateName = name; }
eDBType LxdBookDO::GetDBType() const { return m_tableType; }
void LxdBookDO::SetDBType(eDBType type) { m_tableType = type; }
eBookType LxdBookDO::GetBookType() const { return m_bookType; }
void LxdBookDO::SetBookType(eBookType type) { m_bookType = type; }
void LxdBookDO::SetLibrary(LxdLibrary* library) { m_library = library; }
void LxdBookDO::SetDirName(const std::wstring& folder) { m_dirName = folder; }
eBookStorageLocation LxdBookDO::GetStorageLocationType() { return m_storageLocation; }
bool LxdBookDO::GetNewStatus() { return m_isNew; }
// This clears the new flag, in memory only; SaveData writes it to NEWSTAT when given a library
// row.
void LxdBookDO::SetNewStatus() { m_isNew = false; }
