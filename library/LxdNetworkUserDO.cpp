// The network user: plain field access.
#include "LxdNetworkUserDO.h"

namespace {

constexpr eDSType kNetworkUsersSupplier = static_cast<eDSType>(24);

} // namespace

LxdNetworkUserDO::LxdNetworkUserDO() {
    m_doType = LXD_DO_NETWORK_USER;
    m_dsType = kNetworkUsersSupplier;
}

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

std::wstring LxdNetworkUserDO::GetLastName() { return m_lastName; }
void LxdNetworkUserDO::SetLastName(const std::wstring& name) { m_lastName = name; }
std::wstring LxdNetworkUserDO::GetFirstName() { return m_firstName; }
void LxdNetworkUserDO::SetFirstName(const std::wstring& name) { m_firstName = name; }
std::wstring LxdNetworkUserDO::GetPassword() { return m_password; }
void LxdNetworkUserDO::SetPassword(const std::wstring& password) { m_password = password; }
