// The article object's editing of a fetched text into the body of its page: tables, the heading
// block, search hits, paragraph markers, notes, links to the children, the handheld flattening,
// the embedded media, and the removal of comments and pictures.
#include "LxdLQMediaDO.h"

#include "LxdDisplayMode.h"
#include "LxdPageTexts.h"
#include "LxdUserPreferences.h"
#include "lxu/html_clean.h"
#include "lxu/text.h"

namespace {

using namespace lxd;

constexpr eMOType kMC = static_cast<eMOType>(1);
constexpr eMOType kME = static_cast<eMOType>(2);
constexpr eMOType kAMI = static_cast<eMOType>(3);
constexpr eMOType kMG = static_cast<eMOType>(6);

bool IsGeneratedMarker(const std::wstring& text, std::size_t at) { return text.compare(at + 2, 2, L"**") == 0; }

// Where the heading block goes: after the ordinary comments that open the text, up to the first
// generated marker or the first embedded media; at the very start when the text opens with
// neither kind of comment.
std::size_t HeadingBlockPlace(const std::wstring& text, std::size_t embedded) {
    const std::wstring& open = page::MarkupOpen();
    const std::size_t first = text.find(open);
    if (first == std::wstring::npos || first == embedded || IsGeneratedMarker(text, first)) return 0;
    std::size_t lastPassed = std::wstring::npos;
    for (std::size_t at = text.find(open, first + 2);
         at != std::wstring::npos && at != embedded && !IsGeneratedMarker(text, at);
         at = text.find(open, at + 2))
        lastPassed = at;
    const std::size_t close = text.find(L'>', lastPassed == std::wstring::npos ? 1 : lastPassed + 2);
    return close == std::wstring::npos ? 0 : close + 1;
}

// The handheld text: line breaks only where the markup asked for them, then no tags at all.
std::wstring FlattenForHandheld(std::wstring text) {
    static const std::pair<const wchar_t*, const wchar_t*> kSteps[] = {
        {L"\r\n ", L""},    {L"\r\n", L""},      {L"\n", L""},     {L"\r", L""},
        {L"<BR>", L"\r\n"}, {L"<br>", L"\r\n"},  {L"<P>", L"\r\n"}, {L"</H>", L"</H>\r\n"},
        {L"<TABLE>", L"<TABLE>\r\n"},            {L"</TABLE>", L"</TABLE>\r\n"}};
    for (const auto& [what, with] : kSteps) ReplaceAll(text, what, with);
    return LxuHTMLClean::TotalClean(text);
}

} // namespace

std::wstring LxdLQMediaDO::EditContent(const std::wstring& html, bool isMain, unsigned long id, unsigned char level,
                                       const std::wstring& title) {
    const DWORD mode = m_displayMode;
    std::wstring text = html;
    if (m_lq.moType != kAMI && m_lq.moType != kMC) EditTablesAttributes(text, true);

    // The heading block: anchor and heading HTML of a child, the title, the heading's end.
    std::wstring block;
    if (!isMain) {
        if (HasAny(mode, DM_ANCHORS_FOR_CHILDREN)) block += GetAnchorString(id);
        if (!HasAny(mode, DM_LEXI_KERN)) block += GetHeadingBeforeHtml(level, false);
    }
    ReplaceAll(block, page::TokId(), GetIDString(0));
    if (m_lq.moType != kAMI) {
        if (!isMain) {
            const std::wstring open = CreateHeadingTag(level, false);
            if (!FindAndReplace(block, page::HeadingTagMark(), open)) block += open;
        }
        const bool mainTitled = isMain && !HasAny(mode, DM_NO_MAIN_TITLE);
        if (!(isMain && HasAny(mode, DM_NO_MAIN_TITLE))) block += title;
        std::wstring after;
        if (HasAny(mode, DM_LEXI_KERN)) {
        } else if (mainTitled) {
            after = GetHeadingAfterHtml(m_lq.htmlLevel, true) + GetAnchorString(id);
        } else {
            after = GetHeadingAfterHtml(level, false) + L"</A>";
            if (HasAny(mode, DM_BINDER)) RemoveImgTagFromWstring(after);
        }
        const std::wstring close = CreateHeadingTag(level, true);
        if (SearchAndReplace(after, page::HeadingTagMark(), close))
            block += after;
        else
            block += close + after;
    }
    block += L"\r\n" + page::TitleEnd() + page::TextStart();
    if (HasAny(mode, DM_MARK_ADDITIONS)) block = page::Addition() + block + page::AdditionEnd();
    text.insert(HeadingBlockPlace(text, FindTag(text, page::EmbeddedMarker(), 0)), block);

    if (HasAny(mode, DM_HIGHLIGHT_QUERY_RESULTS)) HighlightViewableContent(id, text, false);
    if (IsExactly(mode, DM_READ_ARTICLE)) return text;

    NumberParagraphs(text);
    EditParagraphs(text);
    if (HasAny(mode, DM_ANNOTATIONS)) InsertAnnotations(text, id);
    const std::wstring links = ShouldInsertLinksToChildren(id) ? GetHyperLinksToChildern(id, html.empty()) : L"";
    SearchAndReplace(text, page::TitleEnd(), links);

    if (IsHandheldExport(mode) && !HasAny(mode, DM_LINKS_TO_CHILDREN_HTML)) text = FlattenForHandheld(text);
    if (HasAny(mode, DM_PRINT) && !(m_lq.userPrefs && m_lq.userPrefs->GetPrintMedia())) return text;

    if (HasAny(mode, DM_PRINTABLE_MEDIA | DM_UNPRINTABLE_MEDIA)) {
        EmbedMedia(text, id);
        const std::wstring& marker = page::EmbeddedMarker();
        for (std::size_t at = FindTag(text, marker, 0); at < text.size(); at = FindTag(text, marker, at)) {
            const std::size_t start = at + marker.size();
            const std::size_t close = text.find(L'>', start);
            if (close == std::wstring::npos) { // a marker that never ends shows nothing
                at = start;
                continue;
            }
            std::wstring markerText = text.substr(start, close - start);
            const std::wstring media = EmbedOneMedia(markerText, 0, true);
            std::wstring insert;
            if (HasAny(mode, DM_MARK_ADDITIONS)) insert += page::Addition();
            if (HasAny(mode, DM_SCREEN)) insert += page::Embedded();
            insert += GetBeforeEmbeddedStr(text, start) + media + GetAfterEmbeddedStr(text, start);
            if (HasAny(mode, DM_MARK_ADDITIONS)) insert += page::AdditionEnd();
            if (HasAny(mode, DM_SCREEN)) insert += page::EmbeddedEnd();
            text.insert(close + 1, insert);
            ++m_lq.embeddedMediaCounter;
            // On after what went in, so that a marker right behind it is embedded as well.
            at = close + 1 + insert.size();
        }
    }
    if (HasAny(mode, DM_NO_COMMENTS)) RemoveCommentTags(text);
    if (HasAny(mode, DM_NO_IMAGES)) text = LxuHTMLClean::TagClean(text, {"img", "image"});
    return text;
}

bool LxdLQMediaDO::ShouldInsertLinksToChildren(unsigned long id) {
    const DWORD mode = m_displayMode;
    if (m_lq.moType != kME && m_lq.moType != kMG) return false;
    if (GetNumberOfChildren(id) == 0) return false;
    if (HasAny(mode, DM_PRINT | DM_LEXI_KERN)) return false;
    if (!HasAny(mode, DM_LINKS_TO_CHILDREN_HTML | DM_LINKS_TO_CHILDREN_MEDIA)) return false;
    const bool subArticles = m_lq.userPrefs && m_lq.userPrefs->GetSubArticles();
    if ((IsBinderHtmlExport(mode) || IsHandheldExport(mode)) && !subArticles) return false;
    if (IsArticleHtmlExport(mode) || IsArticleDocExport(mode)) return subArticles;
    return true;
}
