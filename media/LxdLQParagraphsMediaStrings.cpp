// What the article does to a media string on its way into a page: the player's button labels
// in the template's words, and for an on-line page the icons and buttons copied into the site.
#include <utility>
#include <vector>

#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "lxu/codepage.h"
#include "lxu/files.h"
#include "lxu/paths.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr auto npos = std::wstring::npos;
// Flash with play buttons, and the two Flash formats with zoom buttons.
constexpr WORD kFlashPlayer = 10;
constexpr WORD kFlashZoom = 16;
constexpr WORD kFlashZoomLinks = 18;

void ReplaceFirst(std::wstring& text, const std::wstring& label, const std::wstring& tip) {
    if (tip.empty()) return;
    const unsigned long at = text.find(label);
    if (at != npos) text.replace(at, label.size(), tip);
}

void ReplaceLast(std::wstring& text, const std::wstring& label, const std::wstring& tip) {
    if (tip.empty()) return;
    const unsigned long at = text.rfind(label);
    if (at != npos) text.replace(at, label.size(), tip);
}

} // namespace

void LxdLQMediaDO::AddHtmlToolTips(std::wstring& mediaHtml) {
    using namespace lxd::page;
    const WORD format = m_lq.mediaFormat;
    if (format != kFlashPlayer && format != kFlashZoom && format != kFlashZoomLinks) return;
    LxdLibrary* library = GetLibrary();
    if (!library || library->GetLanguage() == L"English") return;
    LxdTemplatePrefs* prefs = TemplatePrefs();
    if (!prefs) return;
    if (format == kFlashPlayer) {
        ReplaceLast(mediaHtml, TipPlay(), prefs->GetPlayTT());
        ReplaceFirst(mediaHtml, TipStop(), prefs->GetStopTT());
        ReplaceFirst(mediaHtml, TipRewind(), prefs->GetRewindTT());
    } else {
        ReplaceFirst(mediaHtml, TipZoomIn(), prefs->GetZoomInTT());
        ReplaceFirst(mediaHtml, TipZoomOut(), prefs->GetZoomOutTT());
    }
    if (mediaHtml.find(TipFullScreen()) != npos)
        ReplaceFirst(mediaHtml, TipFullScreen(), prefs->GetFullScreenTT());
    else
        ReplaceFirst(mediaHtml, TipOriginalSize(), prefs->GetOrigSizeTT());
}

void LxdLQMediaDO::CopyIconToOnlineSite(std::wstring& path) {
    // Without an output folder there is no site to copy into: never the folder "/images" (an
    // output folder that was empty is the separator alone once the preferences were opened).
    if (m_lq.outputFolder.empty() || m_lq.outputFolder == GetDirSeparator()) return;
    std::wstring output = m_lq.outputFolder;
    AddDirSeparator(output);
    std::wstring folder = output + L"images";
    AddDirSeparator(folder);
    if (!DirectoryExists(folder)) CreateDir(folder);
    // Only the file's name is lower-cased: the output folder is the host's, spelled as given.
    const std::wstring name = WstrToLower(GetFileNameFromPath(path) + L".gif");
    if (!lxu::IsSafeRelativeName(name)) {
        path.clear();
        return;
    }
    std::wstring target = folder + name;
    CopyOneFile(path, target, false);
    if (lxd::HasAny(m_displayMode, DM_RELATIVE_PATH_TO_MEDIA))
        GetRelativePath(target);
    else if (target.compare(0, output.size(), output) == 0)
        target.replace(0, output.size(), L"/");
    LxdMediaDO::TranslateFileName(path, target, true);
}

void LxdLQMediaDO::EditFlashButtonsForOnline(std::wstring& mediaHtml, std::wstring buttonsFolder) {
    const std::wstring& marker = lxd::page::TokPath();
    for (unsigned long p = mediaHtml.find(marker); p != npos;) {
        const unsigned long nameStart = p + marker.size();
        unsigned long nameEnd = mediaHtml.find(L'"', nameStart);
        if (nameEnd == npos) nameEnd = mediaHtml.size();
        const std::wstring name = mediaHtml.substr(nameStart, nameEnd - nameStart);
        // A button name from the template reaches the disk only as a name inside the folder.
        std::wstring path;
        if (lxu::IsSafeRelativeName(name)) {
            path = buttonsFolder + name;
            CopyIconToOnlineSite(path);
        }
        mediaHtml.replace(p, marker.size() + name.size(), path);
        p = mediaHtml.find(marker, p + path.size());
    }
}
