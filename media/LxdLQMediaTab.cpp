// The page of an item shown by itself in the reader's media tab.
#include "LxdLQMediaDO.h"

#include "lxu/paths.h"
#include "media/LxdValueDuring.h"

// The media-tab flag keeps the heading out of the finished page and the parent link in it; it is
// cleared again on every way out, so that the object's later pages are ordinary ones.
std::wstring LxdLQMediaDO::PrepareMediaTabData(std::wstring& folder, std::wstring& fileName, std::wstring&,
                                               bool& reusedPage, bool highlight) {
    if (!BookDiskInPlace()) return {};
    OpenPreferences();
    m_lq.highlight = highlight;
    m_lq.outputFolder = folder;
    AddDirSeparator(m_lq.outputFolder);
    const lxd::ValueDuring<bool> mediaTab(m_mediaTab, true, false);
    const std::wstring idText = GetIDString(0);

    std::wstring mediaFile, html;
    const bool fetched = GetHtmlAndDumpMedia(idText, reusedPage, fileName, mediaFile, html, nullptr);
    if (!fetched || (lxd::HasAny(m_displayMode, DM_SCREEN) && reusedPage)) {
        CloseAllTables();
        return fetched ? html : std::wstring();
    }
    if (lxd::HasAny(m_displayMode, DM_HIGHLIGHT_QUERY_RESULTS)) HighlightViewableContent(GetIDasDWORD(), html, false);
    EditFinalContent(html);
    CloseAllTables();
    return fileName.empty() ? std::wstring() : html;
}
