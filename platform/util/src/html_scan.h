#pragma once
// The token boundaries of HTML text, after the HTML5 tokenizer's states that decide them: tags
// and their attributes (quoted values may hold ">"), comments, "<!" and "<?" markup, and the raw
// text of script, style, title and textarea. Every scan works on bytes and only measures: the
// parser passes the bytes on as they are.
#include <cstddef>
#include <string_view>
#include <vector>

namespace lxu::html {

inline constexpr std::size_t npos = std::string_view::npos;

// One attribute of a tag, as offsets into the scanned text.
struct AttributeSpan {
    std::size_t nameStart = 0, nameEnd = 0;
    std::size_t valueStart = npos, valueEnd = npos; // the value without its quotes; npos: none
    std::size_t end = 0;                            // past the value and its closing quote
    char quote = 0;                                 // '"', '\'' or 0
};

// What a tag scan found.
struct TagSpan {
    std::size_t nameStart = 0, nameEnd = 0;
    std::size_t close = npos; // position of the closing ">"; npos when the text ends first
    bool selfClosing = false; // "/>" ends the tag
    std::vector<AttributeSpan> attributes;
};

// Scans the tag whose name begins at `nameStart` (just after "<" or "</") up to its ">".
TagSpan ScanTag(std::string_view text, std::size_t nameStart, bool wantAttributes);
TagSpan ScanTag(std::wstring_view text, std::size_t nameStart, bool wantAttributes);

enum class TokenKind {
    Text,     // a run of text (a "<" that starts no tag is text)
    StartTag, // "<" letter ...
    EndTag,   // "</" letter ...
    Comment,  // "<!--" ... "-->"
    Markup,   // any other "<!" or "<?" up to its first ">"
    Bogus,    // "</" followed by no letter, up to its first ">"
    NeedMore, // the text ends before the token does and more text may follow
};

struct Token {
    TokenKind kind = TokenKind::Text;
    std::size_t length = 0;
    TagSpan tag; // for start and end tags (no attributes)
};

// The token at `pos`. With `atEnd` the text is complete: a construct it cuts short ends there
// (an unfinished tag is text, an unfinished comment or markup runs to the end). Wide text is
// scanned by the same rules (the word scanner of the utilities walks it).
Token NextToken(std::string_view text, std::size_t pos, bool atEnd);
Token NextToken(std::wstring_view text, std::size_t pos, bool atEnd);

// End of the raw text of element `name` that begins at `pos`: the position of its end tag
// "</name" (any case, followed by a blank, "/" or ">"); at the end of a complete text, the text's
// length; npos when more text is needed.
std::size_t RawTextEnd(std::string_view text, std::size_t pos, std::string_view name, bool atEnd);

// The element's content is raw text (script, style) or escapable raw text (title, textarea).
bool IsRawTextElement(std::string_view name);
// Elements without content, never pushed on the tag stack.
bool IsVoidElement(std::string_view name);

inline bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsTagBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

} // namespace lxu::html
