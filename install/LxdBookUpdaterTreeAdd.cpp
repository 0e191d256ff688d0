// The fourth pass of a tree packet: every addition but those under the root, and every update,
// in update sequence; an object is changed only when the packet's VERSION is higher than the
// book's.
#include "LxdBookUpdater.h"

#include <memory>
#include <string>
#include <vector>

#include "LxdBook.h"
#include "LxdDOID.h"
#include "LxdHierarchicalDS.h"
#include "LxdIdList.h"
#include "LxdLQMediaUpdateDO.h"
#include "LxdListDS.h"
#include "LxdTable.h"
#include "UpdateStepHook.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eDSType kTagListSupplier = static_cast<eDSType>(0);
constexpr DWORD kRootID = 1;
constexpr std::uint32_t kOutsideOutline = 0xFFFFFFFF;

} // namespace

bool LxdBookUpdater::UpdateTreeExceptFirstLevel(std::wstring& packetTree, std::wstring&) {
    auto supplier = std::make_unique<LxdTagListDS>(kTagListSupplier);
    supplier->SetInitPointer(m_book);
    supplier->SetTable(packetTree, m_tableEngine, false, LXD_DO_NONE, true);
    supplier->SetTag(lxd::tag::UPDTSEQ);
    OpenHierarchicalDS();
    const DWORD total = supplier->GetNumRecs();
    if (!ReportPassStart(1, total)) return false;
    std::unique_ptr<LxdDO> current(supplier->GetStart());
    for (DWORD i = 1; current; ++i) {
        if (!ReportPassStep(i, total)) return false;
        auto* record = dynamic_cast<LxdLQMediaUpdateDO*>(current.get());
        if (record) {
            std::unique_ptr<LxdLQMediaDO> stored(LoadStored(record->GetIdAsDWORD()));
            if (stored) stored->SetSwapDisplay(false);
            const bool newer = !stored || stored->GetUpdateVersion() < record->GetUpdateVersion();
            if (newer && record->GetUpdateAction() == LXD_UPD_ADD && !stored && !IsFirstLevelDO(record))
                AddDO(record);
            else if (newer && record->GetUpdateAction() == LXD_UPD_UPDATE && stored)
                UpdateDO(record, stored.get());
        }
        if (i == 1) lxd::update::ReachedUpdateStep(lxd::update::UpdateStep::InTreePass, 4);
        current.reset(supplier->GetNext(*current));
    }
    CloseTreeTables();
    return true;
}

bool LxdBookUpdater::AddDO(LxdLQMediaUpdateDO* record) {
    if (!record) return false;
    const bool placed =
        record->GetMOType() == LXD_MO_EMBEDDED ? AddEmbeddedDOToHierarchy(record) : AddDOToHierarchy(record);
    return placed && UpdateQueryForAddedDO(record);
}

// An embedded object lies outside the outline: no parent, no place, no children. The record is
// appended through a table of its own, so the tree supplier lets its table go first.
bool LxdBookUpdater::AddEmbeddedDOToHierarchy(LxdLQMediaUpdateDO* record) {
    if (!record || record->GetIdAsDWORD() == 0 || !m_book) return false;
    const bool supplierOpen = m_treeSupplier != nullptr;
    m_treeSupplier.reset();
    bool appended = false;
    if (std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(false)); tree && tree->StartAppend() == 0) {
        tree->Blank();
        tree->SetField(lxd::fld::ID, static_cast<std::uint32_t>(record->GetIdAsDWORD()));
        record->SaveData(tree.get());
        // The object's own save may write a place; the place outside the outline prevails.
        tree->SetField(lxd::fld::PARENTID, kOutsideOutline);
        tree->SetField(lxd::fld::CHILDNUM, kOutsideOutline);
        tree->SetField(lxd::fld::NUMCHILD, kOutsideOutline);
        appended = tree->Append() == 0 && tree->FlushFile() == 0;
    }
    if (supplierOpen) OpenHierarchicalDS();
    return appended;
}

// The record's CHILDNUM names its left brother; the new child stands right after it, or first.
bool LxdBookUpdater::AddDOToHierarchy(LxdLQMediaUpdateDO* record) {
    if (!record || !m_treeSupplier) return false;
    LxdDOID* parentID = record->GetParentID();
    std::unique_ptr<LxdLQMediaDO> parent(parentID ? LoadStored(parentID->GetID()) : nullptr);
    if (!parent) return false;
    const DWORD parentId = parent->GetIdAsDWORD();
    DWORD position = 1;
    if (const DWORD leftBrother = record->GetChildNum(); leftBrother != 0) {
        std::unique_ptr<LxdLQMediaDO> brother(LoadStored(leftBrother));
        if (!brother) return true;
        LxdDOID* brotherParent = brother->GetParentID();
        if (!brotherParent || brotherParent->GetID() != parentId) return false;
        position = brother->GetChildNum() + 1;
    }
    if (parentId == kRootID) {
        parent.reset();
        ReindexTree();
        parent.reset(LoadStored(parentId));
        if (!parent || !m_treeSupplier) return false;
    }
    record->SetChildNum(position);
    record->SetNumberOfChildren(0);
    m_treeSupplier->AddChild(*parent, *record, position);
    return true;
}

// Embedded objects and media-database items are no documents of the collection.
bool LxdBookUpdater::UpdateQueryForAddedDO(LxdLQMediaUpdateDO* record) {
    if (!record) return false;
    std::unique_ptr<LxdLQMediaDO> object(LoadStored(record->GetIdAsDWORD()));
    if (!object) return false;
    const eMOType kind = object->GetMOType();
    if (kind != LXD_MO_EMBEDDED && kind != LXD_MO_MB && m_addedIds) m_addedIds->Add(object->GetIdAsDWORD());
    UpdateQueryEntries(object.get(), LXD_UPD_ADD);
    return true;
}

bool LxdBookUpdater::UpdateDO(LxdLQMediaUpdateDO* record, LxdLQMediaDO* stored) {
    if (!record || !stored) return false;
    OpenHierarchicalDS();
    if (!m_treeSupplier) return false;
    // The files the stored record names, read before the record is replaced.
    std::vector<std::wstring> files;
    stored->GetExternalFiles(files);
    UpdateQueryEntries(stored, LXD_UPD_DELETE);
    // An update changes an object, not its place: the packet's CHILDNUM names a left brother and
    // its NUMCHILD is 0, neither of which may replace the book's outline.
    if (LxdDOID* parent = stored->GetParentID()) record->SetParentID(*parent);
    record->SetChildNum(stored->GetChildNum());
    record->SetNumberOfChildren(stored->LxdHierarchicalDO::GetNumberOfChildren());
    if (!m_treeSupplier->SaveDO(record)) {
        // The object stays as it was, and so do its query entries.
        UpdateQueryEntries(stored, LXD_UPD_ADD);
        return false;
    }
    std::unique_ptr<LxdLQMediaDO> object(LoadStored(record->GetIdAsDWORD()));
    if (!object) return false;
    DropExternalFiles(files, object.get());
    const DWORD id = object->GetIdAsDWORD();
    if (m_updatedIds && !(m_addedIds && m_addedIds->Find(id))) m_updatedIds->Add(id);
    UpdateQueryEntries(object.get(), LXD_UPD_ADD);
    return true;
}
