// Link removal and on-line rewriting over the parser base: only "a" tags reach the handlers;
// everything else passes through as written.
#include "LxdProcessHyperlinks.h"

#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdLayoutConstants.h"
#include "lxu/attrib_parse.h"
#include "lxu/numbers.h"
#include "media/LxdIdTexts.h"

namespace {

constexpr const char* kLinkTags[] = {"a", nullptr};

// Replaces the first occurrence of `placeholder`, when there is one, by what `value` gives.
template <class Value> void FillFirst(std::wstring& text, const std::wstring& placeholder, Value value) {
    const std::size_t at = text.find(placeholder);
    if (at != std::wstring::npos) text.replace(at, placeholder.size(), value());
}

} // namespace

LxdProcessHyperlinks::LxdProcessHyperlinks() : LxuHTMLParse(false) {}

LxdProcessHyperlinks::~LxdProcessHyperlinks() = default;

void LxdProcessHyperlinks::Process(std::wstring& html, bool noExternalLinks, bool noInternalLinks, bool online,
                                   bool filePerArticle, LxdBook* book) {
    m_noExternalLinks = noExternalLinks;
    m_noInternalLinks = noInternalLinks;
    m_online = online;
    m_filePerArticle = filePerArticle;
    m_book = book;
    m_deleteClosingTag = false;
    m_output.clear();
    SetTagList(kLinkTags);
    ParseLine(html);
    html.swap(m_output);
    m_output.clear();
}

bool LxdProcessHyperlinks::StartTag(const std::string& name, const std::string& text) {
    if (!Ieq(name, "a")) return true;
    const LxuAttribParse tag(text);
    const std::string href = tag.ValueOf("href");
    if (href.empty()) return true; // a named anchor
    const std::size_t colon = href.find(':');
    const bool internal = colon != std::string::npos && Ieq(std::string_view(href).substr(0, colon), "lq");
    if (internal ? m_noInternalLinks : m_noExternalLinks) {
        m_deleteClosingTag = true;
        DeleteTag();
    } else if (internal && m_online) {
        ReplaceAttribute("href", TagOfWstring(OnlineTarget(WstringOfTag(href.substr(colon + 1)))));
    }
    return true;
}

void LxdProcessHyperlinks::EndTag(const std::string& name, const std::string&) {
    if (!Ieq(name, "a")) return;
    if (m_deleteClosingTag) DeleteTag();
    m_deleteClosingTag = false;
}

bool LxdProcessHyperlinks::PrintOut() {
    m_output += WstringOfTag(Output());
    return LxuHTMLParse::PrintOut();
}

// The template's placeholders name the page that shows the article: its parent's page, at the
// article's anchor, when the article is shown on its parent's page, else its own.
std::wstring LxdProcessHyperlinks::OnlineTarget(const std::wstring& idText) {
    std::wstring href = m_book ? m_book->GetHyperlinkAttribs() : std::wstring();
    const DWORD id = WstrToDWORD(idText);
    const DWORD parent = m_book ? m_book->GetParentID(id) : 0;
    const DWORD target = parent != 0 ? parent : id;
    auto folder = [&](bool up) {
        std::wstring dir;
        if (m_book) m_book->GetOnlineArticleDir(target, up, m_filePerArticle, false, dir);
        return dir;
    };
    FillFirst(href, GetHLFullPath_constant(), [&] { return folder(false); });
    FillFirst(href, GetHLRelativePath_constant(), [&] { return folder(true); });
    // A link to a named place of an article ("lq:3;target=s1", as an imported package's links
    // are rewritten) names the article's page and the place's anchor, which carries that name.
    const bool toPlace = idText.find_first_not_of(L"0123456789") != std::wstring::npos;
    FillFirst(href, GetHLFileName_constant(), [&] {
        if (parent != 0) return lxd::DWordToWstring(parent) + LxdHTML::GetHTMLExtension() + L"#" + idText;
        if (toPlace) return lxd::DWordToWstring(id) + LxdHTML::GetHTMLExtension() + L"#" + idText;
        return idText + LxdHTML::GetHTMLExtension();
    });
    return href;
}
