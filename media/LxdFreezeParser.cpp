#include "LxdFreezeParser.h"

#include "LxdFreezeURL.h"
#include "LxdPageScripts.h"
#include "LxdSavedFile.h"
#include "lxu/attrib_parse.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t from = 0;
    while (from < text.size() && blank(text[from])) ++from;
    return text.substr(from);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The title as the saved page holds it: ASCII, with "&", "<" and ">" escaped and every other
// character (controls included) as a numeric reference, whatever the page's own encoding.
std::string TitleText(const std::wstring& title) {
    std::string out;
    for (wchar_t ch : title) {
        const auto code = static_cast<std::uint32_t>(ch);
        if (ch == L'&') out += "&amp;";
        else if (ch == L'<') out += "&lt;";
        else if (ch == L'>') out += "&gt;";
        else if (code >= 0x20 && code < 0x7F) out.push_back(static_cast<char>(code));
        else if (code != 0 && code < 0x110000 && (code < 0xD800 || code > 0xDFFF)) {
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
        const std::size_t end = std::min(rel.find_first_of(" \t\n\r\f", at), rel.size());
        if (end > at && LxuParseUtils::Ieq(std::string_view(rel).substr(at, end - at), "stylesheet")) return true;
        at = end + 1;
    }
    return false;
}

} // namespace

LxdFreezeParser::LxdFreezeParser(LxdFreezeURL* saver, int depth, int nesting, std::string base)
    : m_saver(saver), m_depth(depth), m_nesting(nesting), m_base(std::move(base)) {
    SetTagList(nullptr);
}

bool LxdFreezeParser::Save(const std::string& page, const std::filesystem::path& path) {
    m_path = path;
    m_removedLinks.clear();
    return ParseLine(page);
}

bool LxdFreezeParser::PrintOut() {
    if (m_saver->Cancelled() || m_path.empty()) return false;
    return lxd::WriteThroughPart(m_path, Output());
}

bool LxdFreezeParser::StartTag(const std::string& name, const std::string&) {
    if (Ieq(name, "script")) return false;
    if (name.empty() || !IsLetter(name[0])) return true; // comments and other markup
    std::erase_if(m_removedLinks, [this](std::size_t at) { return at >= TagStackDepth(); });

    lxd::StripScriptAttributes(*this, lxd::TakesParenRule(name));
    if (CurrentTagLength() == 0) return true;

    if (Ieq(name, "a")) Link(true);
    else if (Ieq(name, "area")) Link(false);
    else if (Ieq(name, "base")) DeleteTag();
    else if (Ieq(name, "body") || Ieq(name, "td") || Ieq(name, "th")) Background();
    else if (Ieq(name, "form")) DeleteAttribute("action");
    else if (Ieq(name, "frame")) Frame();
    else if (Ieq(name, "iframe")) InlineFrame();
    else if (Ieq(name, "img") || Ieq(name, "image") || Ieq(name, "embed") || Ieq(name, "bgsound")) Picture();
    else if (Ieq(name, "link")) StyleSheet();
    else if (Ieq(name, "meta")) Refresh();
    else if (Ieq(name, "param")) Movie();

    if (m_saver->Cancelled()) AbortFile();
    return true;
}

void LxdFreezeParser::EndTag(const std::string& name, const std::string&) {
    const bool matched = TagStackDepth() > 0 && Ieq(TopTagName(), name);
    if (Ieq(name, "a") && matched) {
        const auto at = std::find(m_removedLinks.begin(), m_removedLinks.end(), TagStackDepth() - 1);
        if (at != m_removedLinks.end()) {
            m_removedLinks.erase(at);
            DeleteTag();
        }
    } else if (Ieq(name, "title") && matched && m_nesting == 0 && !m_saver->Title().empty()) {
        ReplaceSequence(TitleText(m_saver->Title()));
    }
}

void LxdFreezeParser::Link(bool anchor) {
    const std::string href = Trimmed(LxuAttribParse(CurrentTagText()).ValueOf("href"));
    if (href.empty() || href[0] == '#') return;
    const std::size_t colon = href.find(':');
    if (colon != std::string::npos && Ieq(std::string_view(href).substr(0, colon), "mailto")) return;
    std::string localName;
    if (m_saver->FetchPage(LxdFreezeURL::kLink, m_base, href, m_depth + 1, m_nesting, localName)) {
        ReplaceAttribute("href", localName);
        return;
    }
    if (anchor) m_removedLinks.push_back(TagStackDepth());
    DeleteTag();
}

bool LxdFreezeParser::Image(const std::string& reference, std::string& localName) {
    return m_saver->FetchFile(LxdFreezeURL::kImage, m_base, reference, localName);
}

void LxdFreezeParser::Background() {
    const std::string background = Trimmed(LxuAttribParse(CurrentTagText()).ValueOf("background"));
    if (background.empty()) return;
    std::string localName;
    if (Image(background, localName)) ReplaceAttribute("background", localName);
    else DeleteAttribute("background");
}

void LxdFreezeParser::Picture() {
    const std::string source = Trimmed(LxuAttribParse(CurrentTagText()).ValueOf("src"));
    if (source.empty()) return;
    std::string localName;
    if (Image(source, localName)) ReplaceAttribute("src", localName);
    else DeleteTag();
}

// An inline frame is a document of its own: saved rewritten as the frames are, so that no
// script comes with it, and removed when it cannot be.
void LxdFreezeParser::InlineFrame() {
    const std::string source = Trimmed(LxuAttribParse(CurrentTagText()).ValueOf("src"));
    if (source.empty()) return;
    std::string localName;
    if (m_saver->FetchPage(LxdFreezeURL::kFrame, m_base, source, m_depth, m_nesting + 1, localName))
        ReplaceAttribute("src", localName);
    else
        DeleteTag();
}

void LxdFreezeParser::Frame() {
    const std::string source = Trimmed(LxuAttribParse(CurrentTagText()).ValueOf("src"));
    if (source.empty()) return;
    std::string localName;
    if (!m_saver->FetchPage(LxdFreezeURL::kFrame, m_base, source, m_depth, m_nesting + 1, localName))
        localName.clear();
    ReplaceAttribute("src", localName);
}

void LxdFreezeParser::StyleSheet() {
    const LxuAttribParse tag(CurrentTagText());
    const std::string href = Trimmed(tag.ValueOf("href"));
    if (!NamesStyleSheet(tag.ValueOf("rel")) || href.empty()) return;
    std::string localName;
    if (m_saver->FetchFile(LxdFreezeURL::kStyleSheet, m_base, href, localName)) ReplaceAttribute("href", localName);
    else DeleteTag();
}

void LxdFreezeParser::Refresh() {
    const LxuAttribParse tag(CurrentTagText());
    if (!Ieq(Trimmed(tag.ValueOf("http-equiv")), "refresh")) return;
    const std::string content = tag.ValueOf("content");
    const std::size_t equals = content.find('=');
    if (equals == std::string::npos) {
        DeleteTag();
        return;
    }
    std::string target = Trimmed(content.substr(equals + 1));
    if (target.size() >= 2 && (target[0] == '\'' || target[0] == '"') && target.back() == target[0])
        target = target.substr(1, target.size() - 2);
    std::string localName;
    if (!target.empty() &&
        m_saver->FetchPage(LxdFreezeURL::kLink, m_base, target, m_depth, m_nesting + 1, localName))
        ReplaceAttribute("content", content.substr(0, equals + 1) + localName);
    else
        DeleteTag();
}

void LxdFreezeParser::Movie() {
    const LxuAttribParse tag(CurrentTagText());
    const std::string value = Trimmed(tag.ValueOf("value"));
    if (!Ieq(tag.ValueOf("name"), "movie") || value.empty()) return;
    std::string localName;
    if (Image(value, localName)) ReplaceAttribute("value", localName);
    else DeleteTag();
}
