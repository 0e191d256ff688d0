#pragma once
// Static page utilities: the page file extension, names made safe for files, file names turned
// into link targets, field comments read from a page, page breaks and the bare page frame.
#include "LxdExport.h"
#include <string>
#include <vector>

class LXD_API LxdHTML {
public:
    LxdHTML() {}
    LxdHTML& operator=(const LxdHTML&) = default;

    // The page extension, ".htm" until replaced (process-wide).
    static void SetHTMLExtension(const std::wstring& ext);
    static std::wstring GetHTMLExtension();
    static void AddHTMLExtension(std::wstring& name);
    // Appends ".html", whatever the page extension is.
    static void AddHTMLExtension4Letters(std::wstring& name);

    // Replaces each of the blank, "/", "\", "(", ")", "[", "]", "{", "}", ":", '"', "'", "?" and
    // "*" by "_".
    static void RemoveIllegalCharactersFromName(std::wstring& name);
    // Replaces every occurrence of `what` by "_".
    static void RemoveOneCharacterFromName(std::wstring& name, const std::wstring& what);

    // A file name as a link target. A text that is already a URL (beginning with a scheme and
    // "://", or holding "http://" or "file://" anywhere) stays as it is, as does a name beginning
    // with "."; an absolute path gets "file://" before it, any other name "file:///" (with
    // `barForColon`, a drive's "C:" becomes "C|"). Empty gives empty.
    static void TranslateFileName(std::wstring& out, const std::wstring& in, bool barForColon);

    // The values of the field comment "<!field=a;b;...>" (field name in lower case, found
    // case-sensitively): each non-empty piece appended in order. False, values untouched, when
    // the page has no such comment or it is not closed.
    static bool GetFieldFromHtml(const char* field, std::vector<std::wstring>& values, const std::wstring& html);

    static std::wstring GetPageBreak();
    static std::wstring GetPageBreakStyle();
    // "<HTML>" before the text and "</BODY></HTML>" after it.
    static void InsertHeaderAndFooter(std::wstring& html);
};
