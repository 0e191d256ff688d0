#pragma once
// Highlights a passage that the reader selected in an article page, or erases the highlight from
// it when the current colour is the eraser's, writing each article the selection runs through
// back into its book.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LxdExport.h"
#include "lxu/types.h"

class LxdBook;
class LxdBookUpdater;
class LxdHilightParse;
class LxdLibrary;
class LxdMediaDO;
enum eDataMsg : std::int32_t;

class LXD_API LxdHighlight {
public:
    explicit LxdHighlight(LxdLibrary* library);
    // A copy holds no parser and no updater of its own until it needs them.
    LxdHighlight(const LxdHighlight& other);
    LxdHighlight& operator=(const LxdHighlight& other);
    virtual ~LxdHighlight();

    // The selection between the start and the end marker, for the host to put in place of the
    // selected HTML of its page.
    std::wstring MarkSelection(std::wstring& selection);
    // Carries the marked selection of `page` (shown for `article`) into `book`: true when done
    // (or nothing was to be written), false on a refusal or when an article was not written.
    bool Highlight(std::wstring& page, LxdBook* book, LxdMediaDO* article);

    // Where the selection cannot be highlighted.
    enum eWhichArea : std::int32_t { kEmbeddedMedia = 0, kChildArticles = 1 };

private:
    void ConvertHTMLToLowerCase();
    void LocateSelection();
    void GetCurrentColor();
    bool IsInsideTitle();
    bool IsInsideAnnotation();
    bool IsOutOfRange();
    bool IsInsideEmbeddedMedia();
    bool IsInsideForbiddenArea(eWhichArea area);
    bool GetAffectedDOs();
    DWORD CalculateID();
    bool ExtractDOContent(LxdHilightParse* parser, unsigned long position, std::wstring& text);
    bool CleanHtml(std::wstring& text, LxdHilightParse* parser);
    // The same with the text's lower-case form at hand (kept in step with it).
    bool CleanHtml(std::wstring& text, std::wstring& lower, LxdHilightParse* parser);
    bool SaveHighlight(LxdBook* book);
    bool HighlightDO(std::wstring& result, std::wstring& stored, std::wstring& pageText, bool hasStart, bool hasEnd);
    // Shows the refusal's data message through the library (when there is one).
    void Refuse(eDataMsg message);

    LxdLibrary* m_library;
    std::unique_ptr<LxdBookUpdater> m_updater;
    std::unique_ptr<LxdHilightParse> m_parser;
    std::wstring m_page;
    std::wstring m_lowerPage;
    std::wstring m_colour;
    DWORD m_selectionStart = 0;
    DWORD m_selectionEnd = 0;
    std::vector<std::pair<DWORD, std::wstring>> m_affected;
    bool m_located = false;
    bool m_eraser = false;
    LxdMediaDO* m_article = nullptr;
    // The page holds the start marker (a selection start of 0 alone cannot say it).
    bool m_startMarked = false;
};
