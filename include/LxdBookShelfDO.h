#pragma once
// A shelf of the bookcase (kind 3): a tree node that holds books and other shelves, with a display
// name (the object's name), an internal name, a description and a shelf type that fixes where it
// sorts among its neighbours.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdDO.h"

// The kind of a shelf; stored as one byte (SHELFTYP), so only the low byte of a value is kept.
enum eBSType : std::int32_t {
    LXD_BS_ORDINARY = 1,    // every shelf the reader makes
    LXD_BS_LIBRARIAN = 2,   // the seed shelf "Librarian"
    LXD_BS_RECYCLE_BIN = 3, // the seed shelf "Recycle Bin"
    LXD_BS_SPECIAL = 4      // sorts between "Librarian" and the ordinary shelves
};

class LXD_API LxdBookShelfDO : public LxdHierarchicalDO {
public:
    // Kind 3, supplier kind 2, ordinary shelf, no id, empty internal name and description.
    LxdBookShelfDO();
    // Its own copy of the id.
    LxdBookShelfDO(const LxdBookShelfDO& other);
    LxdBookShelfDO& operator=(const LxdBookShelfDO& other);
    ~LxdBookShelfDO() override;

    // Under sort type 3 by shelf rank first; then by sort name; then by internal name. Another
    // class of object with an equal name is not comparable (3).
    eCompareResult Compare(LxdDO& other, bool full) override;
    LxdBookShelfDO* clone() const override;
    // Another shelf with the base's sameness (kind and name).
    bool IsSameDO(LxdDO& other) override;
    void Init(LxdDSFactory* factory) override;
    // ID, SHELFTYP, INTRNAME, DESCRIPT, then the name and tree place; false only without a table.
    bool LoadData(LxdTable* table) override;
    // SHELFTYP, INTRNAME, DESCRIPT and the name fields; the tree fields belong to the tree
    // supplier. An object without an id takes the current record's ID first.
    bool SaveData(LxdTable* table) override;
    // With `create` and no id yet, an id 0xFFFFFFFF (no record yet) is made first.
    LxdDOID* GetID(std::wstring* which, bool create) override;
    // Only a shelf id is taken (a copy); any other id class: false, nothing changed.
    bool SetID(LxdDOID* id) override;

    std::wstring GetDescription();
    void SetDescription(const std::wstring& description);
    std::wstring GetInternalName();
    bool SetInternalName(const std::wstring& name);
    eBSType GetBookShelfType();
    void SetBookShelfType(eBSType type);
    // Rank of a shelf type, lowest first: Librarian 0, type 4 1, ordinary 2, Recycle Bin 3, other 4.
    short GetOrderBasedOnBookShelfType(eBSType type);
    // Less, equal or greater by the ranks of the two shelf types; equal for a non-shelf.
    eCompareResult CompareByBookShelfType(LxdDO& other);

protected:
    std::unique_ptr<LxdBookShelfID> m_id;
    std::wstring m_internalName;
    std::wstring m_description;
    eBSType m_shelfType = LXD_BS_ORDINARY;
};
