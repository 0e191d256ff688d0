// The media query's id-list supplier: searches on its own tag ("MEDIA": the media type byte, then
// the name) and the articles that show media-database items (tag "UMDBID").
#include <memory>

#include "LxdIdList.h"
#include "LxdMediaDBDO.h"
#include "LxdTable.h"
#include "lxu/clean.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr unsigned short kSortNameMask = 0xFF;

} // namespace

LxdMediaIDListDS::LxdMediaIDListDS(eDSType kind) : LxdIdListDS(kind) {}

LxdMediaIDListDS::~LxdMediaIDListDS() = default;

bool LxdMediaIDListDS::SetTag(const char* tag) {
    if (tag)
        m_tag = tag;
    else
        m_tag.reset();
    return true;
}

DWORD LxdMediaIDListDS::FindIdPosition(DWORD id) {
    const DWORD from = m_position >= 1 && m_position <= m_count ? m_position : 1;
    for (DWORD p = from; p <= m_count; ++p)
        if (m_ids[p - 1] == id) return p;
    for (DWORD p = 1; p < from; ++p)
        if (m_ids[p - 1] == id) return p;
    return 0;
}

LxdDO* LxdMediaIDListDS::GetByString(const std::wstring& text, DWORD, DWORD, bool toLast) {
    if (m_count == 0 || !m_table || !m_tag) return nullptr;
    const char* tag = m_tag->c_str();
    std::wstring key = text;
    CleanString(key, kSortNameMask);
    m_table->Find(m_mediaKind, key, tag, true);
    unsigned char type = 0;
    const bool atEnd = m_table->IsEndOfFile();
    if (atEnd || m_table->GetField(lxd::fld::MEDIATYP, type) != 0 || type != m_mediaKind) {
        // The seek ran past this type's entries.
        if (!toLast) return nullptr;
        if (atEnd)
            m_table->GotoLastRec(tag);
        else
            m_table->SkipRecs(tag, -1);
    }
    std::unique_ptr<LxdDO> object(LoadDO());
    if (!object) return nullptr;
    DWORD item = 0, own = 0;
    m_table->GetField(lxd::fld::MEDIADBID, item);
    m_table->GetField(lxd::fld::ID, own);
    m_position = FindIdPosition(item != 0 ? (item | kMediaDBBit) : own);
    ApplySortingOrder(object.get());
    if (item == 0) return object.release();
    return JoinToItem(item, std::move(object));
}

LxdDO* LxdMediaIDListDS::GetByDO(LxdDO* object, DWORD first, DWORD last) {
    if (!object) return nullptr;
    if (m_sortingOrder == LXD_SORTING_BY_MEDIA_TYPE) {
        auto* media = dynamic_cast<LxdMediaDO*>(object);
        if (!media) return nullptr;
        const unsigned char theirs =
            LxdMediaDO::TranslateMediaTypeToSortOrder(static_cast<unsigned char>(media->GetMediaType()));
        const unsigned char ours = LxdMediaDO::TranslateMediaTypeToSortOrder(m_mediaKind);
        if (theirs < ours) return GetStart();
        if (theirs > ours) return GetEnd();
    }
    DWORD wanted = 0;
    const bool hasId = IdValue(*object, wanted);
    std::unique_ptr<LxdDO> found(GetByString(object->GetNormalizedLowerCaseName(), first, last, true));
    if (!found) return nullptr;
    DWORD id = 0;
    if (hasId && IdValue(*found, id) && id == wanted) return found.release();
    // Entries with the same sort name follow; one of them may be the object itself.
    const std::wstring name = found->GetNormalizedLowerCaseName();
    DWORD steps = 0;
    for (;;) {
        std::unique_ptr<LxdDO> next(GetNext(*found));
        if (!next) break;
        ++steps;
        if (next->GetNormalizedLowerCaseName() != name) break;
        if (hasId && IdValue(*next, id) && id == wanted) return next.release();
    }
    m_position -= steps;
    return found.release();
}

LxdDO* LxdMediaIDListDS::GetMediaDBArticle(LxdDOID* id) {
    if (!id || !m_table) return nullptr;
    const DWORD item = id->GetID();
    if (m_table->Find(item, lxd::tag::UMDBID, true) != 0) {
        m_table->GotoFirstRec(lxd::tag::UMDBID);
        if (m_table->Find(item, lxd::tag::UMDBID, true) != 0) return nullptr;
    }
    DWORD article = 0;
    if (m_table->GetField(lxd::fld::ID, article) != 0) return nullptr;
    LxdDOID articleId(article);
    return LxdDS::GetDO(&articleId);
}
