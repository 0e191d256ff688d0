// The stand-alone page of a media item (the AMI page): the template's fragment for one or two
// media with its placeholders filled, and the pictures of the library's icons folder it links.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"
#include "lxu/registration.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"

namespace {

using namespace lxd;

constexpr eLQMessage kFullScreenButtonText{192};
constexpr eLQMessage kRelatedArticlesText{193};
constexpr int kJpegKind = 4;
constexpr int kGifKind = 5;
constexpr WORD kQuickTime = 4;
constexpr WORD kQuickTimeVR = 21;
constexpr WORD kTreeLevelBelowRoot = 2;
constexpr eConnectionType kNoOnlineSite = static_cast<eConnectionType>(3);
constexpr wchar_t kFullScreenIcon[] = L"Fullscrn";

std::wstring Message(eLQMessage code) { return PCharToWstring(LxuRCString::GetString(code)); }

std::wstring Decimal(DWORD value, bool argumentForm) {
    std::wstring text;
    DWordToWstrDec(text, value, argumentForm);
    return text;
}

} // namespace

std::wstring LxdLQMediaDO::IconReference(const std::wstring& name) {
    std::wstring path;
    if (LxdLibrary* library = GetLibrary()) library->GetPath(path, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    path += GetDirSeparator() + name;
    if (HasAny(m_displayMode, DM_ONLINE)) CopyIconToOnlineSite(path);
    std::wstring reference;
    TranslateFileName(reference, path, true);
    return reference;
}

// The link that the host turns into the item's full-screen page: "lq:FS" and the id text, which
// keeps the blank the argument form of the number starts with.
std::wstring LxdLQMediaDO::FullScreenButton(const std::wstring& idText) {
    return L"<A HREF=\"lq:FS" + idText + L"\"><IMG SRC=\"" + IconReference(kFullScreenIcon) + L"\" ALT=\"" +
           Message(kFullScreenButtonText) + L"\" BORDER=0></A>";
}

std::wstring LxdLQMediaDO::FlashpixLink() {
    std::wstring link = m_lq.userPrefs ? m_lq.userPrefs->GetFlashpixHyperLink() : std::wstring();
    LxuRegistration::InsertRegistrationID(link);
    SearchAndReplace(link, page::TokMediaDBId(), GetIDString(m_lq.mediaDBID));
    SearchAndReplace(link, page::TokIcon(), IconReference(page::FlashpixFolder()));
    return link;
}

std::wstring LxdLQMediaDO::CreateHTML(const std::wstring& mediaFile, const std::wstring& secondFile,
                                      const std::wstring& caption) {
    LxdTemplatePrefs* prefs = m_lq.templatePrefs;
    if (!prefs) return {};
    const WORD format = m_lq.mediaFormat;
    const WORD secondFormat = m_lq.secondMediaFormat;
    const int kind = GetSpecialFormat(format);
    const bool twoMedia = GetSpecialFormat(secondFormat) != 0;
    std::wstring page = twoMedia ? prefs->GetAMI2Html() : prefs->GetAMI1Html();

    // The second media first: the first one is asked for the second one's width.
    std::wstring none, noHeight, noAttributes, widthResult, secondStr;
    if (twoMedia) secondStr = GetMediaStr(secondFile, true, none, noHeight, noAttributes, &widthResult, nullptr);
    std::wstring askedWidth = widthResult, objectId = L"ObjID";
    noHeight.clear();
    noAttributes.clear();
    std::wstring firstStr = GetMediaStr(mediaFile, false, askedWidth, noHeight, noAttributes, &widthResult, &objectId);
    const std::wstring idText = Decimal(GetIDasDWORD(), true);
    SearchAndReplace(firstStr, page::TokId(), idText);

    // A narrow JPEG still gets a page at least the template's minimum wide; its tag keeps its size.
    if (kind == kJpegKind && WstrToDWORD(widthResult) < prefs->GetDefMinimunWidth())
        widthResult = Decimal(prefs->GetDefMinimunWidth(), false);

    const std::wstring name = GetHtmlName(0);
    SearchAndReplace(firstStr, page::TokMovieName(), name);
    SearchAndReplace(page, page::TokMovieName(), name);
    SearchAndReplace(page, page::TokWidth(), widthResult);
    SearchAndReplace(page, page::TokColor(),
                     HasAny(m_displayMode, DM_PRINT) ? L"white" : (m_book ? m_book->GetCaptionBGColor() : L""));
    SearchAndReplace(page, page::TokCellSpacing(), m_book ? m_book->GetCellSpacing() : L"");

    if (!GetShouldTryToPlayMedia(format)) firstStr = prefs->GetNotPlayableHTML(format);
    SearchAndReplace(page, page::TokMedia(), firstStr);
    SearchAndReplace(page, page::TokColor(), L""); // the one the media string's place held back
    if (twoMedia) {
        if (!GetShouldTryToPlayMedia(secondFormat)) secondStr = prefs->GetNotPlayableHTML(secondFormat);
        SearchAndReplace(page, page::TokMedia2(), secondStr);
    }

    if (!HasAny(m_displayMode, DM_LEXI_KERN)) {
        const bool button = prefs->GetSupportsFlexibleFormats() ? prefs->GetAddFullScreenButton(format)
                                                                 : format == kQuickTime || format == kQuickTimeVR;
        if (button) SearchAndReplace(page, page::FullScreenMark(), FullScreenButton(idText));
    }

    std::wstring link, parentName;
    if (m_useRelatedArticlesHyperlink) {
        link = page::RelatedArticlesFolder();
        parentName = Message(kRelatedArticlesText);
    } else {
        GetHyperlinkToParent(link, parentName);
        // An item right below the book's root is not sent back to it, except in the media tab.
        if (!m_mediaTab && GetMyLevel() == kTreeLevelBelowRoot) link.clear(), parentName.clear();
    }
    SearchAndReplace(page, page::TokParent(), link);
    SearchAndReplace(page, page::TokName(), parentName);

    if (HasAny(m_displayMode, DM_COPYRIGHT)) SearchAndReplace(page, page::CopyrightMark(), L"");
    SearchAndReplace(page, page::TokLanguageCode(), m_book ? m_book->GetBorder() : L"");

    if (caption.empty()) {
        SearchAndReplace(page, page::TokCaption(), L"");
    } else {
        std::wstring text, colour;
        GetCaptionTextAndColor(caption, text, colour);
        ReplaceAll(page, page::TokCaption(), text);
        ReplaceAll(page, page::TokColor2(), colour);
    }

    std::wstring type;
    MediaTypeToString(type, static_cast<BYTE>(m_lq.localMediaType));
    SearchAndReplace(page, page::TokTypeIcon(), Crop(type));

    const bool picture = kind == kJpegKind || kind == kGifKind;
    if (m_lq.fromMediaDB && picture && !HasAny(m_displayMode, DM_LEXI_KERN) && m_lq.userPrefs &&
        m_lq.userPrefs->GetConnectionType() != kNoOnlineSite && page.find(page::FlashpixMark()) != std::wstring::npos)
        SearchAndReplace(page, page::FlashpixMark(), FlashpixLink());
    return page;
}
