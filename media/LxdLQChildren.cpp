// The article object's child articles merged into its page, and the text of an article with its
// children that the publishing tool reads, with its place in the tool's concatenated text.
#include "LxdLQMediaDO.h"

#include "LxdBook.h"
#include "LxdDisplayMode.h"
#include "LxdHierarchicalDS.h"
#include "LxdTable.h"
#include "LxdUserPreferences.h"
#include "MediaInfoValue.h"
#include "storage/LxdFieldNames.h"

namespace {

using namespace lxd;

constexpr BYTE kTextArticle = 9;
constexpr BYTE kME = 2;

// The value starts at 0 and the status of GetField is ignored, so a field that cannot be read and
// leaves it untouched counts as 0, which matches neither constant above.
BYTE ByteField(LxdTable& table, const char* field) {
    BYTE value = 0;
    table.GetField(field, value);
    return value;
}

} // namespace

// Works in mutual recursion with PrepareChild, which calls back here for the child's own children,
// so a whole subtree is appended to the text in tree order, depth first. A child that fails adds
// nothing, and the result is true regardless.
bool LxdLQMediaDO::GetChildrenData(unsigned long parentId, std::wstring& text) {
    const bool toString = HasAny(m_displayMode, DM_OUTPUT_TO_WSTRING);
    // While this flag is set, GetHtmlAndDumpMedia skips CalculateFileName, so children come back
    // as text and are not reported as already prepared.
    m_displayMode |= DM_OUTPUT_TO_WSTRING;
    LxdTreeChildIterator children;
    children.Init(m_book, static_cast<DWORD>(parentId));
    for (LxdTable* child = children.GetNext(); child; child = children.GetNext()) {
        if (ByteField(*child, fld::MEDIATYP) != kTextArticle) continue;
        std::uint32_t childId = 0;
        child->GetField(fld::ID, childId);
        const auto kind = static_cast<eMOType>(ByteField(*child, fld::MOTYPE));
        std::wstring childText;
        PrepareChild(childId, kind, childText, false);
        text += childText;
    }
    // Only the call that found the flag unset clears it; a nested call leaves it on for the
    // siblings still to be read.
    if (!toString) m_displayMode &= ~DM_OUTPUT_TO_WSTRING;
    return true;
}

// Looks at direct children only and stops at the first match. The test is narrower than the one in
// GetChildrenData, since MOTYPE must match too.
bool LxdLQMediaDO::HasTextChildren(unsigned long parentId) {
    LxdTreeChildIterator children;
    children.Init(m_book, static_cast<DWORD>(parentId));
    for (LxdTable* child = children.GetNext(); child; child = children.GetNext())
        if (ByteField(*child, fld::MEDIATYP) == kTextArticle && ByteField(*child, fld::MOTYPE) == kME) return true;
    return false;
}

// The text is emptied first, so each false return leaves it empty.
bool LxdLQMediaDO::PrepareChild(unsigned long id, eMOType /*kind*/, std::wstring& text, bool isMain) {
    text.clear();
    if (!m_book) return false;
    if (!BookDiskInPlace()) return false;
    std::wstring idText = GetIDString(id);

    BYTE level = 0;
    std::wstring title;
    {
        // The block releases the tree table before the fetch and the recursion. An id that is not
        // found is no failure: level 0 and an empty title are used.
        std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
        if (!tree) return false;
        if (tree->Find(static_cast<std::uint32_t>(id), tag::ID, true) == 0) {
            tree->GetField(fld::HTMLLEVEL, level);
            tree->GetField(fld::NAME, title);
            if (!title.empty() && title.back() == L'\0') title.pop_back();
        }
    }

    bool alreadyPrepared = false;
    std::wstring pageFile, mediaFile, html;
    if (!GetHtmlAndDumpMedia(idText, alreadyPrepared, pageFile, mediaFile, html, nullptr)) {
        if (m_lq.internetAvailable) return false;
        // The Internet is known to be out of reach: the reader is told so instead.
        GetNoConnectionNotification(html, pageFile, idText);
        return true;
    }
    // Here the page file already exists, so the call succeeds with an empty text.
    if (HasAny(m_displayMode, DM_SCREEN) && alreadyPrepared) return true;

    text = EditContent(html, isMain, id, level, title);
    // Collected separately because the article's heading must be closed before its children's text
    // follows.
    std::wstring grandchildren;
    if (!HasAny(m_displayMode, DM_DISABLE_MERGE)) GetChildrenData(id, grandchildren);
    if (!HasAny(m_displayMode, DM_LEXI_KERN)) text += GetHeadingEndHtml(level, false);
    text += grandchildren;
    return true;
}

bool LxdLQMediaDO::LoadToWstring(std::wstring& folder, std::wstring& text, std::int32_t* offset) {
    text.clear();
    if (m_book && !m_book->GetIsAvailable() && m_lq.diskPromptAllowed && !BookDiskInPlace()) return false;
    if (!DataDiskInPlace()) return false;
    // Replaces the whole mode, so it has to come before the mode tests below; the mode is not put
    // back on return.
    if (offset) m_displayMode = kPublishingToolMode;
    m_lq.outputFolder = folder;
    OpenPreferences();
    if (!m_book || !m_id) return false;

    bool prepared = false;
    {
        std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
        if (!tree) return false;
        BYTE mediaType = 0, kind = 0;
        if (tree->Find(static_cast<std::uint32_t>(m_id->GetID()), tag::ID, true) == 0) {
            mediaType = ByteField(*tree, fld::MEDIATYP);
            kind = ByteField(*tree, fld::MOTYPE);
        }
        // An id missing from the tree keeps media type 0 and is refused here as well, but only in
        // screen mode.
        if (mediaType != kTextArticle && HasAny(m_displayMode, DM_SCREEN)) {
            tree.reset();
            CloseAllTables();
            return false;
        }
        prepared = PrepareChild(m_id->GetID(), static_cast<eMOType>(kind), text, true);
    }
    CloseAllTables();
    if (HasAny(m_displayMode, DM_DOC) && m_lq.userPrefs && m_lq.userPrefs->GetIsPrintingHighlights())
        PrepareHighlightsForWord(text);
    if (offset) {
        if (prepared) {
            // The final edit comes before the position is saved, because the recorded length is
            // that of the edited text.
            EditFinalContentForLexiKern(text);
            SaveOffsetInPlainBuffer(text, offset);
        }
    } else {
        ProcessHyperlinks(text);
    }
    return prepared;
}

// Records where this article lies in the concatenated text and moves the caller's running offset
// past it. With an offset of 1000 and a text of 250 wide characters, the record gets 1000 and 250,
// and the next article starts at 1250.
void LxdLQMediaDO::SaveOffsetInPlainBuffer(std::wstring& text, std::int32_t* offset) {
    if (!m_book || !m_id || !offset) return;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree || tree->Find(static_cast<std::uint32_t>(m_id->GetID()), tag::ID, true) != 0) return;
    std::wstring packed;
    if (tree->GetField(fld::USERNOTE, packed) != 0) return;
    MediaInfoValue value(packed);
    const auto length = static_cast<DWORD>(text.size());
    value.SetPlainTextPosition(static_cast<DWORD>(*offset), length);
    *offset += static_cast<std::int32_t>(length);
    value.Pack();
    if (tree->SetField(fld::USERNOTE, value.m_text) == 0 && tree->WriteRec() == 0) tree->FlushFile();
}

// Reads back what SaveOffsetInPlainBuffer stored. Without a book, id or tree record both values
// are 0; as 0 can also be a real offset, the return value alone does not tell the cases apart.
std::int32_t LxdLQMediaDO::GetOffsetInPlainBuffer(std::int32_t* length) {
    if (length) *length = 0;
    if (!m_book || !m_id) return 0;
    std::unique_ptr<LxdTable> tree(m_book->GetTreeTable(true));
    if (!tree || tree->Find(static_cast<std::uint32_t>(m_id->GetID()), tag::ID, true) != 0) return 0;
    std::wstring packed;
    tree->GetField(fld::USERNOTE, packed);
    MediaInfoValue value(packed);
    std::int32_t recordedLength = 0;
    const DWORD recordedOffset = value.GetPlainTextPosition(&recordedLength);
    if (length) *length = recordedLength;
    return static_cast<std::int32_t>(recordedOffset);
}
