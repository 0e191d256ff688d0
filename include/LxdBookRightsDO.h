#pragma once
// One purchase-rights record of the library's "bookrights" table (kind 12, served by the
// library's supplier of kind 14): how and where a book was acquired, where its package may be
// downloaded again and with which credentials, and which updates the purchase includes. The
// name is the book's title.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdDO.h"
#include "lxu/date.h"

class LxdLibrary;
// How a book was acquired (with the purchase descriptor, LxdLQCFile.h).
enum ePurchaseType : std::int32_t;

// Where a purchased book came from; stored as one byte.
enum ePurchaseSource : std::int32_t {
    LXD_PURCHASE_SOURCE_DEFAULT = 1,
};

/*
 * The download password is held in the clear only in memory. In the table it is kept in the
 * protected form of lxu::ProtectSecret and opened again on loading: a legacy plain value reads as
 * it is, one that this user's key cannot open reads empty (never as its cipher text). The
 * table's dump leaves it out.
 *
 * Dates are stored in LxuDate's stored form ("YYYY-MM-DD") and read back in it; a date whose
 * stored form does not fit the ten-character field is stored empty rather than cut.
 */
class LXD_API LxdBookRightsDO : public LxdDO {
public:
    // Kind 12, supplier kind 14, no id; texts empty, purchase type 0, source 1, re-downloadable,
    // numbers 0, dates cleared, not backed up, not installed.
    LxdBookRightsDO();
    // Its own copy of the id.
    LxdBookRightsDO(const LxdBookRightsDO& other);
    LxdBookRightsDO& operator=(const LxdBookRightsDO& other);
    ~LxdBookRightsDO() override;

    // Equal (1) for a rights record of the same purchase, else 2; never 0. Purchases of the same
    // type compare, with type 2, by ISBN and purchase number; with any other type by ISBN when
    // both have one, else by download URL (exact texts). The flag is not read.
    eCompareResult Compare(LxdDO& other, bool full) override;
    LxdBookRightsDO* clone() const override;
    // Compare(other, true) is equal.
    bool IsSameDO(LxdDO& other) override;
    // Every field of the current record (the title from NAME); the id replaced by the record's.
    // False only without a table.
    bool LoadData(LxdTable* table) override;
    // Every field into the current record, ID only when the object has an id. False, with
    // nothing written, without a table or when the password cannot be protected.
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, an id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Keeps a plain id of the argument's value; false for null.
    bool SetID(LxdDOID* id) override;

    // The value of the owned id; 0 when there is none.
    DWORD GetId() const;
    // The number of records of the library's "bookrights" table; 0 when it cannot be opened.
    static std::int32_t GetNumberOfRecordsInTable(LxdLibrary* library);

    ePurchaseType GetPurchaseType() const;
    void SetPurchaseType(ePurchaseType type);
    ePurchaseSource GetSource() const;
    void SetSource(ePurchaseSource source);
    std::wstring GetPurchaseSiteID() const;
    void SetPurchaseSiteID(const std::wstring& id);
    std::wstring GetPurchaseSiteName() const;
    LxuDate GetPurchaseDate() const;
    void SetPurchaseDate(LxuDate date);
    std::wstring GetPurchaseNumber() const;
    void SetPurchaseNumber(const std::wstring& number);
    bool GetRedownloadable() const;
    void SetRedownloadable(bool redownloadable);
    std::wstring GetDownloadURL() const;
    DWORD GetDownloadSize() const;
    void SetDownloadSize(DWORD size);
    std::wstring GetUsersName() const;
    void SetUsersName(const std::wstring& name);
    std::wstring GetPassword() const;
    void SetPassword(const std::wstring& password);
    WORD GetNumberOfUpdates() const;
    void SetNumberOfUpdates(WORD count);
    LxuDate GetUpdatesPeriod() const;
    void SetUpdatesPeriod(LxuDate period);
    WORD GetMaximumUpdateVersion() const;
    void SetMaximumUpdateVersion(WORD version);
    LxuDate GetMaximumUpdateDate() const;
    void SetMaximumUpdateDate(LxuDate date);
    bool GetIsBackedUp() const;
    void SetIsBackedUp(bool backedUp);
    bool GetHasBeenInstalled() const;
    void SetHasBeenInstalled(bool installed);

protected:
    std::unique_ptr<LxdDOID> m_id;
    std::wstring m_isbn;
    ePurchaseType m_purchaseType{0};
    ePurchaseSource m_source = LXD_PURCHASE_SOURCE_DEFAULT;
    std::wstring m_purchaseSiteID;
    std::wstring m_purchaseSiteName;
    LxuDate m_purchaseDate;
    std::wstring m_purchaseNumber;
    bool m_redownloadable = true;
    std::wstring m_downloadURL;
    DWORD m_downloadSize = 0;
    std::wstring m_usersName;
    std::wstring m_password;
    WORD m_numberOfUpdates = 0;
    LxuDate m_updatesPeriod;
    WORD m_maxUpdateVersion = 0;
    LxuDate m_maxUpdateDate;
    bool m_isBackedUp = false;
    bool m_hasBeenInstalled = false;
};
