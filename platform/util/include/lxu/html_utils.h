#pragma once
// The word scanner over wide HTML text. The full-text engine numbers the words of a document with
// it and hit marking walks an article's page with it, so both must see the same words and the
// same breaks between them: whatever changes here changes the engine's numbering too.
//
// Characters. Every class test reads the character at a position, where a character reference
// ("&amp;", "&#233;", "&#xE9;", "&eacute;"; ";" required) counts as the one character it stands
// for, and gives its length in the text (1 for a plain character). A "&" that starts no known
// reference is the punctuation mark "&".
//
// Words. A word starts at a character that is neither white space nor punctuation and ends before
// a "<", a hyphen, a punctuation mark, white space or the end of the text; a "." is part of the
// word when a letter or digit follows it ("3.5", "U.S"). Apostrophes belong to words.
//
// Breaks. Between two words the scanner counts breaks, and a word's number is the one before plus
// its breaks plus 1: one break for a sentence mark (a "." "!" or "?" written as itself) that
// follows a word without a blank, or before a digit, once per run of marks; one for the second and
// every further line feed of a gap of white space (a character reference in the gap starts the
// count again); one for every value-marker tag ("<!name=value>"). Tags are passed over and break
// the gap in pieces: marks and line feeds are counted within each piece.
#include "lxu/export.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the scanner passed before a word, for callers that need more than the count of breaks:
// the breaks by their cause and the tags, as [from, to) of the text, in order.
struct LxuHTMLGap {
    std::uint32_t lineBreaks = 0;
    std::uint32_t sentenceBreaks = 0;
    std::uint32_t markerBreaks = 0;
    std::vector<std::pair<std::size_t, std::size_t>> tags;

    void Clear() {
        lineBreaks = sentenceBreaks = markerBreaks = 0;
        tags.clear();
    }
};

class LXU_API LxuHTMLUtils {
public:
    // Character classes of the character at `pos` (false past the end); `length` receives its
    // length in the text. White space as lxu::IsWhitespace, punctuation as lxu::IsPunctuation,
    // digits 0-9, hyphens "-", the soft hyphen and U+2010/U+2011 (all of them punctuation too),
    // letters and digits as lxu::IsWordCharacter. `entity` tells whether the character is written
    // as a character reference.
    static bool IsHTMLSpace(const std::wstring& text, std::size_t pos, std::size_t& length);
    static bool IsHTMLPunct(const std::wstring& text, std::size_t pos, std::size_t& length);
    static bool IsHTMLDigit(const std::wstring& text, std::size_t pos, std::size_t& length);
    static bool IsHTMLHyphen(const std::wstring& text, std::size_t pos, std::size_t& length);
    static bool IsHTMLAlnum(const std::wstring& text, std::size_t pos, std::size_t& length, bool& entity);

    // When a tag starts at `pos`, moves `pos` past it and answers true. A tag is "<" followed by
    // a letter, "/", "!" or "?" up to the next ">" with no "<" before it, as the cleaning's tag
    // step sees it; a comment "<!--" runs to its "-->", or to the end of an unterminated text.
    static bool SkipHTMLTag(const std::wstring& text, std::size_t& pos);

    // Whether the tag [from, to) is a marker with a value: "<" at from, ">" at to - 1, a "!" in
    // the tag and a "=" after it, and something after the "=" that is not white space (the ">"
    // itself counts: an empty value still marks).
    static bool IsValueMarkerTag(const std::wstring& text, std::size_t from, std::size_t to);

    // Skips white space and punctuation from `position`, adding the breaks of the line feeds and
    // sentence marks it passes; stops at a tag, a word or the end. The position reached.
    static std::size_t SkipToWord(const std::wstring& text, std::size_t position, std::uint32_t& breaks,
                                  LxuHTMLGap* gap = nullptr);

    // The next word from `position`: its start (into `position`), its length and the position
    // just past it (`next`), and the breaks before it (tags passed over, value markers counted).
    // False when no word is left. `gap`, when given, is cleared and receives what lay before the
    // word.
    static bool NextHtmlWord(const std::wstring& text, std::size_t& position, std::size_t& length,
                             std::size_t& next, std::uint32_t& breaks, LxuHTMLGap* gap = nullptr);

    // The highlight's words, a rule of their own: a word is a longest run of characters outside
    // markup that are not white space (IsHTMLSpace: "&nbsp;" and "&#160;" are white space, any
    // other character reference is one character of a word). A tag, a comment or other "<!" and
    // "<?" markup ends a word; tags are told from text as the HTML parser base tells them, and
    // the content of script, style, title and textarea elements is markup. Scanning from `end`,
    // finds the next word: `start` and `end` receive its bounds and its length is returned; 0
    // (both bounds the text's length) when there is none.
    static std::size_t NextNonHTMLWord(const std::wstring& text, std::size_t& start, std::size_t& end);
    // The position reached by advancing `count` characters from `from`, a character reference
    // counting as one character; at most the text's length.
    static std::size_t SkipEntitiesFromPos(const std::wstring& text, std::size_t count, std::size_t from);

    // 0 when the HTML word and the engine's hit text (narrow, code page 1252) are the same word
    // once both have their character references decoded, their extended characters made plain
    // and their letters lowered, as the index terms are made; else negative or positive as the
    // first sorts before or after the second.
    static int CheckFoundWord(const std::wstring& word, const char* hitText);

    // The word between `opening` and `closing`; `position` moves on by what was added.
    static std::wstring FrameWord(const std::wstring& word, const std::wstring& opening,
                                  const std::wstring& closing, std::size_t& position);

    // Whether the text is a zone value in its wrapper: "XXX" at both ends, six characters at
    // least.
    static bool IsWrappedValue(const std::wstring& text);
};
