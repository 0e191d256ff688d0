// The articles a selection runs through and the text of each as the page shows it: found by the
// anchors that the page puts before every merged article, cut out between the article's text
// markers and cleaned of what the page adds to the stored HTML.
#include "LxdHighlight.h"

#include <memory>
#include <string_view>

#include "LxdDOID.h"
#include "LxdHilightParse.h"
#include "LxdLQMediaDO.h"
#include "lxu/attrib_parse.h"
#include "lxu/codepage.h"
#include "lxu/numbers.h"
#include "lxu/parse_utils.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr std::size_t npos = std::wstring::npos;
constexpr unsigned long kNotFound = LxdHilightParse::kNoPosition;
constexpr DWORD kNoID = 0xFFFFFFFFu;

// The tag at `at` of the page's narrow copy. An article anchor is an "<A" with a NAME that
// begins with a digit and no HREF; `next` is where the scan goes on (just past the tag's ">",
// the text's end when the tag does not close).
bool ArticleAnchorAt(const std::string& page, std::size_t at, DWORD& id, std::size_t& next) {
    const LxuAttribParse tag(std::string_view(page), at);
    next = tag.ClosePosition() == std::string_view::npos ? page.size() : tag.ClosePosition() + 1;
    if (at + 1 >= page.size() || page[at + 1] == '/' || page[at + 1] == '!') return false;
    if (!LxuParseUtils::Ieq(tag.Tag(), "a") || tag.Has("href") || !tag.Has("name")) return false;
    const std::string name = tag.ValueOf("name");
    if (name.empty() || name[0] < '0' || name[0] > '9') return false;
    id = WstrToDWORD(PCharToWstring(name));
    return true;
}

// Removes text[from, to) from the text and its lower-case copy; `to` past the end (or before
// `from`) means to the end.
void EraseBoth(std::wstring& text, std::wstring& lower, std::size_t from, std::size_t to) {
    if (from >= text.size()) return;
    const std::size_t length = to < from ? npos : to - from;
    text.erase(from, length);
    lower.erase(from, length);
}

// The selection markers within lower[from, to), in their order, as the page wrote them.
std::wstring SelectionMarkersIn(const std::wstring& text, const std::wstring& lower, std::size_t from,
                                std::size_t to) {
    std::wstring kept;
    for (const std::wstring* marker : {&lxd::page::SelectionStart(), &lxd::page::SelectionEnd()}) {
        const std::size_t at = lower.find(WstrToLower(*marker), from);
        if (at != npos && at + marker->size() <= to) kept += text.substr(at, marker->size());
    }
    return kept;
}

} // namespace

bool LxdHighlight::GetAffectedDOs() {
    m_affected.clear();
    if (!m_located) return false;
    // Every tag the scans look at begins, and ends, before the selection's end.
    const std::size_t end = m_selectionEnd;
    const std::string page = WstringToPChar(m_page.substr(0, end));
    DWORD id = 0;
    std::size_t next = 0;
    bool anchored = false;
    for (std::size_t from = m_selectionStart; from > 0 && !anchored;) {
        const std::size_t at = page.rfind('<', from - 1);
        if (at == npos) break;
        anchored = ArticleAnchorAt(page, at, id, next);
        from = at;
    }
    std::wstring text;
    if (!anchored) {
        id = CalculateID();
        if (id == kNoID) return false;
        ExtractDOContent(m_parser.get(), 0, text);
        m_affected.emplace_back(id, text);
        return true;
    }
    ExtractDOContent(m_parser.get(), next, text);
    m_affected.emplace_back(id, text);
    for (std::size_t from = next;;) {
        const std::size_t at = page.find('<', from);
        if (at == npos || at >= end) break;
        if (ArticleAnchorAt(page, at, id, next)) {
            ExtractDOContent(m_parser.get(), at, text);
            m_affected.emplace_back(id, text);
        }
        from = next > at ? next : at + 1;
    }
    return true;
}

DWORD LxdHighlight::CalculateID() {
    auto* native = dynamic_cast<LxdLQMediaDO*>(m_article);
    if (!native) return kNoID;
    LxdMediaDO* main = native->GetMainArticleDO();
    const std::unique_ptr<LxdMediaDO> owned(main != native ? main : nullptr);
    LxdDOID* id = (main ? main : native)->GetID(nullptr, false);
    return id ? id->GetID() : kNoID;
}

/* The article's text runs from just past its start marker (or the part's start) to its end
 * marker (or the part's end), both found in the part of the page from `position` on. */
bool LxdHighlight::ExtractDOContent(LxdHilightParse* parser, unsigned long position, std::wstring& text) {
    text.clear();
    if (!parser || position > m_page.size()) return true;
    parser->SetText(m_lowerPage.substr(position));
    const std::size_t partSize = m_page.size() - position;
    unsigned long marker = 0;
    std::size_t start = parser->FindMarker(L"dotxt_s", marker, true) == kNotFound ? 0 : marker;
    marker = 0;
    std::size_t end = parser->FindMarker(L"dotxt_e", marker, true);
    if (end == kNotFound || end > partSize) end = partSize;
    if (start > partSize) start = partSize;
    const std::size_t length = end >= start ? end - start : npos;
    text = m_page.substr(position + start, length);
    std::wstring lower = m_lowerPage.substr(position + start, length);
    CleanHtml(text, lower, parser);
    return true;
}

/* What the page adds inside an article's text and the stored HTML does not hold: the embedded
 * media blocks and the note blocks. Both are removed, the last first, so that the parsers walk
 * the same words in the page text and the stored HTML. A selection marker inside a note block
 * stays at the block's place, and one after an embedded block left open is never taken with it
 * (without its start marker the insertion would start at the article's first word). The
 * searches run on a lower-case copy kept in step with the text. */
bool LxdHighlight::CleanHtml(std::wstring& text, LxdHilightParse* parser) {
    std::wstring lower = WstrToLower(text);
    return CleanHtml(text, lower, parser);
}

bool LxdHighlight::CleanHtml(std::wstring& text, std::wstring& lower, LxdHilightParse* parser) {
    const std::wstring open = WstrToLower(lxd::page::Embedded()), close = WstrToLower(lxd::page::EmbeddedEnd());
    for (std::size_t from = lower.size(); from > 0;) {
        const std::size_t at = lower.rfind(open, from - 1);
        if (at == npos) break;
        const std::size_t closing = lower.find(close, at);
        std::size_t to = npos;
        if (closing != npos) {
            to = closing + close.size();
        } else if (parser) {
            // A block left open ends where the selection starts, the start marker kept, so that
            // the parsers still find the start; a block after the start runs to the text's end.
            parser->SetText(lower);
            unsigned long position = 0;
            const unsigned long start = parser->FindMarker(L"highS", position, true);
            if (start != kNotFound && start >= at) to = start;
        }
        EraseBoth(text, lower, at, to);
        from = at;
    }
    const std::wstring noteOpen = WstrToLower(lxd::page::NoteStart()), noteClose = WstrToLower(lxd::page::NoteEnd());
    for (std::size_t from = lower.size(); from > 0;) {
        const std::size_t at = lower.rfind(noteOpen, from - 1);
        if (at == npos) break;
        const std::size_t closing = lower.find(noteClose, at);
        if (closing != npos) {
            const std::size_t to = closing + noteClose.size();
            const std::wstring kept = SelectionMarkersIn(text, lower, at, to);
            text.replace(at, to - at, kept);
            lower.replace(at, to - at, WstrToLower(kept));
        }
        from = at;
    }
    return true;
}
