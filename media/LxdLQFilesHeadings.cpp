// How an article names itself on pages: its id text and anchor, its display names carrying the
// name of the ancestor whose page it is merged into, the book's heading HTML around its title,
// and the HTML put around a media embedded in its text.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdTemplatePrefs.h"
#include "media/LxdPageTexts.h"
#include "lxu/codepage.h"
#include "lxu/dolist.h"
#include "lxu/numbers.h"

#include <array>
#include <string_view>

namespace {

constexpr unsigned char kHeadingLevels = 6;

// The book's texts of one heading family, for levels 1 to 6, and the text shared by levels 2 to 6
// (null for a family without one).
struct HeadingFamily {
    std::array<std::wstring (LxdBook::*)(), kHeadingLevels> levels;
    std::wstring (LxdBook::*shared)();
};

constexpr HeadingFamily kAttributes{{&LxdBook::GetH1Attributes, &LxdBook::GetH2Attributes, &LxdBook::GetH3Attributes,
                                     &LxdBook::GetH4Attributes, &LxdBook::GetH5Attributes, &LxdBook::GetH6Attributes},
                                    nullptr};
constexpr HeadingFamily kBefore{{&LxdBook::GetHtmlBeforeH1, &LxdBook::GetHtmlBeforeH2, &LxdBook::GetHtmlBeforeH3,
                                 &LxdBook::GetHtmlBeforeH4, &LxdBook::GetHtmlBeforeH5, &LxdBook::GetHtmlBeforeH6},
                                &LxdBook::GetHtmlBeforeH2_6};
constexpr HeadingFamily kAfter{{&LxdBook::GetHtmlAfterH1, &LxdBook::GetHtmlAfterH2, &LxdBook::GetHtmlAfterH3,
                                &LxdBook::GetHtmlAfterH4, &LxdBook::GetHtmlAfterH5, &LxdBook::GetHtmlAfterH6},
                               &LxdBook::GetHtmlAfterH2_6};
constexpr HeadingFamily kEnd{{&LxdBook::GetHtmlEndOfH1, &LxdBook::GetHtmlEndOfH2, &LxdBook::GetHtmlEndOfH3,
                              &LxdBook::GetHtmlEndOfH4, &LxdBook::GetHtmlEndOfH5, &LxdBook::GetHtmlEndOfH6},
                             &LxdBook::GetHtmlEndOfH2_6};

// The family's text for the level (empty outside 1 to 6); with `useH1`, a text that is empty or
// merely the shared one gives way to the level-1 text.
std::wstring HeadingText(LxdBook* book, const HeadingFamily& family, unsigned char level, bool useH1) {
    if (!book || level < 1 || level > kHeadingLevels) return {};
    std::wstring text = (book->*family.levels[level - 1])();
    if (useH1 && family.shared && (text.empty() || text == (book->*family.shared)())) text = (book->*family.levels[0])();
    return text;
}

} // namespace

std::wstring LxdLQMediaDO::GetIDString(unsigned long id) {
    std::wstring text;
    DWordToWstrDec(text, static_cast<DWORD>(id ? id : GetIDasDWORD()), true);
    return text.substr(1);
}

std::wstring LxdLQMediaDO::GetAnchorString(unsigned long id) {
    const std::wstring prefix = lxd::HasAny(m_displayMode, DM_DOC) ? L"lq" : L"";
    return lxd::page::AnchorOpen() + prefix + GetIDString(id) + lxd::page::AnchorClose();
}

void LxdLQMediaDO::LoadParentName(bool html) {
    std::unique_ptr<std::wstring>& cached = html ? m_lq.secondaryHtmlName : m_lq.secondaryName;
    cached = std::make_unique<std::wstring>();
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    const WORD mergingLevel = m_book ? m_book->GetMergingLevel() : 0;
    if (!ancestors || mergingLevel == 0 || ancestors->GetCount() <= mergingLevel) return;
    auto* ancestor = dynamic_cast<LxdMediaDO*>(ancestors->GetAt(mergingLevel - 1));
    if (ancestor) *cached = html ? ancestor->GetHtmlName(0) : ancestor->GetName(0, false);
}

std::wstring LxdLQMediaDO::GetDisplayName(bool parentOnly) {
    if (!m_lq.secondaryName) LoadParentName(false);
    if (parentOnly) return *m_lq.secondaryName;
    std::wstring name = GetName(0, false);
    if (!m_lq.secondaryName->empty()) name += L" - " + *m_lq.secondaryName;
    return name;
}

std::wstring LxdLQMediaDO::GetDisplayHTMLName(bool parentOnly) {
    if (!m_lq.secondaryHtmlName) LoadParentName(true);
    if (parentOnly) return *m_lq.secondaryHtmlName;
    std::wstring name = GetHtmlName(0);
    if (!m_lq.secondaryHtmlName->empty()) name += L" - " + *m_lq.secondaryHtmlName;
    return name;
}

std::wstring LxdLQMediaDO::GetNormalizedDiplayName() {
    std::wstring name = GetNormalizedLowerCaseName();
    std::unique_ptr<LxuDOList> ancestors(GetAncestors());
    const WORD mergingLevel = m_book ? m_book->GetMergingLevel() : 0;
    if (ancestors && mergingLevel > 0 && ancestors->GetCount() > mergingLevel) {
        if (LxdDO* ancestor = ancestors->GetAt(mergingLevel - 1))
            name += L" - " + ancestor->GetNormalizedLowerCaseName();
    }
    return name;
}

std::wstring LxdLQMediaDO::GetHeadingAttributes(unsigned char level) { return HeadingText(m_book, kAttributes, level, false); }

std::wstring LxdLQMediaDO::GetHeadingBeforeHtml(unsigned char level, bool useH1) {
    return HeadingText(m_book, kBefore, level, useH1);
}

std::wstring LxdLQMediaDO::GetHeadingAfterHtml(unsigned char level, bool useH1) {
    return HeadingText(m_book, kAfter, level, useH1);
}

std::wstring LxdLQMediaDO::GetHeadingEndHtml(unsigned char level, bool useH1) {
    return HeadingText(m_book, kEnd, level, useH1);
}

std::wstring LxdLQMediaDO::CreateHeadingTag(unsigned char level, bool closing) {
    const std::wstring number = std::to_wstring(level);
    if (closing) return lxd::page::HeadingEndOpen() + number + lxd::page::TagClose();
    if (lxd::HasAny(m_displayMode, DM_LEXI_KERN)) return lxd::page::HeadingOpen() + number + lxd::page::TagClose();
    return lxd::page::HeadingOpen() + number + GetHeadingAttributes(level) + lxd::page::TagClose();
}

/* Right after a heading the embedded media needs no opening text of its own: when a closing
 * heading tag lies between the paragraph that holds the position and the position itself, the
 * text before the media is empty. */
std::wstring LxdLQMediaDO::GetBeforeEmbeddedStr(const std::wstring& html, unsigned long position) {
    // Nothing is put before a media that follows the end of a heading within its paragraph: the
    // last end tag at or before the position lies after the paragraph's start exactly when one
    // starts between the two, so only that stretch is searched.
    const unsigned long paragraph = RFindParagraph(html, position);
    const unsigned long start = paragraph == static_cast<unsigned long>(std::wstring::npos) ? 0 : paragraph;
    if (start < html.size() && start < position) {
        const std::wstring_view stretch = std::wstring_view(html).substr(start + 1, position - start + 4);
        for (const std::wstring* end : {&lxd::page::H1End(), &lxd::page::H2End(), &lxd::page::H3End(),
                                        &lxd::page::H4End(), &lxd::page::H5End(), &lxd::page::H6End()})
            for (const std::wstring& tag : {WstrToLower(*end), WstrToUpper(*end)}) {
                const std::size_t at = stretch.find(tag);
                if (at != std::wstring_view::npos && start + 1 + at <= position) return {};
            }
    }
    LxdTemplatePrefs* prefs = TemplatePrefs();
    return prefs ? prefs->GetBeforeEmbeddedStr() : std::wstring();
}

std::wstring LxdLQMediaDO::GetAfterEmbeddedStr(const std::wstring&, unsigned long) {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    return prefs ? prefs->GetAfterEmbeddedStr() : std::wstring();
}
