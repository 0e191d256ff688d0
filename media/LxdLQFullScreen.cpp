// Full-screen pages: whether an item has a full-screen form, the page in which its player fills
// the window (less a row of buttons when a toolbar is asked for), and the preparation that writes
// it.
#include "LxdLQMediaDO.h"

#include "LxdTemplatePrefs.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"
#include "media/LxdUncomment.h"
#include "media/LxdValueDuring.h"

#include <array>

namespace {

using namespace lxd;

constexpr wchar_t kPageStart[] = L"<HTML><HEAD></HEAD><BODY>";
constexpr wchar_t kPageEnd[] = L"</BODY></HTML>";
constexpr wchar_t kBodyMargins[] = L" LEFTMARGIN=0 TOPMARGIN=0";
constexpr wchar_t kWhole[] = L"100%";
constexpr wchar_t kAboveToolbar[] = L"95%";

// How an older template's full-screen fragment of a format is filled.
enum class OldFill {
    None,     // no full-screen form: the string is dropped
    Nothing,  // used as it stands
    Sizes,    // the whole window
    Flash,    // the Flash object, the window (above the toolbar when asked) and the player's buttons
    Flashpix, // the object's name only
};

// By media format code; codes past the table have no full-screen form.
constexpr std::array<OldFill, 24> kOldFill = {
    OldFill::None,     // 0
    OldFill::Nothing,  // 1 GIF
    OldFill::Nothing,  // 2 JPG
    OldFill::Nothing,  // 3 AVI
    OldFill::Sizes,    // 4 QUICK
    OldFill::Nothing,  // 5 MPG1
    OldFill::Nothing,  // 6 MPG2
    OldFill::Nothing,  // 7 WAV
    OldFill::None,     // 8 HTML
    OldFill::None,     // 9 NONE
    OldFill::Flash,    // 10 FLASH
    OldFill::None,     // 11 SWA
    OldFill::Nothing,  // 12 AC3
    OldFill::Nothing,  // 13 MIDI
    OldFill::Flashpix, // 14 FPIX
    OldFill::Nothing,  // 15 IPIX
    OldFill::Flash,    // 16 FLASF
    OldFill::Nothing,  // 17 WAV16
    OldFill::Flash,    // 18 FLAHL
    OldFill::None,     // 19 CHIMEPDB
    OldFill::None,     // 20 CHIMEMOL
    OldFill::Sizes,    // 21 QUICKVR
    OldFill::Nothing,  // 22 REALA
    OldFill::Nothing,  // 23 DSHOCK
};

} // namespace

bool LxdLQMediaDO::IsFullScreenCapable() {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    if (!prefs) return false;
    eLocation location{};
    eDriveType drive{};
    if (!LoadMediaFormat(GetIDasDWORD(), location, drive)) return false;
    const WORD format = m_lq.mediaFormat;
    if (format == 0 || format > prefs->GetMaxMediaFormat()) return false;
    return prefs->GetSupportsFlexibleFormats() ? prefs->GetFullScreenCapable(format)
                                               : !prefs->GetMediaHTMLStrForFS(format).empty();
}

std::wstring LxdLQMediaDO::CreateFullScreenHTML(const std::wstring& mediaFile) {
    std::wstring body;
    const WORD format = m_lq.mediaFormat;
    LxdTemplatePrefs* prefs = m_lq.templatePrefs;
    if (prefs && GetSpecialFormat(format) != 0 && format <= prefs->GetMaxMediaFormat()) {
        if (!GetShouldTryToPlayMedia(format)) {
            body = prefs->GetNotPlayableHTML(format);
        } else {
            std::wstring objectId = L"ObjID";
            body = GetMediaStrForFullScreen(mediaFile, L"", nullptr, &objectId);
        }
    }
    return kPageStart + body + kPageEnd;
}

std::wstring LxdLQMediaDO::GetMediaStrForFullScreen(const std::wstring& mediaFile, std::wstring width,
                                                    std::wstring* widthResult, std::wstring* objectId) {
    const WORD format = m_lq.mediaFormat;
    LxdTemplatePrefs* prefs = m_lq.templatePrefs;
    if (!prefs || GetSpecialFormat(format) == 0 || format > prefs->GetMaxMediaFormat()) return {};
    std::wstring html = prefs->GetMediaHTMLStrForFS(format);
    if (html.empty()) {
        std::wstring height, attributes;
        return GetMediaStr(mediaFile, false, width, height, attributes, widthResult, objectId);
    }
    std::wstring settledWidth, settledHeight;
    const bool filled = prefs->GetSupportsFlexibleFormats()
                            ? UpdateMediaStrFSNewFormat(html, settledWidth, settledHeight, objectId)
                            : UpdateMediaStrFSOldFormat(html, settledWidth, settledHeight, objectId);
    if (!filled) return {};
    EditMediaStr(html, mediaFile, false, settledWidth, settledHeight, false);
    if (widthResult) *widthResult = settledWidth;
    return html;
}

bool LxdLQMediaDO::UpdateMediaStrFSNewFormat(std::wstring& html, std::wstring& width, std::wstring& height,
                                             std::wstring* objectId) {
    const WORD format = m_lq.mediaFormat;
    LxdTemplatePrefs* prefs = m_lq.templatePrefs;
    if (!prefs || !prefs->GetFullScreenCapable(format)) return true;
    if (objectId) ReplaceAll(html, page::TokName(), *objectId);
    width = kWhole;
    if (prefs->GetUsesToolBar(format) && m_lq.fullScreenToolbar) {
        height = kAboveToolbar;
        Uncomment(html);
        FillPlayerButtons(html, page::AmiFolder());
    } else {
        height = kWhole;
    }
    return true;
}

bool LxdLQMediaDO::UpdateMediaStrFSOldFormat(std::wstring& html, std::wstring& width, std::wstring& height,
                                             std::wstring* objectId) {
    const WORD format = m_lq.mediaFormat;
    switch (format < kOldFill.size() ? kOldFill[format] : OldFill::None) {
    case OldFill::None:
        return false;
    case OldFill::Nothing:
        return true;
    case OldFill::Sizes:
        width = height = kWhole;
        return true;
    case OldFill::Flashpix:
        if (objectId) ReplaceAll(html, page::TokName(), *objectId);
        return true;
    case OldFill::Flash:
        break;
    }
    SearchAndReplace(html, page::TokMedia(), m_lq.templatePrefs ? m_lq.templatePrefs->GetFlashObjHtml() : L"");
    if (objectId) ReplaceAll(html, page::TokName(), *objectId);
    width = kWhole;
    if (!m_lq.fullScreenToolbar) {
        height = kWhole;
        return true;
    }
    height = kAboveToolbar;
    Uncomment(html);
    FillPlayerButtons(html, page::AmiFolder());
    AddHtmlToolTips(html);
    return true;
}

// The full-screen and toolbar flags hold the preparation's values only while it runs.
bool LxdLQMediaDO::PrepareFullScreenData(const std::wstring& folder, std::wstring& result, bool toolbar,
                                         bool* diskPrompted) {
    if (!BookDiskInPlace()) return false;
    m_lq.outputFolder = folder;
    const ValueDuring<bool> fullScreen(m_lq.fullScreen, true, false);
    const ValueDuring<bool> withToolbar(m_lq.fullScreenToolbar, toolbar, true);
    m_lq.highlight = false;
    const std::wstring idText = GetIDString(0);
    OpenPreferences();

    bool alreadyPrepared = false;
    std::wstring mediaFile, html;
    const bool fetched = GetHtmlAndDumpMedia(idText, alreadyPrepared, result, mediaFile, html, nullptr);
    CloseAllTables();
    if (diskPrompted) *diskPrompted = m_lq.diskPromptShown;
    if (!fetched || html.empty()) return false;
    SearchAndInsert(html, page::BodyOpen(), kBodyMargins, true);
    if (result.empty() || !WriteToFile(result, html)) return false;
    const std::wstring pageFile = result;
    TranslateFileName(result, pageFile, true);
    return true;
}
