// Temporary stand-ins for operations of other areas that the media strings and embedding call.
// Each does the least the callers here need; they go when their owners' work lands.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdLQTable.h"
#include "LxdTable.h"
#include "LxdTableCodebase.h"
#include "LxdTemplatePrefs.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "storage/LxdFieldNames.h"

eSpecialMediaFormats LxdLQMediaDO::GetSpecialFormat(WORD format) {
    // Preferences are opened on first need and may still be missing afterwards, hence the second
    // test. A template with flexible formats decides the kind itself; otherwise the fixed table
    // below applies, where 8 gives 3 and an unlisted 7 gives 2.
    if (!m_lq.templatePrefs) OpenPreferences();
    if (m_lq.templatePrefs && m_lq.templatePrefs->GetSupportsFlexibleFormats())
        return m_lq.templatePrefs->GetSpecialMediaFormat(format);
    switch (format) {
    case 0:
        return eSpecialMediaFormats{0};
    case 1:
        return eSpecialMediaFormats{5};
    case 2:
        return eSpecialMediaFormats{4};
    case 8:
        return eSpecialMediaFormats{3};
    case 9:
        return eSpecialMediaFormats{1};
    default:
        return eSpecialMediaFormats{2};
    }
}

// The item's formats from the book's viewdata record, its media type from the tree; the media
// file is named after the id in the output folder (nothing is written).
bool LxdLQMediaDO::GetHtmlAndDumpMedia(const std::wstring& idText, bool& alreadyPrepared, std::wstring&,
                                       std::wstring& mediaFile, std::wstring&, std::wstring* secondFile) {
    alreadyPrepared = false;
    if (!m_book) return false;
    const DWORD id = WstrToDWORD(idText);
    std::wstring path;
    if (!m_book->GetPath(path, LXD_FT_BOOK_VIEWDATA, LXD_DRIVE_HARD_DISK_OR_DVD, false)) return false;
    // This table lives only for this call, so whatever later steps need is copied into m_lq.
    // Nothing there changes until the record has been found, and a failed lookup leaves the values
    // of the previous item.
    LxdTableCodebase views;
    if (views.InitFile(path, false, false, false, true) != 0) return false;
    if (views.Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) != 0) return false;
    m_lq.currentID = id;
    BYTE byte = 0;
    views.GetField(lxd::fld::FORMAT, byte);
    m_lq.mediaFormat = byte;
    byte = 0;
    views.GetField(lxd::fld::LOCATION2, byte);
    BYTE second = 0;
    // The second format counts only when the record has a second location; otherwise it is 0, and
    // secondFile is not set below.
    if (byte != 0) views.GetField(lxd::fld::FORMAT2, second);
    m_lq.secondMediaFormat = second;
    if (lxd::HasAny(m_displayMode, DM_ONLINE)) {
        views.GetField(lxd::fld::CAPTION, m_lq.caption);
        // Drops one trailing line break: "Map\r\n" has 5 characters and becomes "Map". The size
        // test keeps size() - 2 from wrapping round on a shorter caption.
        if (m_lq.caption.size() >= 2 && m_lq.caption.compare(m_lq.caption.size() - 2, 2, L"\r\n") == 0)
            m_lq.caption.resize(m_lq.caption.size() - 2);
    }
    // The tree record is optional: without it localMediaType keeps its earlier value and the
    // method still succeeds.
    if (std::unique_ptr<LxdTable> tree{m_book->GetTreeTable(true)};
        tree && tree->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) {
        BYTE type = 0;
        tree->GetField(lxd::fld::MEDIATYP, type);
        m_lq.localMediaType = type;
    }
    mediaFile = m_lq.outputFolder + idText;
    // The second file takes the first one's name with a "b" added, so "out/25" is joined by
    // "out/25b".
    if (secondFile && second != 0) *secondFile = mediaFile + L"b";
    return true;
}

std::wstring LxdLQMediaDO::GetImageWidth(const std::wstring&, unsigned short format) {
    // Kind 5 has one fixed width; an empty result means that no width is known.
    return static_cast<int>(GetSpecialFormat(format)) == 5 ? L"406" : L"";
}

// GIF pictures only, at their fixed aspect.
void LxdLQMediaDO::EditImageSize(const std::wstring&, std::wstring& width, std::wstring& height,
                                 unsigned short format) {
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN) || static_cast<int>(GetSpecialFormat(format)) != 5) return;
    // With no width given, it is worked out from the height, and the height stays as it is. A
    // height of 300 gives 398.04, which the cast cuts to 398.
    if (width.empty()) {
        const DWORD h = WstrToDWORD(height);
        DWordToWstrDec(width, static_cast<DWORD>(h * 1.3267974f), false);
        return;
    }
    DWORD w = WstrToDWORD(width);
    // A width that is present but reads as 0 is replaced by the template's default, provided that
    // preferences are open.
    if (w == 0 && m_lq.templatePrefs) w = m_lq.templatePrefs->GetLandscapeDefWidthEmb();
    DWordToWstrDec(width, w, false);
    // The height always follows the width here, and any height passed in is overwritten: a width
    // of 200 gives 150.74, cut to 150.
    DWordToWstrDec(height, static_cast<DWORD>(w * 0.7536946f), false);
}

bool LxdLQMediaDO::GetCaptionTextAndColor(const std::wstring& caption, std::wstring& html,
                                          std::wstring& color) const {
    html = caption;
    // Without a book the colour is empty, and the call still succeeds.
    color = m_book ? m_book->GetCaptionColor() : std::wstring();
    return true;
}

std::wstring LxdLQMediaDO::GetIDString(unsigned long id) {
    std::wstring text;
    // An id of 0 stands for the item's own id. The conversion's first character is not part of the
    // result and is cut off below.
    DWordToWstrDec(text, static_cast<DWORD>(id != 0 ? id : GetIDasDWORD()), true);
    return text.substr(1);
}

std::wstring LxdLQMediaDO::GetBeforeEmbeddedStr(const std::wstring&, unsigned long) {
    // Does not open the preferences itself, so the text is empty until something else, such as
    // GetSpecialFormat, has opened them.
    return m_lq.templatePrefs ? m_lq.templatePrefs->GetBeforeEmbeddedStr() : std::wstring();
}

std::wstring LxdLQMediaDO::GetAfterEmbeddedStr(const std::wstring&, unsigned long) {
    return m_lq.templatePrefs ? m_lq.templatePrefs->GetAfterEmbeddedStr() : std::wstring();
}

void LxdLQMediaDO::TranslateFileName(std::wstring& out, const std::wstring& in, bool flag) {
    // Online pages keep the name exactly as given; in other modes the base class translates it.
    if (lxd::HasAny(m_displayMode, DM_ONLINE))
        out = in;
    else
        LxdMediaDO::TranslateFileName(out, in, flag);
}

std::wstring LxdLQMediaDO::GetAspPath(std::wstring& path) {
    return path;
}

bool LxdLQMediaDO::FindAndReplace(std::wstring& html, const std::wstring& what, const std::wstring& with) {
    // In the mode that marks additions the new text goes through SearchAndInsert instead of the
    // plain replacement, so callers should use this method rather than either helper directly.
    if (lxd::HasAny(m_displayMode, DM_MARK_ADDITIONS)) return SearchAndInsert(html, what, with, false);
    return SearchAndReplace(html, what, with);
}

void LxdLQMediaDO::AddHtmlToolTips(std::wstring&) {}
void LxdLQMediaDO::CopyIconToOnlineSite(std::wstring&) {}
void LxdLQMediaDO::EditFlashButtonsForOnline(std::wstring&, std::wstring) {}
