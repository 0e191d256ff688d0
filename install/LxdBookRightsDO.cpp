// The purchase-rights record: its fields in the "bookrights" table, the download password kept
// protected there, and the comparison that tells two records of one purchase.
#include "LxdBookRightsDO.h"

#include <memory>

#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "library/LibraryOpen.h"
#include "library/LxdRecordID.h"
#include "storage/LxdFieldNames.h"
#include "storage/LxdStoredSecret.h"

namespace {

// The same kind, 14, that LxdBookRightsSeams.h names for the library's supplier of purchase
// records; the constructor puts it in m_dsType, so the two have to agree.
constexpr eDSType kBookRightsSupplier = static_cast<eDSType>(14);
// Purchases of this type are told apart by their purchase (transaction) number.
constexpr ePurchaseType kPurchaseByTransaction{2};
// The width of the date fields.
constexpr std::size_t kDateWidth = 10;

// GetField reports success with 0. On any other result the text is cleared, so a field that cannot
// be read and an empty field look the same to the caller.
std::wstring Text(LxdTable& table, const char* field) {
    std::wstring value;
    if (table.GetField(field, value) != 0) value.clear();
    return value;
}

// T picks the GetField overload and has to match the width declared for the field in kFields:
// unsigned char for 1, unsigned short for 2, std::uint32_t for 4. A failed read gives 0.
template <class T> T Number(LxdTable& table, const char* field) {
    T value = 0;
    if (table.GetField(field, value) != 0) value = 0;
    return value;
}

// A date read back from its stored form; cleared when the field holds none.
LxuDate ReadDate(LxdTable& table, const char* field) {
    LxuDate date;
    date.SetDate(Text(table, field), false, false, false, LXU_FILL_IN_NONE);
    return date;
}

// The counterpart of ReadDate. A text of 10 characters is stored as it is; one of 11 is replaced
// by an empty text, which also overwrites a date the field held before.
void WriteDate(LxdTable& table, const char* field, const LxuDate& date) {
    std::wstring text;
    date.GetDate(text, false);
    // A cut stored form would read back as no date or as another one.
    if (text.size() > kDateWidth) text.clear();
    table.SetField(field, text);
}

// Booleans are stored as one byte, 1 or 0; LoadData takes any value other than 0 as true.
unsigned char Flag(bool value) { return value ? 1 : 0; }

} // namespace

LxdBookRightsDO::LxdBookRightsDO() {
    m_doType = LXD_DO_BOOK_RIGHTS;
    m_dsType = kBookRightsSupplier;
}

// The ID is held by pointer, so it is cloned and two records never share one; a record without an
// ID gives a copy without one. The members are listed by hand: a new field has to be added here,
// in operator=, in LoadData and in SaveData, or it is silently lost on that road.
LxdBookRightsDO::LxdBookRightsDO(const LxdBookRightsDO& other)
    : LxdDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr), m_isbn(other.m_isbn),
      m_purchaseType(other.m_purchaseType), m_source(other.m_source), m_purchaseSiteID(other.m_purchaseSiteID),
      m_purchaseSiteName(other.m_purchaseSiteName), m_purchaseDate(other.m_purchaseDate),
      m_purchaseNumber(other.m_purchaseNumber), m_redownloadable(other.m_redownloadable),
      m_downloadURL(other.m_downloadURL), m_downloadSize(other.m_downloadSize), m_usersName(other.m_usersName),
      m_password(other.m_password), m_numberOfUpdates(other.m_numberOfUpdates),
      m_updatesPeriod(other.m_updatesPeriod), m_maxUpdateVersion(other.m_maxUpdateVersion),
      m_maxUpdateDate(other.m_maxUpdateDate), m_isBackedUp(other.m_isBackedUp),
      m_hasBeenInstalled(other.m_hasBeenInstalled) {}

LxdBookRightsDO& LxdBookRightsDO::operator=(const LxdBookRightsDO& other) {
    if (this == &other) return *this;
    // The full copy is made before anything in this record changes, so an exception while cloning
    // the ID or copying a string leaves the record as it was. The strings and the ID are then only
    // moved out of it.
    LxdBookRightsDO copy(other);
    LxdDO::operator=(other);
    m_id = std::move(copy.m_id);
    m_isbn = std::move(copy.m_isbn);
    m_purchaseType = copy.m_purchaseType;
    m_source = copy.m_source;
    m_purchaseSiteID = std::move(copy.m_purchaseSiteID);
    m_purchaseSiteName = std::move(copy.m_purchaseSiteName);
    m_purchaseDate = copy.m_purchaseDate;
    m_purchaseNumber = std::move(copy.m_purchaseNumber);
    m_redownloadable = copy.m_redownloadable;
    m_downloadURL = std::move(copy.m_downloadURL);
    m_downloadSize = copy.m_downloadSize;
    m_usersName = std::move(copy.m_usersName);
    m_password = std::move(copy.m_password);
    m_numberOfUpdates = copy.m_numberOfUpdates;
    m_updatesPeriod = copy.m_updatesPeriod;
    m_maxUpdateVersion = copy.m_maxUpdateVersion;
    m_maxUpdateDate = copy.m_maxUpdateDate;
    m_isBackedUp = copy.m_isBackedUp;
    m_hasBeenInstalled = copy.m_hasBeenInstalled;
    return *this;
}

LxdBookRightsDO::~LxdBookRightsDO() = default;

// The new record belongs to the caller, who has to delete it.
LxdBookRightsDO* LxdBookRightsDO::clone() const { return new LxdBookRightsDO(*this); }

// Tells only equal from not equal: LXD_CMP_GREATER stands for every difference, so the result
// cannot be used for sorting. The unnamed flag has no effect. Equality does not carry over either:
// a record with no ISBN can match, by URL, two records whose ISBNs differ from each other.
eCompareResult LxdBookRightsDO::Compare(LxdDO& other, bool) {
    auto* rights = dynamic_cast<LxdBookRightsDO*>(&other);
    // The cast gives null for a record of another class, which then counts as different. Purchase
    // types have to agree before any other field is looked at.
    if (!rights || rights->m_purchaseType != m_purchaseType) return LXD_CMP_GREATER;
    bool same;
    // For type 2, the same ISBN with numbers "17" and "18" makes two purchases. For another type
    // the same ISBN is enough, whatever the numbers and URLs say. If either ISBN is empty the URLs
    // decide, and two empty URLs count as equal.
    if (m_purchaseType == kPurchaseByTransaction)
        same = m_isbn == rights->m_isbn && m_purchaseNumber == rights->m_purchaseNumber;
    else if (!m_isbn.empty() && !rights->m_isbn.empty())
        same = m_isbn == rights->m_isbn;
    else
        same = m_downloadURL == rights->m_downloadURL;
    return same ? LXD_CMP_EQUAL : LXD_CMP_GREATER;
}

bool LxdBookRightsDO::IsSameDO(LxdDO& other) { return Compare(other, true) == LXD_CMP_EQUAL; }

// Fills the record from the table's current row, so the caller has to position the table first. A
// field that cannot be read becomes empty, 0 or false without a report; false is returned only for
// a null table.
bool LxdBookRightsDO::LoadData(LxdTable* table) {
    if (!table) return false;
    LxdDO::LoadData(table);
    LxdTable& t = *table;
    m_id = lxd::ReadRecordID<LxdDOID>(t);
    m_isbn = Text(t, lxd::fld::ISBN);
    // The stored byte is cast without a check against the known types, so m_purchaseType can hold
    // any value from 0 to 255.
    m_purchaseType = static_cast<ePurchaseType>(Number<unsigned char>(t, lxd::fld::PURCHTYPE));
    m_source = static_cast<ePurchaseSource>(Number<unsigned char>(t, lxd::fld::BOOKSOURCE));
    m_purchaseSiteID = Text(t, lxd::fld::PRSITEID);
    m_purchaseSiteName = Text(t, lxd::fld::PRSITENAME);
    m_purchaseDate = ReadDate(t, lxd::fld::PURCHDATE);
    m_purchaseNumber = Text(t, lxd::fld::PURCHNUM);
    m_redownloadable = Number<unsigned char>(t, lxd::fld::REDOWNLOAD) != 0;
    m_downloadURL = Text(t, lxd::fld::DNLOADURL);
    m_downloadSize = Number<std::uint32_t>(t, lxd::fld::DNLOADSIZE);
    m_usersName = Text(t, lxd::fld::DNLOADUSER);
    // The table holds the sealed form that SaveData wrote, while m_password holds the opened one.
    // Code that reads this field directly gets the sealed form.
    m_password = lxd::secret::OpenStored(Text(t, lxd::fld::DNLOADPWD));
    m_numberOfUpdates = Number<unsigned short>(t, lxd::fld::NBRUPDATES);
    m_updatesPeriod = ReadDate(t, lxd::fld::UPDPERIOD);
    m_maxUpdateVersion = Number<unsigned short>(t, lxd::fld::MAXUPDVERS);
    m_maxUpdateDate = ReadDate(t, lxd::fld::MAXUPDDATE);
    m_isBackedUp = Number<unsigned char>(t, lxd::fld::BACKEDUP) != 0;
    m_hasBeenInstalled = Number<unsigned char>(t, lxd::fld::INSTALLED) != 0;
    return true;
}

// Hands the members to the table's fields. There is no WriteRec in this body; UpdateSingleDO shows
// the pattern, calling WriteRec on the table once its record's SaveData has returned true.
bool LxdBookRightsDO::SaveData(LxdTable* table) {
    if (!table) return false;
    // Checked before any field is touched: a refused save leaves the record as it was.
    std::string password;
    if (!lxd::secret::SealForStorage(m_password, password)) return false;
    LxdTable& t = *table;
    // A record without an ID leaves the ID field as it stands instead of writing 0 over it.
    if (m_id) t.SetField(lxd::fld::ID, m_id->GetID());
    t.SetField(lxd::fld::ISBN, m_isbn);
    // The field is one byte wide, so only the low eight bits are kept: 2 stays 2, but 258 would be
    // stored as 2 as well. New enum values have to stay within 0 to 255.
    t.SetField(lxd::fld::PURCHTYPE, static_cast<unsigned char>(m_purchaseType & 0xFF));
    t.SetField(lxd::fld::BOOKSOURCE, static_cast<unsigned char>(m_source & 0xFF));
    t.SetField(lxd::fld::PRSITEID, m_purchaseSiteID);
    t.SetField(lxd::fld::PRSITENAME, m_purchaseSiteName);
    WriteDate(t, lxd::fld::PURCHDATE, m_purchaseDate);
    t.SetField(lxd::fld::PURCHNUM, m_purchaseNumber);
    t.SetField(lxd::fld::REDOWNLOAD, Flag(m_redownloadable));
    t.SetField(lxd::fld::DNLOADURL, m_downloadURL);
    // DWORD is unsigned long on Windows, a type distinct from std::uint32_t; the cast names the
    // four-byte overload that fits the field's width.
    t.SetField(lxd::fld::DNLOADSIZE, static_cast<std::uint32_t>(m_downloadSize));
    t.SetField(lxd::fld::DNLOADUSER, m_usersName);
    // The sealed form is a byte string, so it is passed with its length and does not depend on a
    // closing zero.
    t.SetField(lxd::fld::DNLOADPWD, password.data(), static_cast<std::uint32_t>(password.size()));
    t.SetField(lxd::fld::NBRUPDATES, static_cast<unsigned short>(m_numberOfUpdates));
    WriteDate(t, lxd::fld::UPDPERIOD, m_updatesPeriod);
    t.SetField(lxd::fld::MAXUPDVERS, static_cast<unsigned short>(m_maxUpdateVersion));
    WriteDate(t, lxd::fld::MAXUPDDATE, m_maxUpdateDate);
    t.SetField(lxd::fld::BACKEDUP, Flag(m_isBackedUp));
    t.SetField(lxd::fld::INSTALLED, Flag(m_hasBeenInstalled));
    LxdDO::SaveData(table);
    return true;
}

// The string parameter is unnamed and therefore never filled in.
LxdDOID* LxdBookRightsDO::GetID(std::wstring*, bool create) { return lxd::OwnedID(m_id, create); }

// Only the number is taken over, into a new plain LxdDOID; the caller keeps its own object. Unlike
// the clone in the copy constructor, this does not keep a derived ID type. A null argument leaves
// the present ID in place.
bool LxdBookRightsDO::SetID(LxdDOID* id) {
    if (!id) return false;
    m_id = std::make_unique<LxdDOID>(id->GetID());
    return true;
}

// 0 means that there is no ID, and an ID whose number is 0 gives the same answer.
DWORD LxdBookRightsDO::GetId() const { return m_id ? m_id->GetID() : 0; }

// Opens the table for itself and lets it go on return. Each failure gives 0, so the result does
// not tell an empty table from one that is missing or cannot be opened.
std::int32_t LxdBookRightsDO::GetNumberOfRecordsInTable(LxdLibrary* library) {
    std::wstring path;
    if (!library || !library->GetPath(path, LXD_FT_BOOK_RIGHTS, LXD_DRIVE_HARD_DISK, false)) return 0;
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(library->GetDBType()));
    if (!table) return 0;
    std::int32_t count = 0;
    // The count is set only after InitFile has succeeded, so a failed open leaves it at 0 and the
    // result of OpenOrFail is not needed.
    lxd::OpenOrFail([&] {
        if (table->InitFile(path, false, false, false, true) != 0) return false;
        count = table->NumRecs();
        return true;
    });
    return count < 0 ? 0 : count;
}

ePurchaseType LxdBookRightsDO::GetPurchaseType() const { return m_purchaseType; }
// Changing the type also changes which fields Compare looks at. As with the other setters, the
// table sees nothing until SaveData.
void LxdBookRightsDO::SetPurchaseType(ePurchaseType type) { m_purchaseType = type; }
ePurchaseSource LxdBookRightsDO::GetSource() const { return m_source; }
void LxdBookRightsDO::SetSource(ePurchaseSource source) { m_source = source; }
std::wstring LxdBookRightsDO::GetPurchaseSiteID() const { return m_purchaseSiteID; }
void LxdBookRightsDO::SetPurchaseSiteID(const std::wstring& id) { m_purchaseSiteID = id; }
std::wstring LxdBookRightsDO::GetPurchaseSiteName() const { return m_purchaseSiteName; }
LxuDate LxdBookRightsDO::GetPurchaseDate() const { return m_purchaseDate; }
void LxdBookRightsDO::SetPurchaseDate(LxuDate date) { m_purchaseDate = date; }
std::wstring LxdBookRightsDO::GetPurchaseNumber() const { return m_purchaseNumber; }
// Compare uses this number only for purchases of type 2.
void LxdBookRightsDO::SetPurchaseNumber(const std::wstring& number) { m_purchaseNumber = number; }
bool LxdBookRightsDO::GetRedownloadable() const { return m_redownloadable; }
void LxdBookRightsDO::SetRedownloadable(bool redownloadable) { m_redownloadable = redownloadable; }
std::wstring LxdBookRightsDO::GetDownloadURL() const { return m_downloadURL; }
DWORD LxdBookRightsDO::GetDownloadSize() const { return m_downloadSize; }
void LxdBookRightsDO::SetDownloadSize(DWORD size) { m_downloadSize = size; }
std::wstring LxdBookRightsDO::GetUsersName() const { return m_usersName; }
void LxdBookRightsDO::SetUsersName(const std::wstring& name) { m_usersName = name; }
// Gives the password in its opened form; it is sealed only on the way into the table.
std::wstring LxdBookRightsDO::GetPassword() const { return m_password; }
void LxdBookRightsDO::SetPassword(const std::wstring& password) { m_password = password; }
WORD LxdBookRightsDO::GetNumberOfUpdates() const { return m_numberOfUpdates; }
void LxdBookRightsDO::SetNumberOfUpdates(WORD count) { m_numberOfUpdates = count; }
LxuDate LxdBookRightsDO::GetUpdatesPeriod() const { return m_updatesPeriod; }
// The period is held as a date and saved through WriteDate, so the limit of 10 characters applies
// to it too.
void LxdBookRightsDO::SetUpdatesPeriod(LxuDate period) { m_updatesPeriod = period; }
WORD LxdBookRightsDO::GetMaximumUpdateVersion() const { return m_maxUpdateVersion; }
void LxdBookRightsDO::SetMaximumUpdateVersion(WORD version) { m_maxUpdateVersion = version; }
LxuDate LxdBookRightsDO::GetMaximumUpdateDate() const { return m_maxUpdateDate; }
void LxdBookRightsDO::SetMaximumUpdateDate(LxuDate date) { m_maxUpdateDate = date; }
bool LxdBookRightsDO::GetIsBackedUp() const { return m_isBackedUp; }
void LxdBookRightsDO::SetIsBackedUp(bool backedUp) { m_isBackedUp = backedUp; }
bool LxdBookRightsDO::GetHasBeenInstalled() const { return m_hasBeenInstalled; }
void LxdBookRightsDO::SetHasBeenInstalled(bool installed) { m_hasBeenInstalled = installed; }
