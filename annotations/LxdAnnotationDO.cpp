// The note object: its constructors, ids, record shapes and simple answers. Its article's id is
// the media object's own id of the base; the note's id is its own.
//
// Record shapes, told apart by the table's file name:
//   "annotation"  the book's notes: PACKETID, ID, MOID, dates, CONTENT, PARAGRPHNO, NAME
//   "briefcase"   a note placed in the briefcase: BOOKID, ID (the node), MOID (the note's id);
//                 the note itself is then read from its book's notes table
//   any other     the notes of a packet kept for export or import: as "annotation" without
//                 PACKETID, so the note keeps the packet it had
// The ID of a new record is written by the supplier that appends it, never by the note.
#include "LxdAnnotationDO.h"

#include "LxdAnnotationsTable.h"
#include "LxdBook.h"
#include "LxdAnnotationPacketDO.h"
#include "LxdBookDO.h"
#include "LxdFactory.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kNoteSupplier = static_cast<eDSType>(10);
// An id that stands for "no record yet": GetID hands it out when it has to create an id object
// before a supplier has appended the record.
constexpr DWORD kNoRecord = 0xFFFFFFFF;
constexpr const wchar_t* kBriefcase = L"briefcase";
// Compared with the table's file name by exact, case-sensitive match. LoadData and SaveData choose
// their columns by it, so a table whose name matches neither constant is handled as a kept
// packet's notes.
constexpr const wchar_t* kNotesTable = L"annotation";

std::wstring TableName(LxdTable& table) {
    std::wstring name;
    table.GetFileName(name);
    return name;
}

// Makes a second id object with the same number, so that two notes never own one id object; a null
// id stays null.
template <class T> std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& id) {
    return id ? std::make_unique<T>(id->GetID()) : nullptr;
}

// Opens the book's notes table (not created here) with the park-on-close flag; null on failure.
std::unique_ptr<LxdTable> OpenNotesTable(LxdBook& book, eDBType type, bool shared, bool park) {
    std::wstring path;
    book.GetPath(path, LXD_FT_BOOK_ANNOTATIONS, LXD_DRIVE_HARD_DISK, false);
    if (path.empty()) return nullptr;
    LxdFactory factory;
    std::unique_ptr<LxdTable> table(factory.CreateTable(type));
    if (!table) return nullptr;
    // An error code and an exception end the same way, in null. The unique_ptr destroys the
    // half-opened table, so callers only have to test the pointer.
    try {
        if (table->InitFile(path, false, shared, false, park) != 0) return nullptr;
    } catch (...) {
        return nullptr;
    }
    return table;
}

} // namespace

// The other constructors, except the copy, start from this one, so each note carries these two
// type marks before anything is loaded.
LxdAnnotationDO::LxdAnnotationDO() {
    m_doType = LXD_DO_ANNOTATION;
    m_dsType = kNoteSupplier;
}

// The fields are listed by hand here and again in operator=, so a new field has to be added in
// both places. clone() also depends on this list.
LxdAnnotationDO::LxdAnnotationDO(const LxdAnnotationDO& other)
    : LxdMediaDO(other), m_noteID(CopyOf(other.m_noteID)), m_bookID(CopyOf(other.m_bookID)),
      m_content(other.m_content), m_created(other.m_created), m_modified(other.m_modified),
      m_packetID(other.m_packetID), m_paragraph(other.m_paragraph), m_newRecord(other.m_newRecord),
      m_articleName(other.m_articleName), m_forExport(other.m_forExport) {}

// Prepares a note for an article without reading a table. Only an article id of the type
// LxdLocalMOID is taken over; with another type m_id stays empty, and SaveData then refuses to
// write the note to a notes table. Without a packet the packet id is left as the default
// constructor made it.
LxdAnnotationDO::LxdAnnotationDO(LxdMediaDO* article, LxdAnnotationPacketDO* packet) : LxdAnnotationDO() {
    if (article) {
        if (LxdBookDO* record = article->GetBookDO()) {
            m_book = record->GetBook();
            if (LxdBookID* id = record->GetBookID()) m_bookID = std::make_unique<LxdBookID>(id->GetID());
        }
        if (auto* id = dynamic_cast<LxdLocalMOID*>(article->GetID(nullptr, false)))
            m_id = std::make_unique<LxdLocalMOID>(id->GetID());
    }
    if (packet) {
        if (LxdDOID* id = packet->GetID(nullptr, false)) m_packetID = id->GetID();
    }
}

// Loads one stored note by its id. When the table can't be opened or has no such record, the
// object still has its book and library but no note id, so GetID(nullptr, false) returns null;
// that is how a caller can tell.
LxdAnnotationDO::LxdAnnotationDO(LxdBook* book, const LxdDOID* id) : LxdAnnotationDO() {
    if (!book || !id) return;
    m_book = book;
    m_library = book->GetLibrary();
    std::unique_ptr<LxdTable> table(GetAnnotationTable(true, true));
    if (!table) return;
    if (table->Find(id->GetID(), lxd::tag::ID, true) == 0) LoadData(table.get());
}

// Keeps only the id parsed from the text: nothing is loaded and no book is set. After Init has
// supplied the book, GetParent can find the article through the stored record.
LxdAnnotationDO::LxdAnnotationDO(std::wstring& id) : LxdAnnotationDO() {
    m_noteID = std::make_unique<LxdDOID>(WstrToDWORD(id));
}

LxdAnnotationDO& LxdAnnotationDO::operator=(const LxdAnnotationDO& other) {
    if (this == &other) return *this;
    LxdMediaDO::operator=(other);
    m_noteID = CopyOf(other.m_noteID);
    m_bookID = CopyOf(other.m_bookID);
    m_content = other.m_content;
    m_created = other.m_created;
    m_modified = other.m_modified;
    m_packetID = other.m_packetID;
    m_paragraph = other.m_paragraph;
    m_newRecord = other.m_newRecord;
    m_articleName = other.m_articleName;
    m_forExport = other.m_forExport;
    return *this;
}

LxdAnnotationDO::~LxdAnnotationDO() = default;

LxdAnnotationDO* LxdAnnotationDO::clone() const { return new LxdAnnotationDO(*this); }

// Equality needs the same LxdBook object as well as the same id, since each book has its own notes
// table and equal ids may occur in two books. A note without an id or a book equals nothing, not
// even itself.
bool LxdAnnotationDO::IsSameDO(LxdDO& other) {
    auto* note = dynamic_cast<LxdAnnotationDO*>(&other);
    if (!note || !m_noteID || !m_book || note->m_book != m_book) return false;
    const LxdDOID* id = note->GetID(nullptr, false);
    return id && id->GetID() == m_noteID->GetID();
}

// A book brings its library along, while a library alone leaves m_book as it was. Any other
// factory, or null, changes nothing.
void LxdAnnotationDO::Init(LxdDSFactory* factory) {
    if (auto* library = dynamic_cast<LxdLibrary*>(factory)) {
        m_library = library;
    } else if (auto* book = dynamic_cast<LxdBook*>(factory)) {
        m_book = book;
        m_library = book->GetLibrary();
    }
}

bool LxdAnnotationDO::LoadData(LxdTable* table) {
    if (!table) return false;
    // The record already exists, so the next SaveData must not add it to the article's note count.
    m_newRecord = false;
    std::unique_ptr<LxdTable> notes; // the book's notes table a briefcase record leads to
    LxdTable* source = table;
    std::wstring name = TableName(*table);
    DWORD value = 0;
    // A briefcase record only points at a note, so the book is found through the library, which
    // must have been set beforehand, for example by Init. If a step here fails, the result is
    // false, though the book and node ids may already have been replaced.
    if (name == kBriefcase) {
        if (table->GetField(lxd::fld::BOOKID, value) == 0) m_bookID = std::make_unique<LxdBookID>(value);
        if (table->GetField(lxd::fld::ID, value) == 0) m_binderID = std::make_unique<LxdBinderID>(value);
        DWORD noteID = 0;
        table->GetField(lxd::fld::MOID, noteID);
        m_book = m_library && m_bookID ? m_library->GetBook(m_bookID.get()) : nullptr;
        if (!m_book || !m_library) return false;
        notes = OpenNotesTable(*m_book, m_library->GetDBType(), true, true);
        if (!notes || notes->Find(noteID, lxd::tag::ID, true) != 0) return false;
        source = notes.get();
        // From here on the record read is one of the book's notes, so the name changes with it;
        // otherwise the packet id would be skipped below.
        name = kNotesTable;
    } else if (m_book) {
        // These records are not read for a book id, so it is taken from the book the note was
        // initialised with.
        if (LxdBookID* own = m_book->GetID()) m_bookID = std::make_unique<LxdBookID>(own->GetID());
    }
    if (name == kNotesTable) source->GetField(lxd::fld::PACKETID, m_packetID);
    if (source->GetField(lxd::fld::ID, value) == 0) m_noteID = std::make_unique<LxdDOID>(value);
    if (source->GetField(lxd::fld::MOID, value) == 0) SetArticleID(value);
    std::wstring text;
    if (source->GetField(lxd::fld::CREATDATE, text) == 0) m_created.SetDate(text, false, false, false, LXU_FILL_IN_NONE);
    text.clear();
    if (source->GetField(lxd::fld::MODDATE, text) == 0) m_modified.SetDate(text, false, false, false, LXU_FILL_IN_NONE);
    text.clear();
    if (source->GetField(lxd::fld::CONTENT, text) == 0) m_content = text;
    source->GetField(lxd::fld::PARAGRPHNO, m_paragraph);
    LxdDO::LoadData(source);
    // The text and dates came from the note's own record, but the child number is taken from the
    // briefcase record that was passed in.
    if (source != table) {
        DWORD child = 0;
        if (table->GetField(lxd::fld::CHILDNUM, child) == 0) SetChildNum(child);
    }
    return true;
}

// Writes into the table's current record and leaves appending to the supplier. Which columns are
// written depends on the table's name, as in LoadData.
bool LxdAnnotationDO::SaveData(LxdTable* table) {
    if (!table) return false;
    const std::wstring name = TableName(*table);
    // Every refusal comes before the first write, so that a refused note leaves the record as
    // it was (a supplier then does not append it).
    if (name == kBriefcase) {
        // The briefcase stores only a reference, so the note must already have its own id and its
        // book's id.
        if (!m_bookID || !m_noteID) return false;
        table->SetField(lxd::fld::BOOKID, m_bookID->GetID());
        table->SetField(lxd::fld::MOID, m_noteID->GetID());
    } else {
        // A note without an article can't be stored, because MOID is what ties it to its place in
        // the book.
        if (!m_id) return false;
        if (name == kNotesTable) table->SetField(lxd::fld::PACKETID, m_packetID);
        table->SetField(lxd::fld::MOID, m_id->GetID());
        std::wstring text;
        m_created.GetDate(text, false);
        table->SetField(lxd::fld::CREATDATE, text);
        text.clear();
        m_modified.GetDate(text, false);
        table->SetField(lxd::fld::MODDATE, text);
        table->SetField(lxd::fld::CONTENT, m_content);
        table->SetField(lxd::fld::PARAGRPHNO, m_paragraph);
    }
    LxdDO::SaveData(table);
    // The count goes up once per new note. The flag is cleared even when the count could not be
    // updated, so a second save neither counts the note again nor retries.
    if (m_newRecord) {
        UpdateNumberOfAnnotations(true); // a failed count does not stop the save
        m_newRecord = false;
    }
    return true;
}

// With "briefcase" this gives the node's id, otherwise the note's own. The note's id is created
// only if a name is passed too: GetID(nullptr, true) on a note without an id returns null. The
// note keeps ownership of the returned object.
LxdDOID* LxdAnnotationDO::GetID(std::wstring* which, bool create) {
    if (which && *which == kBriefcase) {
        if (!m_binderID && create) m_binderID = std::make_unique<LxdBinderID>(kNoRecord);
        return m_binderID.get();
    }
    if (which && !m_noteID && create) m_noteID = std::make_unique<LxdDOID>(kNoRecord);
    return m_noteID.get();
}

// Copies the number into a new id object. A pointer obtained earlier from GetID is no longer valid
// afterwards.
bool LxdAnnotationDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_noteID = std::make_unique<LxdDOID>(id->GetID());
    return true;
}

// Zero means that no article is known; GetParent then looks in the stored record, and the note's
// page leaves out the line back to the article.
DWORD LxdAnnotationDO::GetArticleID() const { return m_id ? m_id->GetID() : 0; }

void LxdAnnotationDO::SetArticleID(DWORD id) {
    if (m_id)
        m_id->SetID(id);
    else
        m_id = std::make_unique<LxdLocalMOID>(id);
}

DWORD LxdAnnotationDO::GetPacketID() const { return m_packetID; }
void LxdAnnotationDO::SetPacketID(DWORD id) { m_packetID = id; }

LxdBookID* LxdAnnotationDO::GetBookID() const { return m_bookID.get(); }

// The answer differs from 14 only while the book is unavailable, and then depends on its storage
// location: 2 gives 105 and 4 gives 18.
int LxdAnnotationDO::GetMediaType() const {
    if (!m_book || m_book->GetIsAvailable()) return 14;
    LxdBookDO* record = m_book->GetBookDO();
    if (!record) return 14;
    switch (static_cast<int>(record->GetStorageLocationType())) {
    case 2:
        return 105;
    case 4:
        return 18;
    default:
        return 14;
    }
}

WORD LxdAnnotationDO::GetMediaFormat() { return 8; }
eMOType LxdAnnotationDO::GetMOType() { return LXD_MO_AMI; }
LxdBookDO* LxdAnnotationDO::GetBookDO() { return m_book ? m_book->GetBookDO() : nullptr; }
std::wstring LxdAnnotationDO::GetContent() const { return m_content; }
void LxdAnnotationDO::SetContent(const std::wstring& content) { m_content = content; }
LxuDate LxdAnnotationDO::GetCreationDate() const { return m_created; }
void LxdAnnotationDO::SetCreationDate(const LxuDate& date) { m_created = date; }
LxuDate LxdAnnotationDO::GetModifiedDate() const { return m_modified; }
void LxdAnnotationDO::SetModifiedDate(const LxuDate& date) { m_modified = date; }
BYTE LxdAnnotationDO::GetParagraphNo() { return m_paragraph; }
// Any value above 0 makes GetAnnotationPlace ignore the reader's preferred place; 0 leaves the
// choice to the preference.
void LxdAnnotationDO::SetParagraphNo(BYTE paragraph) { m_paragraph = paragraph; }
void LxdAnnotationDO::SetIsForExport(bool forExport) { m_forExport = forExport; }
bool LxdAnnotationDO::GetIsForExport() const { return m_forExport; }
void LxdAnnotationDO::SetIsNewRecord(bool isNew) { m_newRecord = isNew; }
// Packet 1 is the reader's own. AboutToDeleteDOFromDB uses the same number, so the two must change
// together.
bool LxdAnnotationDO::IsFromMyAnnotationPacket() const { return m_packetID == 1; }

// Opens the notes table of the note's book, making the file first when it does not exist. The
// caller owns the returned table; null means no book, no path, or a failure to create or open.
LxdTable* LxdAnnotationDO::GetAnnotationTable(bool shared, bool create) {
    if (!m_book) return nullptr;
    std::wstring path;
    m_book->GetPath(path, LXD_FT_BOOK_ANNOTATIONS, LXD_DRIVE_HARD_DISK, true);
    if (path.empty()) return nullptr;
    if (!FileExists(path, false)) {
        LxdAnnotationsTable table;
        table.Init(path, m_book->GetDBType(), nullptr);
        bool made = false;
        // An exception while creating counts as a plain failure, so the caller sees null.
        try {
            made = table.CreateTable();
        } catch (...) {
            made = false;
        }
        if (!made) return nullptr;
    }
    return OpenNotesTable(*m_book, m_book->GetDBType(), shared, create).release();
}
