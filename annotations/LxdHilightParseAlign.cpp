// The highlight parsers' walk: the selection's words found in the stored HTML by counting words
// in the reference text and in the stored HTML in step, and the words counted again as the
// stored HTML is parsed.
#include "LxdHilightParse.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSplitNarrow = "<!#BR#>";
constexpr std::size_t kPiece = 64 * 1024;

// A cursor over the words of a text, on the current word.
struct WordCursor {
    const std::wstring& text;
    std::size_t start = 0, end = 0;
    bool valid = false;

    explicit WordCursor(const std::wstring& t) : text(t) { Next(); }
    bool Next() { return valid = LxuHTMLUtils::NextNonHTMLWord(text, start, end) > 0; }
    // The word's length in characters, a character reference counting as one.
    std::size_t Characters() const { return CharactersOf(text, start, end); }
    static std::size_t CharactersOf(const std::wstring& text, std::size_t from, std::size_t to) {
        std::size_t n = 0;
        for (std::size_t p = from; p < to; ++n) p = text[p] == L'&' ? LxuHTMLUtils::SkipEntitiesFromPos(text, 1, p) : p + 1;
        return n;
    }
};

} // namespace

/* The reference text R and the stored HTML L hold the same words in the same order, R with the
 * selection markers among them. R's words before the start marker give the start word's index,
 * R's words before the end marker one past the end word's. A marker in the middle of a word makes
 * two words of it in R; L's word is then split at the same character by "<!#BR#>" (markup, so it
 * ends a word as the marker does, and goes into the text the parse reads), which keeps both
 * walks, and the parse's count, in step. PrintOut removes the splits again. */
void LxdHilightParse::AlignSelection(const std::wstring& stored, std::vector<std::size_t>& splits) {
    m_startFound = m_endFound = m_nothingSelected = false;
    m_startWord = 0;
    m_endWord = static_cast<std::uint32_t>(kNoPosition);
    WordCursor r(m_reference), l(stored);

    // Walks R's words that begin before `marker` and L's words with them; the count walked.
    auto walkTo = [&](std::size_t marker) {
        std::uint32_t count = 0;
        while (r.valid && r.start < marker) {
            ++count;
            const std::size_t wordStart = r.start, wordEnd = r.end;
            const bool last = !r.Next() || r.start >= marker;
            const std::size_t characters = last ? WordCursor::CharactersOf(m_reference, wordStart, wordEnd) : 0;
            if (last && l.valid && characters < l.Characters()) {
                // The rest of the L word is the next word.
                l.start = LxuHTMLUtils::SkipEntitiesFromPos(stored, characters, l.start);
                splits.push_back(l.start);
            } else if (l.valid) {
                l.Next();
            }
        }
        return count;
    };

    unsigned long position = 0;
    const unsigned long start = m_hasStart ? FindMarker(L"highS", position, true) : kNoPosition;
    if (start != kNoPosition) {
        m_startFound = true;
        m_startWord = walkTo(start);
    }
    if (!m_hasEnd) return;
    position = start == kNoPosition ? 0 : position;
    const unsigned long end = FindMarker(L"highE", position, true);
    if (end == kNoPosition) return;
    m_endFound = true;
    const std::uint32_t selected = walkTo(end);
    if (selected == 0) {
        m_nothingSelected = true;
        m_endWord = m_startWord;
    } else {
        m_endWord = m_startWord + selected - 1;
    }
}

bool LxdHilightParse::ParseLine(const std::wstring& text) {
    // Nothing a parse meets leaves it as an exception: a parse that cannot finish (memory)
    // answers false with the stored HTML unchanged.
    try {
        return ParseWhole(text);
    } catch (const std::exception&) {
        m_result = text;
        return false;
    }
}

bool LxdHilightParse::ParseWhole(const std::wstring& text) {
    ClearParseState();
    m_result.clear();
    std::vector<std::size_t> splits;
    AlignSelection(text, splits);
    // The text goes to the parser base in pieces, narrowed piece by piece, the splits between
    // them: the base handles a token only once it is whole, so the parse is the one of the whole
    // text, without a narrow copy of it.
    Initialize();
    Output().reserve(text.size() + text.size() / 16 + 1024); // grown once, not by doubling
    const std::wstring_view whole = text;
    std::size_t from = 0;
    bool fed = true;
    splits.push_back(whole.size());
    for (std::size_t split : splits) {
        while (from < split) {
            const std::size_t piece = std::min(kPiece, split - from);
            fed = ProcessLine(TagOfWstring(whole.substr(from, piece))) && fed;
            from += piece;
        }
        if (split < whole.size()) fed = ProcessLine(std::string(kSplitNarrow)) && fed;
    }
    return EndOfInput() && fed;
}

bool LxdHilightParse::AppendSequence(int mode) {
    const std::size_t from = Output().size();
    if (!LxuHTMLParse::AppendSequence(mode)) return false;
    // The content of script and style holds no words (the word scanner passes over it whole).
    if (mode == kRawText || m_nothingSelected || m_wordCounter > m_endWord) return true;
    m_runStart = from;
    std::wstring run = WstringOfTag(std::string_view(Output()).substr(from));
    bool changed = false;
    unsigned long position = 0;
    OnTextRun(run, position, changed);
    std::size_t wordStart = 0, wordEnd = position;
    while (m_wordCounter <= m_endWord && LxuHTMLUtils::NextNonHTMLWord(run, wordStart, wordEnd) > 0) {
        unsigned long s = wordStart, e = wordEnd;
        if (m_wordCounter == m_startWord) OnStartWord(run, s, e, changed);
        if (m_wordCounter == m_endWord) OnEndWord(run, s, e, changed);
        wordEnd = e;
        ++m_wordCounter;
    }
    if (changed) Output().replace(m_runStart, std::string::npos, TagOfWstring(run));
    return true;
}

bool LxdHilightParse::PrintOut() {
    // The splits go (in the narrow buffer, before it is widened), and with them any "<!#BR#>"
    // the text itself held; nothing else is touched. The text is copied down over itself and a
    // split is dropped as soon as its last character is copied, so that one taken out cannot
    // leave a new one behind ("<!#<!#BR#>BR#>"), in one pass.
    std::string& out = Output();
    std::size_t write = out.find(kSplitNarrow);
    if (write != std::string::npos) {
        const std::size_t length = kSplitNarrow.size();
        for (std::size_t read = write; read < out.size(); ++read) {
            out[write++] = out[read];
            if (out[read] == '>' && write >= length &&
                std::string_view(out).substr(write - length, length) == kSplitNarrow)
                write -= length;
        }
        out.resize(write);
    }
    if (m_result.empty()) m_result = WstringOfTag(out);
    else m_result += WstringOfTag(out);
    return true;
}

void LxdHilightParse::OnTextRun(std::wstring&, unsigned long&, bool&) {}
