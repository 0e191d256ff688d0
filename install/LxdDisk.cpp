// What every removable data disk does with the library's books: the check of the opened books
// against the disk in the drive, the list of the library's books on it, and the release of its
// files.
#include "LxdDisk.h"

#include <algorithm>
#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdBooksVector.h"
#include "LxdListDS.h"
#include "library/LibraryOpen.h"
#include "lxu/codepage.h"
#include "lxu/disk.h"
#include "lxu/paths.h"
#include "lxu/process.h"
#include "lxw/windows.h"
#include "storage/LxdFieldNames.h"

namespace {

// The supplier kind of the library's book records.
constexpr eDSType kBookRecordsKind = static_cast<eDSType>(1);
// The width of ISBN in "library": a folder name is sought padded to it, so that a shorter name
// never lands on a longer ISBN that begins with it.
constexpr std::size_t kIsbnWidth = 30;

// The drive of the kind, found and selected; null without a drive. `letter` gets the drive's
// handle, `present` whether a disk is in it.
std::unique_ptr<LxuDisk> FoundDrive(eDiskType type, char& letter, bool& present) {
    std::unique_ptr<LxuDisk> drive(GetUtilDisk(type));
    present = false;
    if (!drive) return nullptr;
    if (drive->FindDrive(letter) == kLxuDriveFound) {
        drive->SelectDrive(letter);
        present = drive->IsDiskPresent();
    }
    return drive;
}

} // namespace

LxdDisk::LxdDisk(LxdLibrary* library) : m_library(library) {}

LxdDisk::~LxdDisk() { m_library = nullptr; }

bool LxdDisk::AreDiskBooksInLibrary() {
    LxdBooksVector* books = m_library ? m_library->GetBooksList() : nullptr;
    if (!books) return false;
    for (LxdBook* book = books->GetFirst(); book; book = books->GetNext())
        if (book->GetStorageLocationType() == GetStorageLocationType()) return true;
    return false;
}

bool LxdDisk::CheckAvailabilityOfBooks(eDiskUpdateStatus mode, bool& changed) {
    changed = false;
    if (!m_library) return false;
    char letter = 0;
    bool present = false;
    const std::unique_ptr<LxuDisk> drive = FoundDrive(GetDiskType(), letter, present);
    if (!drive) return false;
    std::vector<std::wstring> onDisk;
    if (present) {
        if (drive->GetDiskState() == 1) drive->PrepareDisk();
        drive->GetListOfBooks(onDisk); // a disk that lists nothing still counts as present
    }
    LxdBooksVector* books = m_library->GetBooksList();
    if (!books) return false;
    // By slot rather than with the list's own cursor, which the library's own walks over the
    // books (such as its answer to a disk change) move.
    for (DWORD slot = 1; slot < books->GetSize(); ++slot) {
        LxdBook* book = books->GetItem(slot);
        if (!book || book->GetStorageLocationType() != GetStorageLocationType()) continue;
        // Folder names are compared whole: "01" is not the book in "0123".
        const bool found =
            present && std::find(onDisk.begin(), onDisk.end(), GetLastPartOfBookPath(book)) != onDisk.end();
        if (mode == LXD_DISK_RELEASE) {
            if (found) m_library->CloseQryControlForBook(book);
            SetBookIsAvailable(book, false, mode);
        } else if (found) {
            SetBookIsAvailable(book, true, mode);
            if (mode != LXD_DISK_CHECK_ALL) {
                book->ResetAttribs();
                book->LoadMinimalAttributes();
            }
            changed = true;
        } else {
            SetBookIsAvailable(book, false, mode);
        }
    }
    drive->SetBooksInUse(mode != LXD_DISK_RELEASE && present && changed);
    return true;
}

bool LxdDisk::GetListOfBooksOnDisk(std::vector<std::wstring>& titles, std::vector<bool>& usable,
                                   std::vector<std::wstring>& isbns) {
    titles.clear();
    usable.clear();
    isbns.clear();
    char letter = 0;
    bool present = false;
    const std::unique_ptr<LxuDisk> drive = FoundDrive(GetDiskType(), letter, present);
    std::vector<std::wstring> onDisk;
    if (!drive || !m_library || !present || !drive->GetListOfBooks(onDisk)) return false;
    std::wstring path;
    if (!m_library->GetPath(path, LXD_FT_LIBRARY, LXD_DRIVE_HARD_DISK_OR_DVD, true)) return false;
    LxdTagListDS records(kBookRecordsKind);
    records.SetInitPointer(m_library);
    if (!lxd::OpenOrFail([&] { return records.SetTable(path, m_library->GetDBType(), true, LXD_DO_NONE, true); }))
        return false;
    records.SetTag(lxd::tag::ISBN);
    for (const std::wstring& name : onDisk) {
        if (name.size() > kIsbnWidth) continue;
        std::wstring key = name;
        key.resize(kIsbnWidth, L' ');
        const std::unique_ptr<LxdDO> row{records.GetByKeyString(key)};
        auto* record = dynamic_cast<LxdBookDO*>(row.get());
        // The tag folds letter case; so does the comparison that makes sure the key was whole.
        if (!record || WstrToUpper(record->GetISBN()) != WstrToUpper(name)) continue;
        const eBookStatus status = record->GetActiveStatus();
        isbns.push_back(name);
        titles.push_back(record->GetName(0));
        usable.push_back(status == LXD_BOOK_STATUS_OK || status == LXD_BOOK_STATUS_DISK_MISSING);
    }
    return true;
}

bool LxdDisk::IsHardDrivePath(std::wstring& path) {
    return !path.empty() && path.front() == GetDirSeparator().front() && GetDriveTypeOfPath(path) == DRIVE_FIXED;
}

void LxdDisk::ReleaseDiskFiles(bool eject) {
    char letter = 0;
    bool present = false;
    const std::unique_ptr<LxuDisk> drive = FoundDrive(GetDiskType(), letter, present);
    if (!drive || !present) return;
    CloseAllTablesFromPath(drive->GetDiskPath(letter));
    if (eject) drive->Eject();
}

bool LxdDisk::ForgetLocationsOnDisk(LxuDisk& drive, char letter) {
    if (!m_library) return false;
    std::wstring root = drive.GetDiskPath(letter);
    m_library->ClearPathFromLocationsArray(root);
    return true;
}

std::wstring LxdDisk::GetLastPartOfBookPath(LxdBook* book) {
    if (!book) return std::wstring();
    const std::wstring folder = book->GetDirName();
    const std::size_t last = folder.rfind(GetDirSeparator());
    return last == std::wstring::npos ? folder : folder.substr(last + 1);
}

/*
 * BOOKSTAT moves only between 0 (usable) and 7 (its disk is not in the drive); every other
 * status is some other work's (an update, a purge, off the desk) and is left alone:
 *
 *   mode              available   0 becomes   7 becomes
 *   1 check all       yes         0           0
 *   1 check all       no          7           7
 *   2 bring back      yes         0           0
 *   2 bring back      no          0           7     (memory only)
 *   3 release         either      7           7
 */
bool LxdDisk::SetBookIsAvailable(LxdBook* book, bool available, eDiskUpdateStatus mode) {
    if (!book) return true;
    book->SetIsAvailable(available);
    LxdBookDO* record = book->GetBookDO();
    if (!record) return true;
    const eBookStatus status = record->GetActiveStatus();
    const bool wantOk = (mode == LXD_DISK_CHECK_ALL || mode == LXD_DISK_BRING_BACK) && available;
    const bool wantMissing = (mode == LXD_DISK_CHECK_ALL && !available) || mode == LXD_DISK_RELEASE;
    if (wantOk && status == LXD_BOOK_STATUS_DISK_MISSING)
        record->UpdateStatusInTable(LXD_BOOK_STATUS_OK);
    else if (wantMissing && status == LXD_BOOK_STATUS_OK)
        record->UpdateStatusInTable(LXD_BOOK_STATUS_DISK_MISSING);
    return true;
}

LxdDisk* GetDataDisk(eDiskType type, LxdLibrary* library) {
    switch (type) {
    case LXU_DISK_IOMEGA:
        return new LxdIomega(library);
    case LXU_DISK_CDRW:
        return new LxdCDRW(library);
    default:
        return nullptr;
    }
}
