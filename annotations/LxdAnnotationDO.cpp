// PENDING: the note object's records (replaced by their implementation). Its article's id is the
// media object's own id of the base; the note's id is its own.
#include "LxdAnnotationDO.h"

#include "LxdBook.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kNoteSupplier = static_cast<eDSType>(10);
constexpr DWORD kNoRecord = 0xFFFFFFFF;

} // namespace

LxdAnnotationDO::LxdAnnotationDO() {
    m_doType = LXD_DO_ANNOTATION;
    m_dsType = kNoteSupplier;
}

LxdAnnotationDO::LxdAnnotationDO(const LxdAnnotationDO& other)
    : LxdMediaDO(other), m_noteID(other.m_noteID ? other.m_noteID->clone() : nullptr),
      m_packetID(other.m_packetID) {}

LxdAnnotationDO::LxdAnnotationDO(LxdMediaDO*, LxdAnnotationPacketDO*) : LxdAnnotationDO() {}
LxdAnnotationDO::LxdAnnotationDO(LxdBook*, const LxdDOID*) : LxdAnnotationDO() {}
LxdAnnotationDO::LxdAnnotationDO(std::wstring&) : LxdAnnotationDO() {}

LxdAnnotationDO& LxdAnnotationDO::operator=(const LxdAnnotationDO& other) {
    if (this == &other) return *this;
    LxdMediaDO::operator=(other);
    m_noteID.reset(other.m_noteID ? other.m_noteID->clone() : nullptr);
    m_packetID = other.m_packetID;
    return *this;
}

LxdAnnotationDO::~LxdAnnotationDO() = default;

LxdAnnotationDO* LxdAnnotationDO::clone() const { return new LxdAnnotationDO(*this); }

bool LxdAnnotationDO::IsSameDO(LxdDO& other) {
    auto* note = dynamic_cast<LxdAnnotationDO*>(&other);
    if (!note || !m_noteID || !m_book || note->m_book != m_book) return false;
    const LxdDOID* id = note->GetID(nullptr, false);
    return id && id->GetID() == m_noteID->GetID();
}

void LxdAnnotationDO::Init(LxdDSFactory* factory) {
    if (auto* book = dynamic_cast<LxdBook*>(factory)) m_book = book;
}

bool LxdAnnotationDO::LoadData(LxdTable* table) {
    if (!table) return false;
    if (table->IsFieldInTable(lxd::fld::PACKETID)) table->GetField(lxd::fld::PACKETID, m_packetID);
    DWORD value = 0;
    if (table->GetField(lxd::fld::ID, value) == 0) m_noteID = std::make_unique<LxdDOID>(value);
    if (table->GetField(lxd::fld::MOID, value) == 0) SetArticleID(value);
    return LxdDO::LoadData(table);
}

bool LxdAnnotationDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (table->IsFieldInTable(lxd::fld::PACKETID)) table->SetField(lxd::fld::PACKETID, m_packetID);
    if (!m_id) return false;
    table->SetField(lxd::fld::MOID, m_id->GetID());
    return LxdDO::SaveData(table);
}

LxdDOID* LxdAnnotationDO::GetID(std::wstring*, bool create) {
    if (!m_noteID && create) m_noteID = std::make_unique<LxdDOID>(kNoRecord);
    return m_noteID.get();
}

bool LxdAnnotationDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_noteID = std::make_unique<LxdDOID>(id->GetID());
    return true;
}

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
int LxdAnnotationDO::GetMediaType() const { return 14; }
WORD LxdAnnotationDO::GetMediaFormat() { return 8; }
eMOType LxdAnnotationDO::GetMOType() { return LXD_MO_AMI; }
LxdBookDO* LxdAnnotationDO::GetBookDO() { return nullptr; }
std::wstring LxdAnnotationDO::GetContent() const { return m_content; }
void LxdAnnotationDO::SetContent(const std::wstring& content) { m_content = content; }
LxuDate LxdAnnotationDO::GetCreationDate() const { return m_created; }
void LxdAnnotationDO::SetCreationDate(const LxuDate& date) { m_created = date; }
LxuDate LxdAnnotationDO::GetModifiedDate() const { return m_modified; }
void LxdAnnotationDO::SetModifiedDate(const LxuDate& date) { m_modified = date; }
BYTE LxdAnnotationDO::GetParagraphNo() { return m_paragraph; }
void LxdAnnotationDO::SetParagraphNo(BYTE paragraph) { m_paragraph = paragraph; }
void LxdAnnotationDO::SetIsForExport(bool forExport) { m_forExport = forExport; }
bool LxdAnnotationDO::GetIsForExport() const { return m_forExport; }
void LxdAnnotationDO::SetIsNewRecord(bool isNew) { m_newRecord = isNew; }
bool LxdAnnotationDO::IsFromMyAnnotationPacket() const { return m_packetID == 1; }
LxdTable* LxdAnnotationDO::GetAnnotationTable(bool, bool) { return nullptr; }
