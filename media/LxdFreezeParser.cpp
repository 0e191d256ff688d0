/*
 * Rewrites one downloaded HTML document while it is being parsed, so that its references point at
 * files saved beside it. Save keeps the target path and starts the parse, StartTag strips scripts
 * and passes the remaining tag to Rewrite, and PrintOut writes the collected output. The handlers
 * work on the parser's current tag and ask the shared saver for each resource. For a frame or
 * refresh target the saver runs another parser of this class before it returns, so documents nest
 * while sharing one cancel flag, one set of limits and one list of fetched addresses.
 */
#include "LxdFreezeParser.h"

#include "LxdFreezeURL.h"
#include "LxdPageScripts.h"
#include "lxu/files.h"
#include "lxu/attrib_parse.h"

#include <algorithm>
#include <cstdio>

namespace {

// Text of blanks alone is emptied by the first loop, so the second has nothing to skip and
// substr(0) gives "".
std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    std::size_t from = 0;
    while (from < text.size() && blank(text[from]))
        ++from;
    return text.substr(from);
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The title as the saved page holds it: ASCII, with "&", "<" and ">" escaped and every other
// character (controls included) as a numeric reference, whatever the page's own encoding.
std::string TitleText(const std::wstring& title) {
    std::string out;
    for (wchar_t ch : title) {
        const auto code = static_cast<std::uint32_t>(ch);
        if (ch == L'&')
            out += "&amp;";
        else if (ch == L'<')
            out += "&lt;";
        else if (ch == L'>')
            out += "&gt;";
        else if (code >= 0x20 && code < 0x7F)
            out.push_back(static_cast<char>(code));
        else if (code != 0 && code < 0x110000 && (code < 0xD800 || code > 0xDFFF)) {
            // The longest reference, "&#1114111;", takes 10 characters and the terminator, so 16
            // are enough. As an example, U+00E9 becomes "&#233;". Zero, surrogate codes and values
            // above 0x10FFFF have no valid reference and are left out.
            char reference[16];
            std::snprintf(reference, sizeof reference, "&#%u;", static_cast<unsigned>(code));
            out += reference;
        }
    }
    return out;
}

// Whether a "rel" value (a list of words) names a style sheet.
bool NamesStyleSheet(const std::string& rel) {
    std::size_t at = 0;
    while (at < rel.size()) {
        // The last word has no blank after it, so min turns npos into the length. In "alternate
        // stylesheet" the first word ends at 9, the next starts at 10 and ends at 20, where it
        // matches. Two blanks in a row give end == at, an empty word that is skipped.
        const std::size_t end = std::min(rel.find_first_of(" \t\n\r\f", at), rel.size());
        if (end > at && LxuParseUtils::Ieq(std::string_view(rel).substr(at, end - at), "stylesheet"))
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

LxdFreezeParser::LxdFreezeParser(LxdFreezeURL* saver, int depth, int nesting, std::string base)
    : m_saver(saver), m_depth(depth), m_nesting(nesting), m_base(std::move(base)) {
    SetTagList(nullptr);
}

bool LxdFreezeParser::Save(const std::string& page, const std::wstring& path) {
    // The path must be set before the parse, since PrintOut refuses an empty one. Stack positions
    // left from an earlier document would mean nothing in this one.
    m_path = path;
    m_removedLinks.clear();
    return ParseLine(page);
}

bool LxdFreezeParser::PrintOut() {
    if (m_saver->Cancelled() || m_path.empty()) return false;
    return WritePCharToFile(m_path, Output().data(), static_cast<DWORD>(Output().size()));
}

bool LxdFreezeParser::StartTag(const std::string& name, const std::string&) {
    // Stripping comes first, so that no resource is fetched for a tag that goes with its script.
    if (!lxd::StripTagScripts(*this, name)) return false;
    if (name.empty() || !IsLetter(name[0])) return true; // comments and other markup
    // The new tag is about to take position TagStackDepth(), so a recorded link at that position
    // or above is no longer open. Without this, a later "a" at the same position could lose its
    // end tag by mistake.
    std::erase_if(m_removedLinks, [this](std::size_t at) { return at >= TagStackDepth(); });

    // A length of 0 means the tag has been deleted. The same test after Rewrite also catches a
    // link that Link has just removed.
    if (CurrentTagLength() > 0) Rewrite(name);
    // A link whose start tag went loses its end tag too.
    if (Ieq(name, "a") && CurrentTagLength() == 0) m_removedLinks.push_back(TagStackDepth());

    // Tested after Rewrite because the user may cancel during a download started there.
    if (m_saver->Cancelled()) AbortFile();
    return true;
}

// What happens on failure depends on the tag: a table cell loses its background but stays, a frame
// keeps its place with an empty "src", and a picture goes altogether. "base" is deleted because it
// would make a browser resolve the new local names against the old address.
void LxdFreezeParser::Rewrite(const std::string& name) {
    if (Ieq(name, "a") || Ieq(name, "area"))
        Link();
    else if (Ieq(name, "base"))
        DeleteTag();
    else if (Ieq(name, "body") || Ieq(name, "td") || Ieq(name, "th"))
        RewriteReference("background", LxdFreezeURL::kImage, kDropAttribute);
    else if (Ieq(name, "form"))
        DeleteAttribute("action");
    else if (Ieq(name, "frame"))
        RewriteReference("src", LxdFreezeURL::kFrame, kEmptyValue);
    else if (Ieq(name, "iframe")) // a document of its own: saved rewritten as the frames are
        RewriteReference("src", LxdFreezeURL::kFrame, kDropTag);
    else if (Ieq(name, "img") || Ieq(name, "image"))
        Picture();
    else if (Ieq(name, "embed") || Ieq(name, "bgsound"))
        RewriteReference("src", LxdFreezeURL::kImage, kDropTag);
    else if (Ieq(name, "link"))
        StyleSheet();
    else if (Ieq(name, "meta"))
        Refresh();
    else if (Ieq(name, "param"))
        Movie();
}

void LxdFreezeParser::EndTag(const std::string& name, const std::string&) {
    if (lxd::StripEndTagScripts(*this)) return;
    const bool matched = TagStackDepth() > 0 && Ieq(TopTagName(), name);
    if (Ieq(name, "a") && matched) {
        // The open element is still on the stack here, so its position is the depth less one, the
        // same number StartTag recorded before it was pushed.
        const auto at = std::find(m_removedLinks.begin(), m_removedLinks.end(), TagStackDepth() - 1);
        if (at != m_removedLinks.end()) {
            m_removedLinks.erase(at);
            DeleteTag();
        }
    } else if (Ieq(name, "title") && matched && m_nesting == 0 && !m_saver->Title().empty()) {
        ReplaceSequence(TitleText(m_saver->Title()));
    }
}

// Anchors without "href", jumps within the page and mail links need no download and keep their
// tags.
void LxdFreezeParser::Link() {
    const std::string href = Value("href");
    if (href.empty() || href[0] == '#') return;
    const std::size_t colon = href.find(':');
    if (colon != std::string::npos && Ieq(std::string_view(href).substr(0, colon), "mailto")) return;
    std::string localName;
    // The saver refuses a depth that reaches its link limit. With that limit at 1, a link in the
    // main page asks for 0 + 1 and is refused before anything is downloaded, so its tag goes.
    if (m_saver->FetchPage(LxdFreezeURL::kLink, m_base, href, m_depth + 1, m_nesting, localName))
        ReplaceAttribute("href", localName);
    else
        DeleteTag();
}

std::string LxdFreezeParser::Value(const std::string& attribute) const {
    // The tag text is parsed anew at each call, so the value reflects changes already made to the
    // tag.
    return Trimmed(LxuAttribParse(CurrentTagText()).ValueOf(attribute));
}

void LxdFreezeParser::RewriteReference(const std::string& attribute, LxdFreezeURL::Kind kind,
                                       Failure failure) {
    const std::string reference = Value(attribute);
    if (reference.empty()) return;
    std::string localName;
    const bool fetched = kind == LxdFreezeURL::kFrame
                             ? m_saver->FetchPage(kind, m_base, reference, m_depth, m_nesting + 1, localName)
                             : m_saver->FetchFile(kind, m_base, reference, localName);
    // The saver may fill localName even when it returns false, for an address that failed before.
    // The value written therefore depends on fetched and not on the name being empty.
    if (fetched || failure == kEmptyValue)
        ReplaceAttribute(attribute, fetched ? localName : std::string());
    else if (failure == kDropAttribute)
        DeleteAttribute(attribute);
    else
        DeleteTag();
}

void LxdFreezeParser::Picture() {
    // Read before the rewrite, which may replace the value or delete the whole tag. Without a
    // "src" there is no saved picture to hide, and "srcset" stays.
    const bool local = !Value("src").empty();
    RewriteReference("src", LxdFreezeURL::kImage, kDropTag);
    // A browser prefers the pictures of "srcset" to "src": they would hide the saved one.
    if (local && CurrentTagLength() > 0)
        while (LxuAttribParse(CurrentTagText()).Has("srcset"))
            DeleteAttribute("srcset");
}

void LxdFreezeParser::StyleSheet() {
    // The value is a word list, so "alternate stylesheet" is fetched too.
    if (NamesStyleSheet(LxuAttribParse(CurrentTagText()).ValueOf("rel")))
        RewriteReference("href", LxdFreezeURL::kStyleSheet, kDropTag);
}

void LxdFreezeParser::Movie() {
    // The address stands in "value" only for the parameter named "movie"; others are not fetched.
    if (Ieq(LxuAttribParse(CurrentTagText()).ValueOf("name"), "movie"))
        RewriteReference("value", LxdFreezeURL::kImage, kDropTag);
}

void LxdFreezeParser::Refresh() {
    const LxuAttribParse tag(CurrentTagText());
    if (!Ieq(Trimmed(tag.ValueOf("http-equiv")), "refresh")) return;
    const std::string content = tag.ValueOf("content");
    // In "5; url=next.html" the "=" is at 6, so the target is "next.html" and the new value is "5;
    // url=" with the local name. Content without "=" names no target, and the tag is removed.
    const std::size_t equals = content.find('=');
    if (equals == std::string::npos) {
        DeleteTag();
        return;
    }
    std::string target = Trimmed(content.substr(equals + 1));
    // The size test keeps a lone quote from matching itself, which would make size() - 2 wrap
    // around.
    if (target.size() >= 2 && (target[0] == '\'' || target[0] == '"') && target.back() == target[0])
        target = target.substr(1, target.size() - 2);
    std::string localName;
    // The depth stays the same, so the link limit does not refuse the target; the higher nesting
    // bounds a chain of refreshes instead.
    if (!target.empty() &&
        m_saver->FetchPage(LxdFreezeURL::kLink, m_base, target, m_depth, m_nesting + 1, localName))
        ReplaceAttribute("content", content.substr(0, equals + 1) + localName);
    else
        DeleteTag();
}
