#pragma once
// The tree supplier: a data supplier over a table whose records form a tree (fields ID,
// PARENTID, CHILDNUM, NUMCHILD, DOTYPE; tags "ID" and "TREE" on PARENTID + CHILDNUM). It finds
// the root, children, ancestors and leaves, and inserts, deletes and moves nodes while keeping
// every parent's child numbers 1..NUMCHILD without gaps. And a small walker over the children of
// one article of a book.
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LxdDS.h"
#include "lxu/dolist.h"
#include "lxu/types.h"

class LxdBook;

// Positions and child numbers count from 1. Objects and lists handed out belong to the caller.
// An object's id in this table is its GetID(table name, false).
class LXD_API LxdHierarchicalDS : public LxdDS {
public:
    // An empty table name; packing after every DeleteChild.
    explicit LxdHierarchicalDS(eDSType kind);
    ~LxdHierarchicalDS() override;

    // Keeps the table's file name, by which objects are asked for their id.
    void InitDSAfterTableSet() override;
    // Writes the object into the record of its id; false for null or when there is none.
    bool SaveDO(LxdDO* object) override;

    // Inserts `child` under `parent` at `position` (1 to NUMCHILD + 1): the later siblings move
    // up one, the parent's NUMCHILD grows. The child is given a new id when it has none or its
    // id is taken; its SaveData fills the new record, so its place must be set on it. False, with
    // the tree as it was, when the parent is missing, the position is out of range, no id can be
    // had or the record cannot be appended.
    virtual bool AddChild(LxdDO& parent, LxdDO& child, DWORD position);
    // Deletes child `childNumber` of `parent` with its subtree; packs unless turned off.
    virtual bool DeleteChild(LxdDO& parent, DWORD childNumber);
    // Deletes the node and its subtree, depth first, and closes the gap among its siblings.
    // False when the node or a child is missing (what was deleted before stays deleted).
    virtual bool Delete(DWORD id);
    // Child `childNumber` of `parent`; null when there is none.
    virtual LxdDO* GetChild(LxdDO& parent, DWORD childNumber);
    // The record (PARENTID 0, CHILDNUM 1); null for an empty tree.
    virtual LxdDO* GetRoot();
    // The root, ..., the parent, and a copy of the object; null when a link is missing.
    virtual LxuDOList* GetAncestors(LxdDO& object);
    // The ancestors of the next (previous) leaf in reading order, the leaf last; null at the end.
    virtual LxuDOList* GetNextLeaf(LxdDO& object);
    virtual LxuDOList* GetPrevLeaf(LxdDO& object);
    using LxdDS::GetDO;
    // The object's record loaded afresh (a search result keeps its score and query handler);
    // null for null or when there is none.
    virtual LxdDO* GetDO(LxdDO* object);
    // The last (or first) leaf at or below node `id`; a node without children is its own leaf.
    virtual LxdDO* GetLeaf(DWORD id, bool last);

    // One insertion of a batch of new siblings at one place: `shift` is the number of children
    // still to insert, `last` the child number the previous call gave (0 at first). The first
    // call moves the siblings from the parent's NUMCHILD down to `position` up by `shift`; later
    // calls those from last - shift - 1 down. The child takes position + shift - 1, which goes
    // into `last`. The parent's NUMCHILD is left to the caller. False (tree as it was) for a
    // negative shift or last, position 0, a missing parent, no id or a failed append.
    bool AddChildAndChangeChildNumbers(LxdDO& parent, LxdDO& child, DWORD position, std::int32_t shift,
                                       std::int32_t& last);
    // Moves a node among its siblings to `newPosition` (1 to the parent's NUMCHILD) and reloads
    // the object. False, changing nothing, for null, its own position or a position out of range.
    bool MoveDO(LxdDO* object, DWORD newPosition);
    // Whether DeleteChild packs the table (on by default; off to delete many and pack once).
    void SetPackOnEveryDelete(bool flag);

protected:
    // The value of the object's id in this table; false when it has none.
    bool IdOf(LxdDO& object, DWORD& id);
    // Seeks record `id` on "ID" / child (parent, number) on "TREE".
    bool SeekID(DWORD id);
    bool SeekChild(DWORD parent, DWORD number);
    // Reads an unsigned field of the current record; 0 when it cannot be read.
    DWORD Read(const char* field);
    // Writes an unsigned field of the current record through to the file.
    bool Write(const char* field, DWORD value);
    // An upper bound of the steps of any walk, so that a damaged table cannot make one loop.
    DWORD StepLimit();
    // A search result fetched again keeps what the search gave it.
    static void CarrySearchData(LxdDO& from, LxdDO& to);

    std::wstring m_treeTableName;
    bool m_packOnEveryDelete = true;

private:
    // The id an added child gets: its own when free, else a new one (set on its id; with
    // `createId` one is made when it has none). 0 when none can be had.
    DWORD ChildID(LxdDO& child, bool createId);
    // A record whose child number was changed, and the number it had.
    struct Moved {
        std::int32_t record;
        DWORD childNumber;
    };
    // Adds `shift` to the child numbers `from` down to `downTo` (not below 1) of `parent`,
    // listing each record changed; false when a write fails.
    bool ShiftChildren(DWORD parent, std::int64_t from, std::int64_t downTo, std::int64_t shift,
                       std::vector<Moved>& moved);
    // Gives the listed records their old child numbers back.
    void UndoMoves(const std::vector<Moved>& moved);
    // Appends the record of a new child; false when the append fails.
    bool AppendChild(LxdDO& child, DWORD id, DWORD parent, DWORD childNumber);
    // The ancestors of the leaf reached from `leafId` (first or last one below it).
    LxuDOList* AncestorsOfLeaf(DWORD leafId, bool last);

    DWORD m_deleteDepth = 0;
};

// Walks the children of one node of a book's tree table record by record, without making
// objects (child numbers 1 to the parent's NUMCHILD, on the tag "TREE").
class LXD_API LxdTreeChildIterator {
public:
    LxdTreeChildIterator();
    LxdTreeChildIterator(const LxdTreeChildIterator&) = delete;
    LxdTreeChildIterator& operator=(const LxdTreeChildIterator&) = delete;
    // Deletes the table when it still holds one.
    ~LxdTreeChildIterator();

    // Takes the book's tree table (GetTreeTable(true)) as its own and reads the parent's
    // NUMCHILD; without a book or table, or when the parent is not found, there is nothing to walk.
    void Init(LxdBook* book, DWORD parentId);
    // As Init, over a tree table handed over directly.
    void Init(LxdTable* treeTable, DWORD parentId);
    // The table standing on the next child, still owned by the walker; null when the children
    // are used up, when the walker gives its table up.
    LxdTable* GetNext();

private:
    std::unique_ptr<LxdTable> m_table;
    DWORD m_parentId = 0;
    DWORD m_childCount = 0;
    DWORD m_nextChild = 1;
};
