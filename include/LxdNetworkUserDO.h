#pragma once
// One user of a library shared on a network (kind 20); the user name is the object's name. The
// password is kept in the users table only in its protected form, opened again by the library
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
    // Another user (kind 20) whose name is the same apart from letter case.
    bool IsSameDO(LxdDO& other) override;
    void Init(LxdDSFactory* factory) override;
    // ID, LASTNAME, FIRSTNAME, PASSWORD and the name. A protected password is opened; one that
    // this user's key cannot open reads as empty; a plain one (older tables) is taken as it is.
    // False only without a table.
    bool LoadData(LxdTable* table) override;
    // LASTNAME, FIRSTNAME, the protected PASSWORD (an empty password stays empty) and the name
    // fields; an object without an id takes the current record's ID first. False, with nothing
    // written, when there is no table, the password cannot be protected or its protected form does
    // not fit the table's PASSWORD field (older tables declare it C 12).
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, an id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a plain id of the argument's value; false for null.
    bool SetID(LxdDOID* id) override;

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
