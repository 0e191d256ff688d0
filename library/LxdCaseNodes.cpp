#include "LxdCaseNodes.h"

#include <memory>

#include "LibraryOpen.h"
#include "LxdDO.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdHierarchicalDS.h"
#include "LxdLibrary.h"
#include "storage/LxdFieldNames.h"

namespace {

// The node's parent and child number as stored now; false when it is not found.
bool StoredPlace(const std::wstring& path, eDBType engine, DWORD id, DWORD& parent, DWORD& number) {
    std::unique_ptr<LxdTable> table(LxdFactory().CreateTable(engine));
    return table && lxd::OpenOrFail([&] {
               return table->InitFile(path, false, false, false, true) == 0 && table->Find(id, lxd::tag::ID, true) == 0 &&
                      table->GetField(lxd::fld::PARENTID, parent) == 0 && table->GetField(lxd::fld::CHILDNUM, number) == 0;
           });
}

} // namespace

namespace lxd {

LxdHierarchicalDS* MakeCaseTreeSupplier(eDSType kind, const std::wstring& path, eDBType engine, LxdLibrary* library) {
    auto supplier = std::make_unique<LxdHierarchicalDS>(kind);
    supplier->SetInitPointer(library);
    OpenOrFail([&] { return supplier->SetTable(path, engine, false, LXD_DO_NONE, true); });
    return supplier.release();
}

bool ReleaseCaseTreeSupplier(LxdHierarchicalDS*& cached) {
    cached->DecRefCount();
    if (cached->IsRefCountEqualZero()) {
        delete cached;
        cached = nullptr;
    }
    return true;
}

/*
 * Each node goes as a child of its parent, which packs the table after the deletion: the tree's
 * tags are unique, and a deleted record keeps its key in them until the pack, so that a sibling
 * renumbered onto the deleted node's child number would be missing from the tag. The place is
 * read afresh for each node, since the removals before it renumber its siblings.
 */
bool DeleteCaseNodes(LxdDSFactory& owner, eDSType kind, const std::wstring& path, eDBType engine,
                     const std::vector<DWORD>& ids) {
    if (ids.empty()) return true;
    LxdDS* supplier = owner.GetDS(kind, nullptr);
    auto* tree = dynamic_cast<LxdHierarchicalDS*>(supplier);
    bool removed = tree != nullptr;
    for (DWORD id : tree ? ids : std::vector<DWORD>{}) {
        DWORD parent = 0, number = 0;
        if (!StoredPlace(path, engine, id, parent, number)) {
            removed = false;
            continue;
        }
        LxdDOID parentID(parent);
        std::unique_ptr<LxdDO> parentNode(tree->GetDO(parentID));
        if (!parentNode || !OpenOrFail([&] { return tree->DeleteChild(*parentNode, number); })) removed = false;
    }
    if (supplier) owner.ReleaseDS(supplier);
    return removed;
}

} // namespace lxd
