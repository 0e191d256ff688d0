// The highlight eraser's handlers: the reader's spans come off the selected words.
#include "LxdHilightParse.h"

#include "lxu/attrib_parse.h"

namespace {
bool IsMarkupName(const std::string& name) { return !name.empty() && (name[0] == '!' || name[0] == '?'); }
} // namespace

/* The eraser drops a reader span that starts inside the selection (its start tag, "<HIGH>",
 * "</HIGH>" and "</SPAN>"), and closes one that the selection cuts before the first selected
 * word; either way the span's end tags are dropped while the selection lasts, and when the
 * selection ends inside the span its opening is written again after the end word. The insertion
 * parser shares the reader span bookkeeping. */
bool LxdHilightParse::StartTag(const std::string& name, const std::string& text) {
    m_tagHandled = false;
    if (Ieq(name, "span")) {
        const LxuAttribParse tag(text);
        if (tag.ClassOf() != m_spanClass) return true;
        m_tagHandled = true;
        m_insideReaderSpan = true;
        m_readerCut = m_readerReopened = m_dropReaderEnd = false;
        m_readerDepth = TagStackDepth();
        m_readerStyle = tag.StyleOf();
        m_readerOpeningNarrow = text + "<HIGH>";
        m_readerOpening = WstringOfTag(m_readerOpeningNarrow);
        if (m_erasing && IsSelectedWord(m_wordCounter)) {
            m_inSelection = true;
            DeleteSpanTag();
        }
    } else if (Ieq(name, "high")) {
        m_tagHandled = true;
        if (m_erasing && m_inSelection && m_readerCut && m_insideReaderSpan && TagStackDepth() == m_readerDepth + 1)
            DeleteTag();
    } else if (IsMarkupName(name)) {
        m_tagHandled = true;
        SetCommentFlag(true);
    }
    return true;
}

void LxdHilightParse::EndTag(const std::string& name, const std::string&) {
    m_tagHandled = false;
    if (Ieq(name, "high")) {
        m_tagHandled = true;
        if (!m_insideReaderSpan || TagStackDepth() != m_readerDepth + 2) return;
        if (m_readerReopened && OutputEndsWith(m_readerOpeningNarrow)) {
            // The span written again after the selection holds nothing: it goes whole.
            DeleteTag();
            Output().resize(Output().size() - m_readerOpeningNarrow.size());
            m_dropReaderEnd = true;
        } else if (m_erasing && m_readerCut && m_inSelection) {
            DeleteTag();
            m_dropReaderEnd = true;
        }
        m_readerReopened = false;
    } else if (Ieq(name, "span")) {
        if (!m_insideReaderSpan || TagStackDepth() != m_readerDepth + 1) return;
        m_tagHandled = true;
        m_insideReaderSpan = false;
        if (m_dropReaderEnd || (m_erasing && m_readerCut && m_inSelection)) DeleteTag();
        m_readerCut = m_readerReopened = m_dropReaderEnd = false;
    } else if (IsMarkupName(name)) {
        m_tagHandled = true;
    }
}

void LxdHilightParse::OnStartWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) {
    if (!m_erasing) return;
    m_inSelection = true;
    if (m_insideReaderSpan && !m_readerCut) {
        run.insert(wordStart, m_closeText);
        wordStart += m_closeLength;
        wordEnd += m_closeLength;
        m_readerCut = true;
        changed = true;
    }
}

void LxdHilightParse::OnEndWord(std::wstring& run, unsigned long&, unsigned long& wordEnd, bool& changed) {
    if (!m_erasing) return;
    m_inSelection = false;
    if (m_insideReaderSpan && m_readerCut) {
        run.insert(wordEnd, m_readerOpening);
        wordEnd += static_cast<unsigned long>(m_readerOpening.size());
        m_readerCut = false;
        m_readerReopened = true;
        changed = true;
    }
}
