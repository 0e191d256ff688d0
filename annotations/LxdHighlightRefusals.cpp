// Where a selection cannot be highlighted: inside a heading, a note block, embedded media or the
// links to the child articles, before the article's text or past its end. Every test works on
// the lower-case page with the located selection: S where the start marker begins, E just past
// the end marker.
#include "LxdHighlight.h"

#include "LxdHilightParse.h"
#include "LxdLibrary.h"
#include "lxu/codepage.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr std::size_t npos = std::wstring::npos;
constexpr unsigned long kNotFound = LxdHilightParse::kNoPosition;

bool IsDigit(const std::wstring& text, std::size_t at) { return at < text.size() && text[at] >= L'0' && text[at] <= L'9'; }

// The last "<h" + digit at or before `from`; npos when there is none.
std::size_t LastHeadingOpen(const std::wstring& text, std::size_t from) {
    for (std::size_t at = text.rfind(L"<h", from); at != npos; at = text.rfind(L"<h", at - 1)) {
        if (IsDigit(text, at + 2)) return at;
        if (at == 0) break;
    }
    return npos;
}

// The first "</h" + digit at or after `from`; npos when there is none.
std::size_t FirstHeadingClose(const std::wstring& text, std::size_t from) {
    for (std::size_t at = text.find(L"</h", from); at != npos; at = text.find(L"</h", at + 1))
        if (IsDigit(text, at + 3)) return at;
    return npos;
}

} // namespace

/* A selection at the very start of the page has no heading to look back to: it counts as inside
 * one unless a heading closes before the selection ends. */
bool LxdHighlight::IsInsideTitle() {
    const std::wstring& page = m_lowerPage;
    const std::size_t start = m_selectionStart, end = m_selectionEnd;
    bool inside = false;
    if (start != 0) {
        const std::size_t open = LastHeadingOpen(page, start);
        if (open == npos) return false;
        const std::wstring close = L"</h" + std::wstring(1, page[open + 2]) + L">";
        const std::size_t closedBefore = page.rfind(close, start);
        if (closedBefore != npos && closedBefore > open) return false;
        const std::size_t closedAfter = page.find(close, start);
        inside = closedAfter == npos || closedAfter >= end;
    } else {
        const std::size_t close = FirstHeadingClose(page, 0);
        inside = close == npos || end <= close;
    }
    if (inside) Refuse(LXD_MSG_INSIDE_TITLE);
    return inside;
}

bool LxdHighlight::IsInsideAnnotation() {
    if (!m_located) return false;
    unsigned long position = m_selectionStart;
    const unsigned long noteEnd = m_parser->FindMarker(L"ann_e", position, true);
    if (noteEnd == kNotFound || m_selectionEnd > noteEnd) return false;
    position = noteEnd;
    const unsigned long noteStart = m_parser->FindMarker(L"ann_s", position, false);
    if (noteStart == kNotFound || m_selectionStart < noteStart) return false;
    Refuse(LXD_MSG_INSIDE_ANNOTATION);
    return true;
}

bool LxdHighlight::IsOutOfRange() {
    unsigned long position = 0;
    const unsigned long textStart = m_parser->FindMarker(L"dotxt_s", position, true);
    if (textStart != kNotFound && textStart > m_selectionEnd) {
        Refuse(LXD_MSG_OUT_OF_RANGE);
        return true;
    }
    position = m_selectionStart;
    if (m_parser->FindMarker(L"dotxt_e", position, true) == kNotFound) {
        Refuse(LXD_MSG_PAST_END);
        return true;
    }
    if (IsInsideForbiddenArea(kChildArticles)) {
        Refuse(LXD_MSG_OUT_OF_RANGE);
        return true;
    }
    return false;
}

bool LxdHighlight::IsInsideEmbeddedMedia() {
    if (!IsInsideForbiddenArea(kEmbeddedMedia)) return false;
    Refuse(LXD_MSG_INSIDE_EMBEDDED_MEDIA);
    return true;
}

/* An area holds the selection when it opened at or before the selection start, did not close
 * again before it, and closes at or after the selection end. An area that never closes holds
 * nothing. */
bool LxdHighlight::IsInsideForbiddenArea(eWhichArea area) {
    std::wstring open, close;
    switch (area) {
    case kEmbeddedMedia:
        open = WstrToLower(lxd::page::Embedded());
        close = WstrToLower(lxd::page::EmbeddedEnd());
        break;
    case kChildArticles:
        open = WstrToLower(lxd::page::Children());
        close = WstrToLower(lxd::page::ChildrenEnd());
        break;
    default:
        return false;
    }
    const std::wstring& page = m_lowerPage;
    const std::size_t start = m_selectionStart;
    const std::size_t opened = page.rfind(open, start);
    if (opened == npos) return false;
    const std::size_t closedBefore = page.rfind(close, start);
    if (closedBefore != npos && closedBefore > opened) return false;
    const std::size_t closedAfter = page.find(close, start);
    return closedAfter != npos && closedAfter >= m_selectionEnd;
}
