#pragma once
// Shorthands for highlight texts in the parser tests: a stored HTML written with the selection
// markers and spans in short, and its page text and stored forms.
#include <string>

namespace highlight_text {

inline void ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with) {
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

inline std::wstring Span(const std::wstring& colour) {
    return L"<SPAN CLASS=\"XXXLqUserXXX\" STYLE=\"background-color:" + colour + L"\"><HIGH>";
}

// "{" the own span's opening (FFFF00), "}" and "</R>" a span's close text, "<Rg>" and "<Ry>" a
// reader's span in green and in the own colour written in lower case.
inline std::wstring Expand(std::wstring text) {
    ReplaceAll(text, L"{", Span(L"FFFF00"));
    ReplaceAll(text, L"}", L"</HIGH></SPAN>");
    ReplaceAll(text, L"</R>", L"</HIGH></SPAN>");
    ReplaceAll(text, L"<Rg>", Span(L"00FF00"));
    ReplaceAll(text, L"<Ry>", Span(L"ffff00"));
    return text;
}

// "[[" and "]]" mark the selection's start and end.
inline std::wstring PageText(const std::wstring& marked) {
    std::wstring text = Expand(marked);
    ReplaceAll(text, L"[[", L"<EM CLASS = highS></EM>");
    ReplaceAll(text, L"]]", L"<EM CLASS = highE></EM>");
    return text;
}

inline std::wstring Stored(const std::wstring& marked) {
    std::wstring text = Expand(marked);
    ReplaceAll(text, L"[[", L"");
    ReplaceAll(text, L"]]", L"");
    return text;
}

} // namespace highlight_text
