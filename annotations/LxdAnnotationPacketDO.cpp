// A packet of notes in either of its two tables, and its place as the parent of its notes.
#include "LxdAnnotationPacketDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLibrary.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "storage/LxdFieldNames.h"

namespace {

// The constructor stores this type in m_dsType, and HasAnnotations passes the same value to the
// book when it asks for this packet's notes, so both must keep using the one constant.
constexpr eDSType kNotesOfPacket = static_cast<eDSType>(16);
// LxdAnnotationPacketTable.cpp holds its own constant with this value and writes the first record
// under it. The two must stay equal, or IsMyAnnotationPacket no longer recognises that record.
constexpr DWORD kOwnPacket = 1;
// Stands in the id that GetID creates on demand. It differs from the 0 that GetPacketID returns
// when there is no id object at all.
constexpr DWORD kNoRecord = 0xFFFFFFFF;
constexpr BYTE kMediaType = 15;
constexpr BYTE kMediaFormatHtml = 8;

// A null id stays null. Otherwise the result is a separate object, so that two packets never own
// the same id.
template <class T> std::unique_ptr<T> CloneOf(const std::unique_ptr<T>& id) {
    return id ? std::unique_ptr<T>(id->clone()) : nullptr;
}

// The book's packets table; every other table a packet is read from is the library's
// "anpcktinfo".
bool IsBookPacketsTable(LxdTable& table) {
    std::wstring name;
    table.GetFileName(name);
    return name == L"anpackets";
}

std::wstring DateText(const LxuDate& date) {
    std::wstring text;
    date.GetDate(text, false);
    return text;
}

// The text starts empty for every field, so nothing from a date read earlier can reach SetDate.
void ReadDate(LxdTable& table, const char* field, LxuDate& date) {
    std::wstring text;
    table.GetField(field, text);
    date.SetDate(text, false, false, false, LXU_FILL_IN_NONE);
}

} // namespace

// A null record leaves an otherwise empty packet with both types set. The ISBN and name come from
// the record itself, so they are filled even when it has no book object and SetBook returns at
// once.
LxdAnnotationPacketDO::LxdAnnotationPacketDO(LxdBookDO* bookRecord) {
    m_doType = LXD_DO_ANNOTATION_PACKET;
    m_dsType = kNotesOfPacket;
    if (!bookRecord) return;
    m_isbn = bookRecord->GetISBN();
    m_bookName = bookRecord->GetName(0);
    SetBook(bookRecord->GetBook());
}

// The ids are cloned because each packet deletes its own. The library and book pointers are only
// borrowed, so the copy refers to the same objects. A new field has to be added here and in
// operator=.
LxdAnnotationPacketDO::LxdAnnotationPacketDO(const LxdAnnotationPacketDO& other)
    : LxdHierarchicalDO(other), m_id(CloneOf(other.m_id)), m_library(other.m_library), m_book(other.m_book),
      m_bookID(CloneOf(other.m_bookID)), m_creationDate(other.m_creationDate),
      m_modifiedDate(other.m_modifiedDate), m_author(other.m_author), m_description(other.m_description),
      m_isbn(other.m_isbn), m_bookName(other.m_bookName), m_forImportExport(other.m_forImportExport) {}

LxdAnnotationPacketDO& LxdAnnotationPacketDO::operator=(const LxdAnnotationPacketDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_id = CloneOf(other.m_id);
    m_library = other.m_library;
    m_book = other.m_book;
    m_bookID = CloneOf(other.m_bookID);
    m_creationDate = other.m_creationDate;
    m_modifiedDate = other.m_modifiedDate;
    m_author = other.m_author;
    m_description = other.m_description;
    m_isbn = other.m_isbn;
    m_bookName = other.m_bookName;
    m_forImportExport = other.m_forImportExport;
    return *this;
}

LxdAnnotationPacketDO::~LxdAnnotationPacketDO() = default;

LxdAnnotationPacketDO* LxdAnnotationPacketDO::clone() const { return new LxdAnnotationPacketDO(*this); }

// The user's own packet takes its title from the preferences at each call and ignores both the
// stored name and the flags. Without a library or preferences the title is empty.
std::wstring LxdAnnotationPacketDO::GetName(WORD flags) {
    if (!IsMyAnnotationPacket()) return LxdHierarchicalDO::GetName(flags);
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    return prefs ? prefs->GetAnnotationMyTitle() : std::wstring();
}

// A packet whose name normalizes to nothing gets the one-character key \x0001, so an empty key is
// left to the own packet. The test looks at the id, so the id should be set before the name.
void LxdAnnotationPacketDO::SetName(const std::wstring& name) {
    LxdHierarchicalDO::SetName(name);
    if (!IsMyAnnotationPacket() && GetNormalizedLowerCaseName().empty()) SetNormalizedLowerCaseName(L"\x0001");
}

// Only the ids decide: neither name nor book is compared. A packet without an id equals nothing,
// not even itself.
bool LxdAnnotationPacketDO::IsSameDO(LxdDO& other) {
    auto* packet = dynamic_cast<LxdAnnotationPacketDO*>(&other);
    return packet && m_id && packet->m_id && packet->m_id->GetID() == m_id->GetID();
}

// A library factory sets the library and leaves the book as it was. Any other factory, null
// included, first clears both pointers, because SetBook ignores null and would otherwise leave the
// old ones standing. m_bookID is not cleared.
void LxdAnnotationPacketDO::Init(LxdDSFactory* factory) {
    if (auto* library = dynamic_cast<LxdLibrary*>(factory)) {
        m_library = library;
        return;
    }
    m_library = nullptr;
    m_book = nullptr;
    SetBook(dynamic_cast<LxdBook*>(factory));
}

// The table's file name picks the layout. "anpackets" supplies the id and modification date, the
// other table the ISBN and book name. Members that the chosen table does not supply keep their
// earlier values, so an id set before reading "anpcktinfo" stays.
bool LxdAnnotationPacketDO::LoadData(LxdTable* table) {
    if (!table) return false;
    if (IsBookPacketsTable(*table)) {
        DWORD id = 0;
        table->GetField(lxd::fld::ID, id);
        m_id = std::make_unique<LxdDOID>(id);
        ReadDate(*table, lxd::fld::MODDATE, m_modifiedDate);
        m_forImportExport = false;
    } else {
        table->GetField(lxd::fld::ISBN, m_isbn);
        table->GetField(lxd::fld::BOOKNAME, m_bookName);
        m_forImportExport = true;
    }
    ReadDate(*table, lxd::fld::CREATDATE, m_creationDate);
    table->GetField(lxd::fld::DESCRIPT, m_description);
    table->GetField(lxd::fld::AUTHOR, m_author);
    // The packet tables hold no tree fields: only the name of the base records.
    LxdDO::LoadData(table);
    return true;
}

// Mirrors LoadData, and again the table's name decides, not m_forImportExport. The ID field is not
// set here although LoadData reads it from "anpackets".
bool LxdAnnotationPacketDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (IsBookPacketsTable(*table)) {
        table->SetField(lxd::fld::MODDATE, DateText(m_modifiedDate));
    } else {
        table->SetField(lxd::fld::ISBN, m_isbn);
        table->SetField(lxd::fld::BOOKNAME, m_bookName);
    }
    table->SetField(lxd::fld::CREATDATE, DateText(m_creationDate));
    table->SetField(lxd::fld::DESCRIPT, m_description);
    table->SetField(lxd::fld::AUTHOR, m_author);
    LxdDO::SaveData(table);
    return true;
}

// The packet keeps ownership of the returned id, and a later SetID or SetToMyAnnotationPacket
// deletes it. With create false the result can be null.
LxdDOID* LxdAnnotationPacketDO::GetID(std::wstring*, bool create) {
    if (!m_id && create) m_id = std::make_unique<LxdDOID>(kNoRecord);
    return m_id.get();
}

// The caller keeps its id, since a clone is stored. The clone is made before reset deletes the old
// id, so passing the packet's own id works. Null is refused and changes nothing.
bool LxdAnnotationPacketDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_id.reset(id->clone());
    return true;
}

LxdBookID* LxdAnnotationPacketDO::GetBookID() const { return m_bookID.get(); }

LxuDate LxdAnnotationPacketDO::GetCreationDate() const { return m_creationDate; }
void LxdAnnotationPacketDO::SetCreationDate(const LxuDate& date) { m_creationDate = date; }
LxuDate LxdAnnotationPacketDO::GetModifiedDate() const { return m_modifiedDate; }
void LxdAnnotationPacketDO::SetModifiedDate(const LxuDate& date) { m_modifiedDate = date; }
std::wstring LxdAnnotationPacketDO::GetDescription() const { return m_description; }
void LxdAnnotationPacketDO::SetDescription(const std::wstring& text) { m_description = text; }
std::wstring LxdAnnotationPacketDO::GetAuthor() const { return m_author; }
void LxdAnnotationPacketDO::SetAuthor(const std::wstring& text) { m_author = text; }
std::wstring LxdAnnotationPacketDO::GetISBN() const { return m_isbn; }
void LxdAnnotationPacketDO::SetISBN(const std::wstring& text) { m_isbn = text; }
std::wstring LxdAnnotationPacketDO::GetBookName() const { return m_bookName; }
void LxdAnnotationPacketDO::SetBookName(const std::wstring& text) { m_bookName = text; }
bool LxdAnnotationPacketDO::GetIsForImportExport() const { return m_forImportExport; }
void LxdAnnotationPacketDO::SetIsForImportExport(bool value) { m_forImportExport = value; }
BYTE LxdAnnotationPacketDO::GetMediaType() const { return kMediaType; }
BYTE LxdAnnotationPacketDO::GetMediaFormat() const { return kMediaFormatHtml; }

DWORD LxdAnnotationPacketDO::GetPacketID() const { return m_id ? m_id->GetID() : 0; }

bool LxdAnnotationPacketDO::IsMyAnnotationPacket() const { return m_id && m_id->GetID() == kOwnPacket; }

void LxdAnnotationPacketDO::SetToMyAnnotationPacket() { m_id = std::make_unique<LxdDOID>(kOwnPacket); }

// Null is ignored, so a book set earlier stays. The library always follows the book, and a book
// without an id is recorded under id 0.
void LxdAnnotationPacketDO::SetBook(LxdBook* book) {
    if (!book) return;
    m_book = book;
    m_library = book->GetLibrary();
    LxdBookID* id = book->GetID();
    m_bookID = std::make_unique<LxdBookID>(id ? id->GetID() : 0);
}

std::wstring LxdAnnotationPacketDO::GetBookDir() const { return m_book ? m_book->GetDirName() : std::wstring(); }

// Fetches no more than the first note, which is enough to answer. The result is false without a
// book, without a supplier, or when the supplier is not a tag list.
bool LxdAnnotationPacketDO::HasAnnotations() {
    if (!m_book) return false;
    LxdDS* supplier = m_book->GetDS(kNotesOfPacket, *this, nullptr);
    if (!supplier) return false;
    bool found = false;
    if (auto* list = dynamic_cast<LxdTagListDS*>(supplier)) {
        // The caller owns the object that GetStart returns. It is deleted at the end of this
        // block, before the supplier it came from goes back to the book.
        std::unique_ptr<LxdDO> first(list->GetStart());
        found = first != nullptr;
    }
    m_book->ReleaseDS(supplier);
    return found;
}
