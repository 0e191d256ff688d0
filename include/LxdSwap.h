#pragma once
// The plan of which books of a product disk set live on the reader's hard disk and how.
//
// Publishing side: CreateSwapTableOnImage makes the empty disk-swap table on a disk image
// (root/Data/swap), and each AddToSwapTableOnImage adds one row per book folder of one disk of
// the set (root/Data/Books/<ISBN>, each with its "libentry" and "attributes"; the disk's name in
// root/Setup/Product.ini). Reader's side: after SetDirs (the disk in the drive, the hard-disk
// root), UpdateSwapOnHD brings the hard disk's swap table up to date with that disk: every book
// of the disk gets its install status on this machine (from the hard disk's "library" table and
// the book's attributes) and a recommended action; the host then reads and changes single rows,
// asks for the space a choice needs and applies a choice to every book. Installing and removing
// books is the host's work; the plan only records what is there and what should happen.
//
// Problems are reported as numbered messages through the compiler channel: 31 the disk table
// cannot be created, 159 a disk without book folders, 160 a book added (title, folder), 161 a
// book that could not be added, 162 a folder whose "libentry" names another ISBN (folder,
// ISBN), 163 a disk without a name, 164 a book already in the table (title, folder). A table
// that cannot be opened at all raises the table layer's LxuException (type 9).
#include "LxdExport.h"
#include <cstdint>
#include <memory>
#include <string>

#include "LxdCompiler.h"
#include "LxdObjectTypes.h"
#include "lxu/types.h"

class LxdSwapDO;
class LxdBookDO;
class LxdTagListDS;

// A choice applied to every book of the disk set.
enum eAllBooksInstallOption : std::int32_t {
    LXD_ALL_AS_PLANNED = 1,     // each book as its planned action says (totals only)
    LXD_ALL_FULL = 2,           // every book in full
    LXD_ALL_COMPACT = 3,        // every book compact
    LXD_ALL_RECOMMENDED = 4,    // every book as recommended
    LXD_ALL_UNCHANGED = 5       // every book kept as it is; adds nothing to the total
};

class LXD_API LxdSwap : public LxdCompiler {
public:
    // Empty folders, planning with the disk, no row supplier.
    LxdSwap();
    LxdSwap(const LxdSwap&) = delete;
    LxdSwap& operator=(const LxdSwap&) = delete;
    ~LxdSwap() override;

    // The root of the disk in the drive and the reader's hard-disk root.
    void SetDirs(const std::wstring& cdFolder, const std::wstring& hdFolder);
    std::wstring GetCDDir() const;
    std::wstring GetHDDir() const;

    // ---- Publishing ----
    // Replaces the disk table of the image folder by an empty one; false (message 31) when it
    // cannot be created.
    bool CreateSwapTableOnImage(const std::wstring& imageFolder);
    // Adds one row per book folder of the disk at `cdFolder`, numbered `diskNumber` (its low
    // byte is stored), to the table made by CreateSwapTableOnImage. The count added; 0xFFFF when
    // the disk's books folder cannot be listed.
    WORD AddToSwapTableOnImage(const std::wstring& cdFolder, WORD diskNumber);
    // The number of disks of the set that the disk's "Product.ini" names; 1 when it names none.
    WORD GetNumberOfDisks(const std::wstring& cdFolder);

    // ---- The reader's plan ----
    // Rebuilds the install columns of the hard disk's table from the disk in the drive (the
    // table is made when missing): books of the disk get their status, the recommended action,
    // the disk's number and a row number in title order; books no longer on the disk keep their
    // row with disk number, row number, status and action 0. True.
    bool UpdateSwapOnHD();
    // The wish the plan recommends for a row: 1 keep, 2 full, 3 compact (1 for no row).
    eBookChange ComputeRecommendedOption(LxdSwapDO* row);
    // The bytes the books of the disk take on the hard disk after the choice, held at
    // INT32_MAX; GetTotalNewSize64 gives the whole sum.
    std::int32_t GetTotalNewSize(eAllBooksInstallOption option);
    std::int64_t GetTotalNewSize64(eAllBooksInstallOption option);
    // Sets the action of every book of the disk: 2 full, 3 compact, the recommended wish (4) or
    // keep (5), stored as the wish itself. Any other option changes nothing and gives false.
    bool SetAllBooks(eAllBooksInstallOption option);

    // ---- Rows, by display number from 0 ----
    // The number of rows of the hard disk's table (books no longer on the disk included).
    WORD GetNumberOfBooks();
    // The row numbered index + 1, new and owned by the caller; null when there is none.
    LxdSwapDO* GetBook(WORD index);
    // Rewrites the row numbered index + 1 from `row`; false when there is none.
    bool SaveBook(LxdSwapDO* row, WORD index);
    // The hard disk's library record of the row's book, new and owned by the caller; null when
    // the book is not in the library.
    LxdBookDO* GetHDBookDOForSwapDO(LxdSwapDO* row);

private:
    // root/Data/swap, root/Data/Books, root/Data/library.
    static std::wstring GetSwapPath(const std::wstring& root);
    static std::wstring GetBooksFolder(const std::wstring& root);
    static std::wstring GetLibraryPath(const std::wstring& root);
    // The update and original versions of the book folder's attributes, as numbers; 0 for what
    // cannot be read.
    static void OpenBookAttrib(const std::wstring& bookFolder, WORD& updateVersion, WORD& originalVersion);

    // Publishing.
    bool GetProductIniValue(const std::wstring& cdFolder, const char* key, std::wstring& value);
    std::wstring GetDiskName(const std::wstring& cdFolder);
    bool GetSwapDOForCDBook(const std::wstring& booksFolder, const std::wstring& folderName, LxdSwapDO& row);
    bool GetBookDataFromLibEntry(const std::wstring& bookFolder, std::wstring& title, std::wstring& isbn);
    void GetSizesOfBook(const std::wstring& bookFolder, DWORD& compact, DWORD& full, DWORD& viewData,
                        DWORD& dataFolders);
    DWORD SizeOfDataSubDirs(const std::wstring& bookFolder);
    DWORD SizeOfMacStuff(const std::wstring& bookFolder);

    // The reader's plan.
    void ClearSwapTableInstallData(const std::wstring& hdSwapPath);
    eBookInstallStatus GetInstallStatusOfBook(LxdSwapDO& row, LxdTagListDS& library);
    bool WasInstalled(LxdSwapDO& row, LxdTagListDS& library);
    bool ViewdataWasCopied(const std::wstring& bookFolder);
    bool BookIsOutOfDate(WORD cdVersion, WORD updateVersion, WORD originalVersion);
    bool NewerVersion(WORD cdVersion, WORD updateVersion);
    bool BookIsSmall(LxdSwapDO& row);
    void AddRowNumbersToHDSwapTable(const std::wstring& hdSwapPath);
    // The row supplier over the hard disk's table in ROWNUMBER order, made on first use; null
    // when the table cannot be opened.
    LxdTagListDS* CreateSwapTagListDS();

    bool m_isCdlessMode = false; // handed to GetFullSize by the recommendation
    std::wstring m_cdDir;
    std::wstring m_hdDir;
    std::wstring m_imageSwapPath;
    std::wstring m_imageDir;
    std::unique_ptr<LxdTagListDS> m_rowSupplier;
};
