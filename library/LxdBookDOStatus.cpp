// The book record's status in the library table: reading it, tagging a change, committing it
// (or purging the book), and the statuses an update writes at once.
#include "LxdBookDO.h"

#include "LibraryOpen.h"
#include "LxdFactory.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "lxu/files.h"
#include "storage/LxdFieldNames.h"

namespace {

constexpr eBookStatus kOnDesk = static_cast<eBookStatus>(0);
constexpr eBookStatus kOffDesk = static_cast<eBookStatus>(1);
constexpr eBookStatus kBeingPurged = static_cast<eBookStatus>(2);
constexpr eBookStatus kNoChange = static_cast<eBookStatus>(3);
constexpr eBookStatus kUpdating = static_cast<eBookStatus>(4);
constexpr eBookStatus kCopyingUpdate = static_cast<eBookStatus>(5);

} // namespace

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
    unsigned char status = kOffDesk;
    std::unique_ptr<LxdTable> row = OpenLibraryRow();
    if (!row || row->GetField(lxd::fld::BOOKSTAT, status) != 0) return kOffDesk;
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
    if (status != kOnDesk && status != kOffDesk) return false;
    if (GetActiveStatus() == kBeingPurged) return false;
    m_pendingStatus = status;
    return true;
}

bool LxdBookDO::TagForPurge(bool purge) {
    if (GetActiveStatus() == kBeingPurged) return false;
    m_purgeTag = purge;
    return true;
}

bool LxdBookDO::PreCommitOfPurge() { return m_purgeTag && UpdateStatusInTable(kBeingPurged); }

// The purge may delete this very record (when it is the opened book's own), so the tags are
// cleared before and nothing of the record is touched after it.
bool LxdBookDO::Commit() {
    if (m_purgeTag) {
        LxdLibrary* library = m_library;
        if (!library) return false;
        m_purgeTag = false;
        m_pendingStatus = kNoChange;
        return library->PurgeBook(*this);
    }
    if (m_pendingStatus == kNoChange || m_pendingStatus == GetActiveStatus()) return false;
    const bool stored = UpdateStatusInTable(m_pendingStatus);
    m_pendingStatus = kNoChange;
    return stored;
}

bool LxdBookDO::PreUpdate() {
    UpdateStatusInTable(kUpdating);
    return true;
}

bool LxdBookDO::PreUpdateFiles() {
    UpdateStatusInTable(kCopyingUpdate);
    return true;
}

bool LxdBookDO::PostUpdate(eBookStatus status) {
    UpdateStatusInTable(status);
    return true;
}
