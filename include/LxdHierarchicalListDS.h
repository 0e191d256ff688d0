#pragma once
// The grouped tree supplier: a book's tree of articles with the reader's notes hung into it.
// Among the children of an article its notes come first (numbers 1 to the article's note count,
// in the order of the notes table's tag "ARTCLENAME"), then its child articles (number
// note count + CHILDNUM). A note has no children. The tree's shape cannot be changed through it.
#include "LxdExport.h"
#include <memory>

#include "LxdHierarchicalDS.h"
#include "LxdListDS.h"

class LxdAnnotationDO;

class LXD_API LxdHierarchicalListDS : public LxdHierarchicalDS {
public:
    // As the tree supplier, with no notes list.
    explicit LxdHierarchicalListDS(eDSType kind);
    // Deletes the notes list, then as the tree supplier.
    ~LxdHierarchicalListDS() override;

    // A note into the notes table, anything else into the tree table; false when its record
    // (or the notes list) is missing.
    bool SaveDO(LxdDO* object) override;
    // The shape of the tree cannot be changed here: false.
    bool AddChild(LxdDO& parent, LxdDO& child, DWORD position) override;
    bool DeleteChild(LxdDO& parent, DWORD childNumber) override;
    bool Delete(DWORD id) override;
    // Child n of an article: its n-th note for n up to its note count, else the child article
    // n - count; null for a note, past the end, or for a note of another article (a stale count).
    LxdDO* GetChild(LxdDO& parent, DWORD childNumber) override;
    // The root, ..., the article, the object, each with its child number in this tree.
    LxuDOList* GetAncestors(LxdDO& object) override;
    // No leaf walks here: null.
    LxuDOList* GetNextLeaf(LxdDO& object) override;
    LxuDOList* GetPrevLeaf(LxdDO& object) override;
    // The object loaded afresh (a note from the notes table) with its place in this tree.
    LxdDO* GetDO(LxdDO* object) override;
    LxdDO* GetLeaf(DWORD id, bool last) override;

    // Makes the notes list over the book's notes table (the supplier's factory must be the
    // book), creating the table when it is missing. Called once, after the table, the factory
    // and the book id are set. False when the factory is no book or the table cannot be made.
    bool CreateListDS();
    // No moves or insertions here: false.
    bool MoveDO(LxdDO* object, DWORD newPosition);
    bool AddChildAndChangeChildNumbers(LxdDO& parent, LxdDO& child, DWORD position, std::int32_t shift,
                                       std::int32_t& last);

private:
    // Gives an object this supplier hands out its supplier kind and its child number here.
    void SetDOAttributes(LxdDO* object, eDSType kind);
    // The note's record from the notes table, found by the note's id; null when not found.
    LxdDO* FindNote(LxdAnnotationDO& note);

    std::unique_ptr<LxdTagListDS> m_notes;
};
