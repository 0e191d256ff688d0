// The CD-RW: a drive that does not lock. Locking only checks the disk's books; unlocking releases
// them.
#include "LxdDisk.h"

#include <memory>

LxdCDRW::LxdCDRW(LxdLibrary* library) : LxdDisk(library) {}

LxdCDRW::~LxdCDRW() = default;

eDiskType LxdCDRW::GetDiskType() { return LXU_DISK_CDRW; }

eBookStorageLocation LxdCDRW::GetStorageLocationType() { return LXD_BOOK_ON_CDRW; }

bool LxdCDRW::LockDrive(eDiskUpdateStatus mode) {
    const std::unique_ptr<LxuDisk> drive(GetUtilDisk(LXU_DISK_CDRW));
    if (!drive) return false;
    char letter = 0;
    const bool ready = drive->FindDrive(letter) == kLxuDriveFound && drive->IsDiskPresent();
    // A full check runs without the disk too: it marks the books of the kind missing.
    if (!ready && mode != LXD_DISK_CHECK_ALL) return false;
    bool changed = false;
    CheckAvailabilityOfBooks(mode, changed);
    if (mode == LXD_DISK_CHECK_ALL && !changed) {
        drive->SetBooksInUse(false);
        return false;
    }
    if (!ready) return false;
    return ForgetLocationsOnDisk(*drive, letter);
}

bool LxdCDRW::UnlockDrive(bool skipCheck) {
    bool changed = false;
    if (!skipCheck) CheckAvailabilityOfBooks(LXD_DISK_RELEASE, changed);
    const std::unique_ptr<LxuDisk> drive(GetUtilDisk(GetDiskType()));
    if (!drive) return false;
    char letter = 0;
    if (drive->FindDrive(letter) != kLxuDriveFound || !drive->IsDiskPresent()) return false;
    ForgetLocationsOnDisk(*drive, letter);
    return true;
}
