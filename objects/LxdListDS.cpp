// The list supplier interface's default answers and the append that the table lists share.
#include "LxdListDS.h"

#include "LxdDO.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdListDS::LxdListDS(eDSType kind) : LxdDS(kind) {}
LxdListDS::~LxdListDS() = default;

bool LxdListDS::AddDO(LxdDO&) { return true; }
bool LxdListDS::DeleteDO(LxdDO&) { return true; }
LxdDO* LxdListDS::GetByString(const std::wstring&, DWORD, DWORD, bool) { return nullptr; }

LxdDO* LxdListDS::GetByDO(LxdDO* object, DWORD first, DWORD last) {
    if (!object) return nullptr;
    return GetByString(object->GetName(0), first, last, true);
}

LxdDO* LxdListDS::ResultOfLastIteration(eIterationResult, LxdDO*) { return nullptr; }
bool LxdListDS::SupportsIterating() { return false; }
LxdDO* LxdListDS::DoIteration() { return nullptr; }

bool LxdListDS::AppendDO(LxdDO& object) {
    if (!m_table) return false;
    const bool hasID = m_table->IsFieldInTable(lxd::fld::ID);
    DWORD id = 0;
    if (hasID) {
        LxdDOID* own = object.GetID(nullptr, false);
        if (own && m_table->Find(own->GetID(), lxd::tag::ID, true) != 0) {
            id = own->GetID();
        } else {
            id = GetNewID();
            if (id == 0) return false;
            if (own) {
                own->SetID(id);
            } else {
                LxdDOID given(id);
                object.SetID(&given);
            }
        }
    }
    // A record that never got into the table is not reported as added. The object may keep the
    // id it was given.
    if (m_table->StartAppend() != 0) return false;
    m_table->Blank();
    if (hasID) m_table->SetField(lxd::fld::ID, id);
    // SaveData only fills the new record's buffer; a record it could not fill is not appended
    // (the next move of the table drops the started record).
    if (!object.SaveData(m_table.get())) return false;
    return m_table->Append() == 0;
}
