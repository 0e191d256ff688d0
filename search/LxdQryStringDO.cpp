// The query string value: a name and the count its query table keeps.
#include "LxdQryStringDO.h"

#include "LxdQryValueKinds.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

// A query value that is a name with a count and has no id of its own. Because GetID answers null,
// lxd::qry::ValueID fails for it and IsUsedByBook answers false. SaveData and SetID report success
// without storing anything.
LxdQryStringDO::LxdQryStringDO() {
    m_doType = LXD_DO_QRY_STRING;
    m_dsType = lxd::qry::kValueSupplier;
}

LxdQryStringDO::LxdQryStringDO(const std::wstring& text) : LxdQryStringDO() { SetName(text); }

LxdQryStringDO::LxdQryStringDO(const LxdQryStringDO& other) = default;
LxdQryStringDO& LxdQryStringDO::operator=(const LxdQryStringDO& other) = default;
LxdQryStringDO::~LxdQryStringDO() = default;

LxdQryStringDO* LxdQryStringDO::clone() const { return new LxdQryStringDO(*this); }
const char* LxdQryStringDO::GetBitmap() { return nullptr; }
void LxdQryStringDO::Init(LxdDSFactory*) {}

bool LxdQryStringDO::LoadData(LxdTable* table) {
    // A null table skips this read, and the result of GetField is not looked at: LoadData answers
    // true either way.
    if (table) table->GetField(lxd::fld::COUNT, m_count);
    LxdDO::LoadData(table);
    return true;
}

bool LxdQryStringDO::SaveData(LxdTable*) { return true; }
LxdDOID* LxdQryStringDO::GetID(std::wstring*, bool) { return nullptr; }
bool LxdQryStringDO::SetID(LxdDOID*) { return true; }
LxdBookID* LxdQryStringDO::GetBookID() const { return nullptr; }
std::wstring LxdQryStringDO::GetQueryData() { return GetHtmlName(0); }
