// The full-text handler's hit marking: the found words of an article's page framed by the word
// numbers the engine reports for the article's document.
#include "LxdQryHandlerVerity.h"

#include "LxdBook.h"
#include "LxdQryControlVerity.h"
#include "LxdTable.h"
#include "LxdPageHits.h"
#include "LxdFullTextStubs.h"
#include "lxu/clean.h"
#include "lxu/codepage.h"
#include "storage/LxdFieldNames.h"

#include <memory>

namespace {

namespace vdk = lxd::search;

// Closes a list of word positions when it goes.
struct PositionsCloser {
    void operator()(VdkWordPositions* positions) const { vdk::VdkCloseWordPositions(positions); }
};
using Positions = std::unique_ptr<VdkWordPositions, PositionsCloser>;

} // namespace

bool LxdQryHandlerVerity::IsWrappedHitText(const char* text) {
    return text && IsWrappedValue(PCharToWstring(text));
}

bool LxdQryHandlerVerity::MarkHits(DWORD id, std::wstring& html, bool, bool inGallery) {
    // Only the text and the media zones carry word positions of their own.
    if (m_queryName != L"TEXT" && m_queryName != L"MEDIA" && m_impType != 5) return true;
    if (!m_collection || !m_search || !*m_search) return false;
    if (!m_treeTable && m_book) m_treeTable.reset(m_book->GetTreeTable(true));

    // The engine's id of the article's document.
    std::uint32_t docId = 0;
    {
        std::unique_ptr<char[]> key(LxdQryControlVerity::MakeDocumentKey(m_book, id));
        VdkDocRequest request{0, key.get()};
        VdkDocInfo* info = nullptr;
        if (vdk::VdkGetDocInfo(m_context, &request, &info) != VDK_OK || !info) return false;
        docId = info->docId;
        vdk::VdkFreeDocInfo(info);
    }

    VdkWordPositions* opened = nullptr;
    if (m_exactTitle) {
        // The title was asked for whole: its first word stands for it.
        const VdkStatus status = vdk::VdkReadWordPositions(*m_search, docId, &opened);
        Positions positions(opened);
        if (status != VDK_OK) return false;
        lxd::search::FrameFirstWord(html);
        return true;
    }
    VdkWordPositionsRequest request{*m_search, docId};
    const VdkStatus status = vdk::VdkOpenWordPositions(m_context, &request, &opened);
    Positions positions(opened);
    if (status != VDK_OK || !positions) return false;

    const bool titleQuery = m_queryName == L"TITLE";
    std::wstring name;
    if (!titleQuery && m_treeTable && m_treeTable->Find(static_cast<std::uint32_t>(id), lxd::tag::ID, true) == 0) {
        m_treeTable->GetField(lxd::fld::NAME, name);
        if (!name.empty() && name.back() == L'\0') name.pop_back();
        CleanString(name, Get_const_CS_HTML_TAGS() | Get_const_CS_HTML_DECIMAL_ENTITIES() |
                              Get_const_CS_HTML_CHARACTER_ENTITIES() | Get_const_CS_NON_STANDARD_ASCII() |
                              Get_const_CS_EXTENDED());
    }
    lxd::search::InsertHitHead(html, name, titleQuery);
    lxd::search::FrameHits(html, positions->first, positions->count,
                           lxd::search::FirstWordNumber(name, inGallery));
    lxd::search::RemoveHitHead(html);
    return true;
}
