// The id-list supplier: navigation by position and the searches by halving over the positions.
#include <memory>

#include "LxdIdList.h"
#include "LxdMediaDBDO.h"
#include "LxdTable.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "objects/LxdTextOrder.h"
#include "storage/LxdFieldNames.h"

namespace {

// The eight flags that make a typed text comparable with sort names.
constexpr unsigned short kSortNameMask = 0xFF;

} // namespace

LxdIdListDS::LxdIdListDS(eDSType kind) : LxdListDS(kind) {}

LxdIdListDS::~LxdIdListDS() = default;

bool LxdIdListDS::SaveDO(LxdDO*) { return false; }

bool LxdIdListDS::Delete(LxdDO&) { return false; }

DWORD LxdIdListDS::GetPosition() { return m_position; }

void LxdIdListDS::SetSortingOrder(eSortingOrder order) { m_sortingOrder = order; }

void LxdIdListDS::SetMediaKind(BYTE kind) { m_mediaKind = kind; }

void LxdIdListDS::SetIdList(DWORD count, DWORD* ids) {
    m_ids.reset(ids);
    m_count = ids ? count : 0;
}

DWORD LxdIdListDS::GetNumOfResults(DWORD& first, DWORD& second) {
    first = second = m_count;
    return m_count;
}

bool LxdIdListDS::IdValue(LxdDO& object, DWORD& value) {
    const LxdDOID* id = object.GetID(nullptr, false);
    if (!id) return false;
    value = id->GetID();
    return true;
}

void LxdIdListDS::ApplySortingOrder(LxdDO* object) const {
    if (auto* media = dynamic_cast<LxdMediaDO*>(object)) media->SetSortingOrder(m_sortingOrder);
}

LxdDO* LxdIdListDS::JoinToItem(DWORD itemId, std::unique_ptr<LxdDO> article) const {
    const LxdDOID id(itemId);
    auto item = std::make_unique<LxdMediaDBDO>(&id);
    item->SetSortingOrder(m_sortingOrder);
    // An item is only handed out together with the article that shows it.
    if (!article || !item->SetMediaDO(article.get())) return nullptr;
    return item.release();
}

LxdDO* LxdIdListDS::Entry(DWORD n) {
    const DWORD v = m_ids[n - 1];
    if (v & kMediaDBBit) {
        LxdDOID item(v & ~kMediaDBBit);
        std::unique_ptr<LxdDO> article(GetMediaDBArticle(&item));
        return article ? JoinToItem(item.GetID(), std::move(article)) : nullptr;
    }
    LxdDOID record(v);
    LxdDO* object = LxdDS::GetDO(&record);
    ApplySortingOrder(object);
    return object;
}

LxdDO* LxdIdListDS::GetByNumber(std::int32_t n) {
    if (n < 1 || DWORD(n) > m_count) return nullptr;
    m_position = DWORD(n);
    return Entry(DWORD(n));
}

LxdDO* LxdIdListDS::GetStart() { return m_count ? GetByNumber(1) : nullptr; }

LxdDO* LxdIdListDS::GetEnd() { return m_count ? GetByNumber(std::int32_t(m_count)) : nullptr; }

LxdDO* LxdIdListDS::GetNext(LxdDO&) {
    if (std::uint64_t(m_position) + 1 > m_count) return nullptr;
    return GetByNumber(std::int32_t(++m_position));
}

LxdDO* LxdIdListDS::GetPrevious(LxdDO&) {
    if (m_position <= 1 || m_count == 0) return nullptr;
    return GetByNumber(std::int32_t(--m_position));
}

LxdDO* LxdIdListDS::Halve(DWORD first, DWORD last, const std::function<bool(LxdDO&)>& keyNotAbove) {
    if (first == 0) first = 1;
    if (last == 0 || last > m_count) last = m_count;
    if (m_count == 0 || first > last) return nullptr;
    // A probe whose record is missing ends the search: the order cannot be judged without it.
    std::unique_ptr<LxdDO> probe(GetByNumber(std::int32_t(first)));
    if (!probe) return nullptr;
    if (keyNotAbove(*probe)) return probe.release();
    DWORD lo = first, hi = last;
    while (lo + 1 < hi) {
        const DWORD mid = lo + (hi - lo) / 2;
        probe.reset(GetByNumber(std::int32_t(mid)));
        if (!probe) return nullptr;
        if (keyNotAbove(*probe))
            hi = mid;
        else
            lo = mid;
    }
    return GetByNumber(std::int32_t(hi));
}

LxdDO* LxdIdListDS::GetByString(const std::wstring& text, DWORD first, DWORD last, bool) {
    if (m_mediaKind != 0) {
        if (!m_table) return nullptr;
        m_table->Find(m_mediaKind, WstrToLower(text), lxd::tag::MEDIA, true);
        if (m_table->IsEndOfFile())
            m_table->GotoLastRec(lxd::tag::MEDIA);
        else if (m_table->IsBeginningOfFile())
            m_table->GotoFirstRec(lxd::tag::MEDIA);
        LxdDO* object = LoadDO();
        ApplySortingOrder(object);
        return object;
    }
    std::wstring key = text;
    CleanString(key, kSortNameMask);
    return Halve(first, last,
                 [&key](LxdDO& probe) { return lxd::CompareCodeUnits(key, probe.GetNormalizedLowerCaseName()) <= 0; });
}

LxdDO* LxdIdListDS::GetByDO(LxdDO* object, DWORD first, DWORD last) {
    if (!object) return nullptr;
    return Halve(first, last, [object](LxdDO& probe) {
        const eCompareResult r = object->Compare(probe, true);
        return r == LXD_CMP_LESS || r == LXD_CMP_EQUAL;
    });
}

LxdDO* LxdIdListDS::GetMediaDBArticle(LxdDOID* id) {
    if (!id || !m_table) return nullptr;
    const DWORD item = id->GetID();
    if (m_table->Find(item, lxd::tag::MEDIADBID, true) != 0) {
        m_table->GotoFirstRec(lxd::tag::MEDIADBID);
        if (m_table->Find(item, lxd::tag::MEDIADBID, true) != 0) return nullptr;
    }
    // Of the articles that show the item, the one whose sort name comes first (the first of equals).
    DWORD best = 0;
    std::wstring bestName;
    m_table->GetField(lxd::fld::ID, best);
    m_table->GetField(lxd::fld::NAMESORT, bestName);
    while (m_table->Find(item, lxd::tag::MEDIADBID, false) == 0) {
        std::wstring name;
        m_table->GetField(lxd::fld::NAMESORT, name);
        if (lxd::CompareCodeUnits(name, bestName) < 0) {
            m_table->GetField(lxd::fld::ID, best);
            bestName = name;
        }
    }
    LxdDOID article(best);
    return LxdDS::GetDO(&article);
}
