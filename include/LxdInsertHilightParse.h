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
    void CloseSpan();

    bool StartTag(const std::string& name, const std::string& text) override;
    void EndTag(const std::string& name, const std::string& content) override;
    void OnTextRun(std::wstring& run, unsigned long& position, bool& changed) override;
    void OnStartWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) override;
    void OnEndWord(std::wstring& run, unsigned long& wordStart, unsigned long& wordEnd, bool& changed) override;

    std::wstring m_opening;
    std::wstring m_colour;
    std::wstring m_ownStyle;
    std::string m_openingNarrow;
    std::string m_ownStyleNarrow;
    std::string m_noteStartClass;
    std::string m_noteEndClass;
    std::uint32_t m_openingLengthNarrow = 0;
    std::uint32_t m_openingLength = 0;
    bool m_spanOpen = false;
    bool m_reopenPending = false;
    bool m_lastTagFlagged = false;
    bool m_insideNote = false;
    std::uint32_t m_depthAtOpen = 0;
};
