#pragma once
// The highlight insertion: puts highlight spans of one colour around the selected words of an
// article's stored HTML (the selection carried over as the eraser carries it).
#include <cstdint>
#include <string>

#include "LxdExport.h"
#include "LxdHilightParse.h"

class LXD_API LxdInsertHilightParse : public LxdHilightParse {
public:
    // The page's article text with the selection markers, and the colour as six hexadecimal
    // digits (one leading "#" allowed); any other colour text is taken as "FFFF00".
    LxdInsertHilightParse(const std::wstring& text, const std::wstring& colour);
    ~LxdInsertHilightParse() override;

    bool Parse(const std::wstring& stored) override;

protected:
    // Closes the own span before the current tag (an empty one is cut out instead).
    void CloseSpan();

    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    void OnTextRun(std::wstring& run, unsigned long& position, bool& changed) override;
    void OnStartWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) override;
    void OnEndWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) override;

private:
    // An own span may open here: not in a note, not in a reader span of the own colour.
    bool MayOpen() const { return !m_insideNote && !(m_insideReaderSpan && m_readerOwnColour); }
    // Opens the own span at `at` of the run (cutting a reader span of another colour first);
    // the length inserted.
    std::size_t OpenSpan(std::wstring& run, std::size_t at);

protected:
    std::wstring m_opening;
    std::wstring m_colour;
    std::wstring m_ownStyle;
    std::string m_openingNarrow;
    std::string m_ownStyleNarrow;
    std::string m_noteStartClass;
    std::string m_noteEndClass;
    std::string m_readerFirstOpening;      // a replaced reader span's opening as it was
    std::uint32_t m_openingLengthNarrow = 0;
    std::uint32_t m_openingLength = 0;
    bool m_spanOpen = false;               // the own span's markup is open in the output
    bool m_insideNote = false;
    bool m_readerOwnColour = false;        // the current reader span has the own colour
    bool m_readerReplaced = false;         // ... because its STYLE was replaced
    std::uint32_t m_depthAtOpen = 0;
};
