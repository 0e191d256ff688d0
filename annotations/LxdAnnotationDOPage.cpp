// The note's own page and the style preview. With the full display type the note's page is its
// article's page scrolled to the note's anchor; otherwise a small page of the note's full block
// and a line back to its article.
//
// The page's file name holds the book's ISBN, which comes from the book's package: it is cleaned
// like an article page's name, so that no separator in it can put the page outside the output
// folder. The preview escapes its sample texts like a note's own.
#include "LxdAnnotationDO.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdHTML.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "annotations/LxdAnnotationBlockParts.h"
#include "lxu/paths.h"
#include "lxu/text.h"
#include "media/LxdIdTexts.h"

namespace {

constexpr int kDisplayFull = 1;
constexpr wchar_t kQ = L'"';

// Without a library or preferences the full type is assumed, which sends the caller to the
// article's page.
int DisplayType(LxdLibrary* library) {
    LxdUserPreferences* prefs = library ? library->GetUserPrefs() : nullptr;
    return prefs ? static_cast<int>(prefs->GetAnnotationDisplayType()) : kDisplayFull;
}

// "an" + the note's id + the book's ISBN (cleaned) + `counter`, without folder or extension.
std::wstring NotePageStem(DWORD id, LxdBook* book, const std::wstring& counter) {
    // Without a book record the ISBN part is empty. For example, id 42, ISBN "123" and counter "7"
    // give "an421237".
    std::wstring isbn;
    if (LxdBookDO* record = book ? book->GetBookDO() : nullptr) isbn = record->GetISBN();
    LxdHTML::RemoveIllegalCharactersFromName(isbn);
    return L"an" + lxd::DWordToWstring(id) + isbn + counter;
}

} // namespace

// Builds the page in one of two ways. With the full display type the work goes to the article
// object; otherwise the note's block is wrapped here. Depending on the display mode, result
// receives the page's text or the translated path of the written file.
bool LxdAnnotationDO::PrepareData(std::wstring& dir, std::wstring& result, std::wstring& fileName, bool force,
                                  bool* cancelled) {
    if (!m_library || !m_noteID || !m_book) return false;
    // An unavailable book is first asked for through the library's message; a false answer ends
    // the call before anything is built.
    if (!m_book->GetIsAvailable()) {
        std::wstring bookName = m_book->GetBookName();
        if (!m_library->DisplaySwapCDMsg(bookName, m_book->GetBookUnavailableErrorType(), false, false, m_book))
            return false;
    }
    const std::wstring id = lxd::DWordToWstring(m_noteID->GetID());

    if (DisplayType(m_library) == kDisplayFull) {
        std::unique_ptr<LxdDO> parent(GetParent());
        auto* article = dynamic_cast<LxdLQMediaDO*>(parent.get());
        if (!article) return false;
        // Must equal the anchor name that the note's block writes into the article's page: note 42
        // is "A42" in both. If one form changes alone, the page no longer opens at the note.
        std::wstring anchor = L"A" + id;
        article->SetHyperData(anchor);
        // The article builds the page in place of the note, so it needs the note's display mode
        // and previous file name before either call below.
        article->SetDisplayMode(m_displayMode);
        article->SetPrevFileName(m_prevFileName);
        if (lxd::HasAny(m_displayMode, DM_OUTPUT_TO_WSTRING)) return article->LoadToWstring(dir, result, nullptr);
        return article->PrepareData(dir, result, fileName, force, cancelled);
    }

    // Only screen pages carry a counter in their name; in other modes the name matches what
    // GetFileName returns for this display type.
    const std::wstring counter = lxd::HasAny(m_displayMode, DM_SCREEN) ? m_library->GetFileCount() : std::wstring();
    if (!m_book->GetBookDO()) return false;
    // Passing true forces the full block, so a preference for the compact form or for hiding notes
    // does not empty the note's own page.
    std::wstring html = PrepareData(true);
    if (GetArticleID() != 0) {
        const std::wstring name = GetDisplayName(true);
        // An export gets the bare article name, because "lq:" links are answered by the host
        // program and would lead nowhere in an exported page.
        if (lxd::HasAny(m_displayMode, DM_EXPORT))
            html += L"<P ALIGN = CENTER>" + name + L"</P>";
        else
            html += std::wstring(L"<P ALIGN = CENTER><A HREF =") + kQ + L"lq:" + lxd::DWordToWstring(GetArticleID()) +
                    kQ + L">" + name + L"</A></P>";
    }
    // The binder takes only the fragment, so this return has to come before the page's beginning,
    // arrows and ending are added.
    if (lxd::HasAny(m_displayMode, DM_BINDER)) {
        result = html;
        return true;
    }
    AddBeginningHTML(html);
    html += GetPreviousNextArrows();
    AddEndingHTML(html);
    if (lxd::HasAny(m_displayMode, DM_OUTPUT_TO_WSTRING)) {
        result = html;
        return true;
    }
    // The folder is joined as it stands, so dir must already end with a separator.
    result = dir + NotePageStem(m_noteID->GetID(), m_book, counter) + LxdHTML::GetHTMLExtension();
    if (!WriteToFile(result, html)) return false;
    // The path is copied first because result is also where the translated name goes.
    const std::wstring written = result;
    TranslateFileName(result, written, true);
    return true;
}

// The added mode bit makes PrepareData return text instead of writing a file, whichever display
// type is set. The bit stays set on this note after the call.
bool LxdAnnotationDO::LoadToWstring(std::wstring& dir, std::wstring& text, std::int32_t*) {
    m_displayMode |= DM_OUTPUT_TO_WSTRING;
    std::wstring none;
    return PrepareData(dir, text, none, false, nullptr);
}

std::wstring LxdAnnotationDO::GetFileName() {
    if (!m_library || !m_noteID) return {};
    // In the full type the note has no file of its own, so the article's file name is given, or an
    // empty one when the article can't be found.
    if (DisplayType(m_library) == kDisplayFull) {
        std::unique_ptr<LxdDO> parent(GetParent());
        auto* article = dynamic_cast<LxdMediaDO*>(parent.get());
        return article ? article->GetFileName() : std::wstring();
    }
    return NotePageStem(m_noteID->GetID(), m_book, std::wstring()) + LxdHTML::GetHTMLExtension();
}

// Fills the given style with the caller's sample texts instead of a stored note, then writes a
// small page. On failure result is empty, since it is set again only after the file has been
// written.
bool LxdAnnotationDO::PrepareDataSample(std::wstring& dir, std::wstring& style, std::wstring& result,
                                        std::wstring& name, std::wstring& content, std::wstring& packetName,
                                        std::wstring& description, std::wstring& author) {
    using lxd::note::Part;
    const std::wstring icon = GetIcon();
    std::wstring html = GetAttributesText(style);
    result.clear();
    if (html.empty()) return false;
    std::wstring date;
    LxuDate(true).GetDate(date, true);
    const auto fill = [&](Part part, const std::wstring& value) {
        ReplaceAll(html, lxd::note::Token(part), value, false);
    };
    fill(Part::Icon, icon);
    fill(Part::NoteName, EscapeHTMLText(name));
    // The order of this pair does not matter: each token ends in "**", so "**HearaYetzira**" is
    // not found inside "**HearaYetziraTavit**".
    fill(Part::NoteCreatedLabel, lxd::note::MessageLabel(177));
    fill(Part::NoteCreated, date);
    fill(Part::NoteModified, date);
    fill(Part::Content, EscapeHTMLText(content));
    fill(Part::PacketName, EscapeHTMLText(packetName));
    fill(Part::PacketCreated, date);
    fill(Part::PacketModified, date);
    fill(Part::PacketDescription, EscapeHTMLText(description));
    // The preview has no note to act on, so the button tokens are replaced with nothing; left
    // alone, they would show as raw text.
    fill(Part::ButtonEdit, L"");
    fill(Part::ButtonDelete, L"");
    fill(Part::ButtonFormat, L"");
    fill(Part::AuthorLabel, lxd::note::MessageLabel(178));
    fill(Part::Author, EscapeHTMLText(author));
    html = L"<HTML><HEAD>\r\n</HEAD>\r\n<BODY LEFTMARGIN=0 TOPMARGIN=0>\r\n" + html + L"</BODY></HTML>";

    std::wstring path = dir;
    // Here the separator is added, so dir may come without one. The file name is fixed, so
    // previews in one folder share a single file.
    AddDirSeparator(path);
    path += L"AnnotationSample" + LxdHTML::GetHTMLExtension();
    if (!WriteToFile(path, html)) return false;
    TranslateFileName(result, path, true);
    return true;
}
