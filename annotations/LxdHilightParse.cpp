// The highlight eraser's texts: the reference text, its markers, and the eraser's entry.
#include "LxdHilightParse.h"

#include "lxu/attrib_parse.h"
#include "lxu/codepage.h"

#include <algorithm>

namespace {
constexpr const char* kSpanClass = "XXXLqUserXXX";
constexpr const wchar_t* kCloseText = L"</HIGH></SPAN>";
// The marker's "<em" up to just past its "</EM>": its start tag's ">" and then five characters.
constexpr std::size_t kPastMarkerEnd = 6;
} // namespace

LxdHilightParse::LxdHilightParse() { Reset(); }

LxdHilightParse::LxdHilightParse(const std::wstring& text, bool textIsLowerCase) : m_textIsLowerCase(textIsLowerCase) {
    SetText(text);
}

LxdHilightParse::~LxdHilightParse() = default;

namespace {
// WstrToLower character by character, ASCII lowered in place (a page is mostly ASCII): the code
// page's case map, characters outside the code page unchanged.
wchar_t LowerOf(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    const unsigned char b = lxu::WideToCp1252(c);
    if (lxu::Cp1252ToWide(b) != c) return c;
    const unsigned char lower = lxu::Cp1252Lower(b);
    return lower != b ? lxu::Cp1252ToWide(lower) : c;
}

std::wstring Lowered(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    wchar_t block[512];
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min(text.size() - i, sizeof block / sizeof *block);
        for (std::size_t k = 0; k < n; ++k) block[k] = LowerOf(text[i + k]);
        out.append(block, n);
        i += n;
    }
    return out;
}
} // namespace

void LxdHilightParse::SetText(const std::wstring& text) {
    Reset();
    m_reference = m_textIsLowerCase ? text : Lowered(text);
}

void LxdHilightParse::Reset() {
    m_reference.clear();
    m_result.clear();
    m_readerOpening.clear();
    m_readerOpeningNarrow.clear();
    m_readerStyle.clear();
    m_closeText = kCloseText;
    m_closeTextNarrow = TagOfWstring(m_closeText);
    m_closeLength = static_cast<std::uint32_t>(m_closeText.size());
    m_closeLengthNarrow = static_cast<std::uint32_t>(m_closeTextNarrow.size());
    m_spanClass = kSpanClass;
    m_styleName = "STYLE";
    m_erasing = m_startFound = m_endFound = false;
    ClearParseState();
    m_startWord = 0;
    m_endWord = static_cast<std::uint32_t>(kNoPosition);
    m_hasStart = m_hasEnd = true;
}

void LxdHilightParse::ClearParseState() {
    m_runStart = 0;
    m_insideReaderSpan = m_readerCut = m_readerReopened = m_dropReaderEnd = false;
    m_readerDepth = 0;
    m_inSelection = m_tagHandled = m_nothingSelected = false;
    m_wordCounter = 0;
}

/* Markers are empty EM elements ("<EM CLASS = highS></EM>") found by their class in the lower-case
 * reference text: a hit of the class name counts when the last "<em" at or before it opens an EM
 * tag of exactly that class. Every position is checked against the text. */
unsigned long LxdHilightParse::FindMarker(const std::wstring& className, unsigned long& position, bool forward) {
    const std::wstring& text = m_reference;
    const std::size_t length = text.size();
    const std::wstring name = WstrToLower(className);
    if (name.empty() || position >= length) return kNoPosition;
    const std::string narrowName = TagOfWstring(name);
    // The "<em" at `at` opens a marker of the class: the position just past its "</EM>", or npos.
    // The tag is read up to the first ">" after the class name (a marker's tag is short and plain).
    auto markerEnd = [&](std::size_t at, std::size_t hit, std::size_t& close) {
        const std::size_t gt = text.find(L'>', hit);
        const std::size_t window = gt == std::wstring::npos ? length - at : gt + 1 - at;
        const LxuAttribParse tag(std::wstring_view(text).substr(at, window), 0);
        close = tag.ClosePosition();
        if (close != std::wstring::npos) close += at;
        if (close == std::wstring::npos || !Ieq(tag.Tag(), "em") || !Ieq(tag.ClassOf(), narrowName))
            return std::wstring::npos;
        return std::min(close + kPastMarkerEnd, length);
    };
    std::size_t p = position;
    for (;;) {
        const std::size_t hit = forward ? text.find(name, p) : text.rfind(name, p);
        if (hit == std::wstring::npos) return kNoPosition;
        const std::size_t em = text.rfind(L"<em", hit);
        if (em == std::wstring::npos || (forward && em < position)) return kNoPosition;
        std::size_t close = 0;
        const std::size_t past = markerEnd(em, hit, close);
        if (past != std::wstring::npos) {
            position = static_cast<unsigned long>(past);
            return static_cast<unsigned long>(em);
        }
        if (forward) {
            if (close == std::wstring::npos) return kNoPosition;
            p = std::max(close + 1, hit + 1);
            if (p >= length) return kNoPosition;
        } else {
            if (em == 0) return kNoPosition;
            p = em - 1;
        }
    }
}

bool LxdHilightParse::Parse(const std::wstring& stored) {
    static const char* const kTags[] = {"span", "high", nullptr};
    SetTagList(kTags);
    m_erasing = true;
    return ParseLine(stored);
}

bool LxdHilightParse::TakeTagHandled() {
    const bool handled = m_tagHandled;
    m_tagHandled = false;
    return handled;
}

void LxdHilightParse::DeleteSpanTag() {
    DeleteTag();
    m_readerCut = true;
}

bool LxdHilightParse::OutputEndsWith(const std::string& text) const {
    const std::string& out = Output();
    const std::size_t end = out.size() - std::min(out.size(), CurrentTagLength());
    return !text.empty() && end >= text.size() && out.compare(end - text.size(), text.size(), text) == 0;
}
