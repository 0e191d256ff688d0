/*
 * Scans HTML held as one wide string by plain, case-sensitive substring search, without building a
 * tree. The finders for images, objects, hrefs, anchors and headings hand an opening text to
 * FindTag, which passes over matches inside comments, while FindString searches the raw text. Each
 * gives an offset into the text or npos, and a caller continues by passing a later start.
 * GetTagAttribute takes such an offset and can also cut the attribute out, which shifts the
 * offsets behind it.
 */
#include "LxdOebHtmlParser.h"

#include <string_view>
#include <utility>

namespace {

constexpr std::wstring_view kCommentStart = L"<!--";
constexpr std::wstring_view kCommentEnd = L"-->";

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

} // namespace

LxdOebHtmlParser::LxdOebHtmlParser() = default;

LxdOebHtmlParser::LxdOebHtmlParser(std::wstring text) : m_text(std::move(text)) {}

LxdOebHtmlParser::~LxdOebHtmlParser() = default;

// Each round either returns or moves p past a comment that holds the candidate, so p only grows;
// the inner walk over the comments before the candidate moves c past each one.
std::size_t LxdOebHtmlParser::FindTag(std::size_t start, const std::wstring& tag) const {
    std::size_t p = start;
    for (;;) {
        const std::size_t t = m_text.find(tag, p);
        if (t == npos) return npos;
        // Comments are looked for from p on, so a start in the middle of a comment is not
        // recognised as being inside one.
        std::size_t c = m_text.find(kCommentStart, p);
        bool inside = false;
        while (c != npos && c < t) {
            const std::size_t e = m_text.find(kCommentEnd, c);
            if (e == npos) return npos; // the comment runs to the end of the text
            const std::size_t q = e + kCommentEnd.size();
            // In "<!--<img--><img" the first candidate is at 4 and the comment ends at 11, so the
            // search restarts at 11 and returns the second tag.
            if (q > t) {
                p = q;
                inside = true;
                break;
            }
            c = m_text.find(kCommentStart, q);
        }
        if (!inside) return t;
    }
}

std::size_t LxdOebHtmlParser::FindImg(std::size_t start) const { return FindTag(start, L"<img"); }

std::size_t LxdOebHtmlParser::FindObject(std::size_t start) const { return FindTag(start, L"<object"); }

std::size_t LxdOebHtmlParser::FindHref(std::size_t start) const { return FindTag(start, L"href"); }

std::size_t LxdOebHtmlParser::FindAnchor(std::size_t start) const { return FindTag(start, L"<a "); }

std::size_t LxdOebHtmlParser::FindHeading(std::size_t start) const {
    for (std::size_t p = start;;) {
        const std::size_t t = FindTag(p, L"<h");
        if (t == npos) return npos;
        // The length test keeps both lookups within the text. "<h1>" passes; "<hr>" fails on the
        // digit and sends the search one character further.
        if (t + 3 < m_text.size() && IsDecimalDigit(m_text[t + 2]) && m_text[t + 3] == L'>') return t;
        p = t + 1;
    }
}

std::wstring LxdOebHtmlParser::GetTagAttribute(const std::wstring& name, std::size_t start, bool remove,
                                               std::size_t* valuePos, std::size_t* valueLen) {
    const std::size_t end = m_text.find(L'>', start);
    const std::size_t a = m_text.find(name, start);
    if (end == npos || a == npos || a > end) return {};
    const std::size_t open = m_text.find(L'"', a + name.size());
    if (open == npos || open > end) return {};
    const std::size_t close = m_text.find(L'"', open + 1);
    if (close == npos) return {};
    std::wstring value = m_text.substr(open + 1, close - open - 1);
    // The value was copied out above, because this erases it with its name and quotes: in `<img
    // src="a.gif">` 11 characters go from offset 5, leaving "<img >".
    if (remove) m_text.erase(a, close + 1 - a);
    if (valuePos) *valuePos = open + 1;
    if (valueLen) *valueLen = value.size();
    return value;
}

std::size_t LxdOebHtmlParser::FindString(const std::wstring& what, std::size_t start) const {
    return m_text.find(what, start);
}
