#pragma once
// Wide-text helpers of the utility library: trimming, word case, search and replace, splitting.
#include "lxu/export.h"
#include <cstddef>
#include <string>
#include <vector>

namespace lxu {

// White space as Crop, SkipWhitespace and the cleaning see it: blank, tab, LF, VT, FF, CR and the
// no-break space U+00A0.
LXU_API bool IsWhitespace(wchar_t ch);

} // namespace lxu

// Removes white space (lxu::IsWhitespace) at both ends, in place; returns the text.
LXU_API std::wstring& Crop(std::wstring& text);

// Upper-cases (code page 1252 case map) the first character of every word, in place; the rest of
// each word is left as it is. Words are separated by white space, punctuation and controls, so
// "(the) rock-and-roll" becomes "(The) Rock-And-Roll"; apostrophes belong to the word.
LXU_API void CapitalizeWords(std::wstring& text);

// True when the two texts differ once both are cleaned to their sort form (GetNormalizedLowerCaseName).
LXU_API bool CleanedStringsAreDifferent(const std::wstring& first, const std::wstring& second);

// Replaces the first occurrence of `what` by `with`; true when it was found (an empty `what` is
// never found).
LXU_API bool SearchAndReplace(std::wstring& text, const std::wstring& what, const std::wstring& with);

// The text as HTML character data or a quoted attribute value: "&", "<", ">", '"' and "'" as
// "&amp;", "&lt;", "&gt;", "&quot;" and "&#39;"; every other character as it is.
LXU_API std::wstring EscapeHTMLText(const std::wstring& text);

// Replaces every occurrence of `what` by `with`, scanning on after each replacement (a replacement
// is never searched again); ignoreCase matches through the code page 1252 case map. Returns the
// number of replacements, 0 when nothing was replaced.
LXU_API std::size_t ReplaceAll(std::wstring& text, const std::wstring& what, const std::wstring& with,
                       bool ignoreCase = false);

// Inserts `insert` beside the first occurrence of `marker`, which stays in the text: before it
// when `after` is false (so repeated insertions keep their order), after it when true. True when
// the marker was found.
LXU_API bool SearchAndInsert(std::wstring& text, const std::wstring& marker, const std::wstring& insert, bool after);

// Forward: the first position at or after `pos` that is not white space. Backward: the last
// position at or before `pos` that is not white space. npos when there is none.
LXU_API std::size_t SkipWhitespace(const std::wstring& text, std::size_t pos, bool forward);

// Words separated by white space (lxu::IsWhitespace): the start of the word after the one at
// `pos` (from white space, the next word's start), npos when no word follows. The flag is kept
// for the callers that pass it; it changes nothing.
LXU_API std::size_t FindNextWord(const std::wstring& text, std::size_t pos, bool flag);
// True when the text holds exactly one such word (white space around it allowed).
LXU_API bool IsOneWord(const std::wstring& text);

// The last occurrence of `what` starting at or before `from`, as std::wstring::rfind gives it, but
// comparing only where the first character matches (long pages are searched backwards often).
LXU_API std::size_t ReverseFind(const std::wstring& text, const std::wstring& what, std::size_t from);

// Splits `text` at every `delimiter` into `out` (replacing its content): n delimiters give n + 1
// pieces, empty ones included, and an empty text gives none. Returns the number of pieces.
LXU_API std::size_t WstringToVector(const std::wstring& text, std::vector<std::wstring>& out, wchar_t delimiter);

// Appends one line end, CR LF: the texts it builds are written as Windows text.
LXU_API void AddNewLine(std::wstring& text);

// The sort form of a name: a copy cleaned with the mask 255 (see CleanString), the form stored as
// NAMESORT.
LXU_API std::wstring GetNormalizedLowerCaseName(const std::wstring& name);

// The text as it goes into a URL: letters, digits and "-_.~" stay, every other character becomes
// "%XX" for each byte of its UTF-8 form.
LXU_API std::wstring UrlEncode(const std::wstring& text);
