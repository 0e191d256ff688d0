/*
 * Opens an article's inner text steps to tests, so that each can be run alone on a string instead
 * of through the building of a whole page. A test builds the article from a book and an id, sets
 * the state a step depends on, then calls the step.
 */
#pragma once
// An article object of the article fixture's book with its text operations in reach of the
// tests, and its state open to them.
#include "LxdLQMediaDO.h"

namespace arttest {

// Overrides nothing, so the tests run the base class's own code.
class TextArticle : public LxdLQMediaDO {
public:
    using LxdLQMediaDO::LxdLQMediaDO;
    // Returns a reference: a change such as setting highlight acts on the article itself and holds
    // for later calls.
    LxdLQMediaState& State() { return m_lq; }
    void SetMediaTab(bool on) { m_mediaTab = on; }

    using LxdLQMediaDO::AddHtmlToolTips;
    using LxdLQMediaDO::CopyIconToOnlineSite;
    using LxdLQMediaDO::EditFinalContent;
    using LxdLQMediaDO::EditFinalContentForLexiKern;
    using LxdLQMediaDO::EditFlashButtonsForOnline;
    using LxdLQMediaDO::EditParagraphs;
    using LxdLQMediaDO::EditTablesAttributes;
    using LxdLQMediaDO::FilterForLexiKern;
    using LxdLQMediaDO::FindAndReplace;
    using LxdLQMediaDO::FindNextTableEndTag;
    using LxdLQMediaDO::FindNextTableTag;
    using LxdLQMediaDO::FindNextTypeMarker;
    using LxdLQMediaDO::FindParagraph;
    using LxdLQMediaDO::FindTag;
    using LxdLQMediaDO::GetAnchorJavaScript;
    using LxdLQMediaDO::HighlightViewableContent;
    using LxdLQMediaDO::InsertGifsToContent;
    using LxdLQMediaDO::NumberParagraphs;
    using LxdLQMediaDO::PrepareHighlightsForWord;
    using LxdLQMediaDO::RemoveCommentTags;
    using LxdLQMediaDO::RemoveGeneralTableAttributes;
    using LxdLQMediaDO::RemoveParargraphNumbers;
    using LxdLQMediaDO::RFindParagraph;
    using LxdLQMediaDO::RFindTag;
};

} // namespace arttest
