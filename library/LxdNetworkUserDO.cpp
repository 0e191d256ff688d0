// The network user: its record fields, with the password kept protected in the table.
#include "LxdNetworkUserDO.h"

#include <strings.h>

#include "LxdRecordID.h"
#include "LxdTable.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdStoredSecret.h"

namespace {

// The kind number under which LxdLibrary::GetDS serves the shared supplier over the users table.
constexpr eDSType kNetworkUsersSupplier = static_cast<eDSType>(24);

// Whether the table's field can hold `size` bytes: a memo holds any length, a character field its
// width. False when the table has no such field.
bool FieldHolds(LxdTable& table, const char* name, std::size_t size) {
    // Each layout returned by the table is owned here and freed when the next one replaces it, or
    // on return. Names are compared without regard to case.
    for (std::unique_ptr<LxdFieldLayout> field(table.GetFirstField()); field; field.reset(table.GetNextField())) {
        if (!field->name || strcasecmp(field->name, name) != 0) continue;
        // The declared width says nothing about a memo's capacity: PASSWORD is declared as a memo
        // of width 10, yet a sealed password of 60 bytes passes. In a character field of width 40
        // the same value would be refused.
        if (field->type == 'M' || field->type == 'B' || field->type == 'G') return true;
        return size <= field->length;
    }
    return false;
}

} // namespace

LxdNetworkUserDO::LxdNetworkUserDO() {
    m_doType = LXD_DO_NETWORK_USER;
    m_dsType = kNetworkUsersSupplier;
}

// The id is cloned, so each copy owns its own and destroying one leaves the other's intact.
LxdNetworkUserDO::LxdNetworkUserDO(const LxdNetworkUserDO& other)
    : LxdDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_lastName(other.m_lastName),
      m_firstName(other.m_firstName), m_password(other.m_password) {}

LxdNetworkUserDO& LxdNetworkUserDO::operator=(const LxdNetworkUserDO& other) {
    if (this == &other) return *this;
    LxdDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_lastName = other.m_lastName;
    m_firstName = other.m_firstName;
    m_password = other.m_password;
    return *this;
}

LxdNetworkUserDO::~LxdNetworkUserDO() = default;

LxdNetworkUserDO* LxdNetworkUserDO::clone() const { return new LxdNetworkUserDO(*this); }

// Users are the same when their displayed names agree apart from case, so "ANNA" and "Anna" match
// even with different ids.
bool LxdNetworkUserDO::IsSameDO(LxdDO& other) {
    if (other.GetDOType() != LXD_DO_NETWORK_USER) return false;
    return WstrToLower(GetHtmlName(0)) == WstrToLower(other.GetHtmlName(0));
}

void LxdNetworkUserDO::Init(LxdDSFactory*) {}

bool LxdNetworkUserDO::LoadData(LxdTable* table) {
    if (!table) return false;
    m_id = lxd::ReadRecordID<LxdDOID>(*table);
    table->GetField(lxd::fld::LASTNAME, m_lastName);
    table->GetField(lxd::fld::FIRSTNAME, m_firstName);
    std::wstring stored;
    // The table holds the sealed form and the object the opened one. A failed read leaves the
    // password the object already had.
    if (table->GetField(lxd::fld::PASSWORD, stored) == 0) m_password = lxd::secret::OpenStored(stored);
    LxdDO::LoadData(table);
    return true;
}

bool LxdNetworkUserDO::SaveData(LxdTable* table) {
    if (!table) return false;
    // Checked before any field is touched: a refused save leaves the record as it was.
    std::string password;
    // Sealing comes before the size check because it is the sealed bytes, not the typed password,
    // that must fit the field. An empty result skips the check, so a table without a PASSWORD
    // field does not stop the save.
    if (!lxd::secret::SealForStorage(m_password, password)) return false;
    if (!password.empty() && !FieldHolds(*table, lxd::fld::PASSWORD, password.size())) return false;
    // An object without an id adopts the one in the table's current record; an id set earlier is
    // kept.
    if (!m_id) m_id = lxd::ReadRecordID<LxdDOID>(*table);
    table->SetField(lxd::fld::LASTNAME, m_lastName);
    table->SetField(lxd::fld::FIRSTNAME, m_firstName);
    // Passed with an explicit length, so the sealed bytes need no terminator.
    table->SetField(lxd::fld::PASSWORD, password.data(), static_cast<std::uint32_t>(password.size()));
    LxdDO::SaveData(table);
    return true;
}

// The object keeps ownership of the returned id, so callers must not delete it. Without `create`
// the result may be null.
LxdDOID* LxdNetworkUserDO::GetID(std::wstring*, bool create) { return lxd::OwnedID(m_id, create); }

// Copies only the number and replaces the owned id, so a pointer obtained earlier from GetID is no
// longer valid afterwards.
bool LxdNetworkUserDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_id = std::make_unique<LxdDOID>(id->GetID());
    return true;
}

std::wstring LxdNetworkUserDO::GetLastName() { return m_lastName; }
void LxdNetworkUserDO::SetLastName(const std::wstring& name) { m_lastName = name; }
std::wstring LxdNetworkUserDO::GetFirstName() { return m_firstName; }
void LxdNetworkUserDO::SetFirstName(const std::wstring& name) { m_firstName = name; }
// Gives the password in its opened form, as SetPassword or LoadData left it; sealing happens only
// in SaveData.
std::wstring LxdNetworkUserDO::GetPassword() { return m_password; }
void LxdNetworkUserDO::SetPassword(const std::wstring& password) { m_password = password; }
