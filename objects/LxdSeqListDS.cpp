// The list of every record in record-number order.
#include "LxdListDS.h"

#include "LxdDO.h"
#include "LxdTable.h"

LxdSeqListDS::LxdSeqListDS(eDSType kind) : LxdListDS(kind) {}
LxdSeqListDS::~LxdSeqListDS() = default;

bool LxdSeqListDS::SaveDO(LxdDO* object) {
    if (!object || !m_table) return false;
    // SaveData only fills the record buffer; the write tells whether the table took it.
    const bool saved = object->SaveData(m_table.get());
    return m_table->WriteRec() == 0 && saved;
}

bool LxdSeqListDS::AddDO(LxdDO& object) { return AppendDO(object); }

LxdDO* LxdSeqListDS::GetNext(LxdDO&) {
    if (!m_table || m_table->SkipRecs(nullptr, 1) != 0 || m_table->IsEndOfFile()) return nullptr;
    return LoadDO();
}

LxdDO* LxdSeqListDS::GetPrevious(LxdDO&) {
    if (!m_table || m_table->SkipRecs(nullptr, -1) != 0 || m_table->IsBeginningOfFile()) return nullptr;
    return LoadDO();
}

LxdDO* LxdSeqListDS::GetByNumber(std::int32_t n) {
    const DWORD count = GetNumRecs();
    if (n < 1 || static_cast<DWORD>(n) > count) return nullptr;
    if (m_table->SetPosition(static_cast<double>(n - 1) / count, nullptr) != 0) return nullptr;
    return LoadDO();
}

DWORD LxdSeqListDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = second = 0;
    return GetNumRecs();
}

LxdDO* LxdSeqListDS::GetStart() {
    if (!m_table || m_table->GotoFirstRec(nullptr) != 0) return nullptr;
    return LoadDO();
}

LxdDO* LxdSeqListDS::GetEnd() {
    if (!m_table || m_table->GotoLastRec(nullptr) != 0) return nullptr;
    return LoadDO();
}

bool LxdSeqListDS::Delete(LxdDO&) { return m_table && m_table->DeleteRec(-1) == 0; }

DWORD LxdSeqListDS::GetPosition() {
    if (!m_table) return 0;
    const std::int32_t record = m_table->CurrentRecNum();
    return record > 0 ? static_cast<DWORD>(record) : 0;
}
