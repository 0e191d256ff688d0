// The tag list's walk, its writes and its deletion memory.
#include "LxdListDS.h"

#include "LxdDO.h"
#include "LxdLayoutConstants.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdTagListDS::LxdTagListDS(eDSType kind) : LxdListDS(kind) {}
LxdTagListDS::~LxdTagListDS() = default;

bool LxdTagListDS::SetTag(const char* tag) {
    if (tag)
        m_tag = tag;
    else
        m_tag.reset();
    return true;
}

const char* LxdTagListDS::Tag() const { return m_tag ? m_tag->c_str() : nullptr; }

bool LxdTagListDS::StandsOnRemembered() {
    const std::int32_t at = m_table->CurrentRecNum();
    // After a Delete the walk stands on no record, and so must the table.
    return m_currentRec == -1 ? at < 1 : at == m_currentRec;
}

bool LxdTagListDS::WriteInto(LxdDO& object) {
    // SaveData only fills the record buffer; the write tells whether the table took it.
    const bool saved = object.SaveData(m_table.get());
    return m_table->WriteRec() == 0 && saved;
}

void LxdTagListDS::Remember() { m_currentRec = m_table->CurrentRecNum(); }

LxdDO* LxdTagListDS::TakeCurrent() {
    Remember();
    return LoadDO();
}

std::int32_t LxdTagListDS::CurrentSignedID() {
    DWORD id = 0;
    if (m_table->GetField(lxd::fld::ID, id) != 0) return -1;
    return static_cast<std::int32_t>(id);
}

LxdDO* LxdTagListDS::ResumeFrom(std::int32_t& neighbourID) {
    if (neighbourID == -1) return nullptr;
    const DWORD id = static_cast<DWORD>(neighbourID);
    neighbourID = -1;
    if (m_table->Find(id, lxd::tag::ID, true) != 0) return nullptr;
    return TakeCurrent();
}

bool LxdTagListDS::SaveDO(LxdDO* object) {
    if (!object || !m_table) return false;
    LxdDOID* id = object->GetID(nullptr, false);
    if (!id || m_table->Find(id->GetID(), lxd::tag::ID, true) != 0) return false;
    return WriteInto(*object);
}

bool LxdTagListDS::AddDO(LxdDO& object) { return AppendDO(object); }

bool LxdTagListDS::DeleteDO(LxdDO& object) {
    if (!m_table) return false;
    LxdDOID* id = object.GetID(nullptr, false);
    if (!id || m_table->Find(id->GetID(), lxd::tag::ID, true) != 0) {
        if (m_currentRec >= 1) m_table->GotoRec(m_currentRec);
        return false;
    }
    return Delete(object);
}

bool LxdTagListDS::Delete(LxdDO& object) {
    if (!m_table) return false;
    const std::int32_t record = m_table->CurrentRecNum();
    if (record < 1) return false;
    m_nextID = m_table->SkipRecs(Tag(), 1) == 0 && !m_table->IsEndOfFile() ? CurrentSignedID() : -1;
    m_table->GotoRec(record);
    m_prevID = m_table->SkipRecs(Tag(), -1) == 0 && !m_table->IsBeginningOfFile() ? CurrentSignedID() : -1;
    m_table->GotoRec(record);
    return DeleteCurrentAndPack(object);
}

bool LxdTagListDS::DeleteCurrentAndPack(LxdDO& object) {
    std::wstring name;
    m_table->GetFileName(name);
    // A note removes its traces (the article's note count, its packet) before its record goes.
    if (name == GetConstStrAnnotations()) object.AboutToDeleteDOFromDB();
    const bool deleted = m_table->DeleteRec(-1) == 0;
    m_table->PackFile(true);
    const std::int32_t at = m_table->CurrentRecNum();
    m_currentRec = at >= 1 ? at : -1;
    return deleted;
}

LxdDO* LxdTagListDS::GetNext(LxdDO&) {
    if (!m_table || !StandsOnRemembered()) return nullptr;
    if (m_currentRec == -1) return ResumeFrom(m_nextID);
    if (m_table->SkipRecs(Tag(), 1) != 0 || m_table->IsEndOfFile()) return nullptr;
    return TakeCurrent();
}

LxdDO* LxdTagListDS::GetPrevious(LxdDO&) {
    if (!m_table || !StandsOnRemembered()) return nullptr;
    if (m_currentRec == -1) return ResumeFrom(m_prevID);
    if (m_table->SkipRecs(Tag(), -1) != 0 || m_table->IsBeginningOfFile()) return nullptr;
    return TakeCurrent();
}

LxdDO* LxdTagListDS::GetNext() {
    // The argument of the one-step walk is never read.
    LxdRootDO unused;
    return GetNext(unused);
}

LxdDO* LxdTagListDS::GetPrevious() {
    LxdRootDO unused;
    return GetPrevious(unused);
}

LxdDO* LxdTagListDS::GetStart() {
    if (!m_table || m_table->NumRecs() == 0) return nullptr;
    if (m_table->GotoFirstRec(Tag()) != 0) {
        m_currentRec = -1;
        return nullptr;
    }
    return TakeCurrent();
}

LxdDO* LxdTagListDS::GetEnd() {
    if (!m_table || m_table->NumRecs() == 0 || m_table->GotoLastRec(Tag()) != 0) return nullptr;
    return TakeCurrent();
}
