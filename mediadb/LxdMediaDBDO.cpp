// The media-database item: its id, its record in the "media" table, the media object it wraps,
// and how items compare.
#include "LxdMediaDBDO.h"

#include "LxdBook.h"
#include "LxdMediaDB.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

namespace {

// Keeps a media-database item: its id and record fields from the "media" table, and its own copy
// of a media object in m_mediaDO. LoadData and SaveData go by the table's name, handling the media
// table themselves and handing other tables to the wrapped object. LoadMediaDBFields finds the
// record again by id, so it needs both an id and the database that Init takes from a book.
constexpr DWORD kNoRecord = 0xFFFFFFFF;
constexpr eDSType kMediaDBSupplier = static_cast<eDSType>(8);

// A clone kept only when it is a media object.
std::unique_ptr<LxdMediaDO> MediaClone(const LxdDO* object) {
    std::unique_ptr<LxdDO> copy(object ? object->clone() : nullptr);
    // The type is tested before ownership is let go, so a clone of another kind is still deleted
    // by copy.
    if (auto* media = dynamic_cast<LxdMediaDO*>(copy.get())) {
        copy.release();
        return std::unique_ptr<LxdMediaDO>(media);
    }
    return nullptr;
}

// Whether the table is the library's media table, whose records are the item's own.
bool IsMediaTable(LxdTable& table) {
    std::wstring name;
    table.GetFileName(name);
    // The match is exact, including case; a table with another name goes to the wrapped media
    // object.
    return name == L"media";
}

// Orders two media types by their sort ranks; a type without rank is equal to any.
eCompareResult CompareRanks(int mine, int theirs) {
    const unsigned char a = LxdMediaDO::TranslateMediaTypeToSortOrder(static_cast<unsigned char>(mine));
    const unsigned char b = LxdMediaDO::TranslateMediaTypeToSortOrder(static_cast<unsigned char>(theirs));
    // Ranks 2 and 5 give less, 5 and 2 greater, and 0 against 5 equal.
    if (a == 0 || b == 0 || a == b) return LXD_CMP_EQUAL;
    return a < b ? LXD_CMP_LESS : LXD_CMP_GREATER;
}

} // namespace

LxdMediaDBDO::LxdMediaDBDO() {
    m_doType = LXD_DO_MEDIADB;
    m_dsType = kMediaDBSupplier;
}

// The id is cloned, so the caller keeps its own; a null id makes an item without one.
LxdMediaDBDO::LxdMediaDBDO(const LxdDOID* id) : m_mediaDBID(id ? id->clone() : nullptr) {
    m_doType = LXD_DO_MEDIADB;
}

// The id and the media object are cloned because each item deletes its own; the database pointer
// is shared.
LxdMediaDBDO::LxdMediaDBDO(const LxdMediaDBDO& other)
    : LxdMediaDO(other), m_mediaDBID(other.m_mediaDBID ? other.m_mediaDBID->clone() : nullptr),
      m_mediaDB(other.m_mediaDB), m_mediaDO(MediaClone(other.m_mediaDO.get())),
      m_copyrightID(other.m_copyrightID), m_photographerID(other.m_photographerID), m_format(other.m_format),
      m_location(other.m_location), m_viewData(other.m_viewData), m_reservedText1(other.m_reservedText1),
      m_reservedText2(other.m_reservedText2), m_mediaDBFieldsLoaded(other.m_mediaDBFieldsLoaded),
      m_reservedFlag1(other.m_reservedFlag1), m_reservedFlag2(other.m_reservedFlag2) {}

LxdMediaDBDO::~LxdMediaDBDO() = default;

// The sorting order picks the first key, name or type rank, and the other key only breaks ties.
// Sorted by name, two items of the same name are ordered by rank. Anything but equal from the
// first key is returned at once, including not comparable.
eCompareResult LxdMediaDBDO::Compare(LxdDO& other, bool full) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media) return LXD_CMP_NOT_COMPARABLE;
    const auto byName = [&] { return LxdDO::Compare(other, full); };
    const auto byType = [&] { return CompareRanks(GetMediaType(), media->GetMediaType()); };
    const bool typeFirst = GetSortingOrder() == LXD_SORTING_BY_MEDIA_TYPE;
    const eCompareResult first = typeFirst ? byType() : byName();
    if (first != LXD_CMP_EQUAL) return first;
    return typeFirst ? byName() : byType();
}

LxdMediaDBDO* LxdMediaDBDO::clone() const {
    return new LxdMediaDBDO(*this);
}

// Both items need an id: without one, an item is not even the same as itself.
bool LxdMediaDBDO::IsSameDO(LxdDO& other) {
    auto* item = dynamic_cast<LxdMediaDBDO*>(&other);
    return item && m_mediaDBID && item->m_mediaDBID && m_mediaDBID->GetID() == item->m_mediaDBID->GetID();
}

void LxdMediaDBDO::Init(LxdDSFactory* factory) {
    // A factory that is not a book leaves m_mediaDB unchanged.
    if (auto* book = dynamic_cast<LxdBook*>(factory)) m_mediaDB = book->GetMediaDB();
}

bool LxdMediaDBDO::LoadData(LxdTable* table) {
    if (!table) return false;
    if (!IsMediaTable(*table)) return m_mediaDO && m_mediaDO->LoadData(table);
    std::uint32_t id = 0;
    table->GetField(lxd::fld::ID, id);
    // This replaces the id object, so a pointer got earlier from GetID is no longer valid.
    m_mediaDBID = std::make_unique<LxdDOID>(id);
    table->GetField(lxd::fld::CPYRGHTID, m_copyrightID);
    table->GetField(lxd::fld::PHOTOGRID, m_photographerID);
    table->GetField(lxd::fld::FORMAT, m_format);
    table->GetField(lxd::fld::LOCATION, m_location);
    table->GetField(lxd::fld::VIEWDATA, m_viewData);
    return true;
}

// A field the table refuses leaves the record incomplete: the save fails, so that no half-filled
// record is appended.
bool LxdMediaDBDO::SaveData(LxdTable* table) {
    if (!table) return false;
    if (!IsMediaTable(*table)) return m_mediaDO && m_mediaDO->SaveData(table);
    const std::uint32_t id = m_mediaDBID ? m_mediaDBID->GetID() : 0;
    // All six fields are set before any result is checked, so a refused field does not stop the
    // later ones from being written to the table's record.
    const short results[] = {
        table->SetField(lxd::fld::ID, id),
        table->SetField(lxd::fld::CPYRGHTID, static_cast<std::uint32_t>(m_copyrightID)),
        table->SetField(lxd::fld::PHOTOGRID, static_cast<std::uint32_t>(m_photographerID)),
        table->SetField(lxd::fld::FORMAT, static_cast<unsigned char>(m_format)),
        table->SetField(lxd::fld::LOCATION, static_cast<unsigned char>(m_location)),
        table->SetField(lxd::fld::VIEWDATA, m_viewData),
    };
    for (short result : results)
        if (result != 0) return false;
    return true;
}

// The item keeps ownership of the returned id. With create, a missing id becomes kNoRecord, after
// which GetMediaDBID gives 0xFFFFFFFF instead of 0.
LxdDOID* LxdMediaDBDO::GetID(std::wstring*, bool create) {
    if (!m_mediaDBID && create) m_mediaDBID = std::make_unique<LxdDOID>(kNoRecord);
    return m_mediaDBID.get();
}

bool LxdMediaDBDO::SetID(LxdDOID* id) {
    if (!id) return false;
    // The clone is made before the old id is deleted, so the item's own id may be passed in.
    m_mediaDBID.reset(id->clone());
    return true;
}

DWORD LxdMediaDBDO::GetMediaDBID() {
    return m_mediaDBID ? m_mediaDBID->GetID() : 0;
}

bool LxdMediaDBDO::LoadMediaDBFields() {
    LxdTable* table = m_mediaDB && m_mediaDBID ? m_mediaDB->GetMediaDBTable() : nullptr;
    if (!table || table->Find(static_cast<std::uint32_t>(m_mediaDBID->GetID()), lxd::tag::ID, true) != 0)
        return false;
    // Both values are read into locals first, so a failure on the second field leaves both members
    // as they were.
    DWORD copyright = m_copyrightID, photographer = m_photographerID;
    if (table->GetField(lxd::fld::CPYRGHTID, copyright) != 0 ||
        table->GetField(lxd::fld::PHOTOGRID, photographer) != 0)
        return false;
    m_copyrightID = copyright;
    m_photographerID = photographer;
    m_mediaDBFieldsLoaded = true;
    return true;
}

bool LxdMediaDBDO::SetMediaDO(LxdDO* object) {
    // The old media object goes even when this fails: a null or non-media object leaves the item
    // with none. The caller keeps the object passed in.
    m_mediaDO = MediaClone(object);
    if (!m_mediaDO) return false;
    SetName(m_mediaDO->GetName(0, false));
    return true;
}

LxdMediaDO* LxdMediaDBDO::GetMediaDO() {
    return m_mediaDO.get();
}
