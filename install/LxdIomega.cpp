// The Iomega disk: its drive is locked while the library uses the disk's books, so that the disk
// cannot be taken out under them.
#include "LxdDisk.h"

#include <memory>

namespace {

// The answer of UnlockDisk besides 0 that leaves the drive unlocked too.
constexpr std::int32_t kNotLocked = 4;

} // namespace

LxdIomega::LxdIomega(LxdLibrary* library) : LxdDisk(library) {}

LxdIomega::~LxdIomega() = default;

eDiskType LxdIomega::GetDiskType() { return LXU_DISK_IOMEGA; }

eBookStorageLocation LxdIomega::GetStorageLocationType() { return LXD_BOOK_ON_IOMEGA; }

bool LxdIomega::LockDrive(eDiskUpdateStatus mode) {
    const std::unique_ptr<LxuDisk> drive(GetUtilDisk(GetDiskType()));
    if (!drive) return false;
    char letter = 0;
    bool locked = false, lockedBefore = false;
    if (drive->FindDrive(letter) == kLxuDriveFound) {
        drive->SelectDrive(letter);
        if (drive->IsDiskPresent()) {
            lockedBefore = drive->GetLockState() == 1;
            locked = lockedBefore || drive->LockDisk(1) == 0;
        }
    }
    // A full check runs without the disk too: it marks the books of the kind missing.
    if (!locked && mode != LXD_DISK_CHECK_ALL) return false;
    bool changed = false;
    CheckAvailabilityOfBooks(mode, changed);
    if (mode == LXD_DISK_CHECK_ALL && !changed && !lockedBefore) {
        // No book of the library is on it: the disk is not held.
        drive->UnlockDisk(1);
        return false;
    }
    if (!locked) return false;
    return ForgetLocationsOnDisk(*drive, letter);
}

bool LxdIomega::UnlockDrive(bool skipCheck) {
    bool changed = false;
    if (!skipCheck) CheckAvailabilityOfBooks(LXD_DISK_RELEASE, changed);
    const std::unique_ptr<LxuDisk> drive(GetUtilDisk(GetDiskType()));
    if (!drive) return false;
    char letter = 0;
    if (drive->FindDrive(letter) != kLxuDriveFound) return false;
    drive->SelectDrive(letter);
    if (!drive->IsDiskPresent()) return false;
    const std::int32_t result = drive->UnlockDisk(1);
    if (result != 0 && result != kNotLocked) return false;
    ForgetLocationsOnDisk(*drive, letter);
    return true;
}
