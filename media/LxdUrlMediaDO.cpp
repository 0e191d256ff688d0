// The web item: its record in the briefcase table, its binder id, its kind and the path of its
// saved copy.
#include "LxdUrlMediaDO.h"

#include "LxdBriefCase.h"
#include "LxdLayoutConstants.h"
#include "LxdLibrary.h"
#include "library/LxdRecordID.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"

const std::wstring& GetUrlItemPage_constant() {
    static const std::wstring page = L"Index.html";
    return page;
}

LxdUrlMediaDO::LxdUrlMediaDO() { m_doType = LXD_DO_URL_MEDIA; }
LxdUrlMediaDO::LxdUrlMediaDO(std::wstring&) : LxdUrlMediaDO() {}

LxdUrlMediaDO::LxdUrlMediaDO(LxdBriefCase* briefcase, LxdBinderID* id) : LxdUrlMediaDO() {
    if (!briefcase || !id) return;
    std::unique_ptr<LxdTable> table(briefcase->OpenBriefCaseTable());
    // Find answers 0 when the record exists. Otherwise the item stays as the default constructor
    // left it, a plain web item without an id.
    if (table && table->Find(static_cast<std::uint32_t>(id->GetID()), lxd::fld::ID, true) == 0) LoadData(table.get());
}

// The id object is owned by one item only, so a copy gets its own clone, or none when the other
// item has none.
LxdUrlMediaDO::LxdUrlMediaDO(const LxdUrlMediaDO& other)
    : LxdMediaDO(other), m_targetFrame(other.m_targetFrame), m_url(other.m_url), m_description(other.m_description),
      m_itemID(other.m_itemID ? other.m_itemID->clone() : nullptr), m_notInCollection(other.m_notInCollection) {}

LxdUrlMediaDO& LxdUrlMediaDO::operator=(const LxdUrlMediaDO& other) {
    if (this == &other) return *this;
    LxdMediaDO::operator=(other);
    m_targetFrame = other.m_targetFrame;
    m_url = other.m_url;
    m_description = other.m_description;
    // The clone is made before reset deletes the old id.
    m_itemID.reset(other.m_itemID ? other.m_itemID->clone() : nullptr);
    m_notInCollection = other.m_notInCollection;
    return *this;
}

LxdUrlMediaDO::~LxdUrlMediaDO() = default;

LxdUrlMediaDO* LxdUrlMediaDO::clone() const { return new LxdUrlMediaDO(*this); }

// The base class order decides first, and the web address only breaks a tie. GetURL with
// webAddress true gives the stored address, so the local path of a saved copy plays no part in the
// order.
eCompareResult LxdUrlMediaDO::Compare(LxdDO& other, bool full) {
    const eCompareResult byMedia = LxdMediaDO::Compare(other, full);
    auto* item = dynamic_cast<LxdUrlMediaDO*>(&other);
    if (byMedia != LXD_CMP_EQUAL || !item) return byMedia;
    const int order = GetURL(true, true).compare(item->GetURL(true, true));
    return order < 0 ? LXD_CMP_LESS : order > 0 ? LXD_CMP_GREATER : LXD_CMP_EQUAL;
}

// Two items of different kinds are never the same. Plain web items match by exact address, saved
// copies by record id, so two saved copies of one address remain distinct, and one without an id
// matches nothing, not even itself.
bool LxdUrlMediaDO::IsSameDO(LxdDO& other) {
    auto* item = dynamic_cast<LxdUrlMediaDO*>(&other);
    if (!item || item->GetDOType() != GetDOType()) return false;
    if (GetDOType() != LXD_DO_SAVED_URL_MEDIA) return m_url == item->m_url;
    return m_itemID && item->m_itemID && m_itemID->GetID() == item->m_itemID->GetID();
}

// The library may come directly or through its briefcase; with a factory of another class
// m_library keeps its value.
void LxdUrlMediaDO::Init(LxdDSFactory* factory) {
    if (auto* library = dynamic_cast<LxdLibrary*>(factory))
        m_library = library;
    else if (auto* briefcase = dynamic_cast<LxdBriefCase*>(factory))
        m_library = briefcase->GetLibrary();
}

bool LxdUrlMediaDO::LoadData(LxdTable* table) {
    if (!table) return false;
    m_itemID = lxd::ReadRecordID<LxdBinderID>(*table);
    // The kind is stored as one byte. When it cannot be read, m_doType keeps the value it had.
    unsigned char kind = 0;
    if (table->GetField(lxd::fld::DOTYPE, kind) == 0) m_doType = static_cast<eDOType>(kind);
    table->GetField(lxd::fld::DESCRIPT, m_description);
    table->GetField(lxd::fld::URL, m_url);
    return LxdHierarchicalDO::LoadData(table);
}

bool LxdUrlMediaDO::SaveData(LxdTable* table) {
    if (!table) return false;
    // The id is taken from the record only when the item has none yet, so saving does not replace
    // an id that is already held.
    if (!m_itemID) m_itemID = lxd::ReadRecordID<LxdBinderID>(*table);
    table->SetField(lxd::fld::DESCRIPT, m_description);
    table->SetField(lxd::fld::URL, m_url);
    LxdDO::SaveData(table);
    return true;
}

LxdDOID* LxdUrlMediaDO::GetID(std::wstring*, bool create) { return lxd::OwnedID(m_itemID, create); }
bool LxdUrlMediaDO::SetID(LxdDOID* id) { return lxd::TakeIDOfClass(m_itemID, id); }

// Both sides are lower-cased, so the match ignores case, and the folder name may stand anywhere in
// the address. m_doType itself is left unchanged, which is why the other methods ask here instead
// of reading the member.
eDOType LxdUrlMediaDO::GetDOType() const {
    // An address into the binder-imports folder is a saved copy, whatever kind was stored.
    if (WstrToLower(m_url).find(WstrToLower(GetBinderImportDir_constant())) != std::wstring::npos)
        return LXD_DO_SAVED_URL_MEDIA;
    return m_doType;
}

// Goes by GetDOType, so an address inside the import folder gives 16 even while the stored kind is
// still the plain web item.
int LxdUrlMediaDO::GetMediaType() const { return GetDOType() == LXD_DO_SAVED_URL_MEDIA ? 16 : 12; }

void LxdUrlMediaDO::SetURL(std::wstring url) { m_url = std::move(url); }

// Gives either the stored address or the local path of the saved copy. For a saved item with id
// 57, webAddress true gives m_url, withPage false gives the folder for "57", and withPage true
// gives that folder, a separator and Index.html.
std::wstring LxdUrlMediaDO::GetURL(bool webAddress, bool withPage) {
    // Only an item with a record has a saved-copy folder; without a library its path is unknown.
    LxdLibrary* library = GetLibrary();
    if (webAddress || GetDOType() != LXD_DO_SAVED_URL_MEDIA || !m_itemID || !library) return m_url;
    std::wstring folder;
    library->GetPath(folder, LXD_FT_USER_BINDER_IMPORTS, std::to_wstring(m_itemID->GetID()), LXD_DRIVE_HARD_DISK,
                     false);
    // An empty folder means that the library found no path, so the stored address is the fallback.
    if (folder.empty()) return m_url;
    if (!withPage) return folder;
    AddDirSeparator(folder);
    return folder + GetUrlItemPage_constant();
}

void LxdUrlMediaDO::SetTargetFrame(std::wstring frame) { m_targetFrame = std::move(frame); }
std::wstring LxdUrlMediaDO::GetTargetFrame() { return m_targetFrame; }
std::wstring LxdUrlMediaDO::GetDescription() const { return m_description; }
void LxdUrlMediaDO::SetDescription(const std::wstring& description) { m_description = description; }
