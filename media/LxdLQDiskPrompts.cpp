// The article object's disk prompts: they go to the host through the library's swap-disk
// callback, which answers true when the user changed the disk.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLibrary.h"

bool LxdLQMediaDO::DisplaySwapCDMsg(eCdErrType reason, bool flag) {
    // The publishing tool's output never stops for a disk: the prompt counts as refused.
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) return false;
    LxdLibrary* library = GetLibrary();
    if (!library || !m_book) return false;
    // The book's own disk is named by its disk name in the swap table, when it has one.
    std::wstring text;
    if (reason == LXD_CD_ERR_BOOK_DISK || reason == LXD_CD_ERR_BOOK_DISK_FOR_COPY) text = m_book->GetCDNameForSwapTable();
    const bool isDiskName = !text.empty();
    if (!isDiskName) text = m_book->GetBookName();
    return library->DisplaySwapCDMsg(text, reason, flag, isDiskName, nullptr);
}

bool LxdLQMediaDO::DisplaySwapRemovableDiskMsg(eCdErrType reason) {
    LxdLibrary* library = GetLibrary();
    if (!library || !m_book) return false;
    if (reason == static_cast<eCdErrType>(0)) {
        LxdBookDO* record = m_book->GetBookDO();
        const eBookStorageLocation where = record ? record->GetStorageLocationType() : LXD_BOOK_IN_LIBRARY;
        if (where == LXD_BOOK_ON_IOMEGA)
            reason = LXD_CD_ERR_IOMEGA;
        else if (where == LXD_BOOK_ON_CDRW)
            reason = LXD_CD_ERR_CDRW;
    }
    std::wstring name = m_book->GetBookName();
    return library->DisplaySwapCDMsg(name, reason, false, false, m_book);
}
