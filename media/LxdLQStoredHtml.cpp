// The article's stored HTML, read unedited from its viewdata record, and the second media of a
// record.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "media/LxdFieldReads.h"
#include "storage/LxdFieldNames.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"

namespace {

// The special kind of a format whose record holds an HTML article.
constexpr int kHtmlText = 3;

} // namespace

bool LxdLQMediaDO::ReadHtml(std::wstring& html) {
    TemplatePrefs(); // taken before the search, which may prompt for a disk
    const unsigned long id = GetIDasDWORD();
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, id, drive);

    // While the book is being updated its disk is never asked for. The status is read from the
    // library only when the disk would be asked for.
    const auto mayPrompt = [this] {
        LxdBookDO* record = m_book ? m_book->GetBookDO() : nullptr;
        const eBookStatus status = record ? record->GetActiveStatus() : LXD_BOOK_STATUS_OK;
        return !(record && (status == LXD_BOOK_STATUS_UPDATING || status == LXD_BOOK_STATUS_COPYING_UPDATE));
    };
    if (!table && mayPrompt()) {
        const eCdErrType reason = lxd::HasAny(m_displayMode, DM_PRINT | DM_EXPORT | DM_BINDER)
                                      ? LXD_CD_ERR_BOOK_DISK_FOR_COPY
                                      : LXD_CD_ERR_BOOK_DISK;
        while (!table && m_lq.diskPromptAllowed) {
            if (!DisplaySwapCDMsg(reason, false)) break;
            ReOpenTablesOnDVD();
            table = FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, id, drive);
        }
    }
    if (!table) {
        CloseAllTables();
        return false;
    }

    const BYTE format = lxd::ByteField(*table, lxd::fld::FORMAT);
    if (static_cast<int>(GetSpecialFormat(format)) != kHtmlText) {
        table->GetField(lxd::fld::CAPTION, html);
    } else {
        const BYTE location = lxd::ByteField(*table, lxd::fld::LOCATION);
        if (location == LXD_LOC_FILE) {
            // A file of the book's folder; a name that would lead out of it counts as missing.
            std::wstring name, folder;
            table->GetField(lxd::fld::VIEWDATA, name);
            if (lxu::IsSafeRelativeName(name) && m_book &&
                m_book->GetPath(folder, LXD_FT_BOOK_DIR, drive, true)) {
                AddDirSeparator(folder);
                ReadFromFile(folder + name, html);
            }
        } else if (location == LXD_LOC_TABLE) {
            table->GetField(lxd::fld::VIEWDATA, html);
        }
    }
    CloseAllTables();
    return true;
}

bool LxdLQMediaDO::LoadMedia2Format(LxdTableCodebase*& table, eLocation& location, eDriveType& drive) {
    if (!table) return false;
    switch (location) {
    case LXD_LOC_MEDIADB: {
        std::wstring text;
        table->GetField(lxd::fld::VIEWDATA2, text);
        const DWORD mediaDbId = WstrToDWORD(text);
        if (mediaDbId == 0) {
            m_lq.secondMediaFormat = 0;
            return false;
        }
        m_lq.secondFromMediaDB = true;
        // The viewdata record's own format, read before the search moves the tables.
        const BYTE ownFormat = lxd::ByteField(*table, lxd::fld::FORMAT2);
        if (LxdTableCodebase* media = LoadFormatFromMediaDB(mediaDbId, true, location, drive)) {
            table = media;
            return true;
        }
        m_lq.secondMediaFormat = ownFormat;
        location = LXD_LOC_INTERNET;
        return true;
    }
    case LXD_LOC_FILE:
    case LXD_LOC_TABLE:
    case LXD_LOC_INTERNET:
        m_lq.secondFromMediaDB = false;
        m_lq.secondMediaFormat = lxd::ByteField(*table, lxd::fld::FORMAT2);
        return true;
    default:
        return true;
    }
}
