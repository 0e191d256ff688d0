// Shelves of the bookcase: their record fields and their order.
#include "LxdBookShelfDO.h"

#include "LxdRecordID.h"

namespace {

// Must stay equal to the supplier kind of the bookcase; each new shelf carries it, so that a
// request by object reaches the right supplier.
constexpr eDSType kBookcaseSupplier = static_cast<eDSType>(2);

} // namespace

LxdBookShelfDO::LxdBookShelfDO() {
    m_doType = LXD_DO_BOOKSHELF;
    m_dsType = kBookcaseSupplier;
}

// The id is owned by the shelf, so a copy gets its own clone; sharing the pointer would delete it
// twice.
LxdBookShelfDO::LxdBookShelfDO(const LxdBookShelfDO& other)
    : LxdHierarchicalDO(other), m_id(other.m_id ? other.m_id->clone() : nullptr),
      m_internalName(other.m_internalName), m_description(other.m_description), m_shelfType(other.m_shelfType) {}

LxdBookShelfDO& LxdBookShelfDO::operator=(const LxdBookShelfDO& other) {
    // Stops self-assignment before the base class and the id are touched.
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_internalName = other.m_internalName;
    m_description = other.m_description;
    m_shelfType = other.m_shelfType;
    return *this;
}

LxdBookShelfDO::~LxdBookShelfDO() = default;

// Compares in up to three stages: shelf type if that sort order is set, then the base class
// comparison, then the internal name as a tie-breaker. Under the type order a recycle bin "A"
// comes after an ordinary shelf "Z", because rank 3 against 2 decides before the names are seen.
eCompareResult LxdBookShelfDO::Compare(LxdDO& other, bool full) {
    auto* shelf = dynamic_cast<LxdBookShelfDO*>(&other);
    if (GetSortType() == LXD_SORT_BY_SHELF_TYPE && shelf) {
        const eCompareResult byType = CompareByBookShelfType(other);
        if (byType != LXD_CMP_EQUAL) return byType;
    }
    const eCompareResult byName = LxdDO::Compare(other, full);
    if (byName != LXD_CMP_EQUAL) return byName;
    // An object that is no shelf has no internal name, so a tie with it can't be resolved.
    if (!shelf) return LXD_CMP_NOT_COMPARABLE;
    const int byInternalName = m_internalName.compare(shelf->m_internalName);
    if (byInternalName < 0) return LXD_CMP_LESS;
    return byInternalName > 0 ? LXD_CMP_GREATER : LXD_CMP_EQUAL;
}

LxdBookShelfDO* LxdBookShelfDO::clone() const { return new LxdBookShelfDO(*this); }

// The class test comes first, so an object of another class is never the same as a shelf, whatever
// the base comparison would say.
bool LxdBookShelfDO::IsSameDO(LxdDO& other) {
    return dynamic_cast<LxdBookShelfDO*>(&other) && LxdDO::IsSameDO(other);
}

void LxdBookShelfDO::Init(LxdDSFactory*) {}

// Reads from the table's current record; only a null table gives false.
bool LxdBookShelfDO::LoadData(LxdTable* table) {
    if (!table) return false;
    // Single reads that fail leave the defaults; the record still loads.
    m_id = lxd::ReadRecordID<LxdBookShelfID>(*table);
    // The variable starts with the present type, so a failed read puts the same value back, cut to
    // one byte.
    unsigned char type = static_cast<unsigned char>(m_shelfType);
    table->GetField(lxd::fld::SHELFTYP, type);
    m_shelfType = static_cast<eBSType>(type);
    table->GetField(lxd::fld::INTRNAME, m_internalName);
    table->GetField(lxd::fld::DESCRIPT, m_description);
    LxdHierarchicalDO::LoadData(table);
    return true;
}

bool LxdBookShelfDO::SaveData(LxdTable* table) {
    if (!table) return false;
    // A shelf without an id takes that of the table's current record, so the table must already
    // stand on the record being saved; an id that is already there is kept.
    if (!m_id) m_id = lxd::ReadRecordID<LxdBookShelfID>(*table);
    // The field holds one byte: a type above 255 keeps only its low byte.
    table->SetField(lxd::fld::SHELFTYP, static_cast<unsigned char>(m_shelfType & 0xFF));
    table->SetField(lxd::fld::INTRNAME, m_internalName);
    table->SetField(lxd::fld::DESCRIPT, m_description);
    LxdDO::SaveData(table);
    return true;
}

LxdDOID* LxdBookShelfDO::GetID(std::wstring*, bool create) { return lxd::OwnedID(m_id, create); }
bool LxdBookShelfDO::SetID(LxdDOID* id) { return lxd::TakeIDOfClass(m_id, id); }

std::wstring LxdBookShelfDO::GetDescription() { return m_description; }
void LxdBookShelfDO::SetDescription(const std::wstring& description) { m_description = description; }
std::wstring LxdBookShelfDO::GetInternalName() { return m_internalName; }

bool LxdBookShelfDO::SetInternalName(const std::wstring& name) {
    m_internalName = name;
    return true;
}

eBSType LxdBookShelfDO::GetBookShelfType() { return m_shelfType; }
void LxdBookShelfDO::SetBookShelfType(eBSType type) { m_shelfType = type; }

// Gives the display rank of a shelf type. The order comes from this switch and not from the
// enumerator values, and a type it does not know ranks last, at 4.
short LxdBookShelfDO::GetOrderBasedOnBookShelfType(eBSType type) {
    switch (type) {
    case LXD_BS_LIBRARIAN:
        return 0;
    case LXD_BS_SPECIAL:
        return 1;
    case LXD_BS_ORDINARY:
        return 2;
    case LXD_BS_RECYCLE_BIN:
        return 3;
    default:
        return 4;
    }
}

// An object that is no shelf counts as equal, which leaves the decision to the comparisons that
// follow. Shelves of two unknown types are equal too, as both rank 4.
eCompareResult LxdBookShelfDO::CompareByBookShelfType(LxdDO& other) {
    auto* shelf = dynamic_cast<LxdBookShelfDO*>(&other);
    if (!shelf) return LXD_CMP_EQUAL;
    const short mine = GetOrderBasedOnBookShelfType(m_shelfType);
    const short theirs = GetOrderBasedOnBookShelfType(shelf->m_shelfType);
    if (mine < theirs) return LXD_CMP_LESS;
    return mine > theirs ? LXD_CMP_GREATER : LXD_CMP_EQUAL;
}
