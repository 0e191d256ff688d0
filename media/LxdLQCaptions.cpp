// Captions under media in the book's caption HTML, and the removal of a picture tag.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"

bool LxdLQMediaDO::GetCaptionTextAndColor(const std::wstring& caption, std::wstring& html, std::wstring& color) const {
    const std::wstring before = m_book ? m_book->GetHtmlBeforeCaption() : std::wstring();
    const bool print = lxd::HasAny(m_displayMode, DM_PRINT);
    if (!before.empty()) {
        // Printed captions are black whatever font the book's HTML opened.
        const std::wstring text = print ? L"</FONT><FONT color=\"black\">" + caption + L"</FONT><FONT>" : caption;
        html = before + text + m_book->GetHtmlAfterCaption();
        return true;
    }
    color = print ? L"\"black\"" : (m_book ? m_book->GetCaptionColor() : std::wstring());
    html = caption;
    return true;
}

bool LxdLQMediaDO::RemoveImgTagFromWstring(std::wstring& html) {
    std::size_t name = html.find(L"IMG");
    if (name == std::wstring::npos) name = html.find(L"img");
    if (name == std::wstring::npos) return false;
    const std::size_t open = html.rfind(L'<', name);
    if (open == std::wstring::npos) return false;
    const std::size_t close = html.find(L'>', open);
    html.erase(open, close == std::wstring::npos ? std::wstring::npos : close - open + 1);
    return true;
}
