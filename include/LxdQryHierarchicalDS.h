#pragma once
// The tree-valued query supplier: the template's tree of values of one query type (such as the
// subjects), showing only the nodes that the book uses. Its own table is the book's value table
// of the query type (ID and COUNT of every value the book uses); an inner tree supplier reads
// the template's tree for the names and the order. It is read-only.
#include "LxdExport.h"
#include <memory>
#include <string>

#include "LxdHierarchicalDS.h"

class LXD_API LxdQryHierarchicalDS : public LxdHierarchicalDS {
public:
    // As the tree supplier, with no template tree yet.
    explicit LxdQryHierarchicalDS(eDSType kind);
    // Deletes the template tree's supplier, then as the tree supplier.
    ~LxdQryHierarchicalDS() override;

    // The tree cannot be changed through this supplier: false.
    bool AddChild(LxdDO& parent, LxdDO& child, DWORD position) override;
    bool DeleteChild(LxdDO& parent, DWORD childNumber) override;
    bool Delete(DWORD id) override;
    // Child n (from 1) of the parent among the children the book uses; null when the parent is
    // not used or there is no such child.
    LxdDO* GetChild(LxdDO& parent, DWORD childNumber) override;
    // The template tree's root.
    LxdDO* GetRoot() override;
    // The next (previous) used leaf after a used node, with its ancestors from the root down,
    // the leaf last; null at the end of the tree or for a node the book does not use.
    LxuDOList* GetNextLeaf(LxdDO& object) override;
    LxuDOList* GetPrevLeaf(LxdDO& object) override;

    // Replaces the template tree's supplier by one over the table at `templatePath`, whose
    // objects are query tree values. True even when the table cannot be opened: the tree then
    // has no nodes.
    bool CreateHierarchicalDS(const std::wstring& templatePath, eDBType engine);

private:
    // The walk of GetNextLeaf (`forward`) and GetPrevLeaf over the template tree's leaves.
    LxuDOList* UsedLeaf(LxdDO& from, bool forward);

    std::unique_ptr<LxdHierarchicalDS> m_template;
};
