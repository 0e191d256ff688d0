// The article object's page road: from the disk checks through the fetch, the editing and the
// merged children to the framed page, written into the output folder or handed back as text.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdDisplayMode.h"
#include "lxu/paths.h"

namespace {

using namespace lxd;

constexpr eMOType kME = static_cast<eMOType>(2);
// The removable disk that holds the book; no reason of its own.
constexpr eCdErrType kRemovableDisk = static_cast<eCdErrType>(0);

} // namespace

bool LxdLQMediaDO::BookDiskInPlace() {
    if (!m_book || m_book->GetIsAvailable()) return true;
    return DisplaySwapRemovableDiskMsg(kRemovableDisk) && ReloadDO();
}

bool LxdLQMediaDO::DataDiskInPlace() {
    while (IsDataAccessible() != LXD_DATA_ACCESSIBLE) {
        const eCdErrType reason =
            HasAny(m_displayMode, DM_EXPORT | DM_BINDER | DM_PRINT) ? LXD_CD_ERR_BOOK_DISK_FOR_COPY : LXD_CD_ERR_BOOK_DISK;
        if (!DisplaySwapCDMsg(reason, false)) return false;
        ReOpenTablesOnDVD();
    }
    return true;
}

bool LxdLQMediaDO::PrepareData(std::wstring& folder, std::wstring& result, std::wstring& extra, bool markHits,
                               bool* diskPrompted) {
    if (!BookDiskInPlace() || !DataDiskInPlace()) return false;
    if (!m_appendCopyright) m_displayMode &= ~DM_COPYRIGHT;
    OpenPreferences();
    // Texts gathered while one page is made; a later page of the same object starts afresh.
    m_lq.fileCount.clear();
    m_lq.onLoadScript.clear();
    AddDirSeparator(folder);
    m_lq.outputFolder = folder;
    m_lq.highlight = markHits;
    if (!m_id) return false;
    const std::wstring idText = GetIDString(0);

    // An article merged into an ancestor's page is shown on that page, at its own anchor.
    bool includeChildren = true;
    if (!HasAny(m_displayMode, DM_DISABLE_MERGE | DM_MERGE_ONLY_CHILDREN | DM_ONLINE)) {
        bool handled = false;
        std::wstring pageFile;
        const bool merged = PrepareDataOfMergeLevel(handled, pageFile, extra, includeChildren, markHits);
        if (handled) {
            if (merged) {
                TranslateFileName(result, pageFile, true);
                if (HasAny(m_displayMode, DM_SCREEN)) result += L"#" + idText;
            }
            return merged;
        }
    }
    if (m_lq.level == 0) m_lq.level = GetMyLevel();

    bool alreadyPrepared = false;
    std::wstring pageFile, mediaFile, html;
    const bool fetched = GetHtmlAndDumpMedia(idText, alreadyPrepared, pageFile, mediaFile, html, nullptr);
    if (diskPrompted) *diskPrompted = m_lq.diskPromptShown;
    if (!fetched) {
        CloseAllTables();
        return false;
    }
    if (HasAny(m_displayMode, DM_SCREEN) && alreadyPrepared) { // a stand-alone page, made by the fetch
        CloseAllTables();
        result = pageFile;
        return true;
    }

    std::wstring page = EditContent(html, true, m_id->GetID(), m_lq.htmlLevel, GetHtmlName(0));
    if (!HasAny(m_displayMode, DM_DISABLE_MERGE) && includeChildren && m_lq.moType == kME && m_book &&
        m_lq.level >= m_book->GetMergingLevel())
        GetChildrenData(m_id->GetID(), page);

    if (IsHandheldExport(m_displayMode)) {
        if (HasAny(m_displayMode, DM_COPYRIGHT)) {
            page += m_book ? m_book->GetHtmlBeforeCopyright() : L"";
            AddCopyright(page, true);
            page += m_book ? m_book->GetHtmlAfterCopyright() : L"";
        }
    } else if (!IsBinderHtmlExport(m_displayMode)) {
        EditFinalContent(page);
    }
    CloseAllTables();

    if (HasAny(m_displayMode, DM_OUTPUT_TO_WSTRING)) {
        result = page;
        return true;
    }
    result = pageFile;
    if (pageFile.empty() || !WriteToFile(pageFile, page)) return false;
    TranslateFileName(result, pageFile, true);
    return true;
}
