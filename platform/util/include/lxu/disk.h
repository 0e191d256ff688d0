#pragma once
// Product and removable disks. Disks are folders standing in for mount points: LXD_CDROM_ROOTS
// and LXD_REMOVABLE_ROOTS list them (colon-separated), so that a folder can stand in for the
// product DVD, a CD-RW or an Iomega disk. Only what the library asks of a disk is here.
#include <cstdint>
#include <string>

#include "lxu/export.h"

// The kinds of disk the library keeps books on.
enum eDiskType : std::int32_t {
    LXU_DISK_IOMEGA = 2, // the first existing folder of LXD_REMOVABLE_ROOTS
    LXU_DISK_CDRW = 3,   // the first existing folder of LXD_CDROM_ROOTS without a "Data" folder
};

// A disk in its drive.
class LXU_API LxuDisk {
public:
    explicit LxuDisk(std::wstring root);
    virtual ~LxuDisk();
    LxuDisk(const LxuDisk&) = delete;
    LxuDisk& operator=(const LxuDisk&) = delete;

    // The disk's folder of books, root + "/Books"; empty when the disk has none.
    std::wstring GetDiskBooksPath();

private:
    std::wstring m_root;
};

// The root of the product DVD: the first folder of LXD_CDROM_ROOTS that holds a "Data" folder.
// False (and `root` untouched) when none does. The flag is kept for the callers' form.
LXU_API bool LocateDVD_Drive(std::wstring& root, bool flag);
// A new disk object of the kind, owned by the caller; null when no such disk is in place.
LXU_API LxuDisk* GetUtilDisk(eDiskType type);

