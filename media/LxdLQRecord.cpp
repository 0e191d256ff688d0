// The article's record: its ids and book, its parent and level, comparisons, the small type
// accessors, the fields it inherits from its ancestors and its reference list.
#include "LxdLQMediaDO.h"

#include <new>
#include <set>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "lxu/dolist.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr DWORD kNoRecord = 0xFFFFFFFF;
constexpr wchar_t kBriefcase[] = L"briefcase";

// Difference codes of the article's own comparison.
enum : DWORD {
    kNotAnArticle = 88,
    kOnlyThisHasID = 115,
    kOtherID = 116,
    kOnlyOtherHasID = 117,
    kOtherMediaType = 118,
    kOtherMediaDBID = 122,
    kOtherHtmlLevel = 123,
};

// Media types a book keeps for itself when it cannot be reached: the picture of the disk it is on.
constexpr int kTypeOnIomega = 105;
constexpr int kTypeOnCDRW = 18;

} // namespace

// ---- Ids and book ----

LxdDOID* LxdLQMediaDO::GetID(std::wstring* which, bool create) {
    if (which && *which == kBriefcase) {
        if (!m_binderID && create) m_binderID = std::make_unique<LxdBinderID>(kNoRecord);
        return m_binderID.get();
    }
    if (which && !m_id && create) m_id = std::make_unique<LxdLocalMOID>(kNoRecord);
    return m_id.get();
}

bool LxdLQMediaDO::SetID(LxdDOID* id) {
    auto* article = dynamic_cast<LxdLocalMOID*>(id);
    if (!article) return false;
    m_id.reset(article->clone());
    return true;
}

LxdBookID* LxdLQMediaDO::GetBookID() const { return m_lq.bookID.get(); }

LxdBookDO* LxdLQMediaDO::GetBookDO() { return m_book ? m_book->GetBookDO() : nullptr; }
DWORD LxdLQMediaDO::GetIdAsDWORD() { return GetIDasDWORD(); }

// ---- Type accessors ----

int LxdLQMediaDO::GetMediaType() const {
    if (m_book && !m_book->GetIsAvailable()) {
        switch (m_book->GetStorageLocationType()) {
        case LXD_BOOK_ON_IOMEGA:
            return kTypeOnIomega;
        case LXD_BOOK_ON_CDRW:
            return kTypeOnCDRW;
        default:
            break;
        }
    }
    return m_lq.mediaType;
}

bool LxdLQMediaDO::AppearsInMediaGallery() const {
    return (m_lq.mediaType >= 1 && m_lq.mediaType <= 8) || m_lq.mediaType >= 100;
}

void LxdLQMediaDO::SetMediaType(int type) { m_lq.mediaType = static_cast<WORD>(type); }
void LxdLQMediaDO::SetMediaFormat(WORD format) { m_lq.mediaFormat = format; }
eMOType LxdLQMediaDO::GetMOType() { return m_lq.moType; }
DWORD LxdLQMediaDO::GetMediaDBID() { return m_lq.mediaDBID; }
bool LxdLQMediaDO::ShowInMediaTab() { return false; }
bool LxdLQMediaDO::OpenHtml() { return true; }
bool LxdLQMediaDO::CloseHtml() { return true; }

// ---- Comparisons ----

bool LxdLQMediaDO::IsSameDO(LxdDO& other) {
    auto* article = dynamic_cast<LxdLQMediaDO*>(&other);
    if (!article || !m_book || !article->m_book) return false;
    LxdBookDO* mine = m_book->GetBookDO();
    LxdBookDO* theirs = article->m_book->GetBookDO();
    if (!mine || !theirs || !mine->IsSameDO(*theirs)) return false;
    return LxdMediaDO::IsSameDO(other);
}

bool LxdLQMediaDO::HaveSameContent(LxdDO* other, LxdContentDifference* difference) {
    if (!difference) return false;
    if (!LxdMediaDO::HaveSameContent(other, difference)) return false;
    auto differs = [difference](DWORD code) {
        difference->code = code;
        return false;
    };
    auto* article = dynamic_cast<LxdLQMediaDO*>(other);
    if (!article) return differs(kNotAnArticle);
    if (m_id && !article->m_id) return differs(kOnlyThisHasID);
    if (m_id && article->m_id && m_id->GetID() != article->m_id->GetID()) return differs(kOtherID);
    if (!m_id && article->m_id) return differs(kOnlyOtherHasID);
    if (m_lq.mediaType != article->m_lq.mediaType) return differs(kOtherMediaType);
    if (m_lq.mediaDBID != article->m_lq.mediaDBID) return differs(kOtherMediaDBID);
    if (m_lq.htmlLevel != article->m_lq.htmlLevel) return differs(kOtherHtmlLevel);
    return true;
}

// ---- Parent and level ----

LxdDO* LxdLQMediaDO::GetParent() {
    if (!m_id) return nullptr;
    std::unique_ptr<LxdTable> tree = TreeRecord(m_id->GetID());
    DWORD parent = 0;
    if (!tree || tree->GetField(lxd::fld::PARENTID, parent) != 0 || parent == 0) return nullptr;
    if (tree->Find(static_cast<std::uint32_t>(parent), lxd::tag::ID, true) != 0) return nullptr;
    auto article = std::make_unique<LxdLQMediaDO>();
    article->Init(m_book);
    if (!article->LoadData(tree.get())) return nullptr;
    return article.release();
}

WORD LxdLQMediaDO::GetMyLevel() {
    if (m_lq.level) return m_lq.level;
    if (m_parentID && m_parentID->GetID() == kNoRecord) return m_lq.level = 1;
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    if (!ancestors) return 0;
    return m_lq.level = static_cast<WORD>(ancestors->GetCount());
}

std::wstring* LxdLQMediaDO::GetSecondaryName() {
    if (!m_lq.secondaryName) LoadParentName(false);
    return m_lq.secondaryName.get();
}

bool LxdLQMediaDO::SetSecondaryName(std::wstring& name) {
    m_lq.secondaryName = std::make_unique<std::wstring>(name);
    return true;
}

DWORD LxdLQMediaDO::GetNumberOfChildren(unsigned long id) {
    DWORD children = 0;
    if (auto tree = TreeRecord(id)) tree->GetField(lxd::fld::NUMCHILD, children);
    return children;
}

// ---- Fields inherited from ancestors ----

std::wstring LxdLQMediaDO::GetAuthor() {
    if (!m_lq.author) LoadExtraAttributes();
    return m_lq.author ? *m_lq.author : std::wstring();
}

std::wstring LxdLQMediaDO::GetCopyrightDate() {
    if (!m_lq.copyrightDate) LoadExtraAttributes();
    return m_lq.copyrightDate ? *m_lq.copyrightDate : std::wstring();
}

std::wstring LxdLQMediaDO::GetCopyrightOwner() {
    if (!m_lq.copyrightOwner) LoadExtraAttributes();
    return m_lq.copyrightOwner ? *m_lq.copyrightOwner : std::wstring();
}

// The three are read together, and only once the tree could be read: a book that comes back later
// is asked again.
void LxdLQMediaDO::LoadExtraAttributes() {
    if (!m_id) return;
    const std::uint32_t id = static_cast<std::uint32_t>(m_id->GetID());
    std::unique_ptr<LxdTable> tree = TreeRecord(id);
    if (!tree) return;
    const std::pair<const char*, std::unique_ptr<std::wstring>*> fields[] = {
        {lxd::fld::AUTHOR, &m_lq.author},
        {lxd::fld::COPYDATE, &m_lq.copyrightDate},
        {lxd::fld::COPYOWNR, &m_lq.copyrightOwner},
    };
    for (const auto& [field, member] : fields) {
        std::wstring value;
        if (tree->Find(id, lxd::tag::ID, true) == 0) value = GetFieldByHierarchy(*tree, field);
        *member = std::make_unique<std::wstring>(value);
    }
}

// The walk up the tree ends at the top (parent 0), at a parent that cannot be found, and, in a
// damaged tree whose parents form a cycle, at the first id seen twice; it never takes more steps
// than the table has records.
std::wstring LxdLQMediaDO::GetFieldByHierarchy(LxdTable& table, const char* field) {
    std::wstring value;
    if (!table.IsFieldInTable(field)) return value;
    table.GetField(field, value);
    DWORD parent = m_parentID ? m_parentID->GetID() : 0;
    std::set<DWORD> seen;
    if (m_id) seen.insert(m_id->GetID());
    const std::int32_t records = table.NumRecs();
    for (std::int32_t steps = 0; value.empty() && steps < records; ++steps) {
        if (parent == 0 || !seen.insert(parent).second) break;
        if (table.Find(static_cast<std::uint32_t>(parent), lxd::tag::ID, true) != 0) break;
        table.GetField(field, value);
        if (value.empty()) {
            parent = 0;
            table.GetField(lxd::fld::PARENTID, parent);
        }
    }
    return value;
}

// ---- Reference list ----

bool LxdLQMediaDO::GetReferenceList(char*& buffer, unsigned long& size) {
    buffer = nullptr;
    size = 0;
    if (!m_id) return false;
    std::unique_ptr<LxdTable> tree = TreeRecord(m_id->GetID());
    if (!tree || !tree->IsFieldInTable(lxd::fld::REFLIST)) return false;
    const std::uint32_t length = tree->GetFieldLength(lxd::fld::REFLIST);
    // A damaged memo may claim more than can be held: no list then.
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[length ? length : 1]);
    if (!bytes) return false;
    const std::uint32_t read = length ? tree->GetField(lxd::fld::REFLIST, bytes.get(), length) : 0;
    size = read;
    buffer = bytes.release();
    return true;
}
