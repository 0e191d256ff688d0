#pragma once
// Data objects: one record of one table held in memory. LxdDO is the base of every record class;
// LxdHierarchicalDO adds the place of a record in a tree (parent, child number, children);
// LxdRootDO is a tree root that a host makes for itself. Suppliers make objects through the
// factory, call Init and LoadData, hand them to callers, compare them and save them back.
#include "LxdExport.h"
#include <memory>
#include <optional>
#include <string>

#include "LxdDOID.h"
#include "LxdObjectTypes.h"
#include "lxu/types.h"

class LxdTable;
class LxdDSFactory;

// The first difference that HaveSameContent found, as a code (88, 124-130 in the base; the
// subclasses add their own).
struct LXD_API LxdContentDifference {
    DWORD code = 0;
};

class LXD_API LxdDO {
public:
    // Kinds 0, an empty name, no cached name forms, sort by name.
    LxdDO();
    LxdDO(const LxdDO& other);
    LxdDO& operator=(const LxdDO& other);
    virtual ~LxdDO();

    // Orders by sort name; with `full`, ties go on to the secondary, normalised and display names.
    virtual eCompareResult Compare(LxdDO& other, bool full);
    virtual const char* GetBitmap();
    // A new copy of this object, owned by the caller.
    virtual LxdDO* clone() const = 0;
    // The display name: the name without markup, entities and unprintable characters; flag bit 2
    // capitalises the words of the copy handed out.
    virtual std::wstring GetName(WORD flags);
    // Replaces the name and forgets the cached forms.
    virtual void SetName(const std::wstring& name);
    // The same object kind and exactly the same name.
    virtual bool IsSameDO(LxdDO& other);
    // Hands the object its supplier's factory; the base keeps nothing.
    virtual void Init(LxdDSFactory* factory);
    // Reads NAME from the table's current record (true even when the read fails); false without
    // a table.
    virtual bool LoadData(LxdTable* table);
    // Compares the cached forms and names as they stand; false with the first difference's code.
    virtual bool HaveSameContent(LxdDO* other, LxdContentDifference* difference);
    // Writes NAME, and NAMESORT and DOTYPE where the table has them; false without a table.
    virtual bool SaveData(LxdTable* table);
    // The id the object owns (the caller does not delete it); null in the base. With `create` a
    // subclass first makes one when it has none. `which` selects among several ids.
    virtual LxdDOID* GetID(std::wstring* which, bool create);
    // Gives the object (a copy of) an id; false in the base, which has none.
    virtual bool SetID(LxdDOID* id);
    virtual LxdBookID* GetBookID() const;
    virtual eDOType GetDOType() const;
    // The text a query puts into its search; empty in the base.
    virtual std::wstring GetQueryData();
    // A copy of the name as stored; the flags are not read.
    virtual std::wstring GetHtmlName(WORD flags);
    // Called before the object's record is deleted; a subclass may clean up or refuse.
    virtual bool AboutToDeleteDOFromDB();

    void SetDSType(eDSType kind);
    eDSType GetDSType() const;
    void SetDOType(eDOType kind);
    // The display name made plain (accents and typographic characters to ASCII).
    std::wstring GetNormalizedName();
    // The sort name (what NAMESORT receives): the normalised name in lower case without
    // punctuation and redundant blanks.
    std::wstring GetNormalizedLowerCaseName();
    // Replaces the sort name until the name is set or loaded again.
    void SetNormalizedLowerCaseName(const std::wstring& sortName);
    bool SetSortType(eSortType type);
    eSortType GetSortType() const;

protected:
    // A second name used as a tie-break of full comparisons, owned by the object; null in the base.
    virtual std::wstring* GetSecondaryName();

    eDSType m_dsType = LXD_DS_NONE;
    eDOType m_doType = LXD_DO_NONE;
    std::wstring m_name;

private:
    // -1, 0 or 1 from the two secondary names (an object without one comes first).
    short CompareSecondaryName(LxdDO& other);
    void ForgetNameForms();

    std::optional<std::wstring> m_displayName;
    std::optional<std::wstring> m_normalizedName;
    std::optional<std::wstring> m_sortName;
    eSortType m_sortType = LXD_SORT_BY_NAME;
};

// A record of a tree table: PARENTID, CHILDNUM and NUMCHILD besides the name. The class of the
// parent id follows the object's own kind (1 book, 2 binder, 3 bookshelf, 4 and 11 article
// ids, a plain id otherwise).
class LXD_API LxdHierarchicalDO : public LxdDO {
public:
    // No parent id, child number 0, no children (collapse status 2), level 0.
    LxdHierarchicalDO();
    // Copies every field; the parent id is made anew in the class the copy's kind chooses.
    LxdHierarchicalDO(const LxdHierarchicalDO& other);
    LxdHierarchicalDO& operator=(const LxdHierarchicalDO& other);
    ~LxdHierarchicalDO() override;

    // Reads NAME, NUMCHILD, CHILDNUM and PARENTID (a parent id is present afterwards, 0 for the
    // root) and sets the collapse status from the number of children.
    bool LoadData(LxdTable* table) override;
    bool HaveSameContent(LxdDO* other, LxdContentDifference* difference) override;
    // Writes NUMCHILD, CHILDNUM, PARENTID (when there is a parent id) and the base's fields.
    bool SaveData(LxdTable* table) override;
    virtual DWORD GetNumberOfChildren() const;

    void SetNumberOfChildren(DWORD count);
    DWORD GetChildNum() const;
    void SetChildNum(DWORD number);
    WORD GetLevel() const;
    void SetLevel(WORD level);
    eCollapseStatus GetCollapseStatus() const;
    void SetCollapseStatus(eCollapseStatus status);
    // The parent id the object owns, or null.
    LxdDOID* GetParentID() const;
    // Keeps a clone of `id` as the parent id.
    void SetParentID(LxdDOID& id);
    // The record with id 1 whose parent id is 0; false for an object without an id or parent id.
    bool IsRoot();

protected:
    DWORD m_numChildren = 0;
    eCollapseStatus m_collapseStatus = LXD_COLLAPSE_NO_CHILDREN;
    std::unique_ptr<LxdDOID> m_parentID;
    DWORD m_childNum = 0;
    WORD m_level = 0;
};

// The root of a tree shown by a host, with a progress figure the host sets and reads. It is not
// comparable with any object.
class LXD_API LxdRootDO : public LxdHierarchicalDO {
public:
    // Percentage complete 0.
    LxdRootDO();
    LxdRootDO(const LxdRootDO& other);
    LxdRootDO& operator=(const LxdRootDO& other);
    ~LxdRootDO() override;

    LxdRootDO* clone() const override;
    bool IsSameDO(LxdDO& other) override;

    void SetPercentageComplete(WORD percentage);
    WORD GetPercentageComplete() const;
    using LxdHierarchicalDO::Compare;
    // Always not comparable (3).
    eCompareResult Compare(LxdDO& other);

private:
    WORD m_percentageComplete = 0;
};
