// Finishing an article's page: the book's frame, scripts, heading, copyright block, decorative
// pictures and arrows around the assembled text, the links rewritten, and the publishing tool's
// form of the same.
#include "LxdBook.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdProcessHyperlinks.h"
#include "LxdTemplatePrefs.h"
#include "LxdUserPreferences.h"
#include "lxu/html_clean.h"
#include "lxu/text.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr auto npos = std::wstring::npos;
constexpr wchar_t kCrLf[] = L"\r\n";
constexpr eMOType kAmiItem = static_cast<eMOType>(3);

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

} // namespace

void LxdLQMediaDO::EditFinalContent(std::wstring& html) {
    using namespace lxd::page;
    const DWORD mode = m_displayMode;
    if (lxd::HasAny(mode, DM_DOC)) {
        OpenUserPrefs();
        if (m_lq.userPrefs && m_lq.userPrefs->GetIsPrintingHighlights()) PrepareHighlightsForWord(html);
    }
    // A body-only page gets just the two markers that the after-body HTML and the heading replace
    // further down; without them those searches would have nothing to find.
    if (lxd::HasAny(mode, DM_HTML_BODY_ONLY))
        html.insert(0, AfterBody() + kCrLf + TopAddition());
    else
        AddBeginningHTML(html);

    if (!lxd::IsExactly(mode, DM_READ_ARTICLE) && !lxd::HasAny(mode, DM_DOC)) {
        std::wstring script = m_book ? m_book->GetJavaScript() : std::wstring();
        if (!script.empty()) script += kCrLf;
        // An on-line page keeps the marker for the site's own scripts.
        if (!lxd::HasAny(mode, DM_ONLINE)) {
            script += GetOnLoadFunction() + kCrLf;
            SearchAndReplace(html, Scripts(), script);
        }
    }

    std::wstring after = m_book ? m_book->GetHtmlAfterBody() : std::wstring();
    if (lxd::HasAny(mode, DM_DOC)) RemoveStyleFromBody(after);
    if (lxd::HasAny(mode, DM_ONLINE)) after += L"<title> " + GetName(0, false) + L" </title>";
    SearchAndReplace(html, AfterBody(), after);

    if (GetMOType() != kAmiItem && !m_mediaTab) {
        std::wstring heading = GetHeadingBeforeHtml(m_lq.htmlLevel, true);
        const std::wstring tag = CreateHeadingTag(m_lq.htmlLevel, false);
        // A heading without the mark gets the tag at its end, so the tag is not lost.
        if (!SearchAndReplace(heading, HeadingTagMark(), tag)) heading += tag;
        if (lxd::HasAny(mode, DM_MARK_ADDITIONS)) heading += AdditionEnd();
        SearchAndReplace(html, TopAddition(), heading);
    }

    SearchAndReplace(html, TokId(), GetIDString(0));
    if (lxd::HasAny(mode, DM_COPYRIGHT)) {
        if (m_book) html += m_book->GetHtmlBeforeCopyright();
        AddCopyright(html, true);
        if (m_book) html += m_book->GetHtmlAfterCopyright();
    }
    html += GetHeadingEndHtml(m_lq.htmlLevel, true);
    InsertGifsToContent(html);
    if (lxd::HasAny(mode, DM_MARK_ADDITIONS)) html += Addition();
    html += GetPreviousNextArrows();
    if (!lxd::HasAny(mode, DM_HTML_BODY_ONLY)) AddEndingHTML(html);
    ProcessHyperlinks(html);

    std::wstring externalFiles, translated;
    if (m_book) m_book->GetPath(externalFiles, LXD_FT_BOOK_EXTERNAL_FILES, LXD_DRIVE_HARD_DISK_OR_DVD, true);
    TranslateFileName(translated, externalFiles, false);
    ReplaceAll(html, TokExternalFile(), translated);
}

void LxdLQMediaDO::EditFinalContentForLexiKern(std::wstring& html) {
    using namespace lxd::page;
    html.insert(0, CreateHeadingTag(m_lq.htmlLevel, false));
    SearchAndReplace(html, AfterBody(), L"");
    SearchAndReplace(html, TokId(), GetIDString(0));
    SearchAndReplace(html, TokGif2(), L"");
    if (lxd::HasAny(m_displayMode, DM_COPYRIGHT)) {
        if (m_book) html += m_book->GetHtmlBeforeCopyright();
        AddCopyright(html, true);
        if (m_book) html += m_book->GetHtmlAfterCopyright();
    }
    ProcessHyperlinks(html);
    FilterForLexiKern(html);
}

// Turns a number in braces into a superscript: "a{12}b" becomes "a<SUP>12</SUP>b". An empty pair
// "{}" is converted as well, while "{1a}" stays as it is.
void LxdLQMediaDO::FilterForLexiKern(std::wstring& html) {
    static const std::wstring open = L"<SUP>", close = L"</SUP>";
    for (unsigned long brace = html.find(L'{'); brace != npos;) {
        const unsigned long after = html.find_first_not_of(L"0123456789", brace + 1);
        unsigned long next = brace + 1;
        if (after != npos && html[after] == L'}') {
            // The closing brace goes first: replacing the opening one would lengthen the text
            // before it and make its position wrong.
            html.replace(after, 1, close);
            html.replace(brace, 1, open);
            next = after + close.size();
        }
        // After a brace that did not qualify, the search resumes at the very next character, so
        // the inner pair of "{a{2}}" is still found.
        brace = html.find(L'{', next);
    }
}

bool LxdLQMediaDO::ProcessHyperlinks(std::wstring& html) {
    const DWORD mode = m_displayMode;
    if (!lxd::HasAny(mode, DM_NO_INTERNAL_LINKS | DM_NO_EXTERNAL_LINKS | DM_ONLINE | DM_CREATE_FILE_PER_ARTICLE))
        return true;
    // The external switch comes before the internal one in this call, the reverse of their order
    // in the test above.
    LxdProcessHyperlinks().Process(html, lxd::HasAny(mode, DM_NO_EXTERNAL_LINKS), lxd::HasAny(mode, DM_NO_INTERNAL_LINKS),
                                   lxd::HasAny(mode, DM_ONLINE), lxd::HasAny(mode, DM_CREATE_FILE_PER_ARTICLE), m_book);
    return true;
}

void LxdLQMediaDO::AddCopyright(std::wstring& html, bool fromFinishing) {
    using namespace lxd::page;
    const DWORD mode = m_displayMode;
    const std::wstring pageNumber = m_book ? m_book->GetCopyrightsPageNum() : std::wstring();
    // A missing book also gives an empty page number, so past this point m_book is set and is used
    // without a test.
    if (pageNumber.empty()) return;

    const bool binderBits = lxd::HasAny(mode, DM_EXPORT_BINDER_HTML);
    std::wstring block;
    if (GetMOType() != kAmiItem) block = binderBits ? L"<br>" : L"<br><br>";
    LxdTemplatePrefs* prefs = TemplatePrefs();
    // The book record answers with its opened book's text; the object holds that book already.
    block += L"<br><font size=2>" + (prefs ? prefs->GetCopyrightsHL() : std::wstring()) +
             m_book->GetCopyrightHLinkTxt();
    SearchAndReplace(block, TokId(), pageNumber);
    if (lxd::IsExactly(mode, DM_READ_ARTICLE)) SearchAndReplace(block, L"&#169;", L"");
    if (lxd::HasAny(mode, DM_MARK_ADDITIONS)) {
        block += AdditionEnd();
        // The opening mark goes straight to the page while the closing one is already in the
        // block, which is appended below; the two therefore end up in the right order around the
        // text.
        html += Addition();
    }
    block += L"</font>";
    if (binderBits) block += L"<br>";
    // The line break is put in front after the cleaning, so the cleaning cannot touch it.
    if (lxd::IsHandheldExport(mode)) block = kCrLf + LxuHTMLClean::TotalClean(block);
    html += block;
    // The finishing methods rewrite the links of the whole page themselves; for other callers it
    // happens here, with only the internal-links switch on.
    if (!fromFinishing) LxdProcessHyperlinks().Process(html, false, true, false, false, nullptr);
}

bool LxdLQMediaDO::InsertGifsToContent(std::wstring& html) {
    using namespace lxd::page;
    SearchAndReplace(html, TokGif2(), Quoted(m_book ? m_book->Get2ndGifFileName() : std::wstring()));
    std::wstring name;
    TranslateFileName(name, m_book ? m_book->GetOtherGifFilesName() : std::wstring(), true);
    static const std::wstring closing = L"**";
    // With a token followed by "5**", the page ends up with the name followed by "5". The closing
    // is looked for past the inserted name, and the next token from where the closing stood, so
    // the name's own characters are never searched. A token without a closing still gets its name
    // but ends the loop.
    for (unsigned long p = html.find(TokExtraGif()); p != npos;) {
        html.replace(p, TokExtraGif().size(), name);
        // The picture's number stays after the name; the "**" closing it goes.
        const unsigned long end = html.find(closing, p + name.size());
        if (end == npos) break;
        html.erase(end, closing.size());
        p = html.find(TokExtraGif(), end);
    }
    return true;
}

// Builds a script that makes the browser jump to an anchor of the page: hyper data "p5" gives
// location.href="#p5".
std::wstring LxdLQMediaDO::GetAnchorJavaScript() {
    return L"<SCRIPT LANGUAGE=" + Quoted(L"JavaScript") + L">" + kCrLf + L"location.href=" +
           Quoted(L"#" + m_lq.hyperData) + kCrLf + L"</SCRIPT>" + kCrLf;
}

std::wstring LxdLQMediaDO::GetOnLoadFunction() {
    LxdTemplatePrefs* prefs = TemplatePrefs();
    std::wstring function = prefs ? prefs->GetOnLoadFunction() : std::wstring();
    // The apostrophe is part of the placeholder and goes with it. Without template preferences
    // there is no placeholder to fill, so the result is empty and the object's script is left out.
    SearchAndReplace(function, L"'**goof**", m_lq.onLoadScript);
    return function;
}
