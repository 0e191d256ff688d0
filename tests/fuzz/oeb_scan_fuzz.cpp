// The markup decoder over any bytes and the OEB text scanner over what it decodes. The decoder
// must give valid UTF-8 whose code points are the wide text; every scan must stay inside the
// text, find what it says it found (a tag outside comments, as an independent walk over the
// comments finds it), and every walk the import makes over a text must come to its end.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LxdOebHtmlParser.h"
#include "lxu/markup_text.h"

namespace {

constexpr std::size_t kNone = LxdOebHtmlParser::npos;

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckDecoded(const std::string& bytes) {
    const std::string utf8 = lxu::DecodeMarkupBytes(bytes);
    const std::wstring wide = lxu::DecodeMarkupToWide(bytes);
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = b0 < 0x80 ? 1 : b0 >= 0xF8 ? 0 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
        Check(len != 0 && i + len <= utf8.size() && n < wide.size());
        char32_t cp = len == 1 ? b0 : b0 & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            Check((static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80);
            cp = cp << 6 | (utf8[i + k] & 0x3F);
        }
        Check(static_cast<char32_t>(wide[n]) == cp && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF));
        i += len;
    }
    Check(n == wide.size());
}

// The first occurrence of `tag` outside the comments, the comments taken one after the other from
// the start of the text; an unclosed comment hides everything after its start.
std::size_t FirstOutsideComments(const std::wstring& text, const std::wstring& tag) {
    std::size_t commentStart = text.find(L"<!--"), commentEnd = 0;
    if (commentStart != kNone) {
        const std::size_t e = text.find(L"-->", commentStart);
        commentEnd = e == kNone ? kNone : e + 3;
    }
    for (std::size_t t = text.find(tag); t != kNone; t = text.find(tag, t + 1)) {
        while (commentStart != kNone && commentEnd != kNone && commentEnd <= t) {
            commentStart = text.find(L"<!--", commentEnd);
            if (commentStart == kNone) break;
            const std::size_t e = text.find(L"-->", commentStart);
            commentEnd = e == kNone ? kNone : e + 3;
        }
        if (commentStart == kNone || t <= commentStart) return t;
        if (commentEnd == kNone) return kNone;
    }
    return kNone;
}

void CheckFinds(const LxdOebHtmlParser& parser) {
    const std::wstring& text = parser.GetText();
    for (const std::wstring tag : {L"<img", L"<object", L"href", L"<a ", L"<h", L"<!--", L"-->"}) {
        Check(parser.FindTag(0, tag) == FirstOutsideComments(text, tag));
        std::size_t steps = 0;
        for (std::size_t t = parser.FindTag(0, tag); t != kNone; t = parser.FindTag(t + 1, tag)) {
            Check(t < text.size() && text.compare(t, tag.size(), tag) == 0 && ++steps <= text.size());
        }
    }
    std::size_t steps = 0;
    for (std::size_t h = parser.FindHeading(0); h != kNone; h = parser.FindHeading(h + 1)) {
        Check(h + 3 < text.size() && text[h + 2] >= L'0' && text[h + 2] <= L'9' && text[h + 3] == L'>');
        Check(parser.FindTag(h, L"<h") == h && ++steps <= text.size());
    }
    Check(parser.FindTag(text.size() + 1, L"<h") == kNone && parser.FindHeading(kNone) == kNone);
}

void CheckAttribute(LxdOebHtmlParser& parser, const std::wstring& name, std::size_t start, bool remove) {
    const std::wstring before = parser.GetText();
    std::size_t pos = kNone, len = kNone;
    const std::wstring value = parser.GetTagAttribute(name, start, remove, &pos, &len);
    const std::wstring& after = parser.GetText();
    if (pos == kNone) {
        Check(len == kNone && value.empty() && after == before);
        return;
    }
    Check(pos > 0 && len == value.size() && pos + len < before.size());
    Check(before[pos - 1] == L'"' && before[pos + len] == L'"' && before.compare(pos, len, value) == 0);
    Check(value.find(L'"') == std::wstring::npos);
    if (!remove) {
        Check(after == before);
        return;
    }
    const std::size_t cut = before.size() - after.size();
    Check(cut >= len + 2 + name.size() && cut <= pos + len + 1);
    const std::size_t from = pos + len + 1 - cut;
    Check(before.compare(from, name.size(), name) == 0);
    Check(after == before.substr(0, from) + before.substr(pos + len + 1));
}

// The import's two walks: media tags with their attributes cut out, and anchors renamed in place.
void WalkAsTheImport(LxdOebHtmlParser parser) {
    std::size_t steps = 0;
    for (std::size_t p = parser.FindImg(0); p != kNone; p = parser.FindImg(parser.FindString(L">", p))) {
        CheckAttribute(parser, L"src", p, true);
        CheckAttribute(parser, L"width", p, true);
        Check(++steps <= parser.GetText().size());
    }
    steps = 0;
    for (std::size_t a = parser.FindAnchor(0); a != kNone;) {
        std::size_t pos = 0;
        if (parser.GetTagAttribute(L"name", a, false, &pos).empty()) {
            a = parser.FindAnchor(a + 1);
        } else {
            parser.GetText().insert(pos, L"7;target=");
            a = parser.FindAnchor(pos + 9);
        }
        Check(++steps <= parser.GetText().size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckDecoded(bytes);

    LxdOebHtmlParser parser(lxu::DecodeMarkupToWide(bytes));
    CheckFinds(parser);
    const std::size_t n = parser.GetText().size();
    for (const std::wstring name : {L"src", L"name", L"href", L"", L"\""}) {
        CheckAttribute(parser, name, 0, false);
        CheckAttribute(parser, name, size % (n + 2), size % 2 == 1);
        CheckAttribute(parser, name, parser.FindTag(0, L"<"), true);
    }
    WalkAsTheImport(parser);
    return 0;
}
