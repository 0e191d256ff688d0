// The query id value: a media-type id, the factory it was loaded through and its query text.
#include "LxdQryIDDO.h"

#include "LxdQryIdValue.h"
#include "LxdQryValueKinds.h"
#include "LxdTable.h"
#include "media/LxdIdTexts.h"
#include "storage/LxdFieldNames.h"

LxdQryIDDO::LxdQryIDDO() {
    m_doType = LXD_DO_QRY_ID;
    m_dsType = lxd::qry::kValueSupplier;
}

LxdQryIDDO::LxdQryIDDO(int id) : LxdQryIDDO() { m_id = std::make_unique<LxdMediaTypeID>(id); }

LxdQryIDDO::LxdQryIDDO(const LxdQryIDDO& other)
    : LxdDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_factory(other.m_factory) {}

// Both objects end up with separate id objects, so a later SetID on one leaves the other alone.
LxdQryIDDO& LxdQryIDDO::operator=(const LxdQryIDDO& other) {
    if (this == &other) return *this;
    LxdDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_factory = other.m_factory;
    return *this;
}

LxdQryIDDO::~LxdQryIDDO() = default;

LxdQryIDDO* LxdQryIDDO::clone() const { return new LxdQryIDDO(*this); }
const char* LxdQryIDDO::GetBitmap() { return nullptr; }

// The other object must also be an LxdQryIDDO with the same id before the base comparison is
// asked; a missing id on either side makes them differ.
bool LxdQryIDDO::IsSameDO(LxdDO& other) {
    return lxd::qry::SameIdValue<LxdQryIDDO>(m_id.get(), other) && LxdDO::IsSameDO(other);
}

void LxdQryIDDO::Init(LxdDSFactory* factory) { m_factory = factory; }

// Without a table the value gets id 0 rather than none, and the call still returns true.
bool LxdQryIDDO::LoadData(LxdTable* table) {
    DWORD id = 0;
    if (table) table->GetField(lxd::fld::ID, id);
    m_id = std::make_unique<LxdMediaTypeID>(static_cast<int>(id));
    LxdDO::LoadData(table);
    return true;
}

bool LxdQryIDDO::SaveData(LxdTable*) { return true; }

LxdDOID* LxdQryIDDO::GetID(std::wstring*, bool create) {
    // The placeholder is kept in m_id, so after one call with create set the object counts as
    // having an id. The pointer returned remains owned by this object.
    if (!m_id && create) m_id = std::make_unique<LxdMediaTypeID>(static_cast<int>(0xFFFFFFFFu));
    return m_id.get();
}

// Takes only an LxdMediaTypeID; a null pointer or another id class fails the cast and leaves the
// current id untouched. The clone leaves the caller's object with the caller.
bool LxdQryIDDO::SetID(LxdDOID* id) {
    auto* typeID = dynamic_cast<LxdMediaTypeID*>(id);
    if (!typeID) return false;
    m_id.reset(typeID->clone());
    return true;
}

LxdBookID* LxdQryIDDO::GetBookID() const { return nullptr; }

// A media type is named by one byte in the query text: only the low byte of the id counts.
std::wstring LxdQryIDDO::GetQueryData() { return lxd::MediaTypeQueryText(static_cast<BYTE>(GetQueryID() & 0xFF)); }

// A result of 0 can mean either no id or the id 0, which is why LxdQryIDDS::StepFrom asks GetID
// first.
DWORD LxdQryIDDO::GetQueryID() const { return m_id ? m_id->GetID() : 0; }
