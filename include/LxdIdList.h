#pragma once
// Packed lists of unique 32-bit ids, and the list suppliers that hand out the records such a list
// names. The stored form of a list (its blob) is the ids as unsigned 32-bit little-endian
// integers one after another, without header or terminator.
#include "LxdExport.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LxdListDS.h"
#include "LxdMediaDO.h"
#include "lxu/types.h"

// A packed list of unique, non-zero ids with a walking cursor; its bytes are the blob.
class LXD_API LxdIdList {
public:
    // Element size 4, no buffer, nothing used; the owner calls SetBuffer before anything else.
    LxdIdList();
    LxdIdList(const LxdIdList&) = default;
    LxdIdList& operator=(const LxdIdList&) = default;
    virtual ~LxdIdList();

    // Replaces the buffer by one of max(capacity, used) bytes, filled from `data` when given, and
    // keeps `grow` as the grow step. Ignored when `used` is all ones. A trailing partial id of a
    // damaged blob is dropped.
    void SetBuffer(const BYTE* data, DWORD used, DWORD capacity, DWORD grow);
    // Appends the id unless it is already there (then nothing changes); true. 0 is never added.
    bool Add(const DWORD& id);
    // Takes the id out, closing the gap; false when it is not in the list.
    bool Remove(const DWORD& id);
    // Whether the id is in the list; the cursor then stands on it. Find(0) is always true.
    bool Find(DWORD id);
    // The first id (cursor 0), or 0 when the list is empty.
    DWORD GetFirst();
    // The id after the cursor, or 0 at the end.
    DWORD GetNext();
    // Bytes in use: 4 per id.
    DWORD GetByteCount() const;
    // Copies the used bytes into `out` (GetByteCount bytes); nothing for null.
    void CopyTo(BYTE* out) const;

private:
    DWORD IdAt(DWORD index) const;
    DWORD Count() const { return m_usedBytes / m_elementSize; }

    DWORD m_elementSize = 4;
    std::vector<BYTE> m_buffer; // capacity bytes; empty when there is no buffer
    DWORD m_usedBytes = 0;
    // 32 bits, so that lists of more than 65,535 ids still reach their end.
    DWORD m_cursor = 0;
    DWORD m_capacity = 0;
    DWORD m_growStep = 0;
};

// A read-only list supplier over an array of ids, walked by position (from 1). An id without bit
// 31 is the ID of a record of the supplier's table (a book's tree table); an id with bit 31 names
// a media-database item by its low 31 bits, handed out as an LxdMediaDBDO joined to the article
// that shows it. Every media object handed out gets the list's sorting order.
class LXD_API LxdIdListDS : public LxdListDS {
public:
    static constexpr DWORD kMediaDBBit = 0x80000000u;

    // No ids, position 1, sorting order 2, no media kind.
    explicit LxdIdListDS(eDSType kind);
    ~LxdIdListDS() override;

    // The list is read-only: false.
    bool SaveDO(LxdDO* object) override;
    // One position on / back; the argument is not read. Null past either end.
    LxdDO* GetNext(LxdDO& object) override;
    LxdDO* GetPrevious(LxdDO& object) override;
    // With a media kind set, the record found for (kind, text) on the tag "MEDIA"; otherwise the
    // first entry between the positions whose sort name is not below the cleaned text, by
    // halving (the list being in ascending order of sort names), or the range's last entry.
    // Null when an entry probed cannot be loaded.
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    // The same halving by the object's own Compare.
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override;
    // The n-th entry (the position becomes n); null outside 1..count and for entries whose
    // record or article is missing.
    LxdDO* GetByNumber(std::int32_t n) override;
    // Both references and the result: the count.
    DWORD GetNumOfResults(DWORD& first, DWORD& second) override;
    LxdDO* GetStart() override;
    LxdDO* GetEnd() override;
    // The list is read-only: false.
    bool Delete(LxdDO& object) override;
    DWORD GetPosition() override;
    virtual void SetSortingOrder(eSortingOrder order);
    // The media type of the entries this list shows (0: none).
    virtual void SetMediaKind(BYTE kind);
    // The article that shows the media-database item `id` (on the tag "MEDIADBID", the one with
    // the smallest sort name); null when none does.
    virtual LxdDO* GetMediaDBArticle(LxdDOID* id);

    // Takes `ids` (an array made with new[], of at least `count` ids) as its own. The position is
    // not changed. Whoever reads a stored list passes the number of whole ids it holds.
    void SetIdList(DWORD count, DWORD* ids);

protected:
    // The entry of `n` as an object; the position is not changed.
    LxdDO* Entry(DWORD n);
    // Gives a media object the list's sorting order.
    void ApplySortingOrder(LxdDO* object) const;
    // Wraps an article as the object of media-database item `itemId`; takes `article`.
    LxdDO* JoinToItem(DWORD itemId, std::unique_ptr<LxdDO> article) const;
    // The halving search over first..last (0: 1, 0: count): the first entry for which
    // `keyNotAbove` holds, or the range's last.
    LxdDO* Halve(DWORD first, DWORD last, const std::function<bool(LxdDO&)>& keyNotAbove);
    // The object's id value (null selector); false when it has none.
    static bool IdValue(LxdDO& object, DWORD& value);

    std::unique_ptr<DWORD[]> m_ids;
    DWORD m_count = 0;
    DWORD m_position = 1;
    eSortingOrder m_sortingOrder = LXD_SORTING_BY_SCORE;
    BYTE m_mediaKind = 0;
};

// The id-list supplier of one media type of a media query's result, over a book's tree table
// and a tag whose key is the MEDIATYP byte followed by the name ("MEDIA").
class LXD_API LxdMediaIDListDS : public LxdIdListDS {
public:
    // As LxdIdListDS, no tag.
    explicit LxdMediaIDListDS(eDSType kind);
    ~LxdMediaIDListDS() override;

    // The entry found for (media kind, cleaned text) on the list's tag; past this type's entries,
    // null, or with `toLast` the entry before. The position becomes the entry's place in the
    // list (0 when it is not in it). The positions are not used.
    LxdDO* GetByString(const std::wstring& text, DWORD first, DWORD last, bool toLast) override;
    // Under sorting order 3 an object of a type ranked before (after) the list's gives the first
    // (last) entry; otherwise the entry with the object's sort name and id, or the first with
    // its sort name.
    LxdDO* GetByDO(LxdDO* object, DWORD first, DWORD last) override;
    // The article that shows the media-database item (on the tag "UMDBID"); null when none does.
    LxdDO* GetMediaDBArticle(LxdDOID* id) override;
    // The tag the list's searches use (a copy is kept); always true.
    virtual bool SetTag(const char* tag);

private:
    // The place of `id` in the list, looked for from the position on and then from the start;
    // 0 when it is not there.
    DWORD FindIdPosition(DWORD id);

    std::optional<std::string> m_tag;
};
