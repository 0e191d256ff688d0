// A highlight on the sample article, in a copy of the sample library of its own: the reader's
// selection (the article's second sentence) is wrapped in the page as the host shows it, the
// highlight is written into the book and the next page shows its span; then the eraser colour
// takes it off the same words again.
#include "host_commands.h"

#include "LxdBook.h"
#include "LxdBookDO.h"
#include "LxdDisplayMode.h"
#include "LxdHighlight.h"
#include "LxdLQMediaDO.h"
#include "LxdLibrary.h"
#include "LxdUserPreferences.h"
#include "lxu/paths.h"

#include <iostream>

namespace host {
namespace {

const std::wstring kIsbn = L"978-0-00-000001-1"; // "Atlas of Rivers", rendered by "render"
constexpr DWORD kArticle = 2;
const std::wstring kSecondSentence = L"Their valleys are short, steep and wooded.";
const std::wstring kTextStart = L"<EM CLASS = dotxt_s></EM>";
const std::wstring kSpanStart = L"<SPAN CLASS=\"XXXLqUserXXX\"", kSpanEnd = L"</HIGH></SPAN>";

// The article's page on screen, as a string (its media go into the copy's "pages" folder).
std::wstring Page(LxdBook& book, const fs::path& pages) {
    LxdLQMediaDO article(book, LxdLocalMOID(kArticle));
    article.SetDisplayMode(DM_DISPLAY | DM_OUTPUT_TO_WSTRING);
    std::error_code ec;
    fs::create_directories(pages, ec);
    std::wstring folder = lxu::FromOsPath(pages) + L"/", page, extra;
    if (!article.PrepareData(folder, page, extra, false, nullptr)) page.clear();
    return page;
}

// The page with the sentence of its article text replaced by the marked selection, as the host
// puts it in; empty when the page does not show the sentence.
std::wstring MarkSentence(LxdHighlight& highlighter, const std::wstring& page) {
    const std::size_t text = page.find(kTextStart);
    const std::size_t at = text == std::wstring::npos ? text : page.find(kSecondSentence, text);
    if (at == std::wstring::npos) return {};
    std::wstring selection = kSecondSentence, marked = page;
    marked.replace(at, selection.size(), highlighter.MarkSelection(selection));
    return marked;
}

// Highlights the sentence in the current colour.
bool HighlightSentence(LxdHighlight& highlighter, LxdBook& book, LxdUserPreferences& prefs, const fs::path& pages,
                       const std::wstring& colour) {
    std::wstring value = colour;
    if (!prefs.SetHighlightColor(value)) return false;
    std::wstring page = MarkSentence(highlighter, Page(book, pages));
    if (page.empty()) {
        std::cerr << "the page does not show the sentence\n";
        return false;
    }
    LxdLQMediaDO article(book, LxdLocalMOID(kArticle));
    return highlighter.Highlight(page, &book, &article);
}

} // namespace

bool HighlightPassage(const HostContext& ctx) {
    const fs::path copy = ctx.work / "highlight-copy";
    if (!CopySampleLibrary(ctx, copy)) return false;
    auto library = StartLibrary(copy / "library", copy / "reader", LXD_INIT_PREFERENCES);
    if (!library || !library->CreateBookList()) return false;
    LxdBookDO* record = library->GetBookDO(kIsbn);
    LxdBook* book = record ? record->GetBook() : nullptr;
    LxdUserPreferences* prefs = library->GetUserPrefs();
    if (!book || !prefs) {
        std::cerr << "the sample book is not open\n";
        return false;
    }
    const std::wstring original = LxdLQMediaDO(*book, LxdLocalMOID(kArticle)).GetViewdata();

    const fs::path pages = copy / "pages";
    LxdHighlight highlighter(library.get());
    const bool highlighted = HighlightSentence(highlighter, *book, *prefs, pages, L"FFFF00");
    std::cout << "  \"" << Narrow(kSecondSentence) << "\" highlighted: " << (highlighted ? "yes" : "no") << "\n";
    const std::wstring page = Page(*book, pages);
    const std::size_t span = page.find(kSpanStart);
    const std::size_t spanEnd = span == std::wstring::npos ? span : page.find(kSpanEnd, span);
    if (spanEnd == std::wstring::npos) {
        std::cout << "  the page shows no highlight\n";
        return false;
    }
    std::cout << "  the page holds: " << Narrow(page.substr(span, spanEnd + kSpanEnd.size() - span)) << "\n";

    const bool erased = HighlightSentence(highlighter, *book, *prefs, pages, L"ff0001");
    const bool match = LxdLQMediaDO(*book, LxdLocalMOID(kArticle)).GetViewdata() == original;
    std::cout << "  erased with \"ff0001\": " << (erased ? "yes" : "no") << "; the stored HTML "
              << (match ? "match" : "differs from the original") << "\n";
    return highlighted && erased && match;
}

} // namespace host
