// PENDING: replaced by the highlight operation's owner.
#include "LxdHighlight.h"

#include "LxdBookUpdater.h"
#include "LxdHilightParse.h"

LxdHighlight::LxdHighlight(LxdLibrary* library) : m_library(library) {}
LxdHighlight::LxdHighlight(const LxdHighlight& other)
    : m_library(other.m_library), m_page(other.m_page), m_lowerPage(other.m_lowerPage), m_colour(other.m_colour),
      m_selectionStart(other.m_selectionStart), m_selectionEnd(other.m_selectionEnd), m_affected(other.m_affected),
      m_located(other.m_located), m_eraser(other.m_eraser), m_article(other.m_article) {}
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
    return *this;
}
LxdHighlight::~LxdHighlight() = default;
std::wstring LxdHighlight::MarkSelection(std::wstring& selection) {
    return L"<EM CLASS = highS></EM>" + selection + L"<EM CLASS = highE></EM>";
}
bool LxdHighlight::Highlight(std::wstring&, LxdBook*, LxdMediaDO*) { return false; }
