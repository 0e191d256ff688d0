#pragma once
// The tokens of a query text: brackets, the group joiner ",", operators "<NAME>" (the name in
// upper case, unchecked), the comparisons "<=" and ">=", weights "[n]", quoted texts and bare
// words (runs of anything else up to a blank, a bracket, ",", a quotation mark, "<" or ">=").
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lxft {

struct QueryToken {
    enum Kind { Open, Close, Comma, Operator, AtMost, AtLeast, Weight, Quoted, Word, End } kind;
    std::string text;         // the operator's upper-case name, a word, a quoted text
    std::uint32_t weight = 0; // the n of "[n]"
};

// False for a text the scanner cannot cut ("<" that opens no operator, a quotation left open).
bool ScanQuery(std::string_view text, std::vector<QueryToken>& tokens);

} // namespace lxft
