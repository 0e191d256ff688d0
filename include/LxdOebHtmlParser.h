#pragma once
// One HTML text of an OEB import and the scans the import makes over it: a tag outside HTML
// comments, the next numbered heading, a double-quoted attribute of a tag (read, and cut out
// when asked), a plain find. Searches are plain and case-sensitive, as the import's callers
// expect: "src" is also found inside "data-src".
//
// Positions are character indexes into the text; `npos` stands for none. Every scan stays
// inside the text whatever it holds: a start past the end, an unclosed comment, a tag without
// ">" or a value without its closing quote give none or an empty value.
#include "LxdExport.h"

#include <cstddef>
#include <string>

class LXD_API LxdOebHtmlParser {
public:
    static constexpr std::size_t npos = std::wstring::npos;

    // An empty text.
    LxdOebHtmlParser();
    explicit LxdOebHtmlParser(std::wstring text);
    virtual ~LxdOebHtmlParser();

    // The text the scans search; callers change it between scans (markers put in, names
    // prefixed).
    std::wstring& GetText() { return m_text; }
    const std::wstring& GetText() const { return m_text; }
    void SetText(std::wstring text) { m_text = std::move(text); }

    // The first occurrence of `tag` at or after `start` that lies outside every "<!--" ... "-->"
    // comment; none when there is none, or when a comment before it is not closed (the comment
    // then runs to the end of the text).
    std::size_t FindTag(std::size_t start, const std::wstring& tag) const;
    std::size_t FindImg(std::size_t start) const;    // "<img"
    std::size_t FindObject(std::size_t start) const; // "<object"
    std::size_t FindHref(std::size_t start) const;   // "href"
    std::size_t FindAnchor(std::size_t start) const; // "<a "
    // The next heading tag "<h" + digit + ">" outside comments: one with attributes, "<hr",
    // "<head" and "<html" are not headings.
    std::size_t FindHeading(std::size_t start) const;

    // The value of attribute `name` of the tag at `start`: the text between the first double
    // quote after the name and the next one. Empty, with the outputs untouched, when the name
    // does not occur before the tag's ">", when the tag has no ">", when no opening quote comes
    // before that ">", or when the value has no closing quote. With `remove` the name, its value
    // and the quotes are cut from the text (the blanks around them stay). The value's position
    // and length are written where the pointers are not null.
    std::wstring GetTagAttribute(const std::wstring& name, std::size_t start, bool remove,
                                 std::size_t* valuePos = nullptr, std::size_t* valueLen = nullptr);

    // Plain find, no comment rule.
    std::size_t FindString(const std::wstring& what, std::size_t start) const;

private:
    std::wstring m_text;
};
