#pragma once
// What of a saved page's tags carries scripts, and its removal. The rules hold for every tag:
// attributes named "on..." (event handlers), attributes that hold a document of their own
// ("srcdoc"), and attributes whose value is an address that runs a script or makes a page of its
// own text ("javascript:", "vbscript:", "data:text/html") are dropped. On the tags whose
// attributes the saver strips by value (TakesParenRule), every attribute whose value holds "("
// or ")" goes as well. Script elements are dropped with their content by the parsers themselves.
#include <string_view>

class LxuHTMLParse;

namespace lxd {

// True for an address that runs a script when followed, whatever its letter case, the blanks and
// control characters inside it and the character references it is written with.
bool IsScriptAddress(std::string_view value);

// True for the tags on which every attribute whose value holds "(" or ")" is dropped: "a",
// "area", "body", "td", "th", "form".
bool TakesParenRule(std::string_view tag);

// Drops the script-carrying attributes of the current tag of `parser` (its handler is running):
// the rules above, and with `parenRule` the attributes whose value holds "(" or ")".
void StripScriptAttributes(LxuHTMLParse& parser, bool parenRule);

} // namespace lxd
