#pragma once
// One user of a library shared on a network (kind 20); the user name is the object's name. This
// is the part the factory relies on; the record and id operations join it with the library
// subsystem.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdDO.h"

class LXD_API LxdNetworkUserDO : public LxdDO {
public:
    // Kind 20, supplier kind 24, no id, empty names and password.
    LxdNetworkUserDO();
    // Its own copy of the id.
    LxdNetworkUserDO(const LxdNetworkUserDO& other);
    LxdNetworkUserDO& operator=(const LxdNetworkUserDO& other);
    ~LxdNetworkUserDO() override;

    LxdNetworkUserDO* clone() const override;

    std::wstring GetLastName();
    void SetLastName(const std::wstring& name);
    std::wstring GetFirstName();
    void SetFirstName(const std::wstring& name);
    std::wstring GetPassword();
    void SetPassword(const std::wstring& password);

protected:
    std::unique_ptr<LxdDOID> m_id;
    std::wstring m_lastName;
    std::wstring m_firstName;
    std::wstring m_password;
};
