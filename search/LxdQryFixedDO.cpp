// The fixed query value "true".
#include "LxdQryFixedDO.h"

#include "LxdQryValueKinds.h"

// Stands for a constant condition: its query text is "true" for every instance, and it carries no
// state of its own beyond the two type marks set here.
LxdQryFixedDO::LxdQryFixedDO() {
    m_doType = LXD_DO_QRY_FIXED;
    m_dsType = lxd::qry::kValueSupplier;
}

LxdQryFixedDO::LxdQryFixedDO(const LxdQryFixedDO& other) = default;
LxdQryFixedDO& LxdQryFixedDO::operator=(const LxdQryFixedDO& other) = default;
LxdQryFixedDO::~LxdQryFixedDO() = default;

LxdQryFixedDO* LxdQryFixedDO::clone() const { return new LxdQryFixedDO(*this); }
const char* LxdQryFixedDO::GetBitmap() { return nullptr; }
// Nothing is stored for this value, so loading reports false, while saving has nothing to do and
// succeeds.
bool LxdQryFixedDO::LoadData(LxdTable*) { return false; }
bool LxdQryFixedDO::SaveData(LxdTable*) { return true; }
LxdDOID* LxdQryFixedDO::GetID(std::wstring*, bool) { return nullptr; }
bool LxdQryFixedDO::SetID(LxdDOID*) { return true; }
LxdBookID* LxdQryFixedDO::GetBookID() const { return nullptr; }
std::wstring LxdQryFixedDO::GetQueryData() { return L"true"; }
