// The data object base: kinds, name, identity and the record's NAME, NAMESORT and DOTYPE fields.
#include "LxdDO.h"

#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdDO::LxdDO() = default;
LxdDO::LxdDO(const LxdDO& other) = default;
LxdDO& LxdDO::operator=(const LxdDO& other) = default;
LxdDO::~LxdDO() = default;

const char* LxdDO::GetBitmap() { return nullptr; }

void LxdDO::SetName(const std::wstring& name) {
    m_name = name;
    ForgetNameForms();
}

bool LxdDO::IsSameDO(LxdDO& other) { return GetDOType() == other.GetDOType() && m_name == other.m_name; }

void LxdDO::Init(LxdDSFactory*) {}

bool LxdDO::LoadData(LxdTable* table) {
    if (!table) return false;
    // A failed read leaves the name as the table left it; the record still counts as loaded.
    table->GetField(lxd::fld::NAME, m_name);
    ForgetNameForms();
    return true;
}

bool LxdDO::SaveData(LxdTable* table) {
    if (!table) return false;
    // Field writes only fill the record buffer; their results are not looked at.
    table->SetField(lxd::fld::NAME, m_name);
    if (table->IsFieldInTable(lxd::fld::NAMESORT)) table->SetField(lxd::fld::NAMESORT, GetNormalizedLowerCaseName());
    if (table->IsFieldInTable(lxd::fld::DOTYPE))
        table->SetField(lxd::fld::DOTYPE, static_cast<unsigned char>(GetDOType()));
    return true;
}

LxdDOID* LxdDO::GetID(std::wstring*, bool) { return nullptr; }
bool LxdDO::SetID(LxdDOID*) { return false; }
LxdBookID* LxdDO::GetBookID() const { return nullptr; }
eDOType LxdDO::GetDOType() const { return m_doType; }
std::wstring LxdDO::GetQueryData() { return {}; }
std::wstring LxdDO::GetHtmlName(WORD) { return m_name; }
bool LxdDO::AboutToDeleteDOFromDB() { return true; }
std::wstring* LxdDO::GetSecondaryName() { return nullptr; }

void LxdDO::SetDSType(eDSType kind) { m_dsType = kind; }
eDSType LxdDO::GetDSType() const { return m_dsType; }
void LxdDO::SetDOType(eDOType kind) { m_doType = kind; }

bool LxdDO::SetSortType(eSortType type) {
    m_sortType = type;
    return true;
}

eSortType LxdDO::GetSortType() const { return m_sortType; }

void LxdDO::ForgetNameForms() {
    m_displayName.reset();
    m_normalizedName.reset();
    m_sortName.reset();
}
