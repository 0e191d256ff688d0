#pragma once
// Cleaning of names and texts: HTML markup and entities, punctuation, characters outside the plain
// set, blanks and letter case, chosen by a mask of one-bit CS_ flags.
//
// The eight flags that turn a typed name into its sort name take the low byte, so the mask 255
// gives the form stored as NAMESORT; CS_CROP and the rarer flags lie above it.
//
// The steps run in this order, whatever the order of the bits: HTML comments, HTML tags, entities
// (decimal, hexadecimal, named), non-standard characters, extended characters, punctuation and
// apostrophes, redundant blanks, lower case, crop. Decoding can reveal new markup ("&lt;b&gt;"
// becomes a tag), so the steps are repeated until the text no longer changes: cleaning twice
// gives the same text as cleaning once, for every mask.
#include "lxu/export.h"
#include <string>

// Punctuation is removed (apostrophes only with CS_APOSTROPHE); see lxu::IsPunctuation.
LXU_API unsigned short Get_const_CS_PUNCTUATION();
// Extended characters are made plain: accented Latin letters lose their accents (e with acute
// becomes e, ae ligature becomes ae), typographic quotes and dashes become ASCII ones, the no-break
// space a blank; every other character above 127 is removed. The result is ASCII.
LXU_API unsigned short Get_const_CS_EXTENDED();
// Controls are dropped (tab, LF, VT, FF and CR become a blank) and so are characters that code
// page 1252 cannot hold; printable 1252 characters stay.
LXU_API unsigned short Get_const_CS_NON_STANDARD_ASCII();
// HTML tags are removed: "<" followed by a letter, "/", "!" or "?" up to the next ">".
LXU_API unsigned short Get_const_CS_HTML_TAGS();
// Decimal character references ("&#233;") become their characters; 128-159 are read as code page
// 1252 (so "&#150;" is the en dash), as browsers do.
LXU_API unsigned short Get_const_CS_HTML_DECIMAL_ENTITIES();
// Named character references ("&amp;", "&eacute;", "&nbsp;" ...; case-sensitive, ";" required)
// become their characters.
LXU_API unsigned short Get_const_CS_HTML_CHARACTER_ENTITIES();
// Every run of white space becomes one blank, and white space at both ends is removed.
LXU_API unsigned short Get_const_CS_REMOVE_REDUNDANT_SPACES();
// Lower case through the code page 1252 case map (WstrToLower).
LXU_API unsigned short Get_const_CS_LOWERCASE();
// White space at both ends is removed (Crop).
LXU_API unsigned short Get_const_CS_CROP();
// Apostrophes (', and the typographic single quotes) are removed.
LXU_API unsigned short Get_const_CS_APOSTROPHE();
// Punctuation becomes a blank instead of being removed (implies the punctuation step).
LXU_API unsigned short Get_const_CS_PUNCTUATION_TO_SPACE();
// The punctuation step keeps a period that stands between two letters or digits ("3.5").
LXU_API unsigned short Get_const_CS_LEAVE_INTERNAL_PERIODS();
// HTML comments ("<!--" up to "-->") are removed; an unterminated comment stays.
LXU_API unsigned short Get_const_CS_REMOVE_HTML_COMMENTS();
// Hexadecimal character references ("&#xE9;") become their characters.
LXU_API unsigned short Get_const_CS_HTML_SPECIAL_CHAR_ENTITIES();

// Cleans `text` in place by the steps the mask selects; bits no flag uses are ignored.
LXU_API void CleanString(std::wstring& text, unsigned short mask);

namespace lxu {

// The punctuation the cleaning removes: ASCII punctuation and symbols except the apostrophe, and
// the punctuation marks of code page 1252 (inverted marks, guillemets, typographic double quotes,
// dashes, ellipsis, bullets, daggers, spacing accents, the multiplication and division signs ...).
LXU_API bool IsPunctuation(wchar_t ch);
// The apostrophes CS_APOSTROPHE removes: ' and the typographic single quotes U+2018, U+2019.
LXU_API bool IsApostrophe(wchar_t ch);
// Letters and digits as the cleaning and the word scanner see them: every printable character that
// is neither white space, punctuation nor an apostrophe.
LXU_API bool IsWordCharacter(wchar_t ch);

} // namespace lxu
