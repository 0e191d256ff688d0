#pragma once
// Books on a removable data disk (a CD-RW or an Iomega disk). Such a book's stored folder begins
// with its disk kind's location token, so that its storage location is the disk's. A disk object
// checks which of the library's opened books of its kind are on the disk in the drive, marks each
// available or not (in the opened book and in BOOKSTAT of "library"), closes what must be closed
// and makes the library forget the file locations it cached under the disk's root. The drive
// itself is the utility layer's (GetUtilDisk); every operation asks it afresh and holds nothing
// but the library pointer, so the host may call the operations in any order.
#include "LxdExport.h"

#include <cstdint>
#include <string>
#include <vector>

#include "LxdLibrary.h"
#include "lxu/disk.h"

class LxdBook;
class LxuDisk;

// The mode of a check of the books against the disk.
enum eDiskUpdateStatus : std::int32_t {
    // Books found on the disk become available, the others of the kind unavailable (also in
    // BOOKSTAT); a lock that finds no book fails.
    LXD_DISK_CHECK_ALL = 1,
    // Books found on the disk become available again; the others are marked unavailable in
    // memory only.
    LXD_DISK_BRING_BACK = 2,
    // Every book of the kind becomes unavailable; the search collections of those on the disk
    // are closed.
    LXD_DISK_RELEASE = 3,
};

class LXD_API LxdDisk {
public:
    // Keeps the library (not owned; null allowed: then every operation fails).
    explicit LxdDisk(LxdLibrary* library);
    virtual ~LxdDisk();
    LxdDisk(const LxdDisk&) = delete;
    LxdDisk& operator=(const LxdDisk&) = delete;

    virtual eDiskType GetDiskType() = 0;
    virtual eBookStorageLocation GetStorageLocationType() = 0;
    // True when the drive is ready (and, where the drive locks, locked).
    virtual bool LockDrive(eDiskUpdateStatus mode) = 0;
    // Releases the disk's books first unless `skipCheck`; true when the drive holds a disk (and,
    // where the drive locks, was unlocked).
    virtual bool UnlockDrive(bool skipCheck) = 0;

    // Whether an opened book of the library lies on this kind of disk.
    bool AreDiskBooksInLibrary();
    // Marks the opened books of the kind available or not as `mode` says; `changed` tells whether
    // one was found on the disk (not in release mode). False without a library, a drive or the
    // list of books; a missing disk counts as a disk without books.
    bool CheckAvailabilityOfBooks(eDiskUpdateStatus mode, bool& changed);
    // The book folders on the disk that are books of the library, in the disk's order: their
    // ISBNs (the folder names), titles and whether each is usable (BOOKSTAT 0 or 7). The three
    // lists stay of one length; false (all empty) without a disk or the library table.
    bool GetListOfBooksOnDisk(std::vector<std::wstring>& titles, std::vector<bool>& usable,
                              std::vector<std::wstring>& isbns);
    // Whether the path lies on a fixed local disk: an absolute path on no disk stand-in and no
    // network file system. A path with a drive letter is none.
    bool IsHardDrivePath(std::wstring& path);
    // With a disk in the drive, closes every open table under its root, then ejects it when asked.
    void ReleaseDiskFiles(bool eject);

protected:
    // With a library, it forgets every cached file location under the drive's root.
    bool ForgetLocationsOnDisk(LxuDisk& drive, char letter);

    LxdLibrary* m_library;

private:
    // The book's folder name after its last separator (all of it without one); "" for null.
    std::wstring GetLastPartOfBookPath(LxdBook* book);
    // Sets the opened book's flag and moves BOOKSTAT between 0 and 7 as the mode says; true.
    bool SetBookIsAvailable(LxdBook* book, bool available, eDiskUpdateStatus mode);
};

// A CD-RW: its drive does not lock.
class LXD_API LxdCDRW : public LxdDisk {
public:
    explicit LxdCDRW(LxdLibrary* library);
    ~LxdCDRW() override;
    eDiskType GetDiskType() override;
    eBookStorageLocation GetStorageLocationType() override;
    bool LockDrive(eDiskUpdateStatus mode) override;
    bool UnlockDrive(bool skipCheck) override;
};

// An Iomega disk: its drive is locked while the library uses it.
class LXD_API LxdIomega : public LxdDisk {
public:
    explicit LxdIomega(LxdLibrary* library);
    ~LxdIomega() override;
    eDiskType GetDiskType() override;
    eBookStorageLocation GetStorageLocationType() override;
    bool LockDrive(eDiskUpdateStatus mode) override;
    bool UnlockDrive(bool skipCheck) override;
};

// A new disk object of the kind (2 an Iomega disk, 3 a CD-RW), owned by the caller; null for any
// other kind.
LXD_API LxdDisk* GetDataDisk(eDiskType type, LxdLibrary* library);
