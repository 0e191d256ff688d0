// Paragraph markers of an article's text, comments, the book's HTML before paragraphs, and the
// reader's and the search's marks in a page.
#include <algorithm>
#include <array>
#include <cwctype>
#include <utility>
#include <vector>

#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdQryControl.h"
#include "LxdQryHandler.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr auto npos = std::wstring::npos;

// One of the paragraph tags starts at `at`: "<P " "<p " "<P>" or "<p>" (the same test as finding
// each of the four, in one pass).
bool IsParagraphTagAt(const std::wstring& html, std::size_t at) {
    return at + 2 < html.size() && html[at] == L'<' && (html[at + 1] == L'P' || html[at + 1] == L'p') &&
           (html[at + 2] == L' ' || html[at + 2] == L'>');
}

const std::wstring& ParagraphMarkOpen() {
    static const std::wstring value = L"<!p";
    return value;
}

const std::wstring& ServerDirective() {
    static const std::wstring value = L"<!--#";
    return value;
}

// How far after the "<A" of the article's anchor its id text may begin: the length of
// "<A NAME= " + Q, plus 2.
constexpr unsigned long kAnchorIdReach = 12;

} // namespace

unsigned long LxdLQMediaDO::FindParagraph(std::wstring& html, unsigned long from) {
    for (std::size_t at = html.find(L'<', from); at != npos; at = html.find(L'<', at + 1))
        if (IsParagraphTagAt(html, at)) return at;
    return npos;
}

unsigned long LxdLQMediaDO::RFindParagraph(const std::wstring& html, unsigned long from) {
    if (html.empty()) return npos;
    for (std::size_t at = html.rfind(L'<', from);; at = html.rfind(L'<', at - 1)) {
        if (at == npos) return npos;
        if (IsParagraphTagAt(html, at)) return at;
        if (at == 0) return npos;
    }
}

/* Stored notes name their paragraph by the number written here, so the numbering must stay as it
 * always was, quirks included: the table positions and every limit are found before the markers
 * of a range are inserted and are not moved by them, the position carries over from one range to
 * the next, paragraphs are numbered within a table only when the text starts with a table, and
 * the one-byte counter wraps from 255 to 0. */
bool LxdLQMediaDO::NumberParagraphs(std::wstring& html) {
    unsigned char counter = 1;
    unsigned long p = FindParagraph(html, 0);
    unsigned long t = FindNextTableTag(html, 0);
    unsigned long e = 0;
    if (t != npos && t >= p) {
        do {
            NumberParagraphs(html, p, t, counter);
            e = FindNextTableEndTag(html, t);
            t = FindNextTableTag(html, e);
        } while (t != npos);
    }
    p = FindParagraph(html, e);
    NumberParagraphs(html, p, html.size(), counter);
    html += lxd::page::TextEnd();
    return true;
}

/* The markers of a range go in with one copy of the text, not one copy per marker: a long article
 * has thousands of paragraphs. Positions and the limit are those of the text as it would be with
 * each marker inserted as soon as it is made, so the numbering is the same: `shift` is the length
 * of the markers placed so far, all of them before the position. */
bool LxdLQMediaDO::NumberParagraphs(std::wstring& html, unsigned long& position, unsigned long limit,
                                    unsigned char& counter) {
    std::vector<std::pair<std::size_t, std::wstring>> markers; // at their places in the text as given
    std::size_t shift = 0;
    while (position < limit) {
        std::wstring number;
        BYTEToWstrDec(number, counter, false);
        const std::size_t at = position - shift;
        markers.emplace_back(at, ParagraphMarkOpen() + number + lxd::page::TagClose());
        shift += markers.back().second.size();
        ++counter;
        const unsigned long next = FindParagraph(html, at + 1);
        position = next == npos ? next : next + shift;
    }
    if (markers.empty()) return true;
    std::wstring numbered;
    numbered.reserve(html.size() + shift);
    std::size_t copied = 0;
    for (const auto& [at, marker] : markers) {
        numbered.append(html, copied, at - copied);
        numbered += marker;
        copied = at;
    }
    numbered.append(html, copied, npos);
    html.swap(numbered);
    return true;
}

bool LxdLQMediaDO::RemoveParargraphNumbers(std::wstring& html) {
    for (;;) {
        const unsigned long start = html.find(ParagraphMarkOpen());
        if (start == npos) break;
        const unsigned long end = html.find(lxd::page::TagClose(), start);
        if (end == npos) break;
        html.erase(start, end - start + 1);
    }
    return false;
}

bool LxdLQMediaDO::RemoveCommentTags(std::wstring& html) {
    for (unsigned long p = 0;;) {
        const unsigned long start = html.find(lxd::page::MarkupOpen(), p);
        if (start == npos) break;
        if (html.compare(start, ServerDirective().size(), ServerDirective()) == 0) {
            p = start + 1;
            continue;
        }
        // A comment ends at its first ">", whatever it holds.
        const unsigned long end = html.find(lxd::page::TagClose(), start);
        if (end == npos) break;
        html.erase(start, end - start + 1);
        p = start;
    }
    return false;
}

void LxdLQMediaDO::EditParagraphs(std::wstring& html) {
    const std::wstring before = m_book ? m_book->GetHtmlBeforeParagraph() : std::wstring();
    for (unsigned long p = FindParagraph(html, 0); p != npos;) {
        const unsigned long end = html.find(lxd::page::TagClose(), p);
        if (end == npos) break;
        html.insert(p, before);
        p = FindParagraph(html, end + before.size() + 1);
    }
}

bool LxdLQMediaDO::CleanHighlightedHTML(std::wstring& html, std::wstring& text) {
    using namespace lxd::page;
    text = html;
    const std::wstring idText = GetIDString(0);
    // The article's anchor: the occurrence of its id text that closely follows an "<A". Only a
    // whole number counts, so that article 7 does not take the anchor of article 17 or 72.
    unsigned long id = idText.empty() ? npos : text.find(idText);
    while (id != npos) {
        const unsigned long anchor = id == 0 ? npos : text.rfind(L"<A", id - 1);
        const unsigned long after = id + idText.size();
        const bool wholeNumber =
            (id == 0 || !std::iswdigit(text[id - 1])) && (after >= text.size() || !std::iswdigit(text[after]));
        if (anchor != npos && id - anchor <= kAnchorIdReach && wholeNumber) break;
        id = text.find(idText, id + 1);
    }
    if (id == npos) return true;

    std::wstring lower = WstrToLower(text);
    const unsigned long anchorEnd = lower.find(WstrToLower(AnchorClose()), id);
    if (anchorEnd != npos) {
        text.erase(0, anchorEnd + 1);
        lower.erase(0, anchorEnd + 1);
    }
    // Seven characters of the end marker stay, as pages cut before always had them.
    const unsigned long end = lower.find(WstrToLower(TextEnd()));
    if (end != npos) text.erase(end + 7);

    // Every frame goes, nested ones too (a caption is framed while it is fetched and again with
    // its page): the search goes on from where the frame opened.
    lower = WstrToLower(text);
    const std::wstring hit = WstrToLower(SearchHit()), hitEnd = WstrToLower(SearchHitEnd());
    for (unsigned long p = 0;;) {
        const unsigned long open = lower.find(hit, p);
        if (open == npos) break;
        text.erase(open, hit.size());
        lower.erase(open, hit.size());
        const unsigned long close = lower.find(hitEnd, open);
        if (close == npos) break;
        text.erase(close, hitEnd.size());
        lower.erase(close, hitEnd.size());
        p = open;
    }
    return true;
}

void LxdLQMediaDO::HighlightViewableContent(unsigned long id, std::wstring& html, bool flag) {
    if (!m_lq.highlight || !m_qryHandler) return;
    LxdLibrary* library = GetLibrary();
    LxdQryControl* control = library ? library->GetQryControl() : nullptr;
    // A handler the control does not know (or cannot be asked about) may be gone: never call it.
    if (!control || !control->IsHandlerRegistered(m_qryHandler)) {
        m_qryHandler = nullptr;
        return;
    }
    m_qryHandler->MarkHits(static_cast<DWORD>(id), html, flag, AppearsInMediaGallery());
}

bool LxdLQMediaDO::PrepareHighlightsForWord(std::wstring& html) {
    using namespace lxd::page;
    ReplaceAll(html, HighlightOpen(), L"**START HIGH COLOR=");
    ReplaceAll(html, HighlightOpenEnd(), L"**");
    ReplaceAll(html, HighlightEnd(), L"**END HIGH**");
    return true;
}

bool LxdLQMediaDO::FindAndReplace(std::wstring& html, const std::wstring& what, const std::wstring& with) {
    if (lxd::HasAny(m_displayMode, DM_MARK_ADDITIONS)) return SearchAndInsert(html, what, with, false);
    return SearchAndReplace(html, what, with);
}
