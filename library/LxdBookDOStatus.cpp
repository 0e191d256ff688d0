// The book record's status in the library table: reading it, tagging a change, committing it
// (or purging the book), and the statuses an update writes at once.
#include "LxdBookDO.h"

#include "LibraryOpen.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

LxdTable* LxdBookDO::GetTable() {
    return m_library ? LxdFactory().CreateTable(m_library->GetDBType()) : nullptr;
}

std::wstring LxdBookDO::GetTablePath(eFileType type) {
    if (!m_library) return std::wstring();
    for (eDriveType drive : {LXD_DRIVE_HARD_DISK, LXD_DRIVE_DVD}) {
        std::wstring path;
        m_library->GetPath(path, type, drive, false);
        if (!path.empty() && FileExists(path, false)) return path;
    }
    return std::wstring();
}

// A missing or unreadable table is an ordinary failure here, never an exception. The tag ID of
// "library" folds letter case over its binary keys, so a seek may land on another book whose ID
// differs only in such bytes: the row found must hold the number itself.
std::unique_ptr<LxdTable> LxdBookDO::OpenLibraryRow() {
    if (!m_bookID) return nullptr;
    const std::wstring path = GetTablePath(LXD_FT_LIBRARY);
    if (path.empty()) return nullptr;
    std::unique_ptr<LxdTable> table(GetTable());
    if (!table) return nullptr;
    const std::uint32_t number = m_bookID->GetID();
    const bool found = lxd::OpenOrFail([&] {
        std::uint32_t stored = 0;
        return table->InitFile(path, false, true, false, true) == 0 &&
               table->Find(number, lxd::tag::ID, true) == 0 && table->GetField(lxd::fld::ID, stored) == 0 &&
               stored == number;
    });
    return found ? std::move(table) : nullptr;
}

eBookStatus LxdBookDO::GetActiveStatus() {
    unsigned char status = LXD_BOOK_STATUS_OFF_DESK;
    std::unique_ptr<LxdTable> row = OpenLibraryRow();
    if (!row || row->GetField(lxd::fld::BOOKSTAT, status) != 0) return LXD_BOOK_STATUS_OFF_DESK;
    return static_cast<eBookStatus>(status);
}

bool LxdBookDO::UpdateStatusInTable(eBookStatus status) {
    std::unique_ptr<LxdTable> row = OpenLibraryRow();
    if (!row) return false;
    return lxd::OpenOrFail([&] {
        return row->SetField(lxd::fld::BOOKSTAT, static_cast<unsigned char>(status)) == 0 &&
               row->WriteRec() == 0 && row->FlushFile() == 0;
    });
}

bool LxdBookDO::TagActiveStatus(const eBookStatus& status) {
    if (status != LXD_BOOK_STATUS_OK && status != LXD_BOOK_STATUS_OFF_DESK) return false;
    if (GetActiveStatus() == LXD_BOOK_STATUS_BEING_PURGED) return false;
    m_pendingStatus = status;
    return true;
}

bool LxdBookDO::TagForPurge(bool purge) {
    if (GetActiveStatus() == LXD_BOOK_STATUS_BEING_PURGED) return false;
    m_purgeTag = purge;
    return true;
}

bool LxdBookDO::PreCommitOfPurge() { return m_purgeTag && UpdateStatusInTable(LXD_BOOK_STATUS_BEING_PURGED); }

// The purge may delete this very record (when it is the opened book's own), so the tags are
// cleared before and nothing of the record is touched after it.
bool LxdBookDO::Commit() {
    if (m_purgeTag) {
        LxdLibrary* library = m_library;
        if (!library) return false;
        m_purgeTag = false;
        m_pendingStatus = LXD_BOOK_STATUS_NO_CHANGE;
        return library->PurgeBook(*this);
    }
    if (m_pendingStatus == LXD_BOOK_STATUS_NO_CHANGE || m_pendingStatus == GetActiveStatus()) return false;
    const bool stored = UpdateStatusInTable(m_pendingStatus);
    m_pendingStatus = LXD_BOOK_STATUS_NO_CHANGE;
    return stored;
}

bool LxdBookDO::PreUpdate() {
    UpdateStatusInTable(LXD_BOOK_STATUS_UPDATING);
    return true;
}

bool LxdBookDO::PreUpdateFiles() {
    UpdateStatusInTable(LXD_BOOK_STATUS_COPYING_UPDATE);
    return true;
}

bool LxdBookDO::PostUpdate(eBookStatus status) {
    UpdateStatusInTable(status);
    return true;
}
