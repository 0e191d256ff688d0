#pragma once
// Product and removable disks. Disks are folders standing in for drives: LXD_CDROM_ROOTS and
// LXD_REMOVABLE_ROOTS list the drives' roots (colon-separated), so that a folder can stand in for
// the product DVD, a CD-RW or an Iomega disk.
//
// A drive is there whenever a root of its kind is configured, whether or not the folder exists;
// its disk is in when the root holds a "Books" folder. Taking "Books" away is taking the disk
// out. The lock of a drive and whether the library uses books of its disk belong to the drive,
// not to one disk object: they are kept per root for the whole process, so that every new
// object of the same drive sees them.
#include <cstdint>
#include <string>
#include <vector>

#include "lxu/export.h"

// The kinds of disk the library keeps books on.
enum eDiskType : std::int32_t {
    LXU_DISK_IOMEGA = 2, // the first root of LXD_REMOVABLE_ROOTS
    LXU_DISK_CDRW = 3,   // the first root of LXD_CDROM_ROOTS without a "Data" folder
};

// What FindDrive answers when the object's drive is there.
constexpr std::int32_t kLxuDriveFound = 3;

// The drive of one disk root.
class LXU_API LxuDisk {
public:
    // The drive whose root is `root` (a folder path, with or without a final separator), known
    // to SelectDrive and GetDiskPath by `handle`.
    explicit LxuDisk(std::wstring root, char handle = 'A');
    virtual ~LxuDisk();
    LxuDisk(const LxuDisk&) = delete;
    LxuDisk& operator=(const LxuDisk&) = delete;

    // kLxuDriveFound, with the drive's handle in `letter`: an object stands for a configured
    // drive. The handle means something only to SelectDrive and GetDiskPath.
    virtual std::int32_t FindDrive(char& letter);
    // Whether a disk is in the drive: the root holds a "Books" folder.
    virtual bool IsDiskPresent();
    // Whether the handle is this drive's; the object works on its own drive either way.
    virtual bool SelectDrive(char letter);
    // 0: a folder needs no preparing before it is read.
    virtual std::int32_t GetDiskState();
    // Nothing to do for a folder; true.
    virtual bool PrepareDisk();
    // 1 while the drive is locked, else 0.
    virtual std::int32_t GetLockState();
    // Records whether the library now uses books of the drive's disk.
    virtual void SetBooksInUse(bool inUse);
    // A folder cannot be ejected: nothing is touched; false.
    virtual bool Eject();
    // Locks the drive (the callers pass 1); 0, the drive then locked.
    virtual std::int32_t LockDisk(std::int32_t how);
    // Unlocks the drive (the callers pass 1); 0, the drive then unlocked.
    virtual std::int32_t UnlockDisk(std::int32_t how);

    // The names of the book folders on the disk, the subfolders of its "Books" in name order;
    // false (the list emptied) without a disk.
    bool GetListOfBooks(std::vector<std::wstring>& names);
    // The drive's root with a final separator for this drive's handle; empty for another.
    std::wstring GetDiskPath(char letter);
    // The disk's folder of books, root + "/Books"; empty when the disk is not in.
    std::wstring GetDiskBooksPath();
    // What SetBooksInUse recorded last for this drive (false before any call).
    bool GetBooksInUse();

private:
    std::wstring m_root; // with a final separator
    char m_handle;
};

// The root of the product DVD: the first folder of LXD_CDROM_ROOTS that holds a "Data" folder.
// False (and `root` untouched) when none does. The flag is kept for the callers' form.
LXU_API bool LocateDVD_Drive(std::wstring& root, bool flag);
// A new drive object of the kind, owned by the caller; null when no root of the kind is
// configured.
LXU_API LxuDisk* GetUtilDisk(eDiskType type);
// The books folder of the disk in the drive of the kind; empty when there is no such drive or no
// disk in it.
LXU_API std::wstring GetDiskBooksFolder(eDiskType type);

// The kind of drive a path lies on, in GetDriveTypeA's numbers: 5 (optical) at or below a root of
// LXD_CDROM_ROOTS, 2 (removable) at or below one of LXD_REMOVABLE_ROOTS, 4 (remote) on a network
// file system, 3 (fixed) for any other absolute path; 1 (no such root) for an empty or relative
// path, such as one with a drive letter. The path itself need not exist.
LXU_API std::uint32_t GetDriveTypeOfPath(const std::wstring& path);
