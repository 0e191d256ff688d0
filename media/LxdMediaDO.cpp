// The media object base: id, search score, sorting order and the media-aware comparison.
#include "LxdMediaDO.h"

#include "lxu/text.h"

namespace {

constexpr DWORD kNoRecord = 0xFFFFFFFF;

eCompareResult Order(int a, int b) { return a < b ? LXD_CMP_LESS : (a > b ? LXD_CMP_GREATER : LXD_CMP_EQUAL); }

} // namespace

LxdMediaDO::LxdMediaDO() = default;

LxdMediaDO::LxdMediaDO(const LxdMediaDO& other)
    : LxdHierarchicalDO(other), m_book(other.m_book), m_id(other.m_id ? other.m_id->clone() : nullptr),
      m_qryHandler(other.m_qryHandler), m_score(other.m_score), m_useLongName(other.m_useLongName),
      m_sortingOrder(other.m_sortingOrder), m_displayMode(other.m_displayMode) {}

LxdMediaDO& LxdMediaDO::operator=(const LxdMediaDO& other) {
    if (this == &other) return *this;
    LxdHierarchicalDO::operator=(other);
    m_book = other.m_book;
    m_id.reset(other.m_id ? other.m_id->clone() : nullptr);
    m_qryHandler = other.m_qryHandler;
    m_score = other.m_score;
    m_useLongName = other.m_useLongName;
    m_sortingOrder = other.m_sortingOrder;
    m_displayMode = other.m_displayMode;
    return *this;
}

LxdMediaDO::~LxdMediaDO() = default;

eCompareResult LxdMediaDO::Compare(LxdDO& other, bool full) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media) return LXD_CMP_NOT_COMPARABLE;
    if (GetSortType() == LXD_SORT_BY_MEDIA_TYPE)
        if (eCompareResult byType = CompareByMediaType(other); byType != LXD_CMP_EQUAL) return byType;
    if (m_sortingOrder == LXD_SORTING_BY_SCORE) {
        const unsigned char mine = GetScore(), theirs = media->GetScore();
        // The higher score comes first.
        if (mine && theirs && mine != theirs) return mine < theirs ? LXD_CMP_GREATER : LXD_CMP_LESS;
    } else if (m_sortingOrder == LXD_SORTING_BY_MEDIA_TYPE) {
        const unsigned char mine = TranslateMediaTypeToSortOrder(static_cast<unsigned char>(GetMediaType()));
        const unsigned char theirs = TranslateMediaTypeToSortOrder(static_cast<unsigned char>(media->GetMediaType()));
        if (mine && theirs && mine != theirs) return mine < theirs ? LXD_CMP_LESS : LXD_CMP_GREATER;
    }
    return LxdDO::Compare(other, full);
}

LxdDO* LxdMediaDO::clone() const { return nullptr; }

LxdDOID* LxdMediaDO::GetID(std::wstring*, bool create) {
    if (!m_id && create) m_id = std::make_unique<LxdLocalMOID>(kNoRecord);
    return m_id.get();
}

int LxdMediaDO::GetMediaType() const { return 0; }
LxdBookDO* LxdMediaDO::GetBookDO() { return nullptr; }
LxdDO* LxdMediaDO::GetParent() { return nullptr; }

std::wstring LxdMediaDO::GetName(WORD flags, bool) {
    constexpr WORD kScore = 1, kCapitalize = 2, kLongName = 4;
    if (flags == 0) return LxdDO::GetName(0);
    std::wstring name = (m_useLongName && (flags & kLongName)) ? GetDisplayName(false) : LxdDO::GetName(0);
    if (m_score && (flags & kScore)) name += L" (" + std::to_wstring(m_score) + L"%)";
    if (flags & kCapitalize) CapitalizeWords(name);
    return name;
}

void LxdMediaDO::UseLongName(bool use) { m_useLongName = use; }
bool LxdMediaDO::SetOverrideIsPlayable(WORD, bool) { return false; }
void LxdMediaDO::SetScore(unsigned char score) { m_score = score; }
unsigned char LxdMediaDO::GetScore() const { return m_score; }
void LxdMediaDO::SetSortingOrder(eSortingOrder order) { m_sortingOrder = order; }
void LxdMediaDO::SetQryHandler(LxdQryHandler* handler) { m_qryHandler = handler; }
LxdQryHandler* LxdMediaDO::GetQryHandler() { return m_qryHandler; }
std::wstring LxdMediaDO::GetDisplayName(bool) { return GetName(0, false); }
LxdDO* LxdMediaDO::ConvertForBinder() { return clone(); }
DWORD LxdMediaDO::GetNumberOfAnnotations() const { return 0; }
void LxdMediaDO::SetDisplayMode(DWORD mode) { m_displayMode = mode; }
DWORD LxdMediaDO::GetDisplayMode() const { return m_displayMode; }
eSortingOrder LxdMediaDO::GetSortingOrder() const { return m_sortingOrder; }

unsigned char LxdMediaDO::TranslateMediaTypeToSortOrder(unsigned char type) {
    switch (type) {
    case 4: return 6;
    case 5: return 4;
    case 6: return 5;
    default: return type;
    }
}

int LxdMediaDO::GetOrderBasedOnMediaType(int type) {
    switch (type) {
    case 9: return 0;
    case 14: return 1;
    case 16: return 2;
    case 12: return 3;
    default: return type + 4;
    }
}

eCompareResult LxdMediaDO::CompareByMediaType(LxdDO& other) {
    auto* media = dynamic_cast<LxdMediaDO*>(&other);
    if (!media) return LXD_CMP_NOT_COMPARABLE;
    return Order(GetOrderBasedOnMediaType(GetMediaType()), GetOrderBasedOnMediaType(media->GetMediaType()));
}
