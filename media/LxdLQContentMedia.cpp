// The article object's media copying: a medium of the item's record placed where its page
// reaches it, for a page being prepared or for the host's own folder.
#include "LxdLQMediaDO.h"

#include "LxdBookDO.h"
#include "LxdLQTable.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace lxd;

// The data file of a table, for the age of what was extracted from it.
std::wstring DataFileOf(const LxdTableCodebase& table) {
    std::wstring path = table.GetFullPathNameA();
    const std::wstring lower = WstrToLower(path);
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, L".dbf") != 0) path += L".dbf";
    return path;
}

// A file placed earlier is kept unless media are to be overwritten and it is older than its
// source.
bool KeepPlacedFile(DWORD mode, const std::wstring& target, const std::wstring& source) {
    return FileExists(target) &&
           (!HasAny(mode, DM_OVERWRITE_MEDIA_FILES) || CompareFileTimes(target, source) <= 0);
}

} // namespace

bool LxdLQMediaDO::DumpMediaFile(LxdTableCodebase* table, eLocation location,
                                 const std::wstring& hardDiskFolder, const std::wstring& dvdFolder,
                                 const std::wstring& idText, std::wstring& target, bool second) {
    if (HasAny(m_displayMode, DM_LEXI_KERN)) return true;
    if (!table) return false;
    const char* field = MediaField(second);
    const WORD format = second ? m_lq.secondMediaFormat : m_lq.mediaFormat;
    const std::wstring subfolder = MediaSubfolder(format);

    switch (location) {
    case LXD_LOC_TABLE:
        target = MediaFileName(subfolder, idText, format);
        if (KeepPlacedFile(m_displayMode, target, DataFileOf(*table))) return true;
        return table->GetFieldToFile(field, target) != -1;

    case LXD_LOC_FILE: {
        std::wstring name;
        table->GetField(field, name);
        // Only a file of the book's folders is placed: a name that would lead elsewhere fails
        // before anything is looked for, asked for, read or copied.
        if (!lxu::IsSafeRelativeName(name)) return false;
        std::wstring source = InBookFolder(hardDiskFolder, name);
        if (!FileExists(source)) source = InBookFolder(dvdFolder, name);
        while (!FileExists(source)) {
            const eCdErrType reason = HasAny(m_displayMode, DM_EXPORT | DM_PRINT | DM_BINDER)
                                          ? LXD_CD_ERR_BOOK_DISK_FOR_COPY
                                          : LXD_CD_ERR_BOOK_DISK;
            if (!DisplaySwapCDMsg(reason, false)) return false;
            ReOpenTablesOnDVD();
        }
        if (!HasAny(m_displayMode, DM_ONLINE)) {
            target = source; // referenced where it lies
            return true;
        }
        target = MediaFileName(subfolder, idText, format);
        if (!KeepPlacedFile(m_displayMode, target, source)) CopyOneFile(source, target, false);
        return true;
    }

    case LXD_LOC_INTERNET:
        if (second ? m_lq.secondFromMediaDB : m_lq.fromMediaDB) target.clear();
        if (m_lq.internetAvailable) {
            std::wstring id = idText;
            CreateCgiCall(second, id, target);
            return true;
        }
        target = NoticePictureName(idText);
        if (FileExists(target) || HasAny(m_displayMode, DM_ONLINE)) return true;
        if (LxdTemplatePrefs* prefs = TemplatePrefs()) prefs->DumpNoConnectionGif(target);
        return false;

    case LXD_LOC_MEDIADB:
        target = NoticePictureName(idText);
        if (FileExists(target)) return true;
        if (m_lq.embedding) return false;
        if (LxdTemplatePrefs* prefs = TemplatePrefs()) prefs->DumpNoSwapMsgGif(target);
        return false;

    default:
        return false;
    }
}

bool LxdLQMediaDO::DumpMediaToGivenDirectory(std::wstring& folder, std::wstring& fileName, WORD* format) {
    // Without a folder of the host's the files would land at the root of the file system.
    if (!m_id || folder.empty()) return false;
    const DWORD id = static_cast<DWORD>(m_id->GetID());
    eLocation location = LXD_LOC_UNDEF;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = LoadMediaFormat(id, location, drive);
    if (format) *format = m_lq.mediaFormat;
    std::wstring idText;
    DWordToWstrDec(idText, id, false);

    std::wstring hostFolder = folder;
    AddDirSeparator(hostFolder);
    bool done = false;
    if (!table) {
        done = false;
    } else if (location == LXD_LOC_TABLE) {
        if (!GetBookDO()) {
            CloseAllTables();
            return false;
        }
        fileName = hostFolder + idText + GetPageISBN();
        done = FileExists(fileName) || table->GetFieldToFile(fld::VIEWDATA, fileName) != -1;
    } else {
        std::wstring hardDiskFolder, dvdFolder;
        if (location != LXD_LOC_INTERNET) {
            hardDiskFolder = GetPath(m_lq.fromMediaDB, LXD_DRIVE_HARD_DISK);
            dvdFolder = GetPath(m_lq.fromMediaDB, LXD_DRIVE_DVD);
        }
        // What is written goes into the host's folder, not into the folder of the page last
        // prepared (or none at all).
        const std::wstring pageFolder = m_lq.outputFolder;
        m_lq.outputFolder = hostFolder;
        done = DumpMediaFile(table, location, hardDiskFolder, dvdFolder, idText, fileName, false);
        m_lq.outputFolder = pageFolder;
    }
    CloseAllTables();
    return done;
}
