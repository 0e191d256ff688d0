// The article's page files: their names, how a page already on screen is found and reused, the
// counter that keeps new names apart, and the page shown when the Internet cannot be reached.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdLQTable.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "media/LxdPageTexts.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "lxu/text.h"

namespace {

constexpr WORD kHtmlFormat = 8;
constexpr wchar_t kSpeechPage[] = L"speech";
constexpr wchar_t kNoConnectionPage[] = L"NoConnection";
constexpr wchar_t kFullScreenPrefix[] = L"fs";
constexpr wchar_t kRelatedArticlesPrefix[] = L"ra";

bool IsFullScreenKind(eMOType type) { return type == LXD_MO_AMI || type == LXD_MO_MC || type == LXD_MO_EMBEDDED; }

} // namespace

std::wstring LxdLQMediaDO::PagePrefix() const {
    if (m_lq.fullScreen) return kFullScreenPrefix;
    if (m_useRelatedArticlesHyperlink) return kRelatedArticlesPrefix;
    return {};
}

std::wstring LxdLQMediaDO::GetPageISBN() {
    std::wstring isbn = GetISBN();
    LxdHTML::RemoveIllegalCharactersFromName(isbn);
    return isbn;
}

std::wstring LxdLQMediaDO::GetFileName() {
    std::wstring name = GetIDString(0) + GetPageISBN();
    if (GetMediaFormat() == kHtmlFormat) name += LxdHTML::GetHTMLExtension();
    CloseAllTables();
    return name;
}

/* What lies between the ISBN and the extension of a page name is its counter, empty or of the
 * library's form "_..._". Only such names are the article's pages: a bare "*" would also take the
 * page of the same article number in a book whose ISBN merely begins with this one's ("X1" and
 * "X12"), and show another book's page. */
bool LxdLQMediaDO::DoesFileExist(std::wstring& folder, std::wstring& found, std::wstring* idText) {
    found.clear();
    const std::wstring id = idText ? *idText : GetIDString(0);
    const std::wstring base = folder + PagePrefix() + id + GetPageISBN();
    const std::wstring& extension = LxdHTML::GetHTMLExtension();
    return FileExists(base + extension, found) || FileExists(base + L"_*_" + extension, found);
}

/* A page name is output folder + prefix + id text + ISBN + counter + page extension. On screen a
 * page of the article already in the folder is the page: its counter is taken back from its name
 * (the text between the ISBN and the extension) and, unless the host asks for a fresh page with
 * DM_REWRITE_HTML, it is reused unchanged. A fresh page takes its counter from the previous page's
 * name under DM_REWRITE_HTML, else (on screen only) the library's next one; off screen the counter
 * stays as PrepareData left it, empty. */
bool LxdLQMediaDO::CalculateFileName(std::wstring& idText, LxdTableCodebase* table, eLocation location, bool& reused,
                                     std::wstring& fullScreenHtml, std::wstring& name, std::wstring& mediaName) {
    reused = false;
    const std::wstring& extension = LxdHTML::GetHTMLExtension();
    if (lxd::IsExactly(m_displayMode, DM_READ_ARTICLE)) {
        name = m_lq.outputFolder + kSpeechPage + extension;
        return true;
    }
    const std::wstring isbn = GetPageISBN();
    std::wstring found;
    const bool exists = DoesFileExist(m_lq.outputFolder, found, &idText);
    if (lxd::HasAny(m_displayMode, DM_SCREEN) && exists) {
        name = m_lq.outputFolder + found;
        const std::size_t counterStart = PagePrefix().size() + idText.size() + isbn.size();
        const std::size_t counterEnd = found.size() - extension.size();
        m_lq.fileCount = counterEnd > counterStart ? found.substr(counterStart, counterEnd - counterStart) : L"";
        if (IsFullScreenKind(m_lq.moType) && m_lq.fullScreen) {
            const bool second = m_lq.secondFromMediaDB;
            if (!DumpMediaFile(table, location, GetPath(second, LXD_DRIVE_HARD_DISK), GetPath(second, LXD_DRIVE_DVD),
                               idText, mediaName, false))
                return false;
            fullScreenHtml = CreateFullScreenHTML(mediaName);
        }
        if (!lxd::HasAny(m_displayMode, DM_REWRITE_HTML)) {
            reused = true;
            return true;
        }
    }
    if (lxd::HasAny(m_displayMode, DM_REWRITE_HTML)) m_lq.fileCount = ExtractFileCountFromPrevFileName();
    if (m_lq.fileCount.empty() && lxd::HasAny(m_displayMode, DM_SCREEN)) {
        if (LxdLibrary* library = GetLibrary()) m_lq.fileCount = library->GetFileCount();
    }
    name = m_lq.outputFolder + PagePrefix() + idText + isbn + m_lq.fileCount + extension;
    return true;
}

// The counter is looked for in the page's own name: underscores of the folders above it would
// otherwise make a "counter" holding separators, and the new page a path into folders that do
// not exist.
std::wstring LxdLQMediaDO::ExtractFileCountFromPrevFileName() {
    const std::wstring name = GetFileNameFromPath(m_prevFileName);
    const std::size_t last = name.rfind(L'_');
    if (last == std::wstring::npos || last == 0) return {};
    const std::size_t before = name.rfind(L'_', last - 1);
    if (before == std::wstring::npos) return {};
    return name.substr(before, last - before + 1);
}

bool LxdLQMediaDO::GetNoConnectionNotification(std::wstring& html, std::wstring& fileName, std::wstring& address) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    html = prefs ? prefs->GetNoConnectionHTML() : std::wstring();
    SearchAndReplace(html, lxd::page::TokId(), address);
    LxdLibrary* library = GetLibrary();
    m_lq.fileCount = library ? library->GetFileCount() : std::wstring();
    fileName = m_lq.outputFolder + kNoConnectionPage + m_lq.fileCount + LxdHTML::GetHTMLExtension();
    return WriteToFile(fileName, html);
}
