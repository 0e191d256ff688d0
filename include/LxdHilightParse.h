#pragma once
// The highlight eraser: carries a reader's selection, marked in the article's text as shown in a
// page, over to the article's stored HTML by counting words in both, and takes the reader's
// highlight spans off the selected words. The insertion parser (LxdInsertHilightParse) derives
// from it.
#include <cstdint>
#include <string>
#include <vector>

#include "LxdExport.h"
#include "lxu/html_parse.h"
#include "lxu/html_utils.h"

class LXD_API LxdHilightParse : public LxuHTMLParse {
public:
    // The value of a position or word index that is not there.
    static constexpr unsigned long kNoPosition = 0xFFFFFFFFul;

    LxdHilightParse();
    // The reference text (the article's text from the page, with the selection markers);
    // `textIsLowerCase` says it, and every text given later, needs no lowering.
    LxdHilightParse(const std::wstring& text, bool textIsLowerCase);
    ~LxdHilightParse() override;

    // Starts afresh (Reset) on another reference text, lowered unless the constructor said not.
    void SetText(const std::wstring& text);
    // Empties the texts, clears every flag, index and counter; has start and has end set.
    void Reset();
    // The reference text as the parser holds it (lower case).
    const std::wstring& GetText() const { return m_reference; }

    // Finds the empty EM marker of the class (any case) in the reference text from `position`,
    // forward or backward: the position of its "<em", with `position` moved just past its
    // "</EM>"; kNoPosition (position unchanged) when there is none.
    unsigned long FindMarker(const std::wstring& className, unsigned long& position, bool forward);

    // Whether the selection starts (ends) in this article: the caller's say, set after SetText.
    void SetHasStart(bool hasStart) { m_hasStart = hasStart; }
    void SetHasEnd(bool hasEnd) { m_hasEnd = hasEnd; }

    // Erases the reader's highlights from the selected words of the stored HTML.
    virtual bool Parse(const std::wstring& stored);
    // The stored HTML as parsed, with the changes.
    std::wstring GetOutput() const { return m_result; }

    // The last tag was a reader span, a "high" tag or markup; the flag is cleared.
    bool TakeTagHandled();

protected:
    // Drops the current reader span's start tag; its "<HIGH>", "</HIGH>" and "</SPAN>" follow it
    // while the selection lasts.
    void DeleteSpanTag();
    // The word lies in the selection: between the start and the end word, both included.
    bool IsSelectedWord(std::uint32_t word) const {
        return !m_nothingSelected && word >= m_startWord && word <= m_endWord;
    }
    // The output buffer before the current tag ends with `text`.
    bool OutputEndsWith(const std::string& text) const;

    // The parser's own slots come after the base's.
    bool ParseLine(const std::wstring& text) override;
    using LxuHTMLParse::ParseLine;
    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    bool PrintOut() override;
    bool AppendSequence(int mode) override;
    virtual void OnTextRun(std::wstring& run, unsigned long& position, bool& changed);
    virtual void OnStartWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed);
    virtual void OnEndWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed);

private:
    // Finds the selection's words in the stored HTML, and where a marker splits one of its words.
    void AlignSelection(const std::wstring& stored, std::vector<std::size_t>& splits);
    void ClearParseState();
    bool ParseWhole(const std::wstring& text);

protected:
    std::wstring m_reference;
    std::wstring m_result;
    std::wstring m_readerOpening;          // the reader span's start tag as met, + "<HIGH>"
    std::wstring m_closeText;              // "</HIGH></SPAN>"
    std::string m_readerStyle;             // its STYLE value
    std::string m_styleName;               // "STYLE"
    std::string m_readerOpeningNarrow;
    std::string m_closeTextNarrow;
    std::string m_spanClass;               // "XXXLqUserXXX"
    std::size_t m_runStart = 0;            // where the text run being appended begins in the buffer

    /* A reader span's state in the output, for the one met last:
     *   inside     between its start and its end tag in the input;
     *   cut        its markup is closed in the output (its start tag deleted, or its close text
     *              inserted before a selected word): its end tags are dropped while the
     *              selection lasts, and its opening is written again after the end word;
     *   reopened   its opening was written again: an end tag right after it leaves it empty, and
     *              the empty remnant goes with its end tags. */
    bool m_insideReaderSpan = false;
    bool m_readerCut = false;
    bool m_readerReopened = false;
    bool m_dropReaderEnd = false;          // the reader span's "</SPAN>" goes
    std::size_t m_readerDepth = 0;         // the tag stack's depth below its start tag

    bool m_erasing = false;
    bool m_inSelection = false;
    bool m_tagHandled = false;
    bool m_startFound = false;
    bool m_endFound = false;
    bool m_nothingSelected = false;        // the markers hold no word between them
    std::uint32_t m_closeLengthNarrow = 0;
    std::uint32_t m_closeLength = 0;
    std::uint32_t m_startWord = 0;
    std::uint32_t m_endWord = 0xFFFFFFFFu; // the last selected word; no end marker: all bits set
    std::uint32_t m_wordCounter = 0;
    bool m_hasStart = true;
    bool m_hasEnd = true;
    bool m_textIsLowerCase = false;
};
