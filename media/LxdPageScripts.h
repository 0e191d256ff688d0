#pragma once
// What of a saved page's tags carries scripts, and its removal. The rules hold for every tag:
// attributes named "on..." (event handlers), attributes that hold a document of their own
// ("srcdoc"), and attributes whose value is an address that runs a script or makes a page of its
// own text ("javascript:", "vbscript:", "data:text/html") are dropped. On the tags whose
// attributes the saver strips by value (TakesParenRule), every attribute whose value holds "("
// or ")" goes as well. Script elements are dropped with their content by the parsers themselves.
#include <string>
#include <string_view>

class LxuHTMLParse;

namespace lxd {

// True for an address that runs a script when followed, whatever its letter case, the blanks and
// control characters inside it and the character references it is written with.
bool IsScriptAddress(std::string_view value);

// The script rules applied to the current tag `name` of `parser` (its start-tag handler is
// running): false for a script element, which the parser then drops with its content; otherwise
// the tag's script-carrying attributes are dropped (comments and other markup are left alone) and
// the answer is true.
bool StripTagScripts(LxuHTMLParse& parser, const std::string& name);

// The same for the current end tag of `parser` (its end-tag handler is running): an end tag
// that could hide markup from these rules goes; true when it went.
bool StripEndTagScripts(LxuHTMLParse& parser);

} // namespace lxd
