#pragma once
// The base of every article and media object of a book: its book, its id, and what a search
// result carries (score, sorting order, the query handler that found it). This is the part the
// factory's classes and the data-object layer rely on; the page-making operations join it with
// the article and media subsystem.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdDO.h"
#include "LxdDisplayMode.h"

class LxdBook;
class LxdBookDO;
class LxdQryHandler;

// How search results are ordered.
enum eSortingOrder : std::int32_t {
    LXD_SORTING_BY_NAME = 1,
    LXD_SORTING_BY_SCORE = 2,
    LXD_SORTING_BY_MEDIA_TYPE = 3
};

class LXD_API LxdMediaDO : public LxdHierarchicalDO {
public:
    // No book, no id, score 0, sorting by name.
    LxdMediaDO();
    // Its own copy of the id; shares the book and the query handler.
    LxdMediaDO(const LxdMediaDO& other);
    LxdMediaDO& operator=(const LxdMediaDO& other);
    ~LxdMediaDO() override;

    // Not comparable (3) with an object that is not a media object; otherwise media types first
    // under sort type 2, then score or media-type rank as the sorting order says, then names.
    eCompareResult Compare(LxdDO& other, bool full) override;
    // The base makes no copies (null); every concrete media class returns its own.
    LxdDO* clone() const override;
    // The object's id; with `create` and none yet, an id of 0xFFFFFFFF (no record) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;

    // The media type code; 0 in the base.
    virtual int GetMediaType() const;
    // The book record of the object's book, not owned by the caller; null in the base.
    virtual LxdBookDO* GetBookDO();
    // A new object for the parent record, owned by the caller; null in the base.
    virtual LxdDO* GetParent();
    using LxdHierarchicalDO::GetName;
    // The display name. Flag bits: 1 appends the score (" (85%)"), 2 capitalises the words, 4
    // gives the long name when long names are on; flags 0 give the plain name.
    virtual std::wstring GetName(WORD flags, bool unused);
    virtual void UseLongName(bool use);
    // Overrides whether a medium counts as playable; false in the base.
    virtual bool SetOverrideIsPlayable(WORD format, bool playable);
    virtual void SetScore(unsigned char score);
    virtual unsigned char GetScore() const;
    virtual void SetSortingOrder(eSortingOrder order);
    // The query handler that found the object (not owned).
    virtual void SetQryHandler(LxdQryHandler* handler);
    virtual LxdQryHandler* GetQryHandler();
    // The long display name; the plain name in the base.
    virtual std::wstring GetDisplayName(bool unused);
    // The object as a binder keeps it: a copy owned by the caller.
    virtual LxdDO* ConvertForBinder();
    // The number of notes on the object; 0 in the base.
    virtual DWORD GetNumberOfAnnotations() const;

    // The output switches (see LxdDisplayMode.h); nothing checks the combination.
    void SetDisplayMode(DWORD mode);
    DWORD GetDisplayMode() const;
    eSortingOrder GetSortingOrder() const;
    // The sort rank of a media type: 4 gives 6, 5 gives 4, 6 gives 5, every other type itself.
    static unsigned char TranslateMediaTypeToSortOrder(unsigned char type);
    // The place of a media type in a list of mixed objects: 9 first, then 14, 16, 12, then the
    // others in their order.
    static int GetOrderBasedOnMediaType(int type);
    // Orders this object and the other by GetOrderBasedOnMediaType of their media types.
    eCompareResult CompareByMediaType(LxdDO& other);

protected:
    LxdBook* m_book = nullptr;
    std::unique_ptr<LxdLocalMOID> m_id;
    LxdQryHandler* m_qryHandler = nullptr;
    unsigned char m_score = 0;
    bool m_useLongName = false;
    eSortingOrder m_sortingOrder = LXD_SORTING_BY_NAME;
    DWORD m_displayMode = DM_DISPLAY;
};
