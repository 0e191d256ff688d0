// Saving a web item's page offline, and removing the saved copy again.
//
// An item's saved copy lives in the binder-imports folder named by its id. A copy is added to the
// briefcase's collection when it is complete; a saving that failed never reached the collection,
// and the item itself remembers that (m_notInCollection), so that removing its partial copy
// leaves the collection alone while every other removal deletes its document there.
#include "LxdUrlMediaDO.h"

#include "LxdBinderImportFolders.h"
#include "LxdFreezeURL.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "library/LxdRecordID.h"
#include "lxu/files.h"

bool LxdUrlMediaDO::HasRecordID() const {
    return m_itemID && m_itemID->GetID() != 0 && m_itemID->GetID() != lxd::kNoRecordYet;
}

bool LxdUrlMediaDO::PrepareForFreeze(LxdLibrary* library, std::wstring& name) {
    m_library = library;
    m_doType = LXD_DO_SAVED_URL_MEDIA;
    SetName(name);
    return library && lxd::BinderImportFolder(*library, std::wstring(), true, m_savedCopyFolder);
}

bool LxdUrlMediaDO::FreezeUrl(LxuTransferCallback progress, void* context, bool* cancelled, LxdLibrary* library) {
    if (cancelled) *cancelled = false;
    if (library) m_library = library;
    if (!HasRecordID() || !m_library) return false;
    if (!lxd::BinderImportFolder(*m_library, std::to_wstring(m_itemID->GetID()), true, m_savedCopyFolder))
        return false;
    LxdFreezeURL saver;
    saver.SetCallback(progress, context);
    if (saver.SavePage(GetUrlItemPage_constant(), GetURL(true, true), m_savedCopyFolder, GetName(0, false), L"", L"")) {
        UpdateQueryForBinderImport(LXD_UPD_ADD);
        return true;
    }
    if (cancelled) *cancelled = saver.IsCancelled();
    m_notInCollection = true;
    return false;
}

bool LxdUrlMediaDO::CancelFreeze(std::wstring& name) {
    SetName(name);
    m_doType = LXD_DO_URL_MEDIA;
    return true;
}

bool LxdUrlMediaDO::UnfreezeURL(LxdLibrary* library) {
    if (GetDOType() != LXD_DO_SAVED_URL_MEDIA) return false;
    if (library) m_library = library;
    DeleteFrozenData();
    m_doType = LXD_DO_URL_MEDIA;
    return true;
}

bool LxdUrlMediaDO::AboutToDeleteDOFromDB() { return DeleteFrozenData(); }

bool LxdUrlMediaDO::DeleteFrozenData() {
    if (GetDOType() != LXD_DO_SAVED_URL_MEDIA) return true;
    // Only the folder named by the item's own id is ever removed: an item without an id (a
    // failed saving, an address that names a local folder) has no saved copy of its own.
    LxdLibrary* library = GetLibrary();
    if (!HasRecordID() || !library) return true;
    if (m_notInCollection)
        m_notInCollection = false;
    else
        UpdateQueryForBinderImport(LXD_UPD_DELETE);
    std::wstring folder;
    if (!lxd::ContainedItemFolder(*library, m_itemID->GetID(), folder)) return false;
    if (!DirectoryExists(folder)) return true;
    const bool deleted = DeleteDirectory(folder);
    library->UpdateLocationsArray(folder, false);
    m_savedCopyFolder.clear();
    return deleted;
}
