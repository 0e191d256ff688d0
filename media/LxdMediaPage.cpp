// The media object's page frame: head, body tag with the book's background and attributes,
// read-mode arrows, the page end, and file names as the output needs them.
#include "LxdBook.h"
#include "LxdHTML.h"
#include "LxdLibrary.h"
#include "LxdMediaDO.h"
#include "lxu/codepage.h"
#include "lxu/paths.h"
#include "lxu/rcstring.h"
#include "media/LxdPageTexts.h"

namespace {

// Builds the HTML that surrounds a media object's content and the row of read-mode arrows.
// AddBeginningHTML puts the head and the body tag from GetBodyHeader in front of the text, and
// AddEndingHTML closes the page behind it. m_displayMode steers the result: it decides on the
// background, on the removal of a style block and on whether TranslateFileName changes a name at
// all.
constexpr wchar_t kCrLf[] = L"\r\n";
constexpr eLQMessage kPreviousPageText{235};
constexpr eLQMessage kNextPageText{236};

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

std::wstring ArrowImage(const std::wstring& image, const std::wstring& alt) {
    return L"<img src=" + Quoted(image) + L" alt=" + Quoted(alt) + L" border=0>";
}

} // namespace

// Outside screen and online modes the name passes through unchanged. Online names are put in lower
// case last, so that the letters of the translated name are covered too.
void LxdMediaDO::TranslateFileName(std::wstring& out, const std::wstring& in, bool barForColon) {
    if (!lxd::HasAny(m_displayMode, DM_SCREEN | DM_ONLINE)) {
        out = in;
        return;
    }
    LxdHTML::TranslateFileName(out, in, barForColon);
    if (lxd::HasAny(m_displayMode, DM_ONLINE)) out = WstrToLower(out);
}

std::wstring LxdMediaDO::GetPreviousNextArrows() {
    if (m_readModeNavigation == LXD_NAVIGATION_NONE) return {};
    std::wstring icons;
    // Without a library the icons path stays empty, and the image names then begin with the
    // separator.
    if (LxdLibrary* library = GetLibrary()) library->GetPath(icons, LXD_FT_ICONS, LXD_DRIVE_HARD_DISK_OR_DVD, false);
    std::wstring previous, next;
    TranslateFileName(previous, icons + GetDirSeparator() + lxd::page::PrevPageImage(), true);
    TranslateFileName(next, icons + GetDirSeparator() + lxd::page::NextPageImage(), true);
    const std::wstring previousCell = L"<td width='33%' align='right'><a href=" + Quoted(L"lq:prevpage") + L">" +
                                      ArrowImage(previous, PCharToWstring(LxuRCString::GetString(kPreviousPageText))) +
                                      L"</a></td>";
    const std::wstring nextCell = L"<td width='33%'><a href=" + Quoted(L"lq:nextpage") + L">" +
                                  ArrowImage(next, PCharToWstring(LxuRCString::GetString(kNextPageText))) + L"</a></td>";
    std::wstring arrows = L"<BR><table width=100% cellspacing='2' cellpadding='2' border='0'><tr>";
    switch (m_readModeNavigation) {
    // The empty cell fills the row to 100 percent, 33 + 67 for one arrow and 33 + 34 + 33 for
    // both, which keeps each arrow on its own side.
    case LXD_NAVIGATION_PREVIOUS: arrows += previousCell + L"<td width='67%' align='center'></td>"; break;
    case LXD_NAVIGATION_NEXT: arrows += L"<td width='67%' align='center'></td>" + nextCell; break;
    case LXD_NAVIGATION_BOTH: arrows += previousCell + L"<td width='34%' align='center'></td>" + nextCell; break;
    default: break; // an unknown navigation gets the frame with an empty row
    }
    return arrows + L"</tr></table>";
}

void LxdMediaDO::AddBeginningHTML(std::wstring& html) {
    using namespace lxd::page;
    // Everything goes in at position 0 in one piece, so the existing text follows the frame. A
    // second call would put another frame in front.
    html.insert(0, Html() + Head() + kCrLf + Scripts() + HeadEnd() + kCrLf + GetBodyHeader() + kCrLf + AfterBody() +
                       kCrLf + TopAddition());
}

std::wstring LxdMediaDO::GetBodyHeader() {
    // Without a book the body tag is left out, though AddBeginningHTML still writes the rest of
    // the frame.
    if (!m_book) return {};
    std::wstring body = lxd::page::BodyOpen();
    // Print mode gets a white background even when images are off as well; with images off alone,
    // neither attribute is written.
    if (!lxd::HasAny(m_displayMode, DM_NO_IMAGES | DM_PRINT)) {
        std::wstring background;
        TranslateFileName(background, m_book->GetBackgroundFilename(), true);
        body += L" BACKGROUND=" + Quoted(background) + L" ";
    } else if (lxd::HasAny(m_displayMode, DM_PRINT)) {
        body += L" BGCOLOR = " + Quoted(L"white") + L" ";
    }
    std::wstring attributes;
    m_book->GetBodyAttributes(attributes);
    if (lxd::HasAny(m_displayMode, DM_DOC)) RemoveStyleFromBody(attributes);
    return body + L" " + attributes + lxd::page::TagClose();
}

// Removes the first style block together with its tags. The search is case-sensitive, and a block
// without its closing tag leaves the text as it was.
void LxdMediaDO::RemoveStyleFromBody(std::wstring& text) {
    static const std::wstring open = L"<STYLE>", close = L"</STYLE>";
    const size_t start = text.find(open);
    if (start == std::wstring::npos) return;
    const size_t end = text.find(close, start + open.size());
    if (end == std::wstring::npos) return;
    // The count runs from the opening tag through the closing one: with start 5, end 20 and a
    // closing tag of 8 characters, 23 characters go.
    text.erase(start, end + close.size() - start);
}

void LxdMediaDO::AddEndingHTML(std::wstring& html) { html += lxd::page::PageEnd(); }
