// The reader's side of the swap plan: the hard disk's table brought up to date with the disk in
// the drive, the recommendation, the totals and the choice for every book.
#include "LxdSwap.h"

#include "BookFolderSafety.h"
#include "LxdLayoutConstants.h"
#include "LxdListDS.h"
#include "LxdSwapDO.h"
#include "LxdSwapKeys.h"
#include "LxdSwapTable.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "storage/LxdFieldNames.h"

#include <limits>
#include <memory>

namespace {

constexpr eDSType kListSupplier = static_cast<eDSType>(8);
// A book whose planning size is below 40 MiB is recommended in full.
constexpr DWORD kSmallBook = 0x2800000;

// Walks the rows of a supplier, each loaded as a new object that is deleted before the next.
template <class List, class Visit>
void ForEachRow(List& list, Visit&& visit) {
    // An empty list gives null here and the loop does not run. A return inside a visitor ends only
    // that row's visit, not the walk.
    std::unique_ptr<LxdDO> row(list.GetStart());
    while (row) {
        if (auto* swapRow = dynamic_cast<LxdSwapDO*>(row.get())) visit(*swapRow);
        // GetNext is given the current row, and reset deletes that row only after the call has
        // returned its successor.
        row.reset(list.GetNext(*row));
    }
}

// The existence test comes first because opening a missing table raises an exception; here a
// missing table is an ordinary false.
bool OpenSwapList(LxdListDS& list, const std::wstring& path) {
    return TableExists(path) && list.SetTable(path, LXD_DB_CODEBASE, true, LXD_DO_SWAP, true);
}

} // namespace

// Runs in three passes: old install data is cleared, each row of the product disk is matched by
// ISBN and saved with its status and recommendation, and then the rows are numbered. Clearing must
// come first, or it would wipe the new results; numbering must come last, as it depends on the
// disk numbers saved in between.
bool LxdSwap::UpdateSwapOnHD() {
    const std::wstring cdSwapPath = GetSwapPath(m_cdDir), hdSwapPath = GetSwapPath(m_hdDir);
    if (!TableExists(hdSwapPath)) {
        LxdSwapTable table;
        table.Init(hdSwapPath, LXD_DB_CODEBASE, nullptr);
        table.CreateTable();
    } else {
        ClearSwapTableInstallData(hdSwapPath);
    }
    // Missing tables raise the table layer's exception to the caller.
    LxdSeqListDS cd(kListSupplier);
    cd.SetTable(cdSwapPath, LXD_DB_CODEBASE, true, LXD_DO_SWAP, true);
    LxdTagListDS hd(kListSupplier);
    hd.SetTable(hdSwapPath, LXD_DB_CODEBASE, true, LXD_DO_SWAP, true);
    // GetByKeyString seeks on the selected tag, so the ISBN tag has to be set before the walk
    // starts.
    hd.SetTag(lxd::tag::ISBN);
    LxdTagListDS library(kListSupplier);
    library.SetTable(GetLibraryPath(m_hdDir), LXD_DB_CODEBASE, true, LXD_DO_BOOK, true);
    library.SetTag(lxd::tag::ISBN);
    ForEachRow(cd, [&](LxdSwapDO& row) {
        std::wstring key;
        // An ISBN longer than the key cannot be sought, so its row is passed over.
        if (!lxd::swap::IsbnKey(row.GetISBN(), key)) return;
        std::unique_ptr<LxdDO> present(hd.GetByKeyString(key));
        eBookInstallStatus status;
        if (present) {
            status = GetInstallStatusOfBook(row, library);
        } else {
            // The row has to be in the table before the save by key below can find it.
            hd.AddDO(row);
            status = LXD_INSTALL_NOT_INSTALLED;
        }
        // The order matters: ComputeRecommendedOption and SetDesiredInstallStatus both read the
        // status. A current compact book with a planning size of 30 MiB is recommended
        // LXD_CHANGE_INSTALL_FULL, which is then stored as LXD_CHANGE_COMPACT_TO_FULL.
        row.SetInstallStatus(status);
        row.SetDesiredInstallStatus(ComputeRecommendedOption(&row));
        row.SetRowNumber(0);
        hd.SaveDOByKeyString(&row, &key);
    });
    AddRowNumbersToHDSwapTable(hdSwapPath);
    return true;
}

// Keeps the rows but resets their plan. A book that is not on the current disk stays at disk
// number 0, which later passes take as the sign to skip it.
void LxdSwap::ClearSwapTableInstallData(const std::wstring& hdSwapPath) {
    LxdSeqListDS hd(kListSupplier);
    if (!OpenSwapList(hd, hdSwapPath)) return;
    ForEachRow(hd, [&](LxdSwapDO& row) {
        row.SetInstallAction(LXD_CHANGE_NONE);
        row.SetInstallStatus(LXD_INSTALL_NONE);
        row.SetDiskNumber(0);
        row.SetRowNumber(0);
        hd.SaveDO(&row);
    });
}

// Numbers the books of the current disk from 1 in the order of the NAME tag, which is by sort name
// without regard to case.
void LxdSwap::AddRowNumbersToHDSwapTable(const std::wstring& hdSwapPath) {
    LxdTagListDS hd(kListSupplier);
    if (!OpenSwapList(hd, hdSwapPath)) return;
    hd.SetTag(lxd::tag::NAME);
    WORD number = 0;
    ForEachRow(hd, [&](LxdSwapDO& row) {
        // A skipped row uses up no number: of three rows with the second off the disk, the first
        // gets 1 and the third gets 2.
        if (row.GetDiskNumber() == 0) return;
        // The row number is no part of the NAME key, so saving it during the walk does not change
        // the order being walked.
        row.SetRowNumber(++number);
        hd.SaveDOByKeyString(&row, nullptr);
    });
}

// The library table alone decides; the book's folder is not looked at. The library list must have
// its ISBN tag selected.
bool LxdSwap::WasInstalled(LxdSwapDO& row, LxdTagListDS& library) {
    std::wstring key;
    if (!lxd::swap::IsbnKey(row.GetISBN(), key)) return false;
    std::unique_ptr<LxdDO> book(library.GetByKeyString(key));
    return book != nullptr;
}

// Needs a row from the product disk's table, since the version compared here is the disk's. The
// viewdata table decides between full and compact, and the versions decide whether the copy is
// current.
eBookInstallStatus LxdSwap::GetInstallStatusOfBook(LxdSwapDO& row, LxdTagListDS& library) {
    const std::wstring isbn = row.GetISBN();
    // The ISBN names the book's folder: one safe component, or no folder of this library.
    if (!lxd::IsSafeBookFolder(isbn, nullptr) || !WasInstalled(row, library))
        return LXD_INSTALL_NOT_INSTALLED;
    std::wstring bookFolder = GetBooksFolder(m_hdDir);
    AddDirSeparator(bookFolder);
    bookFolder = lxu::ResolvePath(bookFolder + isbn);
    // If OpenBookAttrib leaves both at 0, any disk version above 0 counts as newer.
    WORD updateVersion = 0, originalVersion = 0;
    OpenBookAttrib(bookFolder, updateVersion, originalVersion);
    const WORD cdVersion = row.GetVersion();
    const bool outOfDate = BookIsOutOfDate(cdVersion, updateVersion, originalVersion);
    const bool newer = NewerVersion(cdVersion, updateVersion);
    if (ViewdataWasCopied(bookFolder))
        return !outOfDate ? LXD_INSTALL_FULL : newer ? LXD_INSTALL_FULL_DISK_NEWER : LXD_INSTALL_FULL_DISK_OLDER;
    return !outOfDate ? LXD_INSTALL_COMPACT : newer ? LXD_INSTALL_COMPACT_DISK_NEWER : LXD_INSTALL_COMPACT_DISK_OLDER;
}

bool LxdSwap::ViewdataWasCopied(const std::wstring& bookFolder) {
    std::wstring path = bookFolder;
    AddDirSeparator(path);
    return TableExists(path + GetConstStrViewDataFileName());
}

// The disk's version is current when it lies between the installed original and update versions,
// both included. With original 2 and update 5, disk version 3 is current, 6 is newer and 1 is
// older.
bool LxdSwap::BookIsOutOfDate(WORD cdVersion, WORD updateVersion, WORD originalVersion) {
    return cdVersion > updateVersion || cdVersion < originalVersion;
}

bool LxdSwap::NewerVersion(WORD cdVersion, WORD updateVersion) { return cdVersion > updateVersion; }

// Measures by the planning size: a book of 50 MiB with 12 MiB of data folders counts as 38 MiB and
// is small, but in cdless mode it counts as 50 MiB and is not.
bool LxdSwap::BookIsSmall(LxdSwapDO& row) {
    bool mediaIncluded = false;
    return row.GetFullSize(m_isCdlessMode, mediaIncluded) < kSmallBook;
}

// Recommends from the status and planning size alone and changes nothing in the row. An older disk
// does not replace what is installed, while a newer one leads to a new installation.
eBookChange LxdSwap::ComputeRecommendedOption(LxdSwapDO* row) {
    if (!row) return LXD_CHANGE_KEEP;
    switch (row->GetInstallStatus()) {
    case LXD_INSTALL_FULL:
    case LXD_INSTALL_FULL_DISK_OLDER:
    case LXD_INSTALL_COMPACT_DISK_OLDER:
        return LXD_CHANGE_KEEP;
    case LXD_INSTALL_FULL_DISK_NEWER:
    case LXD_INSTALL_COMPACT_DISK_NEWER:
    case LXD_INSTALL_NOT_INSTALLED:
        return BookIsSmall(*row) ? LXD_CHANGE_INSTALL_FULL : LXD_CHANGE_INSTALL_COMPACT;
    case LXD_INSTALL_COMPACT:
        // A current compact book is only ever moved up to full; a current full one is kept
        // whatever its size.
        return BookIsSmall(*row) ? LXD_CHANGE_INSTALL_FULL : LXD_CHANGE_KEEP;
    default:
        return LXD_CHANGE_KEEP;
    }
}

// Adds up the space the books would take, not the change in space. The sum has 64 bits because a
// few 32-bit sizes can exceed a DWORD. A missing folder or table gives 0, the same as an empty
// plan.
std::int64_t LxdSwap::GetTotalNewSize64(eAllBooksInstallOption option) {
    LxdSeqListDS hd(kListSupplier);
    if (m_hdDir.empty() || !OpenSwapList(hd, GetSwapPath(m_hdDir))) return 0;
    std::int64_t total = 0;
    ForEachRow(hd, [&](LxdSwapDO& row) {
        if (row.GetDiskNumber() == 0) return;
        switch (option) {
        case LXD_ALL_AS_PLANNED:
            total += row.GetSize(row.GetDesiredInstallStatus());
            break;
        case LXD_ALL_FULL:
            total += row.GetSize(LXD_INSTALL_FULL);
            break;
        case LXD_ALL_COMPACT:
            total += row.GetSize(LXD_INSTALL_COMPACT);
            break;
        case LXD_ALL_RECOMMENDED:
            total += ComputeRecommendedOption(&row) == LXD_CHANGE_KEEP ? row.GetSize(row.GetInstallStatus())
                                                                        : row.GetSize(row.GetDesiredInstallStatus());
            break;
        default:
            break;
        }
    });
    return total;
}

std::int32_t LxdSwap::GetTotalNewSize(eAllBooksInstallOption option) {
    const std::int64_t total = GetTotalNewSize64(option);
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    // Only the upper end needs a limit, as the sizes are unsigned: a total of 3,000,000,000 comes
    // back as 2,147,483,647.
    return static_cast<std::int32_t>(total > kMost ? kMost : total);
}

bool LxdSwap::SetAllBooks(eAllBooksInstallOption option) {
    // The range test relies on the order of the enum's values; an option within it but without a
    // case of its own below is stored as LXD_CHANGE_KEEP.
    if (option < LXD_ALL_FULL || option > LXD_ALL_UNCHANGED) return false;
    LxdSeqListDS hd(kListSupplier);
    if (m_hdDir.empty() || !OpenSwapList(hd, GetSwapPath(m_hdDir))) return false;
    ForEachRow(hd, [&](LxdSwapDO& row) {
        if (row.GetDiskNumber() == 0) return;
        switch (option) {
        case LXD_ALL_FULL:
            // The action is set directly, without fitting it to the status.
            // GetDesiredInstallStatus still gives LXD_INSTALL_FULL for it, so the planned total
            // equals the one for LXD_ALL_FULL.
            row.SetInstallAction(LXD_CHANGE_INSTALL_FULL);
            break;
        case LXD_ALL_COMPACT:
            row.SetInstallAction(LXD_CHANGE_INSTALL_COMPACT);
            break;
        case LXD_ALL_RECOMMENDED:
            row.SetInstallAction(ComputeRecommendedOption(&row));
            break;
        default:
            row.SetInstallAction(LXD_CHANGE_KEEP);
            break;
        }
        hd.SaveDO(&row);
    });
    return true;
}
