#pragma once
// The lines of an INI file's text, as the INI parser reads them, and the names that a written
// file gives back unchanged.
#include <string>
#include <string_view>

namespace lxu::detail {

// An INI text split for a change: `body` runs to the end of its last section or value line and
// is what the parser reads; `tail` is the rest (blank and comment lines only), which the parser
// would drop and which is written back after the body unchanged.
struct IniText {
    std::string body;
    std::string tail;
};

// Splits the text; false when the parser would not read all of it: a zero byte (the parser stops
// there), or a line that is neither blank, a comment, a section line "[name]" with nothing after
// the "]", nor a "name=value" line with a name.
bool SplitWholeIniText(std::string_view text, IniText& split);
// The number of comment lines (";" or "#" after blanks) in an INI text.
std::size_t CountIniComments(std::string_view text);

// Section names: not empty, no control character, no "]", no blank at either end.
bool IsStorableSection(const char* text);
// Value names: not empty, no control character, no "=" or "]", no blank at either end, and not
// beginning like a comment or a section line.
bool IsStorableKey(const char* text);
// Values: no line break.
bool IsStorableValue(const char* text);

} // namespace lxu::detail
