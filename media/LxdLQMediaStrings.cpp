// Media strings: the HTML that shows one media item inside a page, made from the template's
// fragment of the media's format, with the file reference, sizes, picture border, format and type
// numbers, language and paths filled in.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdLibrary.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/paths.h"
#include "lxu/registration.h"
#include "lxu/registry.h"
#include "lxu/text.h"
#include "media/LxdIdTexts.h"
#include "media/LxdPageTexts.h"

namespace {

std::wstring NumberText(WORD value) {
    std::wstring text;
    WordToWstrDec(text, value, false);
    return text;
}

// The text of a media code without its padding blanks.
std::wstring CodeText(void (*toText)(std::wstring&, BYTE), DWORD code) {
    std::wstring text;
    toText(text, static_cast<BYTE>(code));
    return Crop(text);
}

// Deletes the first "NAME=value" of a picture tag: up to the next blank, or to the tag's end.
void RemoveSizeAttribute(std::wstring& html, const std::wstring& name) {
    // With WIDTH= as the name, IMG WIDTH=300 ALT=x loses WIDTH=300 and keeps the blanks on both
    // sides. The name is matched in its exact letter case, and the value must not contain a blank.
    const std::size_t at = html.find(name);
    if (at == std::wstring::npos) return;
    std::size_t end = html.find(L' ', at + name.size());
    if (end == std::wstring::npos) end = html.find(L'>', at + name.size());
    html.erase(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

} // namespace

// Takes the format's fragment, settles the sizes and lets EditMediaStr fill in the rest. width and
// height are the sizes asked for, and widthResult receives the width arrived at. Pictures get
// attributes and sizes in their own tag; other formats go through one of the two format rule
// functions. Without a template, a usable fragment or a rule for the format the result is empty.
std::wstring LxdLQMediaDO::GetMediaStr(const std::wstring& mediaFile, bool second, std::wstring& width,
                                       std::wstring& height, std::wstring& otherAttributes,
                                       std::wstring* widthResult, std::wstring* objectId) {
    const WORD format = second ? m_lq.secondMediaFormat : m_lq.mediaFormat;
    const bool onInternet = second ? m_lq.secondMediaOnInternet : m_lq.firstMediaOnInternet;
    LxdTemplatePrefs* prefs = TemplatePrefs();
    std::wstring widthText, heightText, attributes = otherAttributes;
    bool keepSizes = false;
    std::wstring html;

    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) {
        // Needs no template, hence its place ahead of the check for one.
        html = GetMediaStringForLexiKern(format);
    } else {
        if (!prefs) return {};
        if (!m_lq.embedding) html = prefs->GetGalleryMediaHTMLStr(format);
        if (html.empty()) html = prefs->GetMediaHTMLStr(format);
        const eSpecialMediaFormats kind = GetSpecialFormat(format);
        if (kind == LXD_SMF_JPG || kind == LXD_SMF_GIF) {
            if (html.find(L'>') == std::wstring::npos) return {};
            ProcessBorder(attributes, html, L" ");
            // ProcessBorder has to run first, or a BORDER given in both places would stand twice
            // in the tag. The blank is added even for empty attributes, which gives
            // RemoveSizeAttribute a place to stop before the closing bracket.
            html.insert(html.find(L'>'), L" " + attributes);
            bool templateSizes = !m_lq.fullScreen;
            if (!m_lq.fullScreen && m_lq.embedding && !onInternet) {
                widthText = width;
                // A height of 0 counts as none, while a width of 0 stays as text. So 300 by 200 is
                // used as asked; 300 by 0, or 0 with an empty height, goes to EditImageSize; two
                // empty texts leave the picture at its own size.
                heightText = WstrToDWORD(height) == 0 ? std::wstring() : height;
                if (!widthText.empty() && !heightText.empty() && WstrToDWORD(widthText) != 0) {
                    templateSizes = false;
                } else if (!widthText.empty() || !heightText.empty()) {
                    EditImageSize(mediaFile, widthText, heightText, format);
                    templateSizes = false;
                }
            }
            // Outside embedding, on the Internet or without sizes from the caller the picture
            // shows at its own size: the template's size attributes go.
            if (templateSizes) {
                RemoveSizeAttribute(html, lxd::page::WidthAttr());
                RemoveSizeAttribute(html, lxd::page::HeightAttr());
                // From here on widthText serves just widthResult; keepSizes stops EditMediaStr
                // from writing it into the markup.
                keepSizes = true;
                if (widthResult) {
                    if (kind == LXD_SMF_JPG && onInternet)
                        widthText = lxd::DWordToWstring(m_lq.embedding ? prefs->GetPortraitDefWidthEmb()
                                                                       : prefs->GetPortraitDefWidthAmi());
                    else
                        widthText = GetImageWidth(mediaFile, format);
                }
            }
        } else {
            SearchAndReplace(html, lxd::page::ExtraAttributesMark(), attributes);
            const bool made = prefs->GetSupportsFlexibleFormats()
                                  ? UpdateMediaStrNewFormat(format, mediaFile, width, height, widthText,
                                                            heightText, html, objectId)
                                  : UpdateMediaStrOldFormat(format, mediaFile, width, height, widthText,
                                                            heightText, html, objectId);
            if (!made) return {};
        }
    }
    EditMediaStr(html, mediaFile, second, widthText, heightText, keepSizes);
    if (widthResult) *widthResult = widthText;
    return html;
}

// Fills the tokens that do not depend on the kind of fragment, once the sizes are settled. The
// media reference goes in first and the tool tips are added last, when the markup is complete.
// Under keepSizes, width and height are ignored.
void LxdLQMediaDO::EditMediaStr(std::wstring& html, const std::wstring& mediaFile, bool second,
                                std::wstring& width, std::wstring& height, bool keepSizes) {
    namespace page = lxd::page;
    const bool online = lxd::HasAny(m_displayMode, DM_ONLINE);
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN))
        InsertReferenceToMediaForLexiKern(html);
    else
        InsertFileNameInMediaStr(html, mediaFile, second);
    if (!keepSizes) {
        SearchAndReplace(html, page::TokWidth(), width);
        SearchAndReplace(html, page::TokHeight(), height);
    }
    if (html.find(page::TokType()) != std::wstring::npos) {
        const WORD format = second ? m_lq.secondMediaFormat : m_lq.mediaFormat;
        SearchAndReplace(html, page::TokType(),
                         online ? CodeText(MediaFormatToString, format) : NumberText(format));
    }
    // The second media gets its type only on a site page; elsewhere the token stays in its string.
    // A site page shows localMediaType as text, other pages show mediaType as a number.
    if (!second || online) {
        SearchAndReplace(html, page::TokTypeIcon(),
                         online ? CodeText(MediaTypeToString, m_lq.localMediaType)
                                : NumberText(m_lq.mediaType));
    }
    ReplaceAll(html, page::TokLanguage(), LxuRegistryUser().GetLanguage());
    if (html.find(page::TokExePath()) != std::wstring::npos)
        ReplaceAll(html, page::TokExePath(), m_book ? m_book->GetExePath() : std::wstring());
    if (html.find(page::TokCDPath()) != std::wstring::npos) {
        LxdLibrary* library = GetLibrary();
        ReplaceAll(html, page::TokCDPath(), library ? library->GetDVDPath() : std::wstring());
    }
    AddHtmlToolTips(html);
}

// Works in two steps: reference follows from where the media lies, link from the kind of page.
// Media of the database get the server's request address, other Internet media are linked as they
// are, and the rest, including Internet media while no Internet is available, go through
// TranslateFileName.
void LxdLQMediaDO::InsertFileNameInMediaStr(std::wstring& html, const std::wstring& mediaFile, bool second) {
    namespace page = lxd::page;
    const bool onInternet = second ? m_lq.secondMediaOnInternet : m_lq.firstMediaOnInternet;
    std::wstring reference;
    if (onInternet && m_lq.internetAvailable && m_lq.fromMediaDB) {
        // The media database's server hands the media out on request.
        if (!m_lq.userPrefs) OpenUserPrefs();
        if (m_lq.userPrefs) reference = m_lq.userPrefs->GetInternetMediaCGI();
        LxuRegistration::InsertRegistrationID(reference);
        SearchAndReplace(reference, page::TokMediaDBId(), GetIDString(m_lq.lookedUpMediaDBID));
        SearchAndReplace(reference, page::TokYesNo(), m_lq.embedding ? L"true" : L"false");
        SearchAndReplace(reference, page::TokType(),
                         NumberText(second ? m_lq.secondMediaFormat : m_lq.mediaFormat));
    } else if (onInternet && m_lq.internetAvailable) {
        reference = mediaFile;
    } else {
        TranslateFileName(reference, mediaFile, true);
    }
    std::wstring link = reference;
    if (lxd::HasAll(m_displayMode, DM_ONLINE | DM_RELATIVE_PATH_TO_MEDIA)) {
        link = GetAspPath(reference);
    } else if (lxd::HasAny(m_displayMode, DM_ONLINE)) {
        std::wstring onSite = reference;
        // The output folder inside the reference becomes a slash, so the link starts at the site's
        // root and not at the folder the site is written to. The class name in the next call
        // selects LxdMediaDO's own translation.
        SearchAndReplace(onSite, m_lq.outputFolder, L"/");
        LxdMediaDO::TranslateFileName(link, onSite, true);
    }
    ReplaceAll(html, page::TokFile(), link);
}

void LxdLQMediaDO::InsertReferenceToMediaForLexiKern(std::wstring& html) {
    // The id is taken from currentID, so the item being shown must be the current one when this
    // runs.
    ReplaceAll(html, lxd::page::TokId(), GetIDString(m_lq.currentID));
}

// Moves a BORDER value from the attributes into the picture tag. With BORDER=2 in the attributes
// and BORDER=0 in the tag, eight characters leave the attributes and the tag's 0 becomes 2; the
// blanks around the removed text remain. Attributes without a BORDER leave the template's border
// as it is.
bool LxdLQMediaDO::ProcessBorder(std::wstring& attributes, std::wstring& html,
                                 const std::wstring& separator) {
    static const std::wstring kBorder = L"BORDER=";
    // Searching an upper-case copy finds the name in any letter case. The position is then used in
    // the original text, which relies on both having the same length.
    const std::size_t at = WstrToUpper(attributes).find(kBorder);
    if (at == std::wstring::npos) return true;
    const std::size_t valueAt = at + kBorder.size();
    const std::size_t valueEnd = attributes.find(separator, valueAt);
    const std::wstring value =
        attributes.substr(valueAt, valueEnd == std::wstring::npos ? std::wstring::npos : valueEnd - valueAt);
    attributes.erase(at, kBorder.size() + value.size());

    const std::size_t inTag = WstrToUpper(html).find(kBorder);
    if (inTag == std::wstring::npos) {
        const std::size_t close = html.find(L'>');
        html.insert(close == std::wstring::npos ? html.size() : close, L" " + kBorder + value);
        return true;
    }
    const std::size_t oldAt = inTag + kBorder.size();
    std::size_t oldEnd = html.find(separator, oldAt);
    if (oldEnd == std::wstring::npos) oldEnd = html.find(L'>', oldAt);
    html.replace(oldAt, oldEnd == std::wstring::npos ? std::wstring::npos : oldEnd - oldAt, value);
    return true;
}

namespace {

std::wstring IconsFolder(LxdLibrary* library) {
    std::wstring icons;
    if (library) library->GetPath(icons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    return icons;
}

} // namespace

std::wstring LxdLQMediaDO::GetFlashButtonsPath(const std::wstring& kind) {
    // An empty kind means the icons folder itself; emb or ami name a folder within it. In both
    // cases the path ends with a separator before it is translated.
    std::wstring path = IconsFolder(GetLibrary()) + GetDirSeparator();
    if (!kind.empty()) path += kind + GetDirSeparator();
    std::wstring reference;
    TranslateFileName(reference, path, true);
    return reference;
}

std::wstring LxdLQMediaDO::GetMediaTypeIconFile() {
    std::wstring type;
    BYTEToWstr(type, static_cast<BYTE>(m_lq.localMediaType));
    // The file name is the media type as text followed by B. The copy to the site takes this
    // untranslated path; the page gets the translated reference.
    std::wstring path = IconsFolder(GetLibrary()) + GetDirSeparator() + type + L"B";
    if (lxd::HasAny(m_displayMode, DM_ONLINE)) CopyIconToOnlineSite(path);
    std::wstring reference;
    TranslateFileName(reference, path, true);
    return reference;
}

// set names the button folder for GetFlashButtonsPath. The icon file is worked out even when html
// has no icon token, so on a site page the icon is copied regardless.
void LxdLQMediaDO::FillPlayerButtons(std::wstring& html, const std::wstring& set) {
    ReplaceAll(html, lxd::page::TokIcon(), GetMediaTypeIconFile());
    const std::wstring folder = GetFlashButtonsPath(set);
    if (lxd::HasAny(m_displayMode, DM_ONLINE))
        EditFlashButtonsForOnline(html, folder);
    else
        ReplaceAll(html, lxd::page::TokPath(), folder);
}
