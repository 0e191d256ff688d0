// The tree supplier's walks: leaves below a node, the chain of ancestors, the next and previous
// leaf in reading order. Each step seeks one record; every climb and descent is bounded by the
// number of records, so that a damaged table (a node among its own descendants) cannot loop.
#include <memory>
#include <vector>

#include "LxdDO.h"
#include "LxdHierarchicalDS.h"
#include "LxdTable.h"
#include "storage/LxdFieldNames.h"

LxdDO* LxdHierarchicalDS::GetLeaf(DWORD id, bool last) {
    if (!SeekID(id)) return nullptr;
    DWORD children = Read(lxd::fld::NUMCHILD);
    for (DWORD steps = StepLimit(); children != 0; --steps) {
        if (steps == 0 || !SeekChild(id, last ? children : 1)) return nullptr;
        id = Read(lxd::fld::ID);
        children = Read(lxd::fld::NUMCHILD);
    }
    return LoadDO();
}

LxuDOList* LxdHierarchicalDS::GetAncestors(LxdDO& object) {
    DWORD id = 0;
    if (!IdOf(object, id)) return nullptr;
    std::unique_ptr<LxdDO> copy(object.clone());
    if (!copy || !SeekID(id)) return nullptr;
    // Collected from the object upwards, handed out from the root down.
    std::vector<std::unique_ptr<LxdDO>> upwards;
    DWORD parent = Read(lxd::fld::PARENTID);
    for (DWORD steps = StepLimit(); parent != 0; --steps) {
        if (steps == 0 || !SeekID(parent)) return nullptr;
        std::unique_ptr<LxdDO> ancestor(LoadDO());
        if (!ancestor) return nullptr;
        parent = Read(lxd::fld::PARENTID);
        upwards.push_back(std::move(ancestor));
    }
    auto list = std::make_unique<LxuDOList>();
    for (auto it = upwards.rbegin(); it != upwards.rend(); ++it) list->Add(it->release());
    list->Add(copy.release());
    return list.release();
}

LxuDOList* LxdHierarchicalDS::AncestorsOfLeaf(DWORD fromId, bool last) {
    std::unique_ptr<LxdDO> leaf(GetLeaf(fromId, last));
    return leaf ? GetAncestors(*leaf) : nullptr;
}

LxuDOList* LxdHierarchicalDS::GetNextLeaf(LxdDO& object) {
    DWORD id = 0;
    if (!IdOf(object, id) || !SeekID(id)) return nullptr;
    if (Read(lxd::fld::NUMCHILD) != 0) return AncestorsOfLeaf(id, false);
    DWORD number = Read(lxd::fld::CHILDNUM);
    DWORD parent = Read(lxd::fld::PARENTID);
    for (DWORD steps = StepLimit(); parent != 0; --steps) {
        if (steps == 0 || !SeekID(parent)) return nullptr;
        const DWORD siblings = Read(lxd::fld::NUMCHILD);
        if (number > siblings) return nullptr;
        if (number < siblings) {
            if (!SeekChild(parent, number + 1)) return nullptr;
            return AncestorsOfLeaf(Read(lxd::fld::ID), false);
        }
        // The last child: the next leaf follows one of the parent's later siblings.
        number = Read(lxd::fld::CHILDNUM);
        parent = Read(lxd::fld::PARENTID);
    }
    return nullptr;
}

LxuDOList* LxdHierarchicalDS::GetPrevLeaf(LxdDO& object) {
    DWORD id = 0;
    if (!IdOf(object, id) || !SeekID(id)) return nullptr;
    if (Read(lxd::fld::NUMCHILD) != 0) return AncestorsOfLeaf(id, true);
    DWORD number = Read(lxd::fld::CHILDNUM);
    DWORD parent = Read(lxd::fld::PARENTID);
    for (DWORD steps = StepLimit(); number == 1; --steps) {
        if (steps == 0 || parent == 0 || !SeekID(parent)) return nullptr;
        number = Read(lxd::fld::CHILDNUM);
        parent = Read(lxd::fld::PARENTID);
    }
    if (!SeekChild(parent, number - 1)) return nullptr;
    return AncestorsOfLeaf(Read(lxd::fld::ID), true);
}
