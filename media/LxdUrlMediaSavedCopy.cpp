// A web item's saved copy taken over from another item, and the item's document in the
// briefcase's full-text collection.
#include "LxdUrlMediaDO.h"

#include "LxdBinderImportFolders.h"
#include "LxdBriefcaseCollection.h"
#include "LxdIdList.h"
#include "LxdLibrary.h"
#include "library/LxdRecordID.h"
#include "lxu/files.h"

// Copies the source item's saved folder into this item's own. Folders are named by record id, so
// both items need a real one: with source 12 and item 40 the files go from folder "12" to folder
// "40".
bool LxdUrlMediaDO::CopyBinderImport(LxdMediaDO* source) {
    LxdDOID* sourceID = source ? source->GetID(nullptr, false) : nullptr;
    LxdLibrary* library = GetLibrary();
    if (!HasRecordID() || !sourceID || sourceID->GetID() == 0 || sourceID->GetID() == lxd::kNoRecordYet || !library)
        return false;
    std::wstring from;
    if (!lxd::BinderImportFolder(*library, std::to_wstring(sourceID->GetID()), false, from) ||
        !lxd::BinderImportFolder(*library, std::to_wstring(m_itemID->GetID()), true, m_savedCopyFolder) ||
        !CopyDirContent(from, m_savedCopyFolder, false, false))
        return false;
    // Comes last, so that a failed copy returns before the collection is touched.
    UpdateQueryForBinderImport(LXD_UPD_ADD);
    return true;
}

bool LxdUrlMediaDO::UpdateQueryForBinderImport(eUpdateAction action) {
    LxdLibrary* library = GetLibrary();
    if (!HasRecordID() || !library) return false;
    LxdIdList ids;
    ids.SetBuffer(nullptr, 0, sizeof(DWORD), sizeof(DWORD));
    ids.Add(m_itemID->GetID());
    // Any action but a delete gives the item a document in the collection, so the mark of a failed
    // saving goes and a later DeleteFrozenData will remove that document.
    if (action != LXD_UPD_DELETE) m_notInCollection = false;
    return lxd::UpdateBriefcaseCollection(library->GetBriefCase(), ids, action);
}
