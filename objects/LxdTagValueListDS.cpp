// The list of one key value's records on a tag, with its cached count and first record.
#include "LxdDO.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdTagValueListDS::LxdTagValueListDS(eDSType kind) : LxdTagListDS(kind) {}
LxdTagValueListDS::~LxdTagValueListDS() = default;

void LxdTagValueListDS::SetKey(DWORD value, DWORD valueKind, DWORD secondKey) {
    m_keyValue = value;
    m_valueKind = valueKind;
    m_secondKey = secondKey;
    m_resultCount = kNone;
    m_firstRecord = kNone;
}

bool LxdTagValueListDS::SeekValue(bool first) {
    if (!m_table) return false;
    short found = -1;
    if (m_secondKey != kNone) {
        found = m_table->Find(m_keyValue, m_secondKey, Tag(), first);
    } else {
        switch (m_valueKind) {
        case VALUE_DWORD: found = m_table->Find(m_keyValue, Tag(), first); break;
        case VALUE_WORD: found = m_table->Find(static_cast<unsigned short>(m_keyValue), Tag(), first); break;
        case VALUE_BYTE: found = m_table->Find(static_cast<unsigned char>(m_keyValue), Tag(), first); break;
        default: break;
        }
    }
    return found == 0;
}

DWORD LxdTagValueListDS::GetCurrentID() {
    DWORD id = 0;
    if (!m_table || m_table->GetField(lxd::fld::ID, id) != 0) return 0;
    return id;
}

DWORD LxdTagValueListDS::FindFirstValueRecord() {
    if (m_firstRecord != kNone) return m_firstRecord;
    const std::int32_t record = m_table->CurrentRecNum();
    m_firstRecord = SeekValue(true) ? static_cast<DWORD>(m_table->CurrentRecNum()) : kNone;
    m_table->GotoRec(record);
    return m_firstRecord;
}

bool LxdTagValueListDS::SkipBackWithinValue() {
    const DWORD first = FindFirstValueRecord();
    if (first == kNone || static_cast<DWORD>(m_table->CurrentRecNum()) == first) return false;
    return m_table->SkipRecs(Tag(), -1) == 0;
}

bool LxdTagValueListDS::AddDO(LxdDO& object) {
    if (!AppendDO(object)) return false;
    if (m_resultCount != kNone) ++m_resultCount;
    // The new record may come before the first one in the tag's order.
    m_firstRecord = kNone;
    return true;
}

LxdDO* LxdTagValueListDS::GetStart() {
    if (!m_table || m_table->NumRecs() == 0 || !SeekValue(true)) return nullptr;
    return TakeCurrent();
}

LxdDO* LxdTagValueListDS::GetEnd() {
    if (!m_table || m_table->NumRecs() == 0 || !SeekValue(true)) return nullptr;
    std::int32_t last = m_table->CurrentRecNum();
    while (SeekValue(false)) last = m_table->CurrentRecNum();
    m_table->GotoRec(last);
    return TakeCurrent();
}

LxdDO* LxdTagValueListDS::GetNext(LxdDO&) {
    if (!m_table || !StandsOnRemembered()) return nullptr;
    if (m_currentRec == -1) return ResumeFrom(m_nextID);
    if (!SeekValue(false)) return nullptr;
    return TakeCurrent();
}

LxdDO* LxdTagValueListDS::GetPrevious(LxdDO&) {
    if (!m_table || !StandsOnRemembered()) return nullptr;
    if (m_currentRec == -1) return ResumeFrom(m_prevID);
    if (!SkipBackWithinValue()) return nullptr;
    return TakeCurrent();
}

DWORD LxdTagValueListDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = second = 0;
    if (m_resultCount != kNone) return m_resultCount;
    if (!m_table || m_table->NumRecs() == 0) return 0;
    const std::int32_t record = m_table->CurrentRecNum();
    DWORD count = 0;
    for (bool found = SeekValue(true); found; found = SeekValue(false)) ++count;
    m_table->GotoRec(record);
    m_resultCount = count;
    return count;
}

bool LxdTagValueListDS::Delete(LxdDO& object) {
    if (!m_table) return false;
    const std::int32_t record = m_table->CurrentRecNum();
    if (record < 1) return false;
    const DWORD first = FindFirstValueRecord();
    // Packing renumbers the records after the deleted one, the first record among them.
    const bool renumbersFirst = first != kNone && static_cast<DWORD>(record) <= first;
    m_nextID = SeekValue(false) ? CurrentSignedID() : -1;
    m_table->GotoRec(record);
    m_prevID = SkipBackWithinValue() ? CurrentSignedID() : -1;
    m_table->GotoRec(record);
    if (!DeleteCurrentAndPack(object)) return false;
    if (m_resultCount != kNone && m_resultCount > 0) --m_resultCount;
    if (renumbersFirst) m_firstRecord = kNone;
    return true;
}
