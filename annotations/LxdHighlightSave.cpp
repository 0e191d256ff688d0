// Writing a highlight back: each affected article's stored HTML gets the selection carried over by
// the highlight parsers and goes into the book as a single-article update.
#include "LxdHighlight.h"

#include <memory>

#include "LxdBook.h"
#include "LxdBookUpdater.h"
#include "LxdDOID.h"
#include "LxdFactory.h"
#include "LxdHilightParse.h"
#include "LxdInsertHilightParse.h"
#include "LxdLQMediaDO.h"
#include "LxdLQMediaUpdateDO.h"

namespace {

// The updater's road for one changed article: update viewdata, search data rebuilt for the one
// id, the book taken from the object's record.
constexpr WORD kSingleArticleUpdate = UPD_UPDATE_VIEWDATA | UPD_SEARCH_HANDLER | UPD_SINGLE_ID_LIST | UPD_BOOK_FROM_RECORD;

} // namespace

/* The list is taken from its end: the first article taken holds the selection's end, the last
 * one its start. Every article is tried; the highlight counts as saved only when every article
 * with stored HTML was written (an article the book no longer holds counts as not written; one
 * without stored HTML has nothing to write). An article kept in a file of the book is written
 * as one kept in the update viewdata table: its HTML would otherwise land in the field that
 * names the file, and the file itself belongs to the installed book. */
bool LxdHighlight::SaveHighlight(LxdBook* book) {
    if (!m_located || !book) return false;
    if (!m_updater) {
        m_updater = std::make_unique<LxdBookUpdater>(m_library);
        m_updater->SetOptions(kSingleArticleUpdate);
    }
    const std::size_t all = m_affected.size();
    std::size_t count = all;
    bool written = true;
    while (!m_affected.empty()) {
        std::pair<DWORD, std::wstring> entry = std::move(m_affected.back());
        m_affected.pop_back();
        const bool hasStart = count == 1, hasEnd = count == all;
        --count;
        LxdLQMediaDO article(*book, LxdLocalMOID(entry.first));
        if (!article.GetID(nullptr, false)) {
            // The page showed the article, but the book no longer holds it.
            written = false;
            continue;
        }
        std::wstring stored = article.GetViewdata();
        if (stored.empty()) continue;
        std::wstring result;
        if (!HighlightDO(result, stored, entry.second, hasStart, hasEnd)) {
            written = false; // the parse could not finish: nothing of the selection to write
            continue;
        }
        const std::unique_ptr<LxdLQMediaUpdateDO> update(LxdFactory().CreateUpdateDO(&article, true, book));
        if (!update) {
            written = false;
            continue;
        }
        if (update->GetLocation() == LXD_LOC_FILE) update->SetLocation(LXD_LOC_TABLE);
        update->SetViewableData(result);
        if (!m_updater->UpdateSingleDO(update.get(), nullptr)) written = false;
    }
    book->OptimizeHilightQry();
    return written;
}

bool LxdHighlight::HighlightDO(std::wstring& result, std::wstring& stored, std::wstring& pageText, bool hasStart,
                               bool hasEnd) {
    std::unique_ptr<LxdHilightParse> parser;
    if (m_eraser)
        parser = std::make_unique<LxdHilightParse>(pageText, false);
    else
        parser = std::make_unique<LxdInsertHilightParse>(pageText, m_colour);
    parser->SetHasStart(hasStart);
    parser->SetHasEnd(hasEnd);
    const bool parsed = parser->Parse(stored);
    result = parser->GetOutput();
    return parsed;
}
