// The highlight operation's run: the page is lowered, the selection markers are located, the
// refusals are asked in their order, the articles the selection runs through are cut out of the
// page and each is written back into the book (LxdHighlightSave.cpp).
#include "LxdHighlight.h"

#include "LxdBookUpdater.h"
#include "LxdHilightParse.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "lxu/codepage.h"
#include "media/LxdPageTexts.h"

namespace {

constexpr DWORD kNoPosition = static_cast<DWORD>(LxdHilightParse::kNoPosition);

} // namespace

LxdHighlight::LxdHighlight(LxdLibrary* library) : m_library(library) {}

LxdHighlight::LxdHighlight(const LxdHighlight& other)
    : m_library(other.m_library), m_page(other.m_page), m_lowerPage(other.m_lowerPage), m_colour(other.m_colour),
      m_selectionStart(other.m_selectionStart), m_selectionEnd(other.m_selectionEnd), m_affected(other.m_affected),
      m_located(other.m_located), m_eraser(other.m_eraser), m_article(other.m_article),
      m_startMarked(other.m_startMarked) {}

LxdHighlight& LxdHighlight::operator=(const LxdHighlight& other) {
    if (this == &other) return *this;
    m_library = other.m_library;
    m_updater.reset();
    m_parser.reset();
    m_page = other.m_page;
    m_lowerPage = other.m_lowerPage;
    m_colour = other.m_colour;
    m_selectionStart = other.m_selectionStart;
    m_selectionEnd = other.m_selectionEnd;
    m_affected = other.m_affected;
    m_located = other.m_located;
    m_eraser = other.m_eraser;
    m_article = other.m_article;
    m_startMarked = other.m_startMarked;
    return *this;
}

LxdHighlight::~LxdHighlight() { m_affected.clear(); }

std::wstring LxdHighlight::MarkSelection(std::wstring& selection) {
    return lxd::page::SelectionStart() + selection + lxd::page::SelectionEnd();
}

/* Nothing that goes wrong inside leaves the library: the host gets false. A page without either
 * selection marker is refused silently, since a missing start would stand for the first word of
 * the article and a missing end for its last: the whole article would be highlighted or erased. */
bool LxdHighlight::Highlight(std::wstring& page, LxdBook* book, LxdMediaDO* article) {
    try {
        m_affected.clear();
        m_located = false;
        if (!book || !article) return false;
        m_article = article;
        m_page.clear();
        m_lowerPage.clear();
        m_page = page;
        ConvertHTMLToLowerCase();
        m_parser = std::make_unique<LxdHilightParse>(m_lowerPage, true);
        LocateSelection();
        GetCurrentColor();
        if (!m_startMarked || m_selectionEnd == kNoPosition) return false;
        if (IsInsideTitle() || IsInsideAnnotation() || IsOutOfRange() || IsInsideEmbeddedMedia()) return false;
        if (!GetAffectedDOs()) return false;
        return SaveHighlight(book);
    } catch (...) {
        m_affected.clear();
        return false;
    }
}

void LxdHighlight::ConvertHTMLToLowerCase() {
    if (m_lowerPage.empty()) m_lowerPage = WstrToLower(m_page);
}

void LxdHighlight::LocateSelection() {
    unsigned long position = 0;
    const unsigned long start = m_parser->FindMarker(L"highS", position, true);
    m_startMarked = start != LxdHilightParse::kNoPosition;
    m_selectionStart = m_startMarked ? static_cast<DWORD>(start) : 0;
    position = m_selectionStart;
    const unsigned long end = m_parser->FindMarker(L"highE", position, true);
    m_selectionEnd = end == LxdHilightParse::kNoPosition ? kNoPosition : static_cast<DWORD>(position);
    m_located = true;
}

void LxdHighlight::GetCurrentColor() {
    LxdUserPreferences* prefs = m_library ? m_library->GetUserPrefs() : nullptr;
    m_colour = prefs ? prefs->GetHighlightColor() : std::wstring();
    m_eraser = WstrToLower(m_colour) == L"ff0001";
}

void LxdHighlight::Refuse(eDataMsg message) {
    if (m_library) m_library->DisplayMessageDlg(message);
}
