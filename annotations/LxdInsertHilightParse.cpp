// The highlight insertion: own spans around the selected words of an article's stored HTML.
#include "LxdInsertHilightParse.h"

#include "lxu/attrib_parse.h"

#include <cwctype>

namespace {

constexpr const wchar_t* kDefaultColour = L"FFFF00";

// Six hexadecimal digits, with or without one leading "#", are a colour; the text is kept as
// given. Anything else would go into the STYLE attribute unchecked: the default colour instead.
std::wstring ValidColour(const std::wstring& colour) {
    const std::size_t digits = !colour.empty() && colour[0] == L'#' ? 1 : 0;
    if (colour.size() != digits + 6) return kDefaultColour;
    for (std::size_t i = digits; i < colour.size(); ++i)
        if (!std::iswxdigit(colour[i]) || colour[i] > 0x7F) return kDefaultColour;
    return colour;
}

bool IsMarkupName(const std::string& name) { return !name.empty() && (name[0] == '!' || name[0] == '?'); }

} // namespace

LxdInsertHilightParse::LxdInsertHilightParse(const std::wstring& text, const std::wstring& colour)
    : LxdHilightParse(text, false), m_colour(ValidColour(colour)) {
    m_ownStyle = L"background-color:" + m_colour;
    m_opening = L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"" + m_ownStyle + L"\"><HIGH>";
    m_openingNarrow = TagOfWstring(m_opening);
    m_ownStyleNarrow = TagOfWstring(m_ownStyle);
    m_openingLength = static_cast<std::uint32_t>(m_opening.size());
    m_openingLengthNarrow = static_cast<std::uint32_t>(m_openingNarrow.size());
    m_noteStartClass = "ann_s";
    m_noteEndClass = "ann_e";
    SetTagList(nullptr);
}

LxdInsertHilightParse::~LxdInsertHilightParse() = default;

bool LxdInsertHilightParse::Parse(const std::wstring& stored) {
    SetTagList(nullptr);
    m_erasing = false;
    m_spanOpen = m_insideNote = m_readerOwnColour = m_readerReplaced = false;
    m_depthAtOpen = 0;
    const bool parsed = ParseLine(stored);
    if (m_spanOpen) m_result += m_closeText;
    m_spanOpen = false;
    return parsed;
}

/* The own span's markup is open only between a selected word and the next tag (markup such as
 * comments and the word splits stays inside it): every other tag closes it, and it opens again
 * before the next selected word. Inside a reader span of another colour the reader's span is
 * closed around the own one and written again after it; a reader span that starts inside the
 * selection takes the own colour (and, when the selection ends inside it, its own back after the
 * end word); a reader span of the own colour and a note get no own span. */
void LxdInsertHilightParse::CloseSpan() {
    if (!m_spanOpen) return;
    m_spanOpen = false;
    std::string& out = Output();
    const std::size_t at = out.size() - std::min(out.size(), CurrentTagLength());
    if (at >= m_openingNarrow.size() && Ieq(std::string_view(out).substr(at - m_openingNarrow.size(), m_openingNarrow.size()), m_openingNarrow)) {
        out.erase(at - m_openingNarrow.size(), m_openingNarrow.size());
        return;
    }
    std::string closing = m_closeTextNarrow;
    if (m_insideReaderSpan && m_readerCut) {
        closing += m_readerOpeningNarrow;
        m_readerCut = false;
        m_readerReopened = true;
    }
    out.insert(at, closing);
}

bool LxdInsertHilightParse::StartTag(const std::string& name, const std::string& text) {
    LxdHilightParse::StartTag(name, text);
    const bool handled = TakeTagHandled();
    if (handled && Ieq(name, "span")) {
        CloseSpan();
        m_readerOwnColour = Ieq(m_readerStyle, m_ownStyleNarrow);
        m_readerReplaced = false;
        if (!m_readerOwnColour && IsSelectedWord(m_wordCounter) && !m_insideNote) {
            m_readerFirstOpening = m_readerOpeningNarrow;
            ReplaceAttribute(m_styleName, m_ownStyleNarrow);
            m_readerOwnColour = m_readerReplaced = true;
        }
        return true;
    }
    if (handled) return true; // "<HIGH>" of a reader span, comments and other markup
    if (Ieq(name, "em")) {
        const std::string cls = LxuAttribParse(text).ClassOf();
        if (Ieq(cls, m_noteStartClass)) {
            CloseSpan();
            m_insideNote = true;
            return true;
        }
        if (Ieq(cls, m_noteEndClass)) m_insideNote = false;
    }
    CloseSpan();
    return true;
}

void LxdInsertHilightParse::EndTag(const std::string& name, const std::string& content) {
    const bool insideReader = m_insideReaderSpan;
    if (insideReader && m_spanOpen && m_readerCut && Ieq(name, "high") && TagStackDepth() == m_readerDepth + 2) {
        // The reader's own end tags close the own span that took its place.
        m_spanOpen = false;
        m_readerCut = false;
        LxdHilightParse::EndTag(name, content);
        return;
    }
    LxdHilightParse::EndTag(name, content);
    const bool handled = TakeTagHandled();
    if (handled && IsMarkupName(name)) return;
    if (handled) {
        if (insideReader && !m_insideReaderSpan) m_readerOwnColour = m_readerReplaced = false;
        return;
    }
    CloseSpan();
}

std::size_t LxdInsertHilightParse::OpenSpan(std::wstring& run, std::size_t at) {
    std::wstring opening = m_opening;
    if (m_insideReaderSpan && !m_readerCut) {
        opening = m_closeText + opening;
        m_readerCut = true;
    }
    run.insert(at, opening);
    m_spanOpen = true;
    m_depthAtOpen = static_cast<std::uint32_t>(TagStackDepth());
    return opening.size();
}

void LxdInsertHilightParse::OnTextRun(std::wstring& run, unsigned long& position, bool& changed) {
    if (!m_inSelection || m_spanOpen || !MayOpen()) return;
    std::size_t start = 0, end = position;
    if (LxuHTMLUtils::NextNonHTMLWord(run, start, end) == 0) return;
    position = static_cast<unsigned long>(start + OpenSpan(run, start));
    changed = true;
}

void LxdInsertHilightParse::OnStartWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) {
    m_inSelection = true;
    if (m_spanOpen || !MayOpen()) return;
    const std::size_t inserted = OpenSpan(run, wordStart);
    wordStart += static_cast<unsigned long>(inserted);
    wordEnd += static_cast<unsigned long>(inserted);
    changed = true;
}

void LxdInsertHilightParse::OnEndWord(std::wstring& run, unsigned long&, unsigned long& wordEnd, bool& changed) {
    m_inSelection = false;
    std::wstring closing;
    if (m_spanOpen) {
        closing = m_closeText;
        if (m_insideReaderSpan && m_readerCut) {
            closing += m_readerOpening;
            m_readerCut = false;
            m_readerReopened = true;
        }
        m_spanOpen = false;
        m_depthAtOpen = 0;
    } else if (m_insideReaderSpan && m_readerReplaced) {
        // The reader span took the own colour for the selected words; its rest keeps its own.
        closing = m_closeText + WstringOfTag(m_readerFirstOpening);
        m_readerOpeningNarrow = m_readerFirstOpening;
        m_readerOpening = WstringOfTag(m_readerFirstOpening);
        m_readerReplaced = false;
        m_readerReopened = true;
    }
    if (closing.empty()) return;
    run.insert(wordEnd, closing);
    wordEnd += static_cast<unsigned long>(closing.size());
    changed = true;
}
