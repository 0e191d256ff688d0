// The HTML word scanner: the character classes, tags, the words and the breaks between them, and
// the found-word helpers of hit marking.
#include "lxu/html_utils.h"

#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "lxu/parse_utils.h"
#include "lxu/text.h"

#include "html_entities.h"
#include "html_scan.h"

#include <string_view>

namespace {

// The character at `pos`, a character reference read as the one character it stands for.
bool CharacterAt(const std::wstring& text, std::size_t pos, wchar_t& ch, std::size_t& length) {
    if (pos >= text.size()) return false;
    if (text[pos] == L'&' && lxu::DecodeHtmlReference(text, pos, {}, ch, length)) return true;
    ch = text[pos];
    length = 1;
    return true;
}

template <class Test> bool Is(const std::wstring& text, std::size_t pos, std::size_t& length, Test test) {
    wchar_t ch;
    std::size_t n;
    if (!CharacterAt(text, pos, ch, n) || !test(ch)) return false;
    length = n;
    return true;
}

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsSentenceMark(wchar_t c) {
    return c == L'.' || c == L'!' || c == L'?';
}

void AddBreak(std::uint32_t& breaks, LxuHTMLGap* gap, std::uint32_t LxuHTMLGap::*cause) {
    ++breaks;
    if (gap) ++(gap->*cause);
}

// A word as the index terms see it: references decoded, extended characters plain, lower case.
std::wstring TermForm(std::wstring word) {
    CleanString(word, Get_const_CS_HTML_DECIMAL_ENTITIES() | Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES() |
                          Get_const_CS_HTML_CHARACTER_ENTITIES() | Get_const_CS_EXTENDED() |
                          Get_const_CS_LOWERCASE());
    return word;
}

} // namespace

bool LxuHTMLUtils::IsHTMLSpace(const std::wstring& text, std::size_t pos, std::size_t& length) {
    return Is(text, pos, length, lxu::IsWhitespace);
}

bool LxuHTMLUtils::IsHTMLPunct(const std::wstring& text, std::size_t pos, std::size_t& length) {
    return Is(text, pos, length, lxu::IsPunctuation);
}

bool LxuHTMLUtils::IsHTMLDigit(const std::wstring& text, std::size_t pos, std::size_t& length) {
    return Is(text, pos, length, [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool LxuHTMLUtils::IsHTMLHyphen(const std::wstring& text, std::size_t pos, std::size_t& length) {
    return Is(text, pos, length,
              [](wchar_t c) { return c == L'-' || c == 0x00AD || c == 0x2010 || c == 0x2011; });
}

bool LxuHTMLUtils::IsHTMLAlnum(const std::wstring& text, std::size_t pos, std::size_t& length, bool& entity) {
    if (!Is(text, pos, length, lxu::IsWordCharacter)) return false;
    entity = length > 1;
    return true;
}

bool LxuHTMLUtils::SkipHTMLTag(const std::wstring& text, std::size_t& pos) {
    if (pos + 1 >= text.size() || text[pos] != L'<') return false;
    const wchar_t next = text[pos + 1];
    if (!IsAsciiLetter(next) && next != L'/' && next != L'!' && next != L'?') return false;
    if (next == L'!' && pos + 3 < text.size() && text[pos + 2] == L'-' && text[pos + 3] == L'-') {
        const std::size_t end = text.find(L"-->", pos + 4);
        pos = end == std::wstring::npos ? text.size() : end + 3;
        return true;
    }
    const std::size_t end = text.find_first_of(L"<>", pos + 1);
    if (end == std::wstring::npos || text[end] != L'>') return false;
    pos = end + 1;
    return true;
}

bool LxuHTMLUtils::IsValueMarkerTag(const std::wstring& text, std::size_t from, std::size_t to) {
    if (from >= to || to > text.size() || text[from] != L'<' || text[to - 1] != L'>') return false;
    const std::wstring_view tag = std::wstring_view(text).substr(from, to - from);
    const std::size_t bang = tag.find(L'!');
    if (bang == std::wstring_view::npos) return false;
    const std::size_t equals = tag.find(L'=', bang);
    if (equals == std::wstring_view::npos) return false;
    return SkipWhitespace(text, from + equals + 1, true) != to;
}

/* The three marks of a gap, each starting clear at every call:
 *   blank      white space was passed since the last punctuation mark;
 *   line feed  a line feed was passed and nothing but single white-space characters since;
 *   run        the last punctuation mark was a sentence mark (".!?" written as itself).
 * A sentence mark counts only when no run is open and it follows the word directly or stands
 * before a digit; a line feed counts only when the line-feed mark is set, so the first line feed of
 * a gap never counts. A "<" that starts a tag ends the skip: tags are the caller's. */
std::size_t LxuHTMLUtils::SkipToWord(const std::wstring& text, std::size_t position, std::uint32_t& breaks,
                                     LxuHTMLGap* gap) {
    bool blank = false, lineFeed = false, run = false;
    std::size_t length = 0, digit = 0;
    while (position < text.size()) {
        if (text[position] == L'<') {
            std::size_t end = position;
            if (SkipHTMLTag(text, end)) break;
        }
        if (IsHTMLSpace(text, position, length)) {
            blank = true;
            if (length > 1) {
                lineFeed = false;
            } else if (text[position] == L'\n') {
                if (lineFeed) AddBreak(breaks, gap, &LxuHTMLGap::lineBreaks);
                lineFeed = true;
            }
        } else if (IsHTMLPunct(text, position, length)) {
            lineFeed = false;
            if (length == 1 && IsSentenceMark(text[position])) {
                if (!run && (!blank || IsHTMLDigit(text, position + 1, digit)))
                    AddBreak(breaks, gap, &LxuHTMLGap::sentenceBreaks);
                run = true;
            } else {
                run = false;
            }
            blank = false;
        } else {
            break;
        }
        position += length;
    }
    return position;
}

bool LxuHTMLUtils::NextHtmlWord(const std::wstring& text, std::size_t& position, std::size_t& length,
                                std::size_t& next, std::uint32_t& breaks, LxuHTMLGap* gap) {
    breaks = 0;
    if (gap) gap->Clear();
    std::size_t p = SkipToWord(text, position, breaks, gap);
    for (std::size_t from = p; p < text.size() && SkipHTMLTag(text, p); from = p) {
        if (gap) gap->tags.emplace_back(from, p);
        if (IsValueMarkerTag(text, from, p)) AddBreak(breaks, gap, &LxuHTMLGap::markerBreaks);
        p = SkipToWord(text, p, breaks, gap);
    }
    if (p >= text.size()) return false;

    // The skip stopped at a character that is neither white space, punctuation nor a tag: the word
    // holds it whatever it is, so that every call moves on.
    std::size_t end = p, n = 0;
    wchar_t ch;
    bool entity = false;
    CharacterAt(text, end, ch, n);
    end += n;
    while (end < text.size() && text[end] != L'<') {
        if (text[end] == L'.') {
            if (!IsHTMLAlnum(text, end + 1, n, entity)) break;
            end += 1 + n;
            continue;
        }
        CharacterAt(text, end, ch, n);
        if (lxu::IsWhitespace(ch) || lxu::IsPunctuation(ch)) break; // hyphens are punctuation
        end += n;
    }
    position = p;
    length = end - p;
    next = end;
    return true;
}

namespace {

// Whether the "<" at `pos` starts a token of the parser base (a text run ends before it).
bool StartsMarkup(const std::wstring& text, std::size_t pos) {
    if (pos + 1 >= text.size() || text[pos] != L'<') return false;
    const wchar_t c = text[pos + 1];
    if (IsAsciiLetter(c) || c == L'!' || c == L'?') return true;
    return c == L'/' && pos + 2 < text.size();
}

// The element whose content the parser base reads as raw text, by the name [from, to).
bool IsRawTextName(const std::wstring& text, std::size_t from, std::size_t to) {
    static constexpr std::wstring_view kRaw[] = {L"script", L"style", L"title", L"textarea"};
    const std::wstring_view name = std::wstring_view(text).substr(from, to - from);
    for (auto raw : kRaw)
        if (LxuParseUtils::Ieq(name, raw)) return true;
    return false;
}

// The end of the content of the raw-text element `name` that begins at `pos`: the position of its
// end tag, or the text's length, as the parser base ends that content.
std::size_t RawTextEnd(const std::wstring& text, std::size_t pos, std::wstring_view name) {
    const std::wstring_view s = text;
    for (std::size_t p = s.find(L"</", pos); p != std::wstring_view::npos; p = s.find(L"</", p + 1)) {
        const std::size_t after = p + 2 + name.size();
        if (after >= s.size()) break;
        if (!LxuParseUtils::Ieq(s.substr(p + 2, name.size()), name)) continue;
        const wchar_t c = s[after];
        if (c == L' ' || c == L'\t' || c == L'\n' || c == L'\f' || c == L'\r' || c == L'/' || c == L'>') return p;
    }
    return s.size();
}

// IsHTMLSpace, with a plain character (not "&") tested in place: the word scan's inner loop.
inline bool SpaceAt(const std::wstring& text, std::size_t pos, std::size_t& length) {
    if (text[pos] != L'&') {
        length = 1;
        return lxu::IsWhitespace(text[pos]);
    }
    return LxuHTMLUtils::IsHTMLSpace(text, pos, length);
}

} // namespace

std::size_t LxuHTMLUtils::NextNonHTMLWord(const std::wstring& text, std::size_t& start, std::size_t& end) {
    namespace html = lxu::html;
    const std::size_t n = text.size();
    std::size_t p = end, length = 0;
    while (p < n) {
        if (StartsMarkup(text, p)) {
            const html::Token t = html::NextToken(std::wstring_view(text), p, true);
            if (t.kind != html::TokenKind::Text) {
                const std::size_t from = p;
                p += t.length;
                if (t.kind == html::TokenKind::StartTag && IsRawTextName(text, from + 1, from + 1 + t.tag.nameEnd - t.tag.nameStart))
                    p = RawTextEnd(text, p, std::wstring_view(text).substr(from + 1, t.tag.nameEnd - t.tag.nameStart));
                continue;
            }
            break; // an unfinished tag is text: the word begins with its "<"
        }
        if (!SpaceAt(text, p, length)) break;
        p += length;
    }
    if (p >= n) {
        start = end = n;
        return 0;
    }
    std::size_t q = p;
    wchar_t ch;
    CharacterAt(text, q, ch, length);
    q += length;
    while (q < n) {
        const wchar_t c = text[q];
        if (c > L' ' && c != 0x00A0 && c != L'&' && c != L'<') { // neither white space nor markup
            ++q;
            continue;
        }
        if (SpaceAt(text, q, length) || StartsMarkup(text, q)) break;
        if (text[q] == L'&') CharacterAt(text, q, ch, length);
        q += length;
    }
    start = p;
    end = q;
    return q - p;
}

std::size_t LxuHTMLUtils::SkipEntitiesFromPos(const std::wstring& text, std::size_t count, std::size_t from) {
    std::size_t length = 0;
    wchar_t ch;
    for (; count > 0 && from < text.size(); --count) {
        CharacterAt(text, from, ch, length);
        from += length;
    }
    return from < text.size() ? from : text.size();
}

int LxuHTMLUtils::CheckFoundWord(const std::wstring& word, const char* hitText) {
    const int order = TermForm(word).compare(TermForm(PCharToWstring(hitText ? hitText : "")));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::wstring LxuHTMLUtils::FrameWord(const std::wstring& word, const std::wstring& opening,
                                     const std::wstring& closing, std::size_t& position) {
    position += opening.size() + closing.size();
    return opening + word + closing;
}

bool LxuHTMLUtils::IsWrappedValue(const std::wstring& text) {
    return text.size() >= 6 && text.compare(0, 3, L"XXX") == 0 &&
           text.compare(text.size() - 3, 3, L"XXX") == 0;
}
