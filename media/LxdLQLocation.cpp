// The media location search of the article object: which of the book's viewdata tables, or of
// the library's media databases, holds an item's record, when the host is asked to put in the
// product disk, and the Internet fallback for an item the media databases lack.
//
// Five tables are cached on the object between the first search of a preparation and its
// CloseAllTables, each opened on first need:
//   the update viewdata table (hard disk), the book's viewdata table on the hard disk and on the
//   product disk, the media database on the hard disk and on the product disk.
// A table is positioned on the record it was asked for only until the next search.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDOID.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdMediaDBDO.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "media/LxdFieldReads.h"
#include "library/LibraryOpen.h"
#include "storage/LxdFieldNames.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/registry.h"

namespace {

// Places of the cached tables.
enum CachedTable : std::size_t {
    kUpdateViewdata = 0,
    kViewdataHardDisk = 1,
    kViewdataDisk = 2,
    kMediaDBHardDisk = 3,
    kMediaDBDisk = 4, // the only one a disk swap drops
};

// Answers of LxdBook::VersionOnCD_IsCorrect.
constexpr eCompareResult kDiskOlder = static_cast<eCompareResult>(0);
constexpr eCompareResult kDiskRight = static_cast<eCompareResult>(1);
constexpr eCompareResult kDiskNewer = static_cast<eCompareResult>(2);
constexpr eCompareResult kDiskMissing = static_cast<eCompareResult>(3);

constexpr eCdErrType kReasonDisk = LXD_CD_ERR_BOOK_DISK;
constexpr eCdErrType kReasonDiskForCopy = LXD_CD_ERR_BOOK_DISK_FOR_COPY;

// The library's scratch folder in the user folder, emptied after an AMI item's disk came in.
constexpr wchar_t kTempFolder[] = L"Temp";

bool Found(LxdTable* table, unsigned long id) {
    return table && table->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0;
}

// A table opened shared and read-only; one that cannot be opened stays closed and finds nothing.
std::unique_ptr<LxdTableCodebase> OpenShared(const std::wstring& path) {
    auto table = std::make_unique<LxdTableCodebase>();
    lxd::OpenOrFail([&] { return table->InitFile(path, false, true, false, true) == 0; });
    return table;
}

bool CdlessMode() { return LxuRegistryUser().IsCdlessMode(); }

} // namespace

LxdTableCodebase* LxdLQMediaDO::FindInHDorDVD(eFileType type, unsigned long id, eDriveType& drive) {
    if (type == LXD_FT_BOOK_VIEWDATA) return FindInBookMedia(id, drive);
    if (type == LXD_FT_MEDIA) return FindInMediaDB(id, drive);
    return nullptr;
}

LxdTableCodebase* LxdLQMediaDO::FindInBookMedia(unsigned long id, eDriveType& drive) {
    if (!m_book) return nullptr;
    auto& tables = m_lq.tables;
    if (!tables[kUpdateViewdata]) OpenMediaTable(LXD_FT_BOOK_UPDATE_VIEWDATA, LXD_DRIVE_HARD_DISK);
    if (Found(tables[kUpdateViewdata].get(), id)) {
        drive = LXD_DRIVE_HARD_DISK;
        return tables[kUpdateViewdata].get();
    }
    if (!tables[kViewdataHardDisk]) OpenMediaTable(LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK);
    if (Found(tables[kViewdataHardDisk].get(), id)) {
        drive = LXD_DRIVE_HARD_DISK;
        return tables[kViewdataHardDisk].get();
    }
    if (!tables[kViewdataDisk]) OpenMediaTable(LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_DVD);
    if (Found(tables[kViewdataDisk].get(), id)) {
        drive = LXD_DRIVE_DVD;
        return tables[kViewdataDisk].get();
    }
    // A book kept on a named disk: ask for that disk while it is not in the drive.
    if (m_book->GetCDNameForSwapTable().empty() || !m_lq.diskPromptAllowed || CdlessMode()) return nullptr;
    eCompareResult onDisk = m_book->VersionOnCD_IsCorrect();
    while (onDisk == kDiskMissing) {
        if (!DisplaySwapCDMsg(kReasonDisk, false)) return nullptr;
        onDisk = m_book->VersionOnCD_IsCorrect();
    }
    std::wstring mediaPath;
    if (onDisk != kDiskRight || !m_book->GetPath(mediaPath, LXD_FT_MEDIA, LXD_DRIVE_DVD, m_lq.updateVersionSet))
        return nullptr;
    if (!tables[kViewdataDisk]) OpenMediaTable(LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_DVD);
    if (!Found(tables[kViewdataDisk].get(), id)) return nullptr;
    drive = LXD_DRIVE_DVD;
    return tables[kViewdataDisk].get();
}

LxdTableCodebase* LxdLQMediaDO::FindInMediaDB(unsigned long mediaDbId, eDriveType& drive) {
    auto& tables = m_lq.tables;
    if (!tables[kMediaDBHardDisk]) OpenMediaTable(LXD_FT_MEDIA, LXD_DRIVE_HARD_DISK);
    if (Found(tables[kMediaDBHardDisk].get(), mediaDbId)) {
        drive = LXD_DRIVE_HARD_DISK;
        return tables[kMediaDBHardDisk].get();
    }
    if (lxd::HasAny(m_displayMode, DM_ONLINE)) return nullptr;
    if (!tables[kMediaDBDisk]) OpenMediaTable(LXD_FT_MEDIA, LXD_DRIVE_DVD);
    if (Found(tables[kMediaDBDisk].get(), mediaDbId)) {
        drive = LXD_DRIVE_DVD;
        return tables[kMediaDBDisk].get();
    }
    LxdTableCodebase* matching = OpenDVDMediaDBTableMatchingBook(mediaDbId);
    if (!Found(matching, mediaDbId)) return nullptr;
    drive = LXD_DRIVE_DVD;
    return matching;
}

LxdTableCodebase* LxdLQMediaDO::OpenMediaTable(eFileType type, eDriveType drive) {
    if (!m_book) return nullptr;
    std::wstring path;
    const bool hasPath = m_book->GetPath(path, type, drive, m_lq.updateVersionSet);
    if (type == LXD_FT_BOOK_VIEWDATA) return hasPath ? OpenViewdataTable(path, drive) : nullptr;
    if (!hasPath) return nullptr;
    std::unique_ptr<LxdTableCodebase>* slot = nullptr;
    if (type == LXD_FT_MEDIA)
        slot = &m_lq.tables[drive == LXD_DRIVE_DVD ? kMediaDBDisk : kMediaDBHardDisk];
    else if (type == LXD_FT_BOOK_UPDATE_VIEWDATA && drive == LXD_DRIVE_HARD_DISK)
        slot = &m_lq.tables[kUpdateViewdata];
    if (!slot) return nullptr;
    *slot = OpenShared(path);
    return slot->get();
}

LxdTableCodebase* LxdLQMediaDO::OpenViewdataTable(std::wstring& path, eDriveType drive) {
    if (!m_book) return nullptr;
    if (m_lq.updateVersionSet) path += m_lq.updateVersionText;
    if (drive == LXD_DRIVE_HARD_DISK) {
        m_lq.tables[kViewdataHardDisk] = OpenShared(path);
        return m_lq.tables[kViewdataHardDisk].get();
    }
    bool prompted = false;
    for (eCompareResult onDisk = m_book->VersionOnCD_IsCorrect(); onDisk != kDiskRight && m_lq.diskPromptAllowed;
         onDisk = m_book->VersionOnCD_IsCorrect()) {
        const eCdErrType reason = onDisk == kDiskOlder   ? LXD_CD_ERR_OLDER_UPDATE
                                  : onDisk == kDiskNewer ? LXD_CD_ERR_NEWER_UPDATE
                                                         : kReasonDisk;
        if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) return nullptr;
        m_lq.diskPromptShown = true;
        if (!DisplaySwapCDMsg(reason, false)) return nullptr;
        prompted = true;
    }
    if (prompted) ReOpenTablesOnDVD();
    m_lq.tables[kViewdataDisk] = OpenShared(path);
    return m_lq.tables[kViewdataDisk].get();
}

LxdTableCodebase* LxdLQMediaDO::OpenDVDMediaDBTableMatchingBook(unsigned long) {
    auto& diskTable = m_lq.tables[kMediaDBDisk];
    const auto none = [&]() -> LxdTableCodebase* {
        diskTable.reset();
        return nullptr;
    };
    if (!m_book || m_book->GetCDNameForSwapTable().empty()) return none();
    m_lq.internetFallback = false;
    if (m_lq.embedding && !lxd::HasAll(m_displayMode, DM_PRINT | DM_BINDER)) return none();
    if (!m_lq.diskPromptAllowed || CdlessMode()) return none();
    eCompareResult onDisk = m_book->VersionOnCD_IsCorrect();
    if (onDisk == kDiskMissing) {
        while (onDisk == kDiskMissing) {
            if (lxd::HasAny(m_displayMode, DM_LEXI_KERN) || !DisplaySwapCDMsg(kReasonDisk, false)) return none();
            ReOpenTablesOnDVD();
            onDisk = m_book->VersionOnCD_IsCorrect();
        }
    } else {
        ReOpenTablesOnDVD();
    }
    std::wstring path;
    if (onDisk != kDiskRight || !m_book->GetPath(path, LXD_FT_MEDIA, LXD_DRIVE_DVD, m_lq.updateVersionSet))
        return none();
    ReOpenTablesOnDVD();
    diskTable = OpenShared(path);
    return diskTable.get();
}

LxdTableCodebase* LxdLQMediaDO::LoadMediaFormat(unsigned long id, eLocation& location, eDriveType& drive) {
    for (;;) {
        m_lq.currentID = static_cast<DWORD>(id);
        LxdTableCodebase* table = FindInBookMedia(id, drive);
        if (!table) {
            if (!m_lq.diskPromptAllowed) return nullptr;
            while (!table) {
                if (m_lq.diskPromptShown) {
                    m_lq.diskPromptShown = false;
                    return nullptr;
                }
                if (lxd::HasAny(m_displayMode, DM_LEXI_KERN) || !m_book ||
                    m_book->VersionOnCD_IsCorrect() == kDiskRight)
                    return nullptr;
                const eCdErrType reason =
                    lxd::HasAny(m_displayMode, DM_EXPORT | DM_PRINT | DM_BINDER) ? kReasonDiskForCopy : kReasonDisk;
                if (!DisplaySwapCDMsg(reason, false)) return nullptr;
                ReOpenTablesOnDVD();
                table = FindInBookMedia(id, drive);
            }
        }
        if (m_lq.diskPromptShown) {
            m_lq.diskPromptShown = false;
            return nullptr;
        }
        location = static_cast<eLocation>(lxd::ByteField(*table, lxd::fld::LOCATION));
        switch (location) {
        case LXD_LOC_UNDEF:
            m_lq.mediaFormat = 0;
            return table;
        case LXD_LOC_FILE:
        case LXD_LOC_TABLE:
        case LXD_LOC_INTERNET:
            m_lq.fromMediaDB = false;
            m_lq.mediaFormat = lxd::ByteField(*table, lxd::fld::FORMAT);
            m_lq.lookedUpMediaDBID = 0;
            return table;
        case LXD_LOC_MEDIADB:
            break;
        default:
            return table;
        }

        // Kept in the media database: the tree record names the item there.
        m_lq.fromMediaDB = true;
        {
            std::uint32_t mediaDbId = 0;
            std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
            if (Found(tree.get(), id)) tree->GetField(lxd::fld::MEDIADBID, mediaDbId);
            m_lq.lookedUpMediaDBID = mediaDbId;
        }
        if (LxdTableCodebase* media = LoadFormatFromMediaDB(m_lq.lookedUpMediaDBID, false, location, drive))
            return media;
        CloseAllTables();

        if (!m_lq.diskPromptShown && GetMOType() == LXD_MO_AMI && m_book->VersionOnCD_IsCorrect() != kDiskRight) {
            // An AMI item is only on its disk: ask for it; once it is in, look again.
            if (!m_lq.diskPromptAllowed) return nullptr;
            eCompareResult onDisk = m_book->VersionOnCD_IsCorrect();
            bool prompted = false;
            while (onDisk == kDiskMissing) {
                LxdLibrary* library = GetLibrary();
                if (library) library->SetFullTextInstallDiskSwap(true);
                const bool changed = DisplaySwapCDMsg(kReasonDisk, false);
                if (library) library->SetFullTextInstallDiskSwap(false);
                if (!changed) return nullptr;
                prompted = true;
                onDisk = m_book->VersionOnCD_IsCorrect();
            }
            if (onDisk != kDiskRight) return nullptr;
            if (prompted) {
                ClearLibraryTempFolder();
                continue;
            }
        }
        // The book's record was closed with the tables: it is found again (on the disk it came
        // from, which is in place now) for the two cases that hand it back.
        if (m_lq.internetFallback) {
            // The item is fetched from the Internet, in the book record's own format.
            LxdTableCodebase* own = FindInBookMedia(id, drive);
            if (!own) return nullptr;
            m_lq.mediaFormat = lxd::ByteField(*own, lxd::fld::FORMAT);
            location = LXD_LOC_INTERNET;
            return own;
        }
        m_lq.internetFallback = true;
        if (!CdlessMode()) return nullptr;
        // No disk is expected: the page shows the insert-disk picture (location stays 1).
        m_lq.mediaFormat = LXD_MF_JPG;
        return FindInBookMedia(id, drive);
    }
}

void LxdLQMediaDO::ClearLibraryTempFolder() {
    LxdLibrary* library = GetLibrary();
    std::wstring folder;
    if (!library || !library->GetPath(folder, LXD_FT_USER_DIR, LXD_DRIVE_HARD_DISK, true) || folder.empty()) return;
    AddDirSeparator(folder);
    folder += kTempFolder;
    if (DirectoryExists(folder)) ClearDirectory(folder);
}

LxdTableCodebase* LxdLQMediaDO::LoadFormatFromMediaDB(unsigned long mediaDbId, bool second, eLocation& location,
                                                      eDriveType& drive) {
    LxdTableCodebase* table = FindInMediaDB(mediaDbId, drive);
    if (!table) return nullptr;
    (second ? m_lq.secondMediaFormat : m_lq.mediaFormat) = lxd::ByteField(*table, lxd::fld::FORMAT);
    location = static_cast<eLocation>(lxd::ByteField(*table, lxd::fld::LOCATION));
    const LxdDOID itemID(static_cast<DWORD>(mediaDbId));
    auto item = std::make_unique<LxdMediaDBDO>(&itemID);
    if (m_book) item->Init(m_book);
    m_lq.mediaDBObject.reset();
    m_lq.secondMediaDBObject.reset();
    (second ? m_lq.secondMediaDBObject : m_lq.mediaDBObject) = std::move(item);
    return table;
}

bool LxdLQMediaDO::LoadLocalMediaType(unsigned long id) {
    m_lq.localMediaType = 0;
    if (!m_book) return false;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!Found(tree.get(), id)) return false;
    BYTE type = 0;
    if (tree->GetField(lxd::fld::MEDIATYP, type) != 0) return false;
    m_lq.localMediaType = type;
    return true;
}

WORD LxdLQMediaDO::GetMediaFormat() {
    const bool allowed = m_lq.diskPromptAllowed;
    m_lq.diskPromptAllowed = false;
    eLocation location = LXD_LOC_UNDEF;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LoadMediaFormat(GetIDasDWORD(), location, drive);
    CloseAllTables();
    m_lq.diskPromptAllowed = allowed;
    return m_lq.mediaFormat;
}
