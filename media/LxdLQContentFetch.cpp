// The article object's fetch: from the item's record to the article's HTML, or to the media
// placed beside the page and the media item's own page.
#include "LxdLQMediaDO.h"

#include "LxdLQTable.h"
#include "LxdTableCodebase.h"
#include "lxu/files.h"
#include "lxu/numbers.h"
#include "media/LxdPageTexts.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace lxd;

// The media type of an item that shows nothing.
constexpr int kNoMediaType = 10;

void RemoveFinalLineEnd(std::wstring& text) {
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, L"\r\n") == 0) text.resize(text.size() - 2);
}

} // namespace

bool LxdLQMediaDO::InternetConnected() {
    LxdLibrary* library = GetLibrary();
    return library && library->IsThereInternetConnection();
}

bool LxdLQMediaDO::NamesUnsafeFile(LxdTableCodebase& table, eLocation location, const char* field) {
    if (location != LXD_LOC_FILE) return false;
    std::wstring name;
    table.GetField(field, name);
    return !lxu::IsSafeRelativeName(name);
}

bool LxdLQMediaDO::GetHTMLContent(LxdTableCodebase* table, eLocation location, const std::wstring& folder,
                                  const std::wstring&, std::wstring& html, unsigned long) {
    if (!table) return false;
    switch (location) {
    case LXD_LOC_FILE: {
        std::wstring name;
        table->GetField(fld::VIEWDATA, name);
        // The record names a file of the book's folder; any other file is none of the page's.
        if (!lxu::IsSafeRelativeName(name)) return false;
        const std::wstring file = InBookFolder(folder, name);
        return !file.empty() && ReadFromFile(file, html);
    }
    case LXD_LOC_TABLE:
        return table->GetField(fld::VIEWDATA, html) == 0;
    case LXD_LOC_INTERNET:
        return false;
    default:
        return true;
    }
}

bool LxdLQMediaDO::GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared,
                                       std::wstring& pageFile, std::wstring& mediaFile, std::wstring& html,
                                       std::wstring* secondFile) {
    m_lq.firstMediaOnInternet = false;
    m_lq.secondMediaOnInternet = false;
    alreadyPrepared = false;
    const DWORD id = WstrToDWORD(idText);

    eLocation location = LXD_LOC_UNDEF;
    eDriveType drive = LXD_DRIVE_HARD_DISK;
    LxdTableCodebase* table = LoadMediaFormat(id, location, drive);
    if (location == LXD_LOC_INTERNET && HasAny(m_displayMode, DM_LEXI_KERN)) return false;
    if (HasAny(m_displayMode, DM_PRINT | DM_LEXI_KERN) &&
        IsPrintable(m_lq.mediaFormat, false) == LXD_NOT_PRINTABLE)
        return false;
    LoadLocalMediaType(id);
    if (location == LXD_LOC_INTERNET) {
        m_lq.firstMediaOnInternet = true;
        // Once the library finds no connection the object stops asking the server.
        if (!InternetConnected()) m_lq.internetAvailable = false;
    }
    if (!table) return false;
    std::wstring hardDiskFolder, dvdFolder;
    if (location != LXD_LOC_INTERNET) {
        hardDiskFolder = GetPath(m_lq.fromMediaDB, LXD_DRIVE_HARD_DISK);
        dvdFolder = GetPath(m_lq.fromMediaDB, LXD_DRIVE_DVD);
    }

    if (!HasAny(m_displayMode, DM_OUTPUT_TO_WSTRING) && !m_lq.embedding) {
        std::wstring idCopy = idText;
        if (!CalculateFileName(idCopy, table, location, alreadyPrepared, html, pageFile, mediaFile))
            return false;
        if (alreadyPrepared) return true;
    }

    const eSpecialMediaFormats kind = GetSpecialFormat(m_lq.mediaFormat);
    if (GetMediaType() == kNoMediaType || kind == LXD_SMF_NO_MEDIA) return true;

    if (kind == LXD_SMF_HTML) {
        if (NamesUnsafeFile(*table, location, fld::VIEWDATA)) return false;
        // A text that cannot be read makes an empty page, not a failed one.
        GetHTMLContent(table, location, hardDiskFolder, pageFile, html, id);
        if (!html.empty()) {
            if (HasAny(m_displayMode, DM_MARK_ADDITIONS))
                html += page::Addition() + page::BreakClearAll() + page::AdditionEnd();
            else if (!HasAny(m_displayMode, DM_ONLINE))
                html += page::BreakClearAll();
        }
        return true;
    }

    if (!DumpMediaFile(table, location, hardDiskFolder, dvdFolder, idText, mediaFile, false)) {
        // A notice picture stands in for what the media database or the server could not give.
        if ((location != LXD_LOC_MEDIADB && location != LXD_LOC_INTERNET) || m_lq.embedding) return false;
        m_lq.mediaFormat = LXD_MF_JPG;
    }

    // The second media and the caption are the book's own: an item resolved through the media
    // database is looked up in the book again. Without that record there is no second media.
    LxdTableCodebase* record = m_lq.fromMediaDB ? FindInHDorDVD(LXD_FT_BOOK_VIEWDATA, id, drive) : table;
    std::wstring second;
    if (!record)
        m_lq.secondMediaFormat = 0;
    else if (!FetchSecondMedia(*record, drive, idText, second, secondFile))
        return false;

    if (m_lq.fullScreen) {
        html = CreateFullScreenHTML(mediaFile);
        return true;
    }
    std::wstring caption;
    if (!m_lq.embedding || HasAny(m_displayMode, DM_ONLINE)) {
        if (record) record->GetField(fld::CAPTION, caption);
        RemoveFinalLineEnd(caption);
    }
    if (!m_lq.embedding) {
        if (HasAny(m_displayMode, DM_HIGHLIGHT_QUERY_RESULTS)) HighlightViewableContent(id, caption, false);
        html = CreateHTML(mediaFile, second, caption);
        return true;
    }
    if (HasAny(m_displayMode, DM_ONLINE)) {
        m_lq.caption = caption;
        return true;
    }
    if (!GetShouldTryToPlayMedia(m_lq.mediaFormat)) return false;
    return GetSpecialFormat(m_lq.secondMediaFormat) == LXD_SMF_NO_MEDIA ||
           GetShouldTryToPlayMedia(m_lq.secondMediaFormat);
}

bool LxdLQMediaDO::FetchSecondMedia(LxdTableCodebase& record, eDriveType drive, const std::wstring& idText,
                                    std::wstring& secondFile, std::wstring* secondOut) {
    BYTE stored = 0;
    record.GetField(fld::LOCATION2, stored);
    if (stored == LXD_LOC_UNDEF) {
        m_lq.secondMediaFormat = 0;
        return true;
    }
    LxdTableCodebase* table = &record;
    eLocation location = static_cast<eLocation>(stored);
    if (!LoadMedia2Format(table, location, drive)) return true;

    const std::wstring secondId = idText + L"b";
    std::wstring hardDiskFolder, dvdFolder;
    if (location == LXD_LOC_INTERNET) {
        m_lq.secondMediaOnInternet = true;
        if (!InternetConnected()) m_lq.internetAvailable = false;
    } else {
        hardDiskFolder = GetPath(m_lq.secondFromMediaDB, LXD_DRIVE_HARD_DISK);
        dvdFolder = GetPath(m_lq.secondFromMediaDB, LXD_DRIVE_DVD);
    }
    if (!m_lq.firstMediaOnInternet) {
        if (table && NamesUnsafeFile(*table, location, MediaField(true))) return false;
        if (!DumpMediaFile(table, location, hardDiskFolder, dvdFolder, secondId, secondFile, true))
            m_lq.secondMediaFormat = LXD_MF_JPG;
    }
    if (secondOut) *secondOut = secondFile;
    return true;
}
