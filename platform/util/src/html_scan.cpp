/*
 * Measures where the tokens of HTML text begin and end, and where the attributes lie inside a tag,
 * without copying or changing the text. NextToken picks the kind from the characters after "<" and
 * then scans to the end of that construct. A token the text cuts short gives NeedMore, and the
 * caller asks again from the same position with more text, since nothing is kept between calls.
 * NextToken does not know which element it is in, so after a raw text start tag the caller must
 * use RawTextEnd first.
 */
#include "html_scan.h"

#include "lxu/parse_utils.h"

#include <array>

namespace lxu::html {

namespace {

/* The scans are written once over the character type: the parser reads narrow text, the word
 * scanner of the utilities walks wide text with the same token boundaries, so that both see the
 * same tags. Only ASCII characters decide a boundary. */
template <class C> bool IsBlank(C c) { return c == C(' ') || c == C('\t') || c == C('\n') || c == C('\f') || c == C('\r'); }
template <class C> bool IsLetter(C c) { return (c >= C('a') && c <= C('z')) || (c >= C('A') && c <= C('Z')); }

template <class C> TagSpan ScanTagOf(std::basic_string_view<C> s, std::size_t pos, bool wantAttributes) {
    TagSpan tag;
    const std::size_t n = s.size();
    tag.nameStart = pos;
    while (pos < n && !IsBlank(s[pos]) && s[pos] != C('/') && s[pos] != C('>')) ++pos;
    tag.nameEnd = pos;
    // Between attributes ("before attribute name").
    while (pos < n) {
        const C c = s[pos];
        if (IsBlank(c)) { ++pos; continue; }
        if (c == C('>')) { tag.close = pos; return tag; }
        if (c == C('/')) {
            // A slash counts as self-closing only directly before ">". Elsewhere it separates like
            // a blank, so "<a/b>" has an attribute b.
            if (pos + 1 < n && s[pos + 1] == C('>')) { tag.selfClosing = true; tag.close = pos + 1; return tag; }
            ++pos;
            continue;
        }
        AttributeSpan a;
        // Taking one character unseen also guarantees progress: "<a =x>" yields one attribute
        // named "=x".
        a.nameStart = pos++; // a first "=" belongs to the name
        while (pos < n && !IsBlank(s[pos]) && s[pos] != C('/') && s[pos] != C('>') && s[pos] != C('=')) ++pos;
        a.nameEnd = a.end = pos;
        // Looks ahead with its own index. If no "=" follows the blanks, pos stays at the end of
        // the name and the next word becomes a new attribute, as in "<input disabled value=1>".
        std::size_t p = pos;
        while (p < n && IsBlank(s[p])) ++p;
        if (p < n && s[p] == C('=')) {
            ++p;
            while (p < n && IsBlank(s[p])) ++p;
            if (p >= n) { pos = p; break; }
            if (s[p] == C('"') || s[p] == C('\'')) {
                a.quote = s[p];
                a.valueStart = p + 1;
                const std::size_t q = s.find(a.quote, p + 1);
                // Without its closing quote the tag is unfinished, even if a ">" stands in the
                // value. Close stays npos, which Tag reads as cut short.
                if (q == npos) { pos = n; break; }
                a.valueEnd = q;
                pos = a.end = q + 1;
            } else if (s[p] == C('>')) {
                pos = p; // "name=>": no value
            } else {
                // An unquoted value runs to a blank or ">" and may hold slashes: in "<a href=x/>"
                // the value is "x/" and the tag is not self-closing.
                a.valueStart = p;
                while (p < n && !IsBlank(s[p]) && s[p] != C('>')) ++p;
                a.valueEnd = pos = a.end = p;
            }
        }
        if (wantAttributes) tag.attributes.push_back(a);
    }
    return tag;
}

template <class C> constexpr C kDashes[] = {C('-'), C('-'), C(0)};
template <class C> constexpr C kCommentOpen[] = {C('<'), C('!'), C('-'), C('-'), C(0)};

// Whether the "<" at `pos` starts a token: 1 yes, 0 no, -1 the text ends too soon to tell.
template <class C> int StartsToken(std::basic_string_view<C> s, std::size_t pos, bool atEnd) {
    // The "<" in "a < b" is text, but at the end of a chunk the deciding character is still to
    // come.
    if (pos + 1 >= s.size()) return atEnd ? 0 : -1;
    const C c = s[pos + 1];
    if (IsLetter(c) || c == C('!') || c == C('?')) return 1;
    if (c != C('/')) return 0;
    if (pos + 2 >= s.size()) return atEnd ? 0 : -1;
    return 1; // "</x", "</>" and bogus "</..." are tokens
}

// Length of a token that runs to the first ">" from `from`.
template <class C> Token UpToClose(std::basic_string_view<C> s, std::size_t pos, std::size_t from, TokenKind kind, bool atEnd) {
    // Quotes have no meaning here, so a ">" inside a quoted part of such markup ends it.
    const std::size_t gt = s.find(C('>'), from);
    if (gt == npos) {
        if (!atEnd) return {TokenKind::NeedMore, 0, {}};
        return {kind, s.size() - pos, {}};
    }
    return {kind, gt + 1 - pos, {}};
}

template <class C> Token Comment(std::basic_string_view<C> s, std::size_t pos, bool atEnd) {
    const std::size_t body = pos + 4;
    // "<!-->" and "<!--->" end at once.
    if (body < s.size() && s[body] == C('>')) return {TokenKind::Comment, 5, {}};
    if (body + 1 < s.size() && s[body] == C('-') && s[body + 1] == C('>')) return {TokenKind::Comment, 6, {}};
    std::size_t end = npos;
    // Steps by one, not two, so that overlapping dashes are tried: in "<!--a--->" the pair at 5
    // fails and the pair at 6 is followed by ">", which gives length 9.
    for (std::size_t p = s.find(kDashes<C>, body); p != npos; p = s.find(kDashes<C>, p + 1)) {
        if (p + 2 < s.size() && s[p + 2] == C('>')) { end = p + 3; break; }
        // "--!>" closes a comment too.
        if (p + 3 < s.size() && s[p + 2] == C('!') && s[p + 3] == C('>')) { end = p + 4; break; }
    }
    if (end == npos) {
        if (!atEnd) return {TokenKind::NeedMore, 0, {}};
        end = s.size();
    }
    return {TokenKind::Comment, end - pos, {}};
}

template <class C> Token Tag(std::basic_string_view<C> s, std::size_t pos, std::size_t nameStart, TokenKind kind, bool atEnd) {
    Token t;
    t.tag = ScanTagOf(s, nameStart, false);
    if (t.tag.close == npos) {
        // The partial scan is discarded; the next call starts again at the "<".
        if (!atEnd) return {TokenKind::NeedMore, 0, {}};
        return {TokenKind::Text, s.size() - pos, {}}; // an unfinished tag is text
    }
    t.kind = kind;
    t.length = t.tag.close + 1 - pos;
    return t;
}

// Needs pos to be inside the text, as s[pos] is read without a check.
template <class C> Token NextTokenOf(std::basic_string_view<C> s, std::size_t pos, bool atEnd) {
    const std::size_t n = s.size();
    if (s[pos] == C('<')) {
        const int starts = StartsToken(s, pos, atEnd);
        if (starts < 0) return {TokenKind::NeedMore, 0, {}};
        if (starts > 0) {
            const C c = s[pos + 1];
            if (IsLetter(c)) return Tag(s, pos, pos + 1, TokenKind::StartTag, atEnd);
            if (c == C('?')) return UpToClose(s, pos, pos + 2, TokenKind::Markup, atEnd);
            if (c == C('!')) {
                // "<!" or "<!-" may still grow into a comment, so the kind is left open until four
                // characters are there or the text ends.
                if (n - pos < 4 && !atEnd && std::basic_string_view<C>(kCommentOpen<C>).starts_with(s.substr(pos)))
                    return {TokenKind::NeedMore, 0, {}};
                if (s.compare(pos, 4, kCommentOpen<C>) == 0) return Comment(s, pos, atEnd);
                return UpToClose(s, pos, pos + 2, TokenKind::Markup, atEnd);
            }
            // This index is in range: StartsToken accepts "</" only when a third character exists.
            if (IsLetter(s[pos + 2])) return Tag(s, pos, pos + 2, TokenKind::EndTag, atEnd);
            return UpToClose(s, pos, pos + 2, TokenKind::Bogus, atEnd);
        }
    }
    // Text up to the next "<" that starts a token.
    std::size_t p = pos + 1;
    // Text is handed out in one piece: the run is held back until a token start or the end of the
    // text is seen. In "a < b<i>" the first "<" is passed over and the length is 5.
    for (;;) {
        p = s.find(C('<'), p);
        if (p == npos) {
            if (!atEnd) return {TokenKind::NeedMore, 0, {}};
            return {TokenKind::Text, n - pos, {}};
        }
        const int starts = StartsToken(s, p, atEnd);
        if (starts < 0) return {TokenKind::NeedMore, 0, {}};
        if (starts > 0) return {TokenKind::Text, p - pos, {}};
        ++p;
    }
}

} // namespace

TagSpan ScanTag(std::string_view text, std::size_t nameStart, bool wantAttributes) {
    return ScanTagOf(text, nameStart, wantAttributes);
}
TagSpan ScanTag(std::wstring_view text, std::size_t nameStart, bool wantAttributes) {
    return ScanTagOf(text, nameStart, wantAttributes);
}
Token NextToken(std::string_view text, std::size_t pos, bool atEnd) { return NextTokenOf(text, pos, atEnd); }
Token NextToken(std::wstring_view text, std::size_t pos, bool atEnd) { return NextTokenOf(text, pos, atEnd); }

// For "script", "</scripting>" is passed over because the name goes on.
std::size_t RawTextEnd(std::string_view s, std::size_t pos, std::string_view name, bool atEnd) {
    for (std::size_t p = s.find("</", pos); p != npos; p = s.find("</", p + 1)) {
        const std::size_t after = p + 2 + name.size();
        if (after > s.size()) break;
        if (!LxuParseUtils::Ieq(s.substr(p + 2, name.size()), name)) continue;
        // The name ends exactly where the text does, so the next character cannot be judged yet.
        // In a complete text these bytes belong to the raw text.
        if (after == s.size()) break;
        const char c = s[after];
        if (IsTagBlank(c) || c == '/' || c == '>') return p;
    }
    return atEnd ? s.size() : npos;
}

namespace {
template <std::size_t N>
bool InList(std::string_view name, const std::array<std::string_view, N>& list) {
    for (auto e : list)
        if (LxuParseUtils::Ieq(name, e)) return true;
    return false;
}
} // namespace

bool IsRawTextElement(std::string_view name) {
    static constexpr std::array<std::string_view, 4> kRaw{"script", "style", "title", "textarea"};
    return InList(name, kRaw);
}

// No end tag closes these, so on the parser's stack they would stay open until an outer element
// ended.
bool IsVoidElement(std::string_view name) {
    static constexpr std::array<std::string_view, 19> kVoid{
        "area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "img",
        "image", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"};
    return InList(name, kVoid);
}

} // namespace lxu::html
